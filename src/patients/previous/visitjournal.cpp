/*
 * Reads a period's visits from rendel joined to beteg, gathers a visit's diagnosis and referral
 * lines, saves same-day corrections of a visit's texts, and prepares the frxNaplo printout.
 * ReadJournal fills each Row's VisitTexts, and the caller passes that back to SaveVisitTexts as
 * `before` together with the edited `after`. SaveVisitTexts then locks the row with FOR UPDATE
 * NOWAIT and compares `before` with what is stored before it writes anything. kFields ties each
 * correctable column to the caption used in refused-value reports and in ChangedMeanwhileText.
 * Vital signs travel as digit text, so a row read twice compares equal when untouched.
 */
#include "patients/previous/visitjournal.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/lookups.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"

namespace visitjournal {

namespace {
// MySQL's own code for a row that NOWAIT found locked (MariaDB reports 1205).
constexpr int kLockNowait = 3572;

// Renders a stored vital sign as digits, or empty for NULL. This matches the form VisitTexts
// holds, so the journal's copy and the locked re-read compare equal when nobody changed them.
QString NumberText(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); }

// The correctable fields: the column, the caption the journal shows the user, the value.
struct Field {
  const char* column;
  const char* caption;
  QString VisitTexts::*value;
};
// The order here is the order in which ChangedMeanwhileText lists the user's changes. CaptionOf
// returns the first entry whose member pointer matches.
constexpr Field kFields[] = {
    {"panasz", "Panasz", &VisitTexts::panasz},        {"statusz", "Státusz", &VisitTexts::statusz},
    {"terapia", "Terápia", &VisitTexts::terapia},     {"rmegj", "Megjegyzés", &VisitTexts::rmegj},
    {"rrsyst", "RR szisztolés", &VisitTexts::rrsyst}, {"rrdiast", "RR diasztolés", &VisitTexts::rrdiast},
    {"pulzus", "Pulzus", &VisitTexts::pulzus}};

// A member pointer not listed in kFields gives an empty caption.
QString CaptionOf(QString VisitTexts::*value) {
  for (const Field& f : kFields)
    if (f.value == value) return QString::fromUtf8(f.caption);
  return {};
}

// A value the table refuses names its field as the journal shows it.
QList<std::pair<QString, QString>> Captions() {
  // Columns are plain ASCII and captions carry accented letters, hence Latin-1 for the one and
  // UTF-8 for the other.
  QList<std::pair<QString, QString>> captions;
  for (const Field& f : kFields) captions.append({QString::fromLatin1(f.column), QString::fromUtf8(f.caption)});
  return captions;
}
}  // namespace

// The comparison is case-sensitive, so "Teljes" gives the ambulant journal.
Kind KindOf(const QString& kind) { return kind == QStringLiteral("teljes") ? Kind::Full : Kind::Ambulant; }

// Both bounds are inclusive, so a one-day journal passes the same date twice. The LEFT JOIN keeps
// a visit whose patient row is missing; its patient fields then read as empty strings and invalid
// dates.
std::vector<Row> ReadJournal(const QSqlDatabase& adat, Kind kind, const QDate& from, const QDate& to) {
  // The ambulant journal marks a visit paid by the insurer "TB" in the patient's column (below).
  QString sql = QStringLiteral(
      "SELECT rendel.*, beteg.nev, beteg.cim, beteg.szuldatum, beteg.amb AS amb, beteg.taj FROM rendel "
      "LEFT JOIN beteg ON rendel.betegID=beteg.betegID WHERE RDATUM>=? AND RDATUM<=?");
  QVariantList values{from, to};
  // The ambulant filter is appended with its own bound value, keeping the values in the order of
  // the placeholders.
  if (kind == Kind::Ambulant) {
    sql += QStringLiteral(" AND ELL_FORM=?");
    values << QStringLiteral("2");
  }
  // Ordering by date and then by arrival time gives the row order that the dialog and the printout
  // keep.
  QSqlQuery q = platform::sql::Exec(adat, sql + QStringLiteral(" ORDER BY RDATUM, rerk"), values);
  std::vector<Row> rows;
  while (q.next()) {
    const QSqlRecord r = q.record();
    auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
    Row row;
    row.id = r.value(QStringLiteral("id")).toInt();
    row.rdatum = r.value(QStringLiteral("rdatum")).toDate();
    row.rerk = r.value(QStringLiteral("rerk")).toTime();
    row.naploszam = text("naploszam");
    row.nev = text("nev");
    row.cim = text("cim");
    // The TAJ is trimmed of surrounding blanks before display and printing.
    row.taj = text("taj").trimmed();
    row.szuldatum = r.value(QStringLiteral("szuldatum")).toDate();
    // In the full journal, amb is copied from the patient record. In the ambulant one it reads
    // "TB" only when the visit's elljogcim is "T", and stays empty otherwise.
    row.amb = kind == Kind::Full ? text("amb")
                                 : (text("elljogcim") == QStringLiteral("T") ? QStringLiteral("TB") : QString());
    row.texts = {text("panasz"), text("statusz"), text("terapia"), text("rmegj"),
                 NumberText(r.value(QStringLiteral("rrsyst"))), NumberText(r.value(QStringLiteral("rrdiast"))),
                 NumberText(r.value(QStringLiteral("pulzus")))};
    rows.push_back(std::move(row));
  }
  return rows;
}

