/*
 * Owns the single in-hand Prescription and the routines that fill and clear it. They load the
 * patient fields from the current patient's beteg row and format the birth date under the rule
 * keyed on 2013.10.25. Another group reads the drug master data's date from Gyverzio, and warns
 * either when that date is old or, once, when it is unknown. WarnIfDrugDataOutdated writes the
 * shared DrugDataVersionDate that ReportUnknownDrugDataOnce reads, so the read has to run first
 * for the unknown-date check to mean anything. The file also formats quantities as Roman numerals
 * with their Latin words, and switches on the feature flags.
 */
#include "medication/gyogyunit.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace gyogyunit {

namespace {
// Table missing: a master-data dump without the drug tables.
constexpr int kNoSuchTable = 1146;
// Set by ReportUnknownDrugDataOnce and cleared only by ResetUnknownDrugDataReport.
bool unknownDrugDataReported = false;

// A null value and a value that does not convert to a valid date both give a null QDate.
QDate DateOf(const QVariant& v) {
  if (v.isNull()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? d : QDate();
}
}  // namespace

// Function-local static: created on the first call and shared by every later caller.
Prescription& InHand() {
  static Prescription inHand;
  return inHand;
}

// Only the printed texts are cleared; allergy, citizenship, card number, both QDate fields and the
// bool flags keep their values.
void ClearRxPatientFields(Prescription& rx) {
  rx.RxPatientName.clear();
  rx.RxPatientAddress.clear();
  rx.RxPatientBirthDateText.clear();
  rx.RxPatientTaj.clear();
  rx.RxKgyText.clear();
  rx.RxKgyValidityText.clear();
}

void ClearRxItemFields(Prescription& rx) {
  rx.RxBno.clear();
  rx.RxDateText.clear();
  // The nine tick texts, cleared together.
  for (QString* tick : {&rx.RxTickNorm, &rx.RxTickHM, &rx.RxTickKgy, &rx.RxTickUzemi, &rx.RxTickKiemelt,
                        &rx.RxTickEmelt, &rx.RxTickEgyedi, &rx.RxTickTeljes, &rx.RxTickNemhely})
    tick->clear();
  rx.RxHeadingText.clear();
  rx.RxItemText.clear();
  rx.RxSuppliedText.clear();
  rx.RxRecommendationDateText.clear();
  rx.RxRecommendationStamp.clear();
  rx.RxJournalNumber.clear();
}

QString PrescriptionBirthDateText(const QDate& birth, const QDate& today) {
  // An unknown birth date prints nothing rather than the zero date.
  if (!birth.isValid()) return {};
  const QString text = merkunit::FormatDateHu(birth);
  // From the cutoff day on, the full date is printed whatever the age.
  if (today >= QDate(2013, 10, 25)) return text;
  // Age counts 365-day years and ignores leap days. A child of about 2555 days gets 7.0 and prints
  // year and month, left(7); anyone above 12.0 gets the year alone, left(4).
  const double age = static_cast<double>(birth.daysTo(today)) / 365.0;
  return age > 12 ? text.left(4) : text.left(7);
}

void LoadRxPatientFields(Prescription& rx, const QDate& today) {
  QSqlRecord row;
  // The current patient's ID is bound; a database error propagates as platform::sql::SqlError.
  QSqlQuery q = platform::sql::Exec(
      adatok->Adat(),
      QStringLiteral("SELECT ALLERGIA, NEV, CIM, TAJ, SZULDATUM, KGYIG, KGYERV, AllampolgarsagID, SZEM_AZON "
                     "FROM beteg WHERE betegID = ?"),
      {currentpatient::Get().CurrentPatientId});
  // With no row, row stays empty, every text becomes empty and both dates become null.
  if (q.next()) row = q.record();
  auto text = [&row](const char* column) { return row.isEmpty() ? QString() : row.value(column).toString(); };
  rx.RxPatientAllergy = text("ALLERGIA");
  rx.RxPatientName = text("NEV");
  rx.RxPatientAddress = text("CIM");
  rx.RxPatientTaj = text("TAJ");
  rx.RxPatientBirthDate = row.isEmpty() ? QDate() : DateOf(row.value("SZULDATUM"));
  rx.RxPatientBirthDateText = PrescriptionBirthDateText(rx.RxPatientBirthDate, today);
  rx.RxPatientKgyNumber = text("KGYIG");
  rx.RxPatientKgyValidUntil = row.isEmpty() ? QDate() : DateOf(row.value("KGYERV"));
  rx.RxPatientCitizenship = text("AllampolgarsagID");
  // Only the exact text "8" sets the flag; a missing row or any other value clears it.
  rx.PatientHasEuCard = text("SZEM_AZON") == QStringLiteral("8");
}

QDate ParseKihird(const QString& kihird) {
  const QString digits = kihird.trimmed();
  // Surrounding blanks are trimmed first; any other length, or a non-digit, gives a null date.
  if (digits.size() != 8) return {};
  for (QChar c : digits)
    if (!c.isDigit()) return {};
  QDate date;
  // The digits are split 4-2-2 into "yyyy.mm.dd" so the program's date parser can check them; an
  // impossible month or day fails there and also gives null.
  const QString text = digits.left(4) + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2);
  return merkunit::TryParseDateHu(text, date) ? date : QDate();
}

