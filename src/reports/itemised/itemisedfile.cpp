/*
 * Builds the month's itemised report as fixed-width records read from the practice database, then
 * writes it to the report folder. BuildReport runs its passes in a fixed order, each appending to
 * one list: visits with their B_304 and B_309 records, then diagnoses, referrals, vaccinations,
 * prescriptions, and status and adult screenings. The visit pass returns the visits that the
 * diagnosis pass walks again. Referral outcomes are read once and serve both screening passes.
 * Each query takes the month as a half-open range of days, and the passes add their counts to the
 * Report. The header is made last, with the record count, but goes into the file first.
 */
#include "reports/itemised/itemisedfile.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <algorithm>
#include <optional>

#include "core/bno/nodiagnosis.h"
#include "core/merkunit.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "patients/visit/visitcounting.h"
#include "platform/sql/sql.h"

namespace itemised {

namespace {

using records::FixedRecord;
using reportmonth::FieldOfVisit;

// Eighteen nines, stored as they are in every B_302 and B_303 record.
const QString kNines18 = QStringLiteral("999999999999999999");

// A diagnosis in upper case, or the code of no diagnosis.
QString DiagnosisOrNone(const QString& code) {
  // A blank or all-space code becomes kNoDiagnosis; any other code is upper-cased but not trimmed.
  return code.trimmed().isEmpty() ? bnocodes::kNoDiagnosis : code.toUpper();
}

// A date column that is missing or holds the zero date of a never-set value.
bool NoDate(const QDate& d) { return !d.isValid() || d <= merkunit::kZeroDate; }

// The column as text; a NULL gives an empty string.
QString Text(const QSqlQuery& q, int column) { return q.value(column).toString(); }

// The month as a half-open range of days: the date columns' indexes serve it.
QVariantList Range(const reportmonth::Period& period) { return {period.firstDay, period.nextMonthFirstDay}; }

// lines counts the records that follow the header, not the header itself.
FixedRecord Header(const reportmonth::Practice& practice, const reportmonth::Period& period, int lines,
                   const QDateTime& created) {
  FixedRecord r(QStringLiteral("B_300F  "));
  r.Stored(practice.operatorCode)
      .Stored(practice.countyCode, 2, QStringLiteral("megyekód"))
      .Stored(QStringLiteral("009"))
      .Stored(practice.serviceCode, 4, QStringLiteral("a szolgálat kódja (SZOLGKOD)"))
      .Date(period.firstDay)
      .Date(period.monthEnd)
      .Zero(lines, 6)
      .Padded(merkunit::ProgramIdText, 30)
      .Stored(QStringLiteral("0008"))
      .Stored(CreationStamp(created))
      .Stored(QStringLiteral("3"));
  return r;
}

// What later passes need of a saved visit: its id for the diagnoses, and its patient and journal
// number for the care rows.
struct Visit {
  int id = 0;
  int betegId = 0;
  QString naploszam;
  QDate day;
};

// The care-programme rows of the report's year that started or ended at some visit, found by
// patient and journal number.
struct CareEvent {
  int id = 0;
  QString gondkod, bno, kezdOka, vegoka;
  QDate kezdete, vege;
};
using PatientJournal = QPair<int, QString>;

// rows holds each care row once; started and ended map a (patient, journal number) pair to row
// indexes, so one row can be found through either pair.
struct CareEvents {
  QList<CareEvent> rows;
  QHash<PatientJournal, QList<int>> started, ended;  // indexes into rows