QStringList Diagnoses(const QSqlDatabase& adat, int rendelId) {
  QStringList lines;
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT bno FROM bno_has_rendel WHERE rendelID=? ORDER BY id"),
                                    {rendelId});
  while (q.next()) {
    const QString code = q.value(0).toString();
    // Rows come in id order, and each line is the code, two blanks and the name that LookupBno
    // gives for it.
    lines << code + QStringLiteral("  ") + merkunit::LookupBno(code, false);
  }
  return lines;
}

QStringList Referrals(const QSqlDatabase& adat, int rendelId) {
  QStringList lines;
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT Cel FROM beutalo WHERE rendelid=? AND tipus<>? ORDER BY id"), {rendelId, 2});
  while (q.next()) lines << q.value(0).toString();
  return lines;
}

// An invalid visit date never matches, so a row without a date is never editable.
bool Editable(const Row& row, const QDate& today) { return row.rdatum.isValid() && row.rdatum == today; }

SaveResult SaveVisitTexts(const QSqlDatabase& adat, int rendelId, const QDate& today, const VisitTexts& before,
                          const VisitTexts& after, VisitTexts* current) {
  // Nothing differs, so no lock is taken and nothing is written; `current` just receives the
  // unchanged texts.
  if (before == after) {
    if (current) *current = after;
    return SaveResult::Saved;
  }
  // A vital sign that is no whole number refuses the correction before anything is written.
  const QVariant rrsyst = platform::sql::WholeOrNull(CaptionOf(&VisitTexts::rrsyst), after.rrsyst);
  const QVariant rrdiast = platform::sql::WholeOrNull(CaptionOf(&VisitTexts::rrdiast), after.rrdiast);
  const QVariant pulzus = platform::sql::WholeOrNull(CaptionOf(&VisitTexts::pulzus), after.pulzus);
  // Built before the write so that a column the table refuses can be reported under its journal
  // caption rather than its column name.
  const platform::sql::FieldCaptions captions(Captions());
  // The transaction opens only after all three vital signs have converted, so a NotANumber throw
  // never happens while the row is locked.
  platform::sql::Transaction transaction(adat);
  QSqlQuery q;
  try {
    // An open visit sheet holds its row with SELECT ... FOR UPDATE for as long as it is open:
    // waiting for it would hang the journal, so the row is taken now or not at all.
    q = platform::sql::Exec(adat,
                            QStringLiteral("SELECT rdatum, panasz, statusz, terapia, rmegj, rrsyst, rrdiast, pulzus "
                                           "FROM rendel WHERE id=? FOR UPDATE NOWAIT"),
                            {rendelId});
  } catch (const platform::sql::SqlError& e) {
    // A lock wait timeout, the NOWAIT refusal and a deadlock all mean another session holds the
    // row. They give Locked, returning before Commit.
    if (e.NativeCode() == platform::sql::kLockWaitTimeout || e.NativeCode() == kLockNowait ||
        e.NativeCode() == platform::sql::kDeadlock)
      return SaveResult::Locked;
    // Any other database failure propagates to the caller unchanged.
    throw;
  }
  // No row means it was deleted; a different date means it no longer belongs to today. Both give
  // Gone, since only today's visits may be corrected.
  if (!q.next() || q.value(0).toDate() != today) return SaveResult::Gone;
  // Compared under the row's lock: a visit sheet saving the visit after the journal read it must
  // not lose its text to a correction of the older one.
  const VisitTexts stored{q.value(1).toString(),  q.value(2).toString(),     q.value(3).toString(),
                          q.value(4).toString(),  NumberText(q.value(5)), NumberText(q.value(6)),
                          NumberText(q.value(7))};
  if (stored != before) {
    if (current) *current = stored;
    return SaveResult::ChangedMeanwhile;
  }
  // Only columns whose text differs from `before` are set. Since `before` differs from `after`, at
  // least one Set precedes Overwrite.
  platform::sql::RowWriter w(adat, QStringLiteral("rendel"));
  auto text = [&w](const char* column, const QString& was, const QString& now) {
    // An emptied text is written as NULL rather than as an empty string.
    if (was != now) w.Set(QString::fromLatin1(column), platform::sql::NullIfEmpty(now));
  };
  auto number = [&w](const char* column, const QString& was, const QString& now, const QVariant& value) {
    // A vital sign writes the value WholeOrNull produced, not the typed text.
    if (was != now) w.Set(QString::fromLatin1(column), value);
  };
  text("panasz", before.panasz, after.panasz);
  text("statusz", before.statusz, after.statusz);
  text("terapia", before.terapia, after.terapia);
  text("rmegj", before.rmegj, after.rmegj);
  number("rrsyst", before.rrsyst, after.rrsyst, rrsyst);
  number("rrdiast", before.rrdiast, after.rrdiast, rrdiast);
  number("pulzus", before.pulzus, after.pulzus, pulzus);
  w.Overwrite(QStringLiteral("id"), rendelId);
  // Committing ends the transaction and with it the row lock taken by FOR UPDATE.
  transaction.Commit();
  // Vital signs are rebuilt from the converted values, so the journal shows the number as it is
  // stored, not as it was typed.
  if (current) {
    // As the row holds them now.
    *current = {after.panasz,       after.statusz,       after.terapia,     after.rmegj,
                NumberText(rrsyst), NumberText(rrdiast), NumberText(pulzus)};
  }
  return SaveResult::Saved;
}

