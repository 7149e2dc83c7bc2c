#pragma once
// The practice's doctors and each doctor's specialist exams.
#include <QDialog>
#include <QVector>

#include "core/staff/szemelyzet.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
namespace Ui {
class TOrvosokDlg;
}

class TOrvosokDlg : public QDialog {
 public:
  explicit TOrvosokDlg(QWidget* parent = nullptr);
  ~TOrvosokDlg() override;

  void FormShow();
  void UjOrvosBtnClick();
  void OrvosTorlesBtnClick();
  void UjSzakBtnClick();
  void UjSzakOKBtnClick();
  void UjSzakMegsemBtnClick();
  void SzakTorlesBtnClick();

  const QVector<szemelyzet::TDoctorRow>& Doctors() const { return doctors_; }
  const QVector<szemelyzet::TExamRow>& Exams() const { return exams_; }

 private:
  // The layout's widgets (orvosokdlg.ui).
  void TakeWidgets(const Ui::TOrvosokDlg& ui);
  QGroupBox* OrvosPanel;
  QTableWidget* OrvosGrid;  // "Pecsétszám", "Név"
  QPushButton* UjOrvosBtn;
  QPushButton* OrvosTorlesBtn;
  QGroupBox* SzakPanel;  // the current doctor's exams
  QTableWidget* SzakGrid;
  QPushButton* UjSzakBtn;
  QPushButton* SzakTorlesBtn;
  QGroupBox* UjSzakPanel;  // choosing a new exam
  QComboBox* SzakvizsgaCombo;
  QPushButton* UjSzakOKBtn;
  QPushButton* UjSzakMegsemBtn;
  QPushButton* KilepBtn;

  void RefreshDoctors(const QString& selectStamp = {}, bool selectByStamp = false);
  void DoctorChanged();  // reselects the exams of the current doctor
  void SetEnabledStates();
  int CurrentDoctor() const;

  QVector<szemelyzet::TDoctorRow> doctors_;
  QVector<szemelyzet::TExamRow> exams_;
  QVector<szemelyzet::TExamMaster> master_;
};

inline TOrvosokDlg* OrvosokDlg = nullptr;

void ShowOrvosokDlg();