  // The rows started or ended at this visit, each once, in the order they were recorded.
  QList<CareEvent> At(const Visit& v) const {
    // A row that started and ended at the same visit appears in both lists. Sorting and unique
    // keep it once: started [3] plus ended [1, 3] gives [1, 3], which is also id order, because
    // rows were read ORDER BY id.
    QList<int> found = started.value({v.betegId, v.naploszam}) + ended.value({v.betegId, v.naploszam});
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    QList<CareEvent> result;
    for (int i : found) result << rows[i];
    return result;
  }
};

// Start rows are keyed by NAPLOSZAM and end rows by VEGENAPLO, each with the patient.
CareEvents ReadCareEvents(const QSqlDatabase& db, int year) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT id, betegID, NAPLOSZAM, VEGENAPLO, KEZDETE, vege, GONDKOD, bno, KEZD_OKA, VEGOKA "
                         "FROM gondozas WHERE (YEAR(KEZDETE)=? AND NAPLOSZAM IS NOT NULL) "
                         "OR (YEAR(vege)=? AND VEGENAPLO IS NOT NULL) ORDER BY id"),
      {year, year});
  CareEvents events;
  while (q.next()) {
    const QDate kezdete = q.value(4).toDate(), vege = q.value(5).toDate();
    CareEvent e;
    e.id = q.value(0).toInt();
    e.kezdete = kezdete;
    e.vege = vege;
    e.gondkod = Text(q, 6);
    e.bno = Text(q, 7);
    e.kezdOka = Text(q, 8);
    e.vegoka = Text(q, 9);
    // A programme closed as "000" is none the insurer keeps.
    if (e.gondkod == QStringLiteral("000")) continue;
    const int index = static_cast<int>(events.rows.size());
    events.rows << e;
    const int betegId = q.value(1).toInt();
    // The year is tested again per side, because the SQL matches either condition: a programme
    // started last year and ended this year is found only among the ended rows.
    if (kezdete.isValid() && kezdete.year() == year && !q.value(2).isNull()) events.started[{betegId, Text(q, 2)}] << index;
    if (vege.isValid() && vege.year() == year && !q.value(3).isNull()) events.ended[{betegId, Text(q, 3)}] << index;
  }
  return events;
}

FixedRecord CareRecord(const QString& naploszam, const CareEvent& e) {
  FixedRecord r(QStringLiteral("B_309   "));
  r.Fitted(naploszam, 8, FieldOfVisit("naplószám", naploszam))
      .Stored(QStringLiteral("3"))
      .Fitted(e.gondkod, 3, FieldOfVisit("gondozási kód (GONDKOD)", naploszam))
      .Fitted(e.bno.toUpper(), 5, FieldOfVisit("gondozás BNO kódja", naploszam))
      .Date(e.kezdete)
      .Fitted(e.kezdOka, 1, FieldOfVisit("gondozás kezdetének oka (KEZD_OKA)", naploszam));
  // A missing or zero end date leaves eight blanks where the date would stand.
  if (NoDate(e.vege))
    r.Blanks(8);
  else
    r.Date(e.vege);
  // A blank end reason is written as one space.
  r.Fitted(e.vegoka.trimmed().isEmpty() ? QStringLiteral(" ") : e.vegoka, 1,
           FieldOfVisit("gondozás végének oka (VEGOKA)", naploszam));
  return r;
}

// The consent declarations of the month's days, by patient and day; the newest row wins.
QHash<QPair<int, QDate>, QVariant> ReadConsents(const QSqlDatabase& db, const reportmonth::Period& period) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT betegID, DATUM, NYILATK FROM adatkezeles WHERE DATUM>=? AND DATUM<? ORDER BY id"),
      Range(period));
  QHash<QPair<int, QDate>, QVariant> consents;
  while (q.next()) consents.insert({q.value(0).toInt(), q.value(1).toDate()}, q.value(2));
  return consents;
}

