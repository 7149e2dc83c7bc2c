#pragma once
// The visit sheet: one consultation of the current patient, kept in the patient's row of the
// visit day in table rendel. While it is open it holds that row locked (the open visit's
// transaction on the lock connection) and publishes the open visit (openvisit.h), from which the
// dialogs opened from it read its date, serial, journal number, texts and diagnoses.
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "patients/visit/amblap.h"
#include "patients/visit/visitdiagnoses.h"
#include "patients/visit/visitday.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/visitsave.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;
namespace Ui {
class TRendelesDlg;
}

namespace rendelesdlg {

inline constexpr int kHelpContext = 450;

inline const char* const kRowInUse = "Ez a rendelési lap szerkesztés alatt áll!";
inline const char* const kLockLost =
    "A rendelési lap zárolása megszűnt, ezért a lap bezárul. Nyissa meg újra a beteg rendelési lapját!";

// Payment categories (code before "-").
extern const QStringList kPaymentCategories;
inline const QString kDefaultPaymentCategory = QStringLiteral("01- magyar biztosítás alapján végzett ellátás");

}  // namespace rendelesdlg

class TRendelesDlg : public QDialog {
 public:
  // eligibility: the code of a fresh eligibility check (empty: none).
  explicit TRendelesDlg(const QString& eligibility = {}, QWidget* parent = nullptr);
  ~TRendelesDlg() override;

  // ---- Opening (the row, its lock, the serial and the journal number)
  // Blanks the sheet and opens the day row of today; false when that failed (VisitLockFailed).
  bool OpenSheet();
  // OpenSheet and, unless it failed, shows the sheet modally.
  int ShowModal();
  void Ureslap();
  // Opens (creating when needed) and locks the patient's row for the date in DatumPicker.
  void DatumPickerExit();
  // The date whose row is open now (invalid before the first opening).
  QDate OpenDate() const { return openDate_; }
  // The saved visit as the ambulant sheet prints it.
  amblap::Visit AmblapVisit() const;
  // The open visit's transaction (tests and the closing steps).
  visitday::VisitLock* Lock() const { return lock_.get(); }

  // ---- Display (show event) and markers
  void FormShow();
  bool Tappenzenvan();
  bool Torzskartonkell();
  bool JogsiLejart();
  bool Gondozott();
  void Utolsosuly();
  void MemoBtnClick();
  // The patient row shown by the header (beteg), read by the show event.
  const QSqlRecord& PatientRow() const { return patientRow_; }

  // ---- Diagnoses
  void BNOGridFeltolt(bool existing);
  void HozzaadBtnClick();
  void BNOKonyvBtnClick();
  // The earlier-diagnoses drop-down was closed on an item.
  void KorabbiBNOkCloseUp();
  void TorolBtnClick();
  // An activity chosen in the drop-down over the current row's activity cell.
  void TevComboChange(int index);
  // Leaving a vital-sign field; false when its text is not a number.
  bool VitalExit(QLineEdit* edit);

  // ---- Saving and closing
  void RogzitBtnClick();
  void MegsemBtnClick();
  void Rendelrogzit();
  bool Szuresvolt();
  void OjoteKorrekcio();
  void AdatkezelPrint();
  // Sizes the sheet for the work area (fonts scaled to it as every form) and centres it there;
  // the whole sheet stays inside the work area.
  void FitToScreen(const QRect& workArea);
  // The close event's steps; false keeps the sheet open.
  bool FormClose();
  // Every way of closing passes here.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The forms menu of "Nyomtatvány kitöltés".
  QMenu* NyomtatvanyMenu;
  // The diagnoses' model, and the activity drop-down over the current row's activity cell.
  visitdiagnoses::TBnoVirtualTable* BnoVirtualTable;
  QComboBox* TevCombo;

  // The constructor's steps.
  void SetUpLists();
  // The diagnosis grid's activity and code columns as wide as their widest text in the grid's
  // font, the one the sheet was fitted to.
  void SizeDiagnosisColumns();
  void WireButtonBar();
  void WireFields();
  // The open visit's values that follow the fields, and a text another dialog set.
  void PublishFields();
  void ShowText(openvisit::Text text, const QString& value);
  openvisit::Visit& V() { return visit_.Edit(); }

  // The button bar's state for the patient, and its handlers. Each button opens its dialog through
  // the service registry and is enabled while that dialog is registered.
  void EnableButtons();
  QString StatusKey() const;
  QString MasterDataKey() const;
  void RunAction(const QString& key);
  void AnamnBtnClick();
  void TorzsadatBtnClick();
  void ReceptBtnClick();
  void NaptarBtnClick();
  void GondozBtnClick();

  // The show event's steps.
  void ResetVisitFlags();
  void ShowEligibilityLamps();
  void ShowPatientHeader(const QDate& today);
  void ShowMarkers(const QDate& today);
  void TakeCitizenshipPaymentCategory();
  void FillEarlierDiagnoses();
  void ShowMemo();
  // After a conflict on the memo: shows the memo as stored now; the visit's fields stay typed.
  void ReloadMemo();

  void FillConsentCombo();
  void LoadRow(const visitday::DayRow& row);
  void ForceClose();
  void AppendDiagnosis(const QString& code, const QString& name, int activity);
  void PlaceTevCombo();
  // The memo to store when it differs from what the row holds: in the open visit that is what
  // this sheet wrote there already, elsewhere the memo as read.
  std::optional<visitsave::MemoEdit> MemoToStore(bool inVisit) const;
  // Inside the open visit's transaction, or (inVisit false) in one of its own.
  void StorePatientRow(const QSqlDatabase& db, bool inVisit);
  QDate BirthDate() const;

  // The fonts the layout gives, from which every fitting to a screen starts.
  std::vector<std::pair<QPointer<QWidget>, QFont>> designFonts_;
  QSqlRecord patientRow_;
  QString originalMemo_;  // the memo as stored (read, or committed by this sheet)
  std::optional<QString> memoInVisit_;  // the memo written in the open visit, not yet committed

  openvisit::Publication visit_;
  std::unique_ptr<visitday::VisitLock> lock_;
  QDate openDate_;
  bool lockLost_ = false;
  bool shown_ = false;

  // The layout (rendelesdlg.ui); tests and saved column layouts find its widgets by their object
  // names.
  std::unique_ptr<Ui::TRendelesDlg> ui_;
};

// The open visit sheet, nil otherwise.
inline TRendelesDlg* RendelesDlg = nullptr;

// Opens the visit sheet of the current patient for the action in PickerAction (visit, home visit,
// counselling); eligibility is the code of a fresh eligibility check (empty: none).
void ShowRendelesDlg(const QString& eligibility);
