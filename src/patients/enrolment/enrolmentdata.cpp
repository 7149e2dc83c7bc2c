/*
 * Reads and writes patients' beteg rows and their betegidegen foreign insurance for the two
 * enrolment dialogs. A read returns a Row mapping columns to values. A save writes only writable
 * columns, and for an existing row only those that differ from the row as read; it first locks the
 * row and throws SaveRefused when another workstation changed any of them meanwhile. SaveEnrolment
 * and SaveAmbulant take the card-number lock before their transaction when they assign a card
 * number or write a new TAJ, and they recheck the TAJ inside the transaction. A SaveRefused
 * carries the other workstation's values for ChangedMeanwhileText and AcceptCurrent.
 */
#include "patients/enrolment/enrolmentdata.h"

#include <QSqlQuery>
#include <QHash>
#include <QSqlRecord>

#include "core/currentpatient.h"
#include "core/routines/dates.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace enrolmentdata {

using platform::sql::Exec;

namespace {

const QString kId = QStringLiteral("betegID");

// The beteg columns the two dialogs write.
const QStringList kWritable{
    "karton",    "TAJ",       "SZEM_AZON", "NEV",       "Szulnev",    "NEM",        "SZULDATUM", "SZULHELY",
    "AllampolgarsagID", "Irszam", "CIM",     "TARTCIM",   "TEL",        "Tel2",       "EMAIL",     "KOZOSSEG",
    "Foglalkozas", "VEDONO",  "ANYALANYN", "ANYANEV",   "ANYATAJ",    "AnyaAnyja",  "Anyaszulev", "Apanev",
    "ApaAnyja",  "ApaTAJ",    "Apaszulev", "ALLERGIA",  "Megjegyzes", "KGYIG",      "KGYERV",    "JOGSIERV",
    "Tavolsag",  "AMB",       "TAVOZOTT",  "BEDATUM",   "Beoka",      "KIDATUM",    "OJOTERES",  "OJOTEDAT"};

// Copies every field of the record, keyed by its name.
Row RowOf(const QSqlRecord& record) {
  Row row;
  for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), record.value(i));
  return row;
}

// The writable columns of `row` to store: all of them for a new row (or a read row not known),
// else those that differ from the row as read.
QStringList ColumnsToWrite(const Row& row, const Row& read, bool update) {
  // Example: an update whose read row has NEV "Kiss", with row NEV still "Kiss" and TEL changed,
  // writes TEL only. A column missing from row is never written, and an empty read writes every
  // present column.
  QStringList columns;
  for (const QString& column : kWritable)
    if (row.contains(column) &&
        (!update || read.isEmpty() || !platform::sql::SameStoredValue(row.value(column), read.value(column))))
      columns << column;
  return columns;
}

// Writes the row; returns its betegID. An update locks the row and refuses when a column to be
// written was changed by another workstation since `read`.
int WritePatient(const QSqlDatabase& db, const Row& row, const Row& read) {
  // A betegID of zero or less means a new row: every present column is inserted and the new id is
  // returned.
  const int id = row.value(kId).toInt();
  const QStringList columns = ColumnsToWrite(row, read, id > 0);
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  for (const QString& column : columns) w.Set(column, row.value(column));
  if (id <= 0) return int(w.Insert());
  // An update with nothing changed writes nothing and returns the existing id.
  if (columns.isEmpty()) return id;
  if (!read.isEmpty()) {
    // The columns to be written are locked and compared with their values as read, not with the
    // new ones. Example: read TEL "1", typed "2", stored meanwhile "3". Since "3" differs from
    // "1", the save is refused, listing TEL with "3".
    QSqlQuery q = Exec(db, QStringLiteral("SELECT %1 FROM beteg WHERE betegID=? FOR UPDATE").arg(columns.join(u',')), {id});
    if (q.next()) {
      QStringList both;
      Row current;
      for (int i = 0; i < columns.size(); ++i)
        if (!platform::sql::SameStoredValue(q.value(i), read.value(columns[i]))) {
          both << columns[i];
          current.insert(columns[i], q.value(i));
        }
      if (!both.isEmpty()) throw SaveRefused(SaveRefused::ChangedMeanwhile, both, current);
    }
  }
  // Only the chosen columns are written, to the row with this id.
  w.Overwrite(kId, id);
  return id;
}

