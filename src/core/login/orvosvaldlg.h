#pragma once
// A nurse who logs in chooses the doctor she works for.
#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvosvaldlg {
struct TDoctor {
  QString stamp;  // orvosok.pecsetszam
  QString name;   // orvosok.Orvosnev
};
// Every doctor in table order; throws platform::sql::SqlError.
QVector<TDoctor> ReadDoctors(const QSqlDatabase& db);
inline const char* const kNoDoctor =
    "Nincs orvos rögzítve! A Praxisadatok menüben az\rOrvosok szakvizsgái gombra kattintva rögzítse.";
}  // namespace orvosvaldlg

class TOrvosvalDlg : public QDialog {
 public:
  explicit TOrvosvalDlg(QVector<orvosvaldlg::TDoctor> doctors, QWidget* parent = nullptr);
  ~TOrvosvalDlg() override;

  QLabel* Label1;
  QComboBox* OrvosCombo;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Preselects the first doctor.
  void FormShow();
  // With no doctor recorded: the message, and false (the dialog closes as cancelled).
  bool FormActivate();
  // Sets CurrentDoctorStamp and CurrentDoctorName from the chosen doctor.
  void OKBtnClick();

 private:
  QVector<orvosvaldlg::TDoctor> doctors_;
};

inline TOrvosvalDlg* OrvosvalDlg = nullptr;

// Shows the choice modally; true when closed with OK (the doctor is then the current one).
bool ShowOrvosvalDlg(const QVector<orvosvaldlg::TDoctor>& doctors);