// The visit pass: B_300, then B_304 and B_309 of each saved visit.
QList<Visit> WriteVisits(const QSqlDatabase& db, const reportmonth::Period& period, const QDate& today,
                         QList<FixedRecord>& out, const Progress& progress) {
  const auto consents = ReadConsents(db, period);
  const CareEvents care = ReadCareEvents(db, period.year);
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT r.id, r.betegid, r.naploszam, r.rdatum, r.kvazitaj, r.rorvos, r.ell_hely, r.ell_form, "
                     "r.terkat, b.SZEM_AZON, b.TAJ, b.karton, b.AllampolgarsagID, b.KGYIG, b.KGYERV "
                     "FROM rendel r INNER JOIN beteg b ON b.betegID=r.betegid "
                     "WHERE r.rdatum>=? AND r.rdatum<?") +
          visitcounting::AndCounted(visitcounting::Counted::WithJournalNumber, u"r") +
          QStringLiteral(" ORDER BY r.rdatum, r.naploszam, r.id"),
      Range(period));
  QList<Visit> visits;
  // QSqlQuery::size is -1 when the driver cannot tell the row count, and progress then receives -1
  // as its total.
  const int total = q.size();
  while (q.next()) {
    Visit v;
    v.id = q.value(0).toInt();
    v.betegId = q.value(1).toInt();
    v.naploszam = Text(q, 2);
    v.day = q.value(3).toDate();
    const QString kvazitaj = Text(q, 4), ellForm = Text(q, 7), terkat = Text(q, 8);
    const auto consent = consents.constFind({v.betegId, v.day});
    FixedRecord visit(QStringLiteral("B_300   "));
    visit.Fitted(v.naploszam, 8, FieldOfVisit("naplószám", v.naploszam))
        .Fitted(Text(q, 9), 1, FieldOfVisit("személyazonosító típusa (SZEM_AZON)", v.naploszam))
        .Padded(kvazitaj.isEmpty() ? Text(q, 10) : kvazitaj, 25)
        .Fitted(Text(q, 5), 5, FieldOfVisit("orvosi pecsétszám (RORVOS)", v.naploszam));
    // The karton number is written only when ELL_FORM is "1"; every other form writes five zeros.
    if (ellForm == QStringLiteral("1"))
      visit.Zero(q.value(11).toInt(), 5);
    else
      visit.Stored(QStringLiteral("00000"));
    visit.Date(v.day)
        .Fitted(Text(q, 6), 1, FieldOfVisit("ellátás helye (ELL_HELY)", v.naploszam))
        .Fitted(ellForm, 1, FieldOfVisit("ellátás formája (ELL_FORM)", v.naploszam))
        .Fitted(terkat.trimmed().isEmpty() ? QStringLiteral("01") : terkat, 2,
                FieldOfVisit("térítési kategória (TERKAT)", v.naploszam))
        .Fitted(Text(q, 12), 3, FieldOfVisit("állampolgárság", v.naploszam))
        .Stored(QStringLiteral("2"))
        .Stored(QStringLiteral("05"))
        .Stored(QStringLiteral("99"))
        .Stored(consent == consents.constEnd() || consent->isNull() ? QStringLiteral(" ")
                                                                     : QString::number(consent->toInt()));
    out << visit;

    const QString card = Text(q, 13).trimmed();
    const QDate expiry = q.value(14).toDate();
    // With today 15 May, a card expiring 14 May is not reported, while a card with no expiry date
    // is reported with 99999999.
    if (CardReported(card, expiry, today)) {
      FixedRecord r(QStringLiteral("B_304   "));
      // A longer number would push the expiry date out of its place.
      r.Fitted(v.naploszam, 8, FieldOfVisit("naplószám", v.naploszam))
          .Fitted(card.rightJustified(13, u'0', false), 13,
                  FieldOfVisit("közgyógyellátási igazolvány száma", v.naploszam));
      if (NoDate(expiry))
        r.Stored(QStringLiteral("99999999"));
      else
        r.Date(expiry);
      out << r;
    }
    // Each visit's care records follow its B_300 and B_304, in row order.
    for (const CareEvent& e : care.At(v)) out << CareRecord(v.naploszam, e);
    visits << v;
    if (progress) progress(static_cast<int>(visits.size()), total);
  }
  return visits;
}

