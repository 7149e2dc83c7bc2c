#pragma once
// The health-care legal texts the vendor keeps in the central database: one chosen from the
// list is shown in the browser and can be printed.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TWebBrowser;
namespace Ui {
class TfrmJog;
}

class TfrmJog : public QDialog {
 public:
  explicit TfrmJog(QWidget* parent = nullptr);
  ~TfrmJog() override;

  // Lists the texts (the central database's error escapes to the error box).
  void FormShow();
  void lbJogClick();
  void btnPrintClick();

 private:
  // The layout's widgets (frmjog.ui).
  void TakeWidgets(const Ui::TfrmJog& ui);
  QListWidget* lbJog;  // titles; each item carries its address (Qt::UserRole)
  TWebBrowser* wbJog;
  QPushButton* btnPrint;
  QPushButton* btnKilep;
  QLabel* PortalLink;
};

inline TfrmJog* frmJog = nullptr;

void ShowfrmJog();
