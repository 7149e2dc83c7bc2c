#pragma once
// "Táppénz": admits the patient of the open visit (or a parent or carer of the child) to sick
// pay, continues the open case or closes it. One row of tappenz a case, numbered in the sick-pay
// log by the ISO week-year of its admission.
#include <QDate>
#include <QDialog>
#include <QSqlRecord>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sql/rowguard.h"
#include "sickpay/forms/certificateperiods.h"
#include "sickpay/forms/certificateprint.h"
#include "sickpay/sickcase/caserow.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "sickpay/sickcase/sickpaylimits.h"

namespace Ui {
class TTappenzDlg;
}

namespace tappenzdlg {
inline constexpr int kHelpContext = 560;

// The four states the dialog works in, decided when it is shown.
enum class CaseState { New, Open, AdmissionReported, ClosingReported };
}  // namespace tappenzdlg

class TTappenzDlg : public QDialog {
 public:
  explicit TTappenzDlg(QWidget* parent = nullptr);
  ~TTappenzDlg() override;

  // Reads the patient, the open visit and the patient's cases and fills the fields.
  void FormShow();
  // "Rögzít": true when the case was stored (the dialog then closes).
  bool RogzitBtnClick();
  // Reads the patient's cases again and fills the fields as FormShow does (after another
  // workstation's change was found on storing).
  void Reload();
  void TpreDatumChange();
  void RokonComboChange();
  void JellegeComboChange();
  void TajEditExit();
  void BNOEditExit();
  void DgBtnClick();
  void InfoBtnClick();
  // "TP.papír nyomtatás": the certificate periods of the case as the fields now hold it (stored
  // or not), in the periods dialog.
  void TPNyomtat();

  tappenzdlg::CaseState State() const;
  // The open case's row (none for a new case).
  std::optional<int> OpenCaseId() const;
  // The table row of the limit shown.
  const std::optional<sickpaylimits::LimitRow>& LimitRow() const { return limitRow_; }
  // The case as the certificate forms print it, from the fields and the patient's row.
  certificateprint::CertificateCase Certificate() const;

 private:
  void FillGrid();
  void LoadOpenCase(const caserow::CaseRow& row);
  void LockParts();
  void ShowLimit();
  void Focus(sickcaserules::Field field);
  sickcaserules::Entry CurrentEntry() const;
  // The combo's item chosen by its stored code.
  sickcaserules::Relative Relative() const;
  // Whether the focus is leaving the field for "Mégsem" (the field's check is then skipped).
  bool Cancelling() const;

  int patientId_ = 0;  // the patient whose cases were read
  QSqlRecord patient_;
  QDate birth_;
  QDate visitDate_;
  std::vector<caserow::CaseRow> rows_;
  std::vector<platform::sql::ReadCopy> shown_;  // each row's shown columns as read
  int offeredLogNumber_ = 0;                    // the year's next number as offered; 0 for none
  int open_ = -1;  // index of the open case in rows_
  bool admissionReported_ = false;
  bool closingReported_ = false;
  int logYear_ = 0;
  std::vector<sickpaylimits::LimitRow> limits_;
  std::optional<sickpaylimits::LimitRow> limitRow_;
  std::vector<certificateperiods::Period> vtTphetek;  // rebuilt at every print

  // The layout's widgets (tappenzdlg.ui).
  std::unique_ptr<Ui::TTappenzDlg> ui_;
};

inline TTappenzDlg* TappenzDlg = nullptr;

void ShowTappenzDlg();