// B_301: the diagnosis rows of each saved visit one by one; a row without a code, and a visit
// without any row, is the line of no diagnosis; a Z code is followed by the line of no diagnosis.
void WriteDiagnoses(const QSqlDatabase& db, const reportmonth::Period& period, const QList<Visit>& visits,
                    QList<FixedRecord>& out) {
  // ORDER BY d.id keeps each visit's diagnoses in the order they were recorded.
  QSqlQuery q = platform::sql::Exec(
      db,
      QStringLiteral("SELECT d.rendelid, d.bno, d.ell_ok FROM bno_has_rendel d INNER JOIN rendel r ON r.id=d.rendelid "
                     "WHERE r.rdatum>=? AND r.rdatum<?") +
          visitcounting::AndCounted(visitcounting::Counted::WithJournalNumber, u"r") + QStringLiteral(" ORDER BY d.id"),
      Range(period));
  QHash<int, QList<QPair<QString, QString>>> byVisit;
  while (q.next()) byVisit[q.value(0).toInt()] << QPair<QString, QString>{Text(q, 1), Text(q, 2)};
  auto line = [&](const QString& naploszam, const QString& ellOk, const QString& bno) {
    FixedRecord r(QStringLiteral("B_301   "));
    r.Fitted(naploszam, 8, FieldOfVisit("naplószám", naploszam))
        .Fitted(ellOk, 1, FieldOfVisit("ellátás oka (ELL_OK)", naploszam))
        .Fitted(bno, 5, FieldOfVisit("BNO kód", naploszam));
    out << r;
  };
  for (const Visit& v : visits) {
    // A visit with no diagnosis row gets an empty list and so the single line of no diagnosis.
    const QList<QPair<QString, QString>> diagnoses = byVisit.value(v.id);
    if (diagnoses.isEmpty()) line(v.naploszam, QStringLiteral("0"), bnocodes::kNoDiagnosis);
    for (const auto& [bno, ellOk] : diagnoses) {
      if (bno.trimmed().isEmpty()) {
        line(v.naploszam, QStringLiteral("0"), bnocodes::kNoDiagnosis);
        continue;
      }
      line(v.naploszam, ellOk, bno);
      // The line of no diagnosis after a Z code carries the same ELL_OK as the Z line.
      if (bno.startsWith(u'Z')) line(v.naploszam, ellOk, bnocodes::kNoDiagnosis);
    }
  }
}

// B_302 for each referral of the month to an institution, B_311 after a patient transport.
void WriteReferrals(const QSqlDatabase& db, const reportmonth::Period& period, QList<FixedRecord>& out,
                    Counts& counts) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT r.NAPLOSZAM, b.TOV_OK, b.TOV_BNO, b.TOV_IR, b.TOV_ESZK, b.surgosseg, b.Naploszam, "
                         "b.KT_UT FROM beutalo b INNER JOIN rendel r ON b.RendelID=r.id "
                         "WHERE b.datum>=? AND b.datum<? ORDER BY b.datum, b.id"),
      Range(period));
  while (q.next()) {
    const QString institution = Text(q, 3);
    // A referral without an institution code writes no record and is not counted.
    if (institution.trimmed().isEmpty()) continue;
    const QString means = Text(q, 4), naploszam = Text(q, 0);
    FixedRecord r(QStringLiteral("B_302   "));
    r.Fitted(naploszam, 8, FieldOfVisit("naplószám", naploszam))
        .Fitted(Text(q, 1), 1, FieldOfVisit("beutalás kimenete (TOV_OK)", naploszam))
        .Stored(kNines18)
        .Fitted(DiagnosisOrNone(Text(q, 2)), 5, FieldOfVisit("beutalás BNO kódja (TOV_BNO)", naploszam))
        .Fitted(institution, 9, FieldOfVisit("intézmény kódja (TOV_IR)", naploszam))
        .Fitted(means, 1, FieldOfVisit("beutalás eszköze (TOV_ESZK)", naploszam))
        .Stored(QString::number(q.value(5).toInt()));
    out << r;
    ++counts.referrals;
    // Means "5" adds a B_311 carrying the referral's own Naploszam and its KT_UT padded to 11
    // characters.
    if (means == QStringLiteral("5")) {
      FixedRecord transport(QStringLiteral("B_311   "));
      transport.Fitted(Text(q, 6), 8, FieldOfVisit("beutaló naplószáma", naploszam)).Padded(Text(q, 7), 11);
      out << transport;
    }
  }
}

