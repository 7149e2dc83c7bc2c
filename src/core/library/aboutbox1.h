#pragma once
// Which edition and version of the program is running, and who supplies it.
#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox1;
}

class TAboutBox1 : public QDialog {
 public:
  explicit TAboutBox1(QWidget* parent = nullptr);
  ~TAboutBox1() override;

  void FormShow();

 private:
  // The layout's widgets (aboutbox1.ui): ProductName is the description of the edition,
  // VendorWeb the link to the vendor's web site.
  std::unique_ptr<Ui::TAboutBox1> ui_;
};

inline TAboutBox1* AboutBox1 = nullptr;

void ShowAboutBox1();

namespace aboutbox1 {
// The description of an edition ("GY" paediatric, "PR" general practice).
QString ProductDescription(const QString& editionCode);
}  // namespace aboutbox1
