#pragma once
// "Elvégzett gépjármű/kishajó vezetői alkalmassági vizsgálatok": every recorded examination by
// date, with the patient's age today and the boat sign of a small-boat examination. Read-only.
#include <QDialog>
#include <memory>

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
  std::unique_ptr<Ui::TElvegzettJogsikDlg> ui_;
};

inline TElvegzettJogsikDlg* ElvegzettJogsikDlg = nullptr;

void ShowElvegzettJogsikDlg();