// B_312 for the counted vaccines given on a day the patient has a visit, saved or not.
void WriteVaccinations(const QSqlDatabase& db, const reportmonth::Period& period, QList<FixedRecord>& out,
                       Counts& counts) {
  QVariantList values = Range(period);
  // The IN list below has four placeholders, filled after the two dates by the codes appended
  // here.
  for (const QString& code : kCountedVaccines) values << code;
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT r.naploszam, o.OENO FROM oltasok o INNER JOIN rendel r "
                         "ON r.betegid=o.betegID AND r.rdatum=o.datum WHERE o.datum>=? AND o.datum<? "
                         "AND o.OENO IN (?, ?, ?, ?) ORDER BY o.datum, o.id"),
      values);
  while (q.next()) {
    const QString code = Text(q, 1);
    const auto counted = std::find(kCountedVaccines.begin(), kCountedVaccines.end(), code);
    if (counted == kCountedVaccines.end()) continue;  // another letter case of a code
    FixedRecord r(QStringLiteral("B_312   "));
    r.Fitted(Text(q, 0), 8, FieldOfVisit("naplószám", Text(q, 0))).Stored(code);
    out << r;
    // The count slot is the code's position in kCountedVaccines.
    ++counts.vaccines[static_cast<size_t>(counted - kCountedVaccines.begin())];
  }
}

// The recipes by name; the first recorded recipe of a name is the one prescribed.
struct Ingredient {
  QString ttt;
  QString amount;
  QString name;
};
// Column 0 is MAGINEVE; ingredient k, counted from 0, has its name at 1+3k, its TTT at 2+3k and
// its amount at 3+3k. For k 0 these are ANYAG1, ANYAG1TTT and ANYAG1MENY. Slots 9 and 10 use the
// MENNY spelling.
QHash<QString, QList<Ingredient>> ReadRecipes(const QSqlDatabase& db) {
  QString columns = QStringLiteral("MAGINEVE");
  for (int k = 1; k <= 10; ++k) {
    const QString amount = k <= 8 ? QStringLiteral("ANYAG%1MENY") : QStringLiteral("ANYAG%1MENNY");
    columns += QStringLiteral(", ANYAG%1, ANYAG%1TTT, ").arg(k) + amount.arg(k);
  }
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM magi ORDER BY ID"));
  QHash<QString, QList<Ingredient>> recipes;
  while (q.next()) {
    const QString name = Text(q, 0);
    // Rows come ORDER BY ID, so a name already present keeps its first recipe.
    if (recipes.contains(name)) continue;
    QList<Ingredient> ingredients;
    for (int k = 0; k < 10; ++k)
      ingredients << Ingredient{Text(q, 2 + 3 * k), Text(q, 3 + 3 * k), Text(q, 1 + 3 * k)};
    recipes.insert(name, ingredients);
  }
  return recipes;
}

double Amount(const Ingredient& ingredient, const QString& recipe) {
  const QString text = ingredient.amount.trimmed();
  // A blank amount counts as 0.
  if (text.isEmpty()) return 0;
  // A wrong amount in a statutory file is worse than no file: the recipe is mended first. An
  // infinite or negative amount is no amount either.
  const std::optional<double> value = merkunit::AmountValue(text);
  if (!value)
    throw records::FieldWidthError(QStringLiteral("A(z) \"%1\" magisztrális recept \"%2\" anyagának mennyisége "
                                                  "nem nulla vagy annál nagyobb szám: %3")
                                       .arg(recipe, ingredient.name, text));
  return *value;
}