// Parts are joined with carriage returns. Only the fields whose typed text differs from `before`
// are listed, in kFields order; for example, a changed pulse adds a "Pulzus: " line with the typed
// value.
QString ChangedMeanwhileText(const QString& rowName, const VisitTexts& typed, const VisitTexts& before) {
  QString text = QStringLiteral("Nem sikerült menteni: ") + rowName +
                 QStringLiteral("\rA rendelési lapot közben egy másik munkahelyen módosították, ezért a javítás "
                                "nem került mentésre. A lap most a mentett szöveget mutatja.\rAz Ön javítása:");
  for (const Field& f : kFields)
    if (typed.*f.value != before.*f.value)
      text += u'\r' + QString::fromUtf8(f.caption) + QStringLiteral(": ") + typed.*f.value;
  return text;
}

// Two blanks separate the title, the period and the count.
QString Caption(Kind kind, const QDate& from, const QDate& to, int count) {
  return (kind == Kind::Full ? QStringLiteral("Forgalmi napló  ") : QStringLiteral("Ambuláns napló  ")) +
         merkunit::FormatDateHu(from) + QStringLiteral(" - ") + merkunit::FormatDateHu(to) +
         QStringLiteral("  (össz: ") + QString::number(count) + u')';
}

// A visit without an arrival time is named by patient and date only.
QString RowName(const Row& row) {
  return row.nev + u' ' + merkunit::DisplayDateHu(row.rdatum) +
         (row.rerk.isValid() ? u' ' + row.rerk.toString(QStringLiteral("HH:mm")) : QString());
}

platform::report::PreparedReport PrepareNaplo(const std::vector<Row>& rows, Kind kind, const QDate& from,
                                              const QDate& to) {
  // Only six columns reach the layout; the visit texts and naploszam are not printed.
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/previous/layouts/frxNaplo.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("RDATUM"), QStringLiteral("nev"), QStringLiteral("szuldatum"), QStringLiteral("amb"),
                  QStringLiteral("taj"), QStringLiteral("cim")});
  for (const Row& r : rows) data->AddRow({r.rdatum, r.nev, r.szuldatum, r.amb, r.taj, r.cim});
  report->SetDataset(QStringLiteral("qNaplo"), data);
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("idoszak"), merkunit::FormatDateHu(from) + QStringLiteral(" - ") +
                                                     merkunit::FormatDateHu(to));
  // The layout's heading variable carries the journal's actual title, so the ambulant journal
  // reuses the same layout.
  report->SetVariable(QStringLiteral("Forgalmi napló"),
                      kind == Kind::Full ? QStringLiteral("Forgalmi napló") : QStringLiteral("Ambuláns napló"));
  return report->Prepare();
}

}  // namespace visitjournal
