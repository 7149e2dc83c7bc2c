#pragma once
// "Lejárt jogosítványok": registered patients whose driving-licence fitness has expired (red) or
// expires within 30 days (yellow), so that they can be called in. Read-only.
#include <QDialog>

class QLabel;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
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
  void TakeWidgets(const Ui::TLejartJogsiDlg& ui);
  platform::ui::DataGrid* SMDBGrid1;
  QLabel* Panel1;
  QLabel* Panel2;
  QPushButton* KilepBtn;
};

inline TLejartJogsiDlg* LejartJogsiDlg = nullptr;

void ShowLejartJogsiDlg();
