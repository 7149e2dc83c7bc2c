#pragma once
// "Elvégzett gépjármű/kishajó vezetői alkalmassági vizsgálatok": every recorded examination by
// date, with the patient's age today and the boat sign of a small-boat examination. Read-only.
#include <QDialog>

class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TElvegzettJogsikDlg;
}

class TElvegzettJogsikDlg : public QDialog {
 public:
  explicit TElvegzettJogsikDlg(QWidget* parent = nullptr);
  ~TElvegzettJogsikDlg() override;

  void FormShow();

 private:
  // The layout's widgets (elvegzettjogsikdlg.ui).
  void TakeWidgets(const Ui::TElvegzettJogsikDlg& ui);
  platform::ui::DataGrid* JogsikGrid;
  QPushButton* KilepBtn;
};

inline TElvegzettJogsikDlg* ElvegzettJogsikDlg = nullptr;

void ShowElvegzettJogsikDlg();
