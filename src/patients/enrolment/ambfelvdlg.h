#pragma once
// "Ambuláns beteg rögzítése": records a patient treated without enrolment (also a departed or
// deleted one found by identifier) or edits the current ambulant patient, with the foreign
// insurance of a patient insured abroad.
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "patients/enrolment/enrolmentdata.h"

class TMaskedDatum;
namespace Ui {
class TAmbfelvDlg;
}

namespace ambfelvdlg {
inline constexpr int kHelpContext = 410;
inline const char* const kIdentifierCaption = "Azonosító";
inline const char* const kCardIdentifierCaption = "Identification number of the card";
}  // namespace ambfelvdlg

class TAmbfelvDlg : public QDialog {
 public:
  explicit TAmbfelvDlg(QWidget* parent = nullptr);
  ~TAmbfelvDlg() override;

  // Handlers.
  bool FormShow();  // false: the patient to edit is not on record
  void FillIdegen();
  void AzonTipComboSelect();
  void AzonEditExit();
  void NevEditExit();
  void AnyaNevEditExit();
  void DateFieldExit(TMaskedDatum* edit);
  void RogzitBtnClick();

  QString DocumentType() const;
  const enrolmentdata::Row& Row() const { return row_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void FillFields();
  void FillUnboundFromRow();
  void ShowDocumentType();
  // The patient's foreign-insurance row read (again) into the panel.
  void ReadIdegen(int betegId);
  bool filling_ = true;
  enrolmentdata::Row row_;
  enrolmentdata::Row read_;  // the row as read from the database (empty for a new one)
  std::optional<enrolmentdata::ForeignInsurance> foreign_;
  platform::sql::ReadCopy foreignRead_;  // the foreign row as read (empty for a new patient)

  // The layout (ambfelvdlg.ui); the patient's own data are on its panel.
  std::unique_ptr<Ui::TAmbfelvDlg> ui_;
};

inline TAmbfelvDlg* AmbfelvDlg = nullptr;

// kind "új": a new ambulant patient; "régi": the current ambulant patient.
void ShowAmbfelvDlg(const QString& kind);
