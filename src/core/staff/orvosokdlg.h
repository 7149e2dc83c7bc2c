/*
 * The doctors' dialog, which keeps its own copies of the doctors, the current doctor's exams and
 * the master exam list. These copies are read back from the database by its methods, and its
 * buttons' handlers are public.
 */
#pragma once
// The practice's doctors and each doctor's specialist exams.
#include <QDialog>
#include <QVector>
#include <memory>

#include "core/staff/szemelyzet.h"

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

  // Row i of OrvosGrid is doctors_[i], and row i of SzakGrid is exams_[i].
  const QVector<szemelyzet::TDoctorRow>& Doctors() const { return doctors_; }
  const QVector<szemelyzet::TExamRow>& Exams() const { return exams_; }

 private:
  // With selectByStamp set, selects the doctor with this stamp; otherwise the previous row index
  // is kept, clamped to the new list.
  void RefreshDoctors(const QString& selectStamp = {}, bool selectByStamp = false);
  void DoctorChanged();  // reselects the exams of the current doctor
  void SetEnabledStates();
  // Index into doctors_, or -1 when no valid row is selected.
  int CurrentDoctor() const;

  QVector<szemelyzet::TDoctorRow> doctors_;
  QVector<szemelyzet::TExamRow> exams_;
  // The exams that can be added, in SzakvizsgaCombo's order.
  QVector<szemelyzet::TExamMaster> master_;

  // The layout's widgets (orvosokdlg.ui).
  std::unique_ptr<Ui::TOrvosokDlg> ui_;
};

// Set by modal::Run while the dialog exists; the destructor clears it.
inline TOrvosokDlg* OrvosokDlg = nullptr;

void ShowOrvosokDlg();