// Whether the save writes an identifier that must be checked against the other rows.
bool WritesIdentifier(const Row& row, const Row& read) {
  const QString identifier = row.value(QStringLiteral("TAJ")).toString();
  // An empty TAJ is never checked.
  if (identifier.trimmed().isEmpty()) return false;
  // A new row, a row not read, or a changed TAJ is checked; an unchanged TAJ on a read row is not.
  return row.value(kId).toInt() <= 0 || read.isEmpty() || identifier != read.value(QStringLiteral("TAJ")).toString();
}

// The identifier check of the dialogs, repeated under the card-number lock inside the save's
// transaction: the other workstation's row is committed before this one looks.
void CheckIdentifierFree(const QSqlDatabase& db, const Row& row) {
  // The row's own id is excluded, so the patient's own TAJ does not count as taken.
  if (OtherPatientHas(db, row.value(QStringLiteral("TAJ")).toString(), row.value(kId).toInt()))
    throw SaveRefused(SaveRefused::IdentifierTaken, {}, {});
}

// Column names in the refusal message.
QString Label(const QString& column) {
  static const QHash<QString, const char*> labels = {
      {"NEV", "Név"},          {"Szulnev", "Születési név"}, {"TAJ", "TAJ"},           {"CIM", "Lakcím"},
      {"Irszam", "Irányítószám"}, {"TARTCIM", "Tartózkodási cím"}, {"TEL", "Telefon"}, {"Tel2", "Telefon 2"},
      {"EMAIL", "E-mail"},     {"SZULDATUM", "Születési dátum"}, {"SZULHELY", "Születési hely"},
      {"ALLERGIA", "Allergia"}, {"Megjegyzes", "Megjegyzés"},  {"ANYANEV", "Anyja neve"}, {"KGYIG", "Közgyógy igazolvány"}};
  // The caption comes from this table through CaptionOf.
  return platform::sql::CaptionOf(labels, column);
}

// An invalid date becomes a null QVariant of date type, so the column is written as null.
QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

const QString kForeignTable = QStringLiteral("betegidegen");

// The foreign-insurance columns the ambulant dialog shows and writes, with the captions of their
// fields (the card identifier is the identifier field of an EU card).
const std::vector<platform::sql::GuardedColumn>& ForeignColumns() {
  static const std::vector<platform::sql::GuardedColumn> columns = {
      {QStringLiteral("BiztAzon"), QStringLiteral("Külf. biztosítási szám / személyazonosító szám")},
      {QStringLiteral("KbiztAzon"), QStringLiteral("biztosító azonosító száma")},
      {QStringLiteral("KartyaAzon"), QStringLiteral("Identification number of the card")},
      {QStringLiteral("KartyaDat"), QStringLiteral("Bizt. kártya lejárati dátuma")},
      {QStringLiteral("NyomtTolDat"), QStringLiteral("Formany. érv. kezd. dátuma")},
      {QStringLiteral("NyomtIgDat"), QStringLiteral("Formany. érv. vég. dátuma")},
      {QStringLiteral("KbiztNev"), QStringLiteral("biztosító neve")},
      {QStringLiteral("KbiztCim"), QStringLiteral("bizt. címe")},
      {QStringLiteral("NyomtAzon"), QStringLiteral("Formanyomt.azon.")},
      {QStringLiteral("KbiztOrszagID"), QStringLiteral("országkódja")}};
  return columns;
}

// The captions a value the database refuses is named by: the patient's fields and the foreign
// insurance's, as the dialogs show them.
QList<std::pair<QString, QString>> Captions() {
  QList<std::pair<QString, QString>> captions;
  // Each writable column is paired with its Label, followed by the foreign columns' field
  // captions.
  for (const QString& column : kWritable) captions.append({column, Label(column)});
  captions.append(platform::sql::CaptionsOf(ForeignColumns()));
  return captions;
}

}  // namespace

QList<Choice> Citizenships(const QSqlDatabase& torzs) {
  QList<Choice> out;
  // Pairs of code and name, ordered by name; DocumentTypes orders by code.
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT AllampolgarsagID, Allam FROM Allampolgarsag ORDER BY Allam"));
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
  return out;
}

QList<Choice> DocumentTypes(const QSqlDatabase& torzs) {
  QList<Choice> out;
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT Szem_azon, Megnevezes FROM szem_azontip ORDER BY Szem_azon"));
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
  return out;
}

