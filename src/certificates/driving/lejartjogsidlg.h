#pragma once
// "Lejárt jogosítványok": registered patients whose driving-licence fitness has expired (red) or
// expires within 30 days (yellow), so that they can be called in. Read-only.
#include <QDialog>
#include <memory>

namespace Ui {
class TLejartJogsiDlg;
}

class TLejartJogsiDlg : public QDialog {
 public:
  explicit TLejartJogsiDlg(QWidget* parent = nullptr);
  ~TLejartJogsiDlg() override;

  void FormShow();

 private:
  // The layout's widgets (lejartjogsidlg.ui).
  std::unique_ptr<Ui::TLejartJogsiDlg> ui_;
};

inline TLejartJogsiDlg* LejartJogsiDlg = nullptr;

void ShowLejartJogsiDlg();
