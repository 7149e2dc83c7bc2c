#pragma once
// Which edition and version of the program is running, and who supplies it.
#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox1 : public QDialog {
 public:
  explicit TAboutBox1(QWidget* parent = nullptr);
  ~TAboutBox1() override;

  void FormShow();

 private:
  QLabel* ProgramIcon;
  QLabel* ProductName;   // the description of the edition
  QLabel* Edition;
  QLabel* Version;
  QLabel* VendorName;
  QLabel* VendorPhone;
  QLabel* VendorEmail;
  QLabel* VendorWeb;     // link to the vendor's web site
  QPushButton* OKButton;
};

inline TAboutBox1* AboutBox1 = nullptr;

void ShowAboutBox1();

namespace aboutbox1 {
// The description of an edition ("GY" paediatric, "PR" general practice).
QString ProductDescription(const QString& editionCode);
}  // namespace aboutbox1