std::optional<QString> TownOfPostcode(const QSqlDatabase& torzs, const QString& postcode) {
  const QVariant town = platform::sql::Scalar(torzs, QStringLiteral("SELECT Varos FROM Iranyitoszam WHERE Irszam=?"), {postcode});
  // A postcode with no row gives no town.
  if (!town.isValid()) return std::nullopt;
  return town.toString();
}

Row ReadPatient(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM beteg WHERE betegID=?"), {betegId});
  // An unknown id gives an empty Row, which FormShow treats as a patient not on record.
  return q.next() ? RowOf(q.record()) : Row{};
}

std::optional<Row> FindByIdentifier(const QSqlDatabase& db, const QString& identifier) {
  // The collation ignores case; the identifier must match exactly.
  QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM beteg WHERE TAJ=? ORDER BY betegID"), {identifier});
  // The first exact match by lowest betegID wins; rows that match only up to case are skipped.
  while (q.next())
    if (q.value(QStringLiteral("TAJ")).toString() == identifier) return RowOf(q.record());
  return std::nullopt;
}

bool OtherPatientHas(const QSqlDatabase& db, const QString& identifier, int ownId) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT TAJ FROM beteg WHERE TAJ=? AND betegID<>?"), {identifier, ownId});
  // Uses the same exact comparison as FindByIdentifier, over rows other than ownId.
  while (q.next())
    if (q.value(0).toString() == identifier) return true;
  return false;
}

SaveRefused::SaveRefused(Reason r, QStringList cols, Row now)
    : std::runtime_error("patient row save refused"), reason(r), columns(std::move(cols)), current(std::move(now)) {}

QString ChangedMeanwhileText(const SaveRefused& refusal) {
  QString text = QStringLiteral(
      "A beteg adatait közben egy másik munkahelyen is módosították, ezért semmit nem mentettünk. "
      "Ott ezt rögzítették:");
  for (const QString& column : refusal.columns) {
    const QVariant v = refusal.current.value(column);
    // Dates are shown as yyyy.MM.dd and other values as their text, one column per line.
    const QString shown = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("yyyy.MM.dd")) : v.toString();
    text += u'\r' + Label(column) + QStringLiteral(": ") + shown;
  }
  return text + QStringLiteral("\rAz Ön által beírt adatok megmaradtak; ha mégis ezeket kéri, rögzítse újra.");
}

void AcceptCurrent(Row& read, const SaveRefused& refusal) {
  // The other workstation's values replace those columns in read, so the next save compares with
  // them and goes through unless they change again. Example: read TEL "1", typed "2", stored "3":
  // read becomes "3", and the next save writes "2".
  for (const QString& column : refusal.columns) read[column] = refusal.current.value(column);
}

int SaveEnrolment(const QSqlDatabase& db, EnrolmentSave save) {
  // A card number is drawn only for a new enrolment whose row has none, meaning karton is missing
  // or not above zero.
  const bool needsCard = save.newMode && save.row.value(QStringLiteral("karton")).toInt() <= 0;
  const bool checkIdentifier = WritesIdentifier(save.row, save.read);
  std::optional<betegsql::CardNumberLock> cardLock;
  // The lock is declared before the transaction, so it is taken before the transaction opens and
  // released only after the transaction object is gone; a rival save therefore waits for this one.
  if (needsCard || checkIdentifier) cardLock.emplace(db);
  // These captions are kept for the whole save, so a value the database refuses is named as the
  // dialogs show it.
  const platform::sql::FieldCaptions captions(Captions());
  platform::sql::Transaction tx(db);
  if (checkIdentifier) CheckIdentifierFree(db, save.row);
  if (needsCard) save.row[QStringLiteral("karton")] = betegsql::NextCardNumber(db);
  const int id = WritePatient(db, save.row, save.read);
  if (save.change) {
    betegsql::RegisterChange c = *save.change;
    // The register change takes karton, name and TAJ from the row as saved, so a new patient's
    // change carries the card number drawn above.
    c.karton = save.row.value(QStringLiteral("karton")).toInt();
    c.jnev = save.row.value(QStringLiteral("NEV")).toString();
    c.jtaj = save.row.value(QStringLiteral("TAJ")).toString();
    betegsql::AppendRegisterChange(db, c);
  }
  tx.Commit();
  return id;
}

