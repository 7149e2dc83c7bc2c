#pragma once
// The prescription being written: the values that drug selection, the prescription form, its
// printing and storing, permanent medications, the prescription history and the
// public-healthcare application hand to each other, and the small routines that fill them.
// There is no record object: each dialog reads and writes these values directly, on the GUI
// thread, one prescription at a time.
#include <QDate>
#include <QString>

#include "core/services.h"
#include "medication/itemkind.h"
#include "patients/visit/openvisit.h"

namespace gyogyunit {

// The item kind, named here as the prescription units name it.
using itemkind::ItemKind;
using itemkind::IsDrugKind;

// ---- Mode flags and features --------------------------------------------------------------

// Cleared by the visit sheet when it opens, so it is declared with it.
using openvisit::BlankPrescription;

// Tabs of drug selection offered; switched on by the main window when it is shown.
inline bool PermanentDrugsEnabled = false;
inline bool MedicalAidsEnabled = false;
inline bool MagistralEnabled = false;
inline bool BathPrescriptionEnabled = false;
// The practice prescribes as a primary-care doctor (prescriber categories 0 and 5).
inline bool GpPrescriber = false;
// Drug selection only picks items for the current patient's permanent list.
inline bool DrugPickForPermanentList = false;
// Drug selection (or the drug-list picker) only picks a drug for the public-healthcare application.
inline bool DrugPickForKgy = false;
// The prescription form repeats a row of the prescription history.
inline bool RepeatPrescription = false;
// Results of the prescribing-right check.
inline bool EuRightDirect = false;
inline bool EuRightByRecommendation = false;
// The patient has a public-healthcare card whose validity has not passed.
inline bool PatientKgyValid = false;
// Identity document type "8": European health-insurance card.
inline bool PatientHasEuCard = false;
// The item's normative support type is not "NT": TAJ, BNO and the extra barcode are printed.
inline bool RxItemSupported = false;

// ---- Numbers and dates --------------------------------------------------------------------

// 1 "ALT", 2 "004", 3 "001", 4 "005", 5 "002", 6 "003", 7 "0NT", 8 "012", 9 "011", 10 "991".
inline int EntitlementNumber = 0;
// Months a specialist's recommendation stays valid; 999 without limit.
inline quint16 RecommendationValidityMonths = 0;
inline QDate RecommendationValidUntil;
inline QDate RxPatientBirthDate;
inline QDate RxPatientKgyValidUntil;
// Number of packages for the extra barcode.
inline quint16 RxBarcodeQuantity = 0;
// Date of the installed drug master data, null when unknown. The same value the core reads.
inline QDate& DrugDataVersionDate = services::DrugDataVersionDate;
inline QDate RxRecommendationDate;
// allgyogy.FAJTA of the permanent item being batch-printed.
inline quint32 PermanentItemKind = 0;

// ---- Patient texts ---------------------------------------------------------------------------

inline QString RxPatientName;
inline QString RxPatientAddress;
inline QString RxPatientTaj;
inline QString RxPatientBirthDateText;
inline QString RxPatientCitizenship;
inline QString RxPatientKgyNumber;
inline QString RxPatientAllergy;

// ---- Item texts ------------------------------------------------------------------------------

inline ItemKind RxItemKind = ItemKind::None;
inline QString RxHeadingText;
inline QString RxItemText;
inline QString RxBno;
inline QString RxDateText;
inline QString RxJournalNumber;
inline QString RxSuppliedText;
inline QString RxRecommendationDateText;
inline QString RxRecommendationStamp;
inline QString RxTickNorm;
inline QString RxTickHM;
inline QString RxTickKgy;
inline QString RxTickUzemi;
inline QString RxTickKiemelt;
inline QString RxTickEmelt;
inline QString RxTickEgyedi;
inline QString RxTickTeljes;
inline QString RxTickNemhely;
// Set per item and kept until the next item sets them.
inline QString RxEntitlementCode;
inline QString RxKgyText;
inline QString RxKgyValidityText;
inline QString RxBarcodeProductCode = QStringLiteral("000000000");

// ---- Constants -------------------------------------------------------------------------------

inline const QString BarcodeFixedCode = QStringLiteral("006");
inline const QString MedicalAidDeclarationText = QStringLiteral(
    "Nyilatkozom, hogy a gyógyászati segédeszköz kihordási idején belül részemre azonos "
    "rendeltetésű gyógyászati segédeszközt tb. támogatással nem váltottam ki.");

inline const QString kDrugDataOutdatedWarning =
    QStringLiteral("Új gyógyszertörzs van érvényben, frissítése időszerű!");
inline const QString kDrugDataMissingWarning = QStringLiteral("A gyógyszer adatbázis túl régi!");

// ---- Routines --------------------------------------------------------------------------------

void ClearRxPatientFields();
void ClearRxItemFields();

// Fills the patient fields from the beteg row of CurrentPatientId (empty fields when there is
// none). `today` decides the old birth-date rule.
void LoadRxPatientFields(const QDate& today = QDate::currentDate());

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