// B_303 for each prescription item of the month; a magistral item for each of its recipe's
// ingredients.
void WritePrescriptions(const QSqlDatabase& db, const reportmonth::Period& period, QList<FixedRecord>& out) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT rpdatum, rsorszam, naplokotet, gyfs_jel, gy_bno, ttt, gysznev, gyszmenny, jogcim "
                         "FROM recept WHERE rpdatum>=? AND rpdatum<? ORDER BY rpdatum, ID"),
      Range(period));
  QHash<QString, QList<Ingredient>> recipes;
  bool recipesRead = false;
  while (q.next()) {
    // The journal number of the prescription's visit, with the journal volume it was written in.
    const QString number = merkunit::JournalNumber(q.value(1).toInt(), q.value(0).toDate());
    FixedRecord journalField;
    journalField.Stored(number.left(4))
        .Fitted(Text(q, 2), 1, FieldOfVisit("recept naplókötete (Naplokotet)", number))
        .Stored(number.right(3));
    const QString journal = journalField.Line();
    const QString diagnosis = DiagnosisOrNone(Text(q, 4));
    const QString ttt = Text(q, 5), jogcim = Text(q, 8);
    if (ttt == QStringLiteral("maginev")) {
      // Recipes are read once, at the first magistral item, and not at all in a month without one.
      if (!recipesRead) {
        recipes = ReadRecipes(db);
        recipesRead = true;
      }
      const auto recipe = recipes.constFind(Text(q, 6));
      // An item naming a recipe that is not found writes no record.
      if (recipe == recipes.constEnd()) continue;
      for (const Ingredient& ingredient : *recipe) {
        // An ingredient slot with a blank TTT or a blank name is an empty slot.
        if (ingredient.ttt.trimmed().isEmpty() || ingredient.name.trimmed().isEmpty()) continue;
        FixedRecord r(QStringLiteral("B_303   "));
        r.Stored(journal)
            .Stored(QStringLiteral("G"))
            .Stored(kNines18)
            .Fitted(diagnosis, 5, FieldOfVisit("recept BNO kódja (GY_BNO)", journal))
            .Fitted(ingredient.ttt, 9, FieldOfVisit("magisztrális anyag TTT kódja", journal))
            .Stored(merkunit::ZeroPadFloat(14, Amount(ingredient, recipe.key())))
            .Fitted(jogcim, 3, FieldOfVisit("jogcím (JOGCIM)", journal));
        out << r;
      }
      continue;
    }
    FixedRecord r(QStringLiteral("B_303   "));
    r.Stored(journal)
        .Fitted(Text(q, 3), 1, FieldOfVisit("kiadhatóság jele (GYFS_JEL)", journal))
        .Stored(kNines18)
        .Fitted(diagnosis, 5, FieldOfVisit("recept BNO kódja (GY_BNO)", journal))
        .Fitted(ttt.trimmed().isEmpty() ? QStringLiteral("999999999") : ttt, 9, FieldOfVisit("TTT kód", journal))
        .Stored(merkunit::ZeroPad(q.value(7).toInt(), 7) + QStringLiteral(".000000"))
        .Fitted(jogcim, 3, FieldOfVisit("jogcím (JOGCIM)", journal));
    out << r;
  }
}

// The month's referrals by patient and day, for the outcome of a screening.
struct ReferralOutcome {
  QString bno;
  QString outcome;
};
// All of the month's referrals count here, including those without an institution, which
// WriteReferrals leaves out.
QHash<QPair<int, QDate>, QList<ReferralOutcome>> ReadReferralOutcomes(const QSqlDatabase& db,
                                                                      const reportmonth::Period& period) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT betegid, datum, TOV_BNO, TOV_OK FROM beutalo WHERE datum>=? AND datum<? ORDER BY id"),
      Range(period));
  QHash<QPair<int, QDate>, QList<ReferralOutcome>> outcomes;
  while (q.next()) outcomes[{q.value(0).toInt(), q.value(1).toDate()}] << ReferralOutcome{Text(q, 2), Text(q, 3)};
  return outcomes;
}