ForeignRead ReadForeign(const QSqlDatabase& db, int betegId) {
  const platform::sql::RowKey key{{QStringLiteral("BetegID"), betegId}};
  QSqlQuery q = Exec(db,
                     QStringLiteral("SELECT BiztAzon, KbiztAzon, KartyaAzon, KartyaDat, NyomtTolDat, NyomtIgDat, KbiztNev, "
                                    "KbiztCim, NyomtAzon, KbiztOrszagID FROM betegidegen WHERE BetegID=?"),
                     {betegId});
  // With no row there is no insurance, and an absent read copy keyed to this patient is returned;
  // SaveAmbulant's last branch then inserts one.
  if (!q.next()) return {std::nullopt, platform::sql::ReadCopy::Absent(kForeignTable, key)};
  return {ForeignInsurance{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDate(),
                           q.value(4).toDate(), q.value(5).toDate(), q.value(6).toString(), q.value(7).toString(),
                           q.value(8).toString(), q.value(9).toString()},
          platform::sql::ReadCopy::FromRecord(kForeignTable, key, q.record(), ForeignColumns())};
}

int SaveAmbulant(const QSqlDatabase& db, const Row& row, const std::optional<ForeignInsurance>& foreign,
                 const Row& read, const platform::sql::ReadCopy& foreignRead) {
  const bool newPatient = row.value(kId).toInt() <= 0;
  const bool checkIdentifier = WritesIdentifier(row, read);
  std::optional<betegsql::CardNumberLock> cardLock;
  // The ambulant save draws no card number, so it locks only when it writes a TAJ that must be
  // checked.
  if (checkIdentifier) cardLock.emplace(db);
  const platform::sql::FieldCaptions captions(Captions());
  platform::sql::Transaction tx(db);
  if (checkIdentifier) CheckIdentifierFree(db, row);
  const int id = WritePatient(db, row, read);
  // With no foreign insurance, betegidegen is left untouched.
  if (foreign) {
    using platform::sql::NullIfEmpty;
    const ForeignInsurance& f = *foreign;
    platform::sql::RowWriter w(db, QStringLiteral("betegidegen"));
    w.Set(QStringLiteral("BiztAzon"), NullIfEmpty(f.biztAzon))
        .Set(QStringLiteral("KbiztAzon"), NullIfEmpty(f.kbiztAzon))
        .Set(QStringLiteral("KartyaAzon"), NullIfEmpty(f.kartyaAzon))
        .Set(QStringLiteral("KartyaDat"), DateOrNull(f.kartyaDat))
        .Set(QStringLiteral("NyomtTolDat"), DateOrNull(f.nyomtTolDat))
        .Set(QStringLiteral("NyomtIgDat"), DateOrNull(f.nyomtIgDat))
        .Set(QStringLiteral("KbiztNev"), NullIfEmpty(f.kbiztNev))
        .Set(QStringLiteral("KbiztCim"), NullIfEmpty(f.kbiztCim))
        .Set(QStringLiteral("NyomtAzon"), NullIfEmpty(f.nyomtAzon))
        .Set(QStringLiteral("KbiztOrszagID"), NullIfEmpty(f.kbiztOrszagId.trimmed()));
    // A new patient's row is inserted with the new id. An existing patient's row is updated
    // through its read copy when that copy exists, is non-empty and is keyed to this id; otherwise
    // InsertFirst is used.
    if (newPatient) {
      w.Set(QStringLiteral("BetegID"), id);
      w.Insert();
    } else if (foreignRead.Exists() && !foreignRead.IsEmpty() &&
               foreignRead.Key() == platform::sql::RowKey{{QStringLiteral("BetegID"), id}}) {
      w.Update(foreignRead);
    } else {
      // None was read (or not this patient's): a row stored meanwhile is the other workstation's.
      w.Set(QStringLiteral("BetegID"), id);
      w.InsertFirst();
    }
  }
  tx.Commit();
  return id;
}

void MakeSavedPatientCurrent(int betegId, const QString& name, const QDate& birth, const QString& taj, bool ambulant) {
  // The current patient is copied, its identity fields are replaced, and it is set back, so its
  // other fields are kept.
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = name;
  p.CurrentPatientId = betegId;
  p.CurrentPatientBirthDate = merkunit::OrZero(birth);
  p.CurrentPatientTaj = taj;
  p.CurrentPatientAmbulant = ambulant;
  currentpatient::Set(p);
}

}  // namespace enrolmentdata
