#pragma once
// The health-care legal texts the vendor keeps in the central database: one chosen from the
// list is shown in the browser and can be printed.
#include <QDialog>
#include <memory>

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
  // The layout's widgets (frmjog.ui); lbJog's items carry their address (Qt::UserRole).
  std::unique_ptr<Ui::TfrmJog> ui_;
};

inline TfrmJog* frmJog = nullptr;

void ShowfrmJog();