// "0", or the outcome of the same patient's referral of that day for exactly this diagnosis.
QString Outcome(const QHash<QPair<int, QDate>, QList<ReferralOutcome>>& outcomes, int betegId, const QDate& day,
                const QString& diagnosis) {
  // The first referral that day with the same code and a non-blank outcome wins. With diagnosis
  // "I10", a referral for "I10" with TOV_OK "2" gives "2".
  for (const ReferralOutcome& r : outcomes.value({betegId, day}))
    if (r.bno == diagnosis && !r.outcome.trimmed().isEmpty()) return r.outcome;
  return QStringLiteral("0");
}

FixedRecord ScreeningLine(const QString& journal, const QString& code, const QString& diagnosis,
                          const QString& outcome) {
  FixedRecord r(QStringLiteral("B_308   "));
  r.Fitted(journal, 8, FieldOfVisit("naplószám", journal))
      .Stored(QStringLiteral("5"))
      .Fitted(code, 3, FieldOfVisit("szűrési kód", journal))
      .Fitted(diagnosis, 5, FieldOfVisit("szűrés BNO kódja", journal))
      .Fitted(outcome, 1, FieldOfVisit("beutalás kimenete (TOV_OK)", journal));
  return r;
}

}  // namespace

// Three groups of status codes: "1" to "3", "4" to "9" and "A" to "F". Any other code yields no
// screening code. Examples: "6" for a boy gives 010 025 030 045 050 060 070 090, "9" for a girl
// gives 010 025 030 045 050 060 090 011, and "C" gives 011 045 050 060 090 100.
QStringList StatusScreeningCodes(const QString& stkod, bool boy) {
  QStringList codes;
  auto boys = [&](const char* code) {
    if (boy) codes << QString::fromLatin1(code);
  };
  if (stkod == QStringLiteral("1") || stkod == QStringLiteral("2") || stkod == QStringLiteral("3")) {
    codes << QStringLiteral("010") << QStringLiteral("020") << QStringLiteral("030") << QStringLiteral("040")
          << QStringLiteral("050") << QStringLiteral("060") << QStringLiteral("061");
    boys("070");
  } else if (stkod == QStringLiteral("4") || stkod == QStringLiteral("5") || stkod == QStringLiteral("6") ||
             stkod == QStringLiteral("7") || stkod == QStringLiteral("8") || stkod == QStringLiteral("9")) {
    codes << QStringLiteral("010") << QStringLiteral("025") << QStringLiteral("030") << QStringLiteral("045")
          << QStringLiteral("050") << QStringLiteral("060");
    boys("070");
    if (stkod != QStringLiteral("4") && stkod != QStringLiteral("5")) codes << QStringLiteral("090");
    if (stkod == QStringLiteral("9")) codes << QStringLiteral("011");
  } else if (stkod == QStringLiteral("A") || stkod == QStringLiteral("B") || stkod == QStringLiteral("C") ||
             stkod == QStringLiteral("D") || stkod == QStringLiteral("E") || stkod == QStringLiteral("F")) {
    codes << QStringLiteral("011") << QStringLiteral("045") << QStringLiteral("050") << QStringLiteral("060")
          << QStringLiteral("090");
    if (stkod != QStringLiteral("A") && stkod != QStringLiteral("B")) codes << QStringLiteral("100");
  }
  return codes;
}

namespace {

// B_308 for each screening code implied by a status exam's code; NEM "1" counts as a boy.
void WriteStatusScreenings(const QSqlDatabase& db, const reportmonth::Period& period,
                           const QHash<QPair<int, QDate>, QList<ReferralOutcome>>& outcomes, QList<FixedRecord>& out,
                           Counts& counts) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT s.betegID, s.STDATUM, s.RSORSZAM, s.GBNO, s.STKOD, b.NEM FROM status s "
                         "INNER JOIN beteg b ON b.betegID=s.betegID WHERE s.STDATUM>=? AND s.STDATUM<? "
                         "ORDER BY s.STDATUM, s.id"),
      Range(period));
  while (q.next()) {
    const QDate day = q.value(1).toDate();
    const QString journal = merkunit::JournalNumber(q.value(2).toInt(), day);
    const QString diagnosis = DiagnosisOrNone(Text(q, 3));
    // Counted before the codes are known, so an exam whose status code yields none is still
    // counted.
    ++counts.statusExams;
    const QString outcome = Outcome(outcomes, q.value(0).toInt(), day, diagnosis);
    for (const QString& code : StatusScreeningCodes(Text(q, 4), Text(q, 5) == QStringLiteral("1")))
      out << ScreeningLine(journal, code, diagnosis, outcome);
  }
}