QDate ReadDrugDataVersionDate() {
  try {
    // Only the first row is read; the statement has no ORDER BY.
    QSqlQuery q = platform::sql::Exec(adatok->Torzs(), QStringLiteral("SELECT KIHIRD FROM Gyverzio LIMIT 1"));
    if (!q.next()) return {};
    return ParseKihird(q.value(0).toString());
  } catch (const platform::sql::SqlError& e) {
    // Only a missing table, native code 1146, counts as an unknown date; every other error is
    // rethrown to the caller.
    if (e.NativeCode() == kNoSuchTable) return {};
    throw;
  }
}

bool DrugDataOutdated(const QDate& versionDate, const QDate& today) {
  if (!versionDate.isValid()) return false;
  // Data dated the 15th reaches the 15th of the next month, then the 16th, so it is outdated from
  // the 17th on. addMonths clamps to the month's end, so the 31st moves to the last day of a
  // shorter month.
  return today > versionDate.addMonths(1).addDays(1);
}

void WarnIfDrugDataOutdated(const QDate& today) {
  // The result is stored even when it is null, so a failed read replaces any earlier date.
  DrugDataVersionDate = ReadDrugDataVersionDate();
  if (DrugDataOutdated(DrugDataVersionDate, today))
    platform::ui::ShowWarning(kDrugDataOutdatedWarning, QStringLiteral("Figyelmeztetés"));
}

bool ReportUnknownDrugDataOnce() {
  // A valid date, or an earlier report that has not been reset, returns false without a message.
  if (DrugDataVersionDate.isValid() || unknownDrugDataReported) return false;
  unknownDrugDataReported = true;
  platform::ui::ShowWarning(kDrugDataMissingWarning, QStringLiteral("Figyelmeztetés"));
  return true;
}

void ResetUnknownDrugDataReport() { unknownDrugDataReported = false; }

// The Roman part and the Latin part are formatted separately and then joined as "roman (latin)".
void FormatRomanLatinQuantity(quint16 quantity, QString& text) {
  QString roman;
  merkunit::ToRoman(quantity, roman);
  QString latin;
  merkunit::NumberToLatin(quantity, latin);
  text = roman + QStringLiteral(" (") + latin + u')';
}

QString FormatRomanLatinQuantity(quint16 quantity) {
  QString text;
  FormatRomanLatinQuantity(quantity, text);
  return text;
}

// Sets all five flags; nothing in this file clears them again.
void EnablePrescriptionFeatures() {
  PermanentDrugsEnabled = true;
  MedicalAidsEnabled = true;
  MagistralEnabled = true;
  BathPrescriptionEnabled = true;
  GpPrescriber = true;
}

}  // namespace gyogyunit
