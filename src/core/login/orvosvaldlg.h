#pragma once
// A nurse who logs in chooses the doctor she works for.
#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>

#include "core/login/logindoctors.h"

namespace Ui {
class TOrvosvalDlg;
}

namespace orvosvaldlg {
using TDoctor = logindoctors::TDoctor;
using logindoctors::ReadDoctors;
inline const char* const kNoDoctor =
    "Nincs orvos rögzítve! A Praxisadatok menüben az\rOrvosok szakvizsgái gombra kattintva rögzítse.";
}  // namespace orvosvaldlg

class TOrvosvalDlg : public QDialog {
 public:
  explicit TOrvosvalDlg(QVector<orvosvaldlg::TDoctor> doctors, QWidget* parent = nullptr);
  ~TOrvosvalDlg() override;

  // Preselects the first doctor.
  void FormShow();
  // With no doctor recorded: the message, and false (the dialog closes as cancelled).
  bool FormActivate();
  // Sets CurrentDoctorStamp and CurrentDoctorName from the chosen doctor.
  void OKBtnClick();

 private:
  QVector<orvosvaldlg::TDoctor> doctors_;
  // The layout's widgets (orvosvaldlg.ui); OrvosCombo lists doctors_ in their order.
  std::unique_ptr<Ui::TOrvosvalDlg> ui_;
};

inline TOrvosvalDlg* OrvosvalDlg = nullptr;

// Shows the choice modally; true when closed with OK (the doctor is then the current one).
bool ShowOrvosvalDlg(const QVector<orvosvaldlg::TDoctor>& doctors);