// B_308 for each code ticked at an adult screening, in the stored order: the codes stand one
// after another, three characters each; a shorter rest is no code.
void WriteAdultScreenings(const QSqlDatabase& db, const reportmonth::Period& period,
                          const QHash<QPair<int, QDate>, QList<ReferralOutcome>>& outcomes, QList<FixedRecord>& out,
                          Counts& counts) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT betegid, datum, RSORSZAM, BNO, SZURKODOK FROM szures WHERE datum>=? AND datum<? "
                         "ORDER BY datum, id"),
      Range(period));
  while (q.next()) {
    const QDate day = q.value(1).toDate();
    const QString journal = merkunit::JournalNumber(q.value(2).toInt(), day);
    const QString diagnosis = DiagnosisOrNone(Text(q, 3));
    // Counted even when no code is ticked.
    ++counts.screenings;
    const QString codes = Text(q, 4);
    // "010025" gives two codes; "0100" gives one, and its last character is dropped.
    const int count = static_cast<int>(codes.trimmed().size()) / 3;
    if (count == 0) continue;
    const QString outcome = Outcome(outcomes, q.value(0).toInt(), day, diagnosis);
    for (int i = 0; i < count; ++i) out << ScreeningLine(journal, codes.mid(3 * i, 3), diagnosis, outcome);
  }
}

}  // namespace

bool CardReported(const QString& card, const QDate& expiry, const QDate& today) {
  // The card must be non-blank, and valid through its expiry day inclusive, or have no expiry
  // date.
  return !card.trimmed().isEmpty() && (NoDate(expiry) || today <= expiry);
}

QString FileName(const reportmonth::Practice& practice, const reportmonth::Period& period) {
  return QStringLiteral("N3") + reportmonth::NameTail(practice, period);
}

QString CreationStamp(const QDateTime& moment) {
  const QTime t = moment.time();
  // The date's digits, then hour, minute and second as two digits each: 09:05:07 adds "090507".
  return merkunit::DateDigits(moment.date()) + merkunit::ZeroPad(t.hour(), 2) + merkunit::ZeroPad(t.minute(), 2) +
         merkunit::ZeroPad(t.second(), 2);
}

Report BuildReport(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period,
                   const QDateTime& created, const Progress& progress) {
  Report report;
  QList<FixedRecord> lines;
  // The day of creation serves as today when the card expiry is judged.
  const QList<Visit> visits = WriteVisits(db, period, created.date(), lines, progress);
  WriteDiagnoses(db, period, visits, lines);
  // The passes run in this order because records enter the file in the order they are appended.
  WriteReferrals(db, period, lines, report.counts);
  WriteVaccinations(db, period, lines, report.counts);
  WritePrescriptions(db, period, lines);
  const auto outcomes = ReadReferralOutcomes(db, period);
  WriteStatusScreenings(db, period, outcomes, lines, report.counts);
  WriteAdultScreenings(db, period, outcomes, lines, report.counts);
  // The header is made last, when the number of records is known.
  report.file.Add(Header(practice, period, static_cast<int>(lines.size()), created));
  for (const FixedRecord& r : lines) report.file.Add(r);
  return report;
}

Written TetjelMake2(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period,
                    const QDateTime& created, const Progress& progress) {
  Written w;
  w.fileName = FileName(practice, period);
  w.path = reportmonth::ReportFolder() + w.fileName;
  const Report report = BuildReport(db, practice, period, created, progress);
  w.counts = report.counts;
  // written carries the result of the file's Write; a failure does not throw here.
  w.written = report.file.Write(w.path);
  return w;
}

}  // namespace itemised
