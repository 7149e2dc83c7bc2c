#pragma once
// The prescription being written as one value, the practice's prescription features and drug
// selection's pick modes, and the small routines around them (the drug data's date, the
// birth date and quantity as the blank prints them).
#include <QDate>
#include <QString>

#include "core/merkunit.h"
#include "core/services.h"
#include "medication/itemkind.h"
#include "patients/visit/openvisit.h"

namespace gyogyunit {

// The item kind, named here as the prescription units name it.
using itemkind::ItemKind;
using itemkind::IsDrugKind;

// ---- Mode flags and features --------------------------------------------------------------

// The practice's mode, kept with the other modes.
using merkunit::BlankPrescription;

// Tabs of drug selection offered; switched on by the main window when it is shown.
inline bool PermanentDrugsEnabled = false;
inline bool MedicalAidsEnabled = false;
inline bool MagistralEnabled = false;
inline bool BathPrescriptionEnabled = false;
// The practice prescribes as a primary-care doctor (prescriber categories 0 and 5).
inline bool GpPrescriber = false;

// ---- The prescription in hand -------------------------------------------------------------

// The prescription being written: the patient as the blank prints it, the item, its ticks and
// texts, and the prescribing-right results that decide what the print button asks. Drug
// selection and the history's repeat start it (item kind, patient), the form fills it, the
// blank is printed from it and the permanent batch fills it item by item.
struct Prescription {
  // -- Patient
  QString RxPatientName;
  QString RxPatientAddress;
  QString RxPatientTaj;
  QString RxPatientBirthDateText;
  QString RxPatientCitizenship;
  QString RxPatientKgyNumber;
  QString RxPatientAllergy;
  QDate RxPatientBirthDate;
  QDate RxPatientKgyValidUntil;
  // The patient has a public-healthcare card whose validity has not passed.
  bool PatientKgyValid = false;
  // Identity document type "8": European health-insurance card.
  bool PatientHasEuCard = false;

  // -- Item
  ItemKind RxItemKind = ItemKind::None;
  // allgyogy.FAJTA of the permanent item being batch-printed.
  quint32 PermanentItemKind = 0;
  // The item's normative support type is not "NT": TAJ, BNO and the extra barcode are printed.
  bool RxItemSupported = false;
  QString RxHeadingText;
  QString RxItemText;
  QString RxBno;
  QString RxDateText;
  QString RxJournalNumber;
  QString RxSuppliedText;
  QString RxRecommendationDateText;
  QString RxRecommendationStamp;
  QDate RxRecommendationDate;
  QString RxTickNorm;
  QString RxTickHM;
  QString RxTickKgy;
  QString RxTickUzemi;
  QString RxTickKiemelt;
  QString RxTickEmelt;
  QString RxTickEgyedi;
  QString RxTickTeljes;
  QString RxTickNemhely;
  // Set per item and kept until the next item sets them.
  QString RxEntitlementCode;
  QString RxKgyText;
  QString RxKgyValidityText;
  // 1 "ALT", 2 "004", 3 "001", 4 "005", 5 "002", 6 "003", 7 "0NT", 8 "012", 9 "011", 10 "991".
  int EntitlementNumber = 0;
  // The extra barcode's product code and number of packages.
  QString RxBarcodeProductCode = QStringLiteral("000000000");
  quint16 RxBarcodeQuantity = 0;

  // -- Prescribing right (the form's check, or the permanent list's)
  bool EuRightDirect = false;
  bool EuRightByRecommendation = false;
  // The permanent list's last check: the item's entitlement may be used.
  bool PermanentEntitlementAllowed = false;
  // Months a specialist's recommendation stays valid; 999 without limit.
  quint16 RecommendationValidityMonths = 0;
  QDate RecommendationValidUntil;
};

// The one prescription in hand, on the GUI thread: what drug selection chose and the form and
// the permanent list work on.
Prescription& InHand();

// Date of the installed drug master data, null when unknown. The same value the core reads.
inline QDate& DrugDataVersionDate = services::DrugDataVersionDate;

// ---- Constants -------------------------------------------------------------------------------

inline const QString BarcodeFixedCode = QStringLiteral("006");
inline const QString MedicalAidDeclarationText = QStringLiteral(
    "Nyilatkozom, hogy a gyógyászati segédeszköz kihordási idején belül részemre azonos "
    "rendeltetésű gyógyászati segédeszközt tb. támogatással nem váltottam ki.");

inline const QString kDrugDataOutdatedWarning =
    QStringLiteral("Új gyógyszertörzs van érvényben, frissítése időszerű!");
inline const QString kDrugDataMissingWarning = QStringLiteral("A gyógyszer adatbázis túl régi!");

// ---- Routines --------------------------------------------------------------------------------

// Empties the patient texts the blank prints (and the card texts that go with them).
void ClearRxPatientFields(Prescription& rx);
// Empties the per-copy texts and ticks; the kind, entitlement and card texts stay.
void ClearRxItemFields(Prescription& rx);

// Fills the patient fields of `rx` from the beteg row of CurrentPatientId (empty fields when
// there is none). `today` decides the old birth-date rule.
void LoadRxPatientFields(Prescription& rx, const QDate& today = QDate::currentDate());

// The birth date as printed: the full "yyyy.mm.dd" from 2013.10.25 on; before that day the year
// only above 12 years of age, else "yyyy.mm".
QString PrescriptionBirthDateText(const QDate& birth, const QDate& today);

// An 8-digit KIHIRD text (year, month, day) as a date; null when it is not one.
QDate ParseKihird(const QString& kihird);

// Date of the installed drug master data (Torzsek.Gyverzio.KIHIRD); null when the table is
// empty or the text does not parse.
QDate ReadDrugDataVersionDate();

// True when today is later than one month and one day after the data date (never for null).
bool DrugDataOutdated(const QDate& versionDate, const QDate& today);

// Refreshes DrugDataVersionDate and warns when it is old.
void WarnIfDrugDataOutdated(const QDate& today = QDate::currentDate());

// At start-up: an unknown data date makes every extra barcode fail, so it is said once, at once,
// rather than only on each prescription. Returns true when the message was shown.
bool ReportUnknownDrugDataOnce();
// Forgets that the message was shown (a practice switch or a test).
void ResetUnknownDrugDataReport();

// "III (tres)": Roman numerals, a blank, the Latin words in parentheses (empty from 10000 on).
void FormatRomanLatinQuantity(quint16 quantity, QString& text);
QString FormatRomanLatinQuantity(quint16 quantity);

// Switches on the prescription features, the same for both practice types.
void EnablePrescriptionFeatures();

}  // namespace gyogyunit
