/*
 * Reads and writes the one-row praxadat table for the practice data dialog. Read returns each
 * edited column as text, plus a ReadCopy of the row's edited and password columns. Save writes
 * only the columns it sets and compares each one against that copy, so a change made elsewhere in
 * between is caught. NewPasswordsClash tests new passwords against every hash that would still
 * admit a login after the save. The dialog never receives the hashes themselves, only whether each
 * is set.
 */
#include "core/practice/praxadatrecord.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "core/login/loginrules.h"
#include "core/merkroutines.h"
#include "core/login/passwords.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace praxadatrecord {

const QStringList& EditedColumns() {
  static const QStringList columns{
      "MukodtetoNev", "Mukodtetocim", "MukodtetoTel", "Email", "Mukodkod", "Megyekod",
      "SZOLGKOD", "ANTSZengszam", "Orvosnev", "OrvosPecset", "Helyettes1", "Helyettes1Pecset",
      "Helyettes2", "Helyettes2Pecset", "Helyettes3", "Helyettes3Pecset", "HelyettDatum",
      "Naplokotet", "OJOTEusernev", "OJOTEjelszo", "EJELusernev", "EJELjelszo"};
  return columns;
}

const QStringList& ServiceColumns() {
  // The dialog disables these without the service login, so Save writes back the values Read
  // supplied for them.
  static const QStringList columns{"OrvosPecset", "SZOLGKOD", "Mukodkod", "Naplokotet"};
  return columns;
}

namespace {

const QString kTable = QStringLiteral("praxadat");

// The captions of the dialog's fields, for a conflict's message.
QString Label(const QString& column) {
  static const std::map<QString, QString> labels{
      {"MukodtetoNev", "Szolgáltató neve"}, {"Mukodtetocim", "Szolgáltató címe"}, {"MukodtetoTel", "Telefon"},
      {"Email", "E-mail cím"}, {"Mukodkod", "Szolgáltató OEP kódja"}, {"Megyekod", "Megyekód"},
      {"SZOLGKOD", "Szolgálati (ÁNTSZ) kód"}, {"ANTSZengszam", "ÁNTSZ engedély száma"},
      {"Orvosnev", "Orvos neve"}, {"OrvosPecset", "Orvos pecsétszáma"}, {"Jelszo", "Belépési jelszó"},
      {"HelyettDatum", "Tartós helyettesítés kezdő dátuma"}, {"Naplokotet", "Forgalmi napló kötetszáma"},
      {"OJOTEusernev", "Online jogviszony ellenőrzés felhasználóneve"},
      {"OJOTEjelszo", "Online jogviszony ellenőrzés jelszava"}, {"EJELusernev", "E-jelentés felhasználóneve"},
      {"EJELjelszo", "E-jelentés jelszava"}};
  // Columns with a fixed caption come from the map; any other column is taken to be one of a
  // substitute's.
  if (const auto it = labels.find(column); it != labels.end()) return it->second;
  // Helyettes<n>, Helyettes<n>Pecset, Helyettes<n>Jelszo
  const QString n = column.mid(9, 1);
  if (column.endsWith(QStringLiteral("Pecset"))) return n + QStringLiteral(". helyettes pecsétszáma");
  if (column.endsWith(QStringLiteral("Jelszo"))) return n + QStringLiteral(". helyettes jelszava");
  return n + QStringLiteral(". helyettes neve");
}

}  // namespace

TPraxadat Read(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("Select * from praxadat"));
  TPraxadat r;
  // Every edited column gets an empty entry first, so the dialog can look up each field even when
  // the table has no row, or lacks a column, or holds NULL.
  for (const QString& c : EditedColumns()) r.fields[c];
  // With no row, exists stays false and Save inserts instead of updating.
  if (!q.next()) return r;
  r.exists = true;
  const QSqlRecord rec = q.record();
  // The copy is keyed by the row's PraxadatID, which the later update uses to find the row.
  r.read = platform::sql::ReadCopy(kTable, {{QStringLiteral("PraxadatID"), rec.value(QStringLiteral("PraxadatID"))}});
  QStringList kept = EditedColumns();
  kept << QStringLiteral("Jelszo");
  for (int n = 1; n <= 3; ++n) kept << QStringLiteral("Helyettes%1Jelszo").arg(n);
  // Columns the table lacks are skipped, so an older database without the substitutes' password
  // columns can still be read.
  for (const QString& c : kept)
    if (rec.indexOf(c) >= 0) r.read.Keep(c, rec.value(c), Label(c));
  for (const QString& c : EditedColumns()) {
    const int i = rec.indexOf(c);
    if (i < 0 || q.isNull(i)) continue;
    // The substitution date is stored as a date and shown in the Hungarian display form; every
    // other column is taken as its string value.
    r.fields[c] = c == kSubstitutionDate ? merkunit::DisplayDateHu(q.value(i).toDate())
                                         : q.value(i).toString();
  }
  auto stored = [&](const QString& c) {
    const int i = rec.indexOf(c);
    // A password counts as set when its column exists and passwords::IsBlank rejects the stored
    // value.
    return i >= 0 && !passwords::IsBlank(q.value(i).toString());
  };
  r.hasPassword = stored("Jelszo");
  for (int n = 0; n < 3; ++n)
    r.substituteHasPassword[n] = stored(QStringLiteral("Helyettes%1Jelszo").arg(n + 1));
  return r;
}

bool SubstitutionDateValid(const QString& text) {
  if (text.trimmed().isEmpty()) return true;
  QDate d;
  return merkunit::TryParseDateHu(text, d);
}

bool JournalVolumeValid(const QString& text) {
  const QString t = text.trimmed();
  // Only the first character is tested: "12" and "3a" pass, "0" and an empty field fail.
  return !t.isEmpty() && t[0] >= u'1' && t[0] <= u'9';
}

bool StampValid(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  // The length and digits are tested on the untrimmed text, so " 12345" fails while an empty or
  // all-blank field passes.
  if (text.size() != 5) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool NewPasswordsClash(const QSqlDatabase& db, const TNewPasswords& np) {
  // Every password that would admit someone after the save, beside the new ones.
  const loginrules::TPracticeLogin stored = loginrules::ReadPracticeLogin(db);
  QStringList keptHashes;
  // A password left blank keeps its stored hash, so that hash joins the comparison; a password
  // being replaced drops its old hash, so giving a user their own old password again is no clash.
  if (passwords::IsBlank(np.practice)) keptHashes << stored.password;
  for (int i = 0; i < 3; ++i)
    if (passwords::IsBlank(np.substitutes[i])) keptHashes << stored.substitutes[i].password;
  for (const loginrules::TNurseLogin& n : loginrules::ReadNurses(db)) keptHashes << n.password;

  QStringList fresh;
  for (const QString& p : {np.practice, np.substitutes[0], np.substitutes[1], np.substitutes[2]})
    if (!passwords::IsBlank(p)) fresh << p.trimmed();
  for (int i = 0; i < fresh.size(); ++i) {
    // Searching from i + 1 finds only a later duplicate, and any hit is at least i + 1, so > 0
    // holds for it; for example, the same text as the practice's and the second substitute's
    // password clashes.
    if (fresh.indexOf(fresh[i], i + 1) > 0) return true;
    for (const QString& h : keptHashes)
      if (passwords::Matches(fresh[i], h)) return true;
  }
  return false;
}

void Save(const QSqlDatabase& db, const TPraxadat& record, const TNewPasswords& np) {
  // An older practice database may lack the substitutes' password columns and the account may
  // not be allowed to add them: the record is still saved as long as no password is to be set.
  const bool columnsReady = passwords::EnsurePasswordColumns(db);
  QStringList columns;
  QVariantList values;
  for (const QString& c : EditedColumns()) {
    // A column missing from record.fields is written as empty text.
    const QString text = record.fields.count(c) ? record.fields.at(c) : QString();
    columns << c;
    if (c == kSubstitutionDate)
      values << (text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QDate))
                                          : QVariant(merkunit::ParseDateHu(text)));
    else
      values << text;
  }
  if (!passwords::IsBlank(np.practice)) {
    columns << QStringLiteral("Jelszo");
    values << passwords::HashPassword(np.practice.trimmed());
  }
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i + 1);
    auto field = [&](const QString& c) {
      return record.fields.count(c) ? record.fields.at(c).trimmed() : QString();
    };
    if (!passwords::IsBlank(np.substitutes[i])) {
      columns << "Helyettes" + n + "Jelszo";
      values << passwords::HashPassword(np.substitutes[i].trimmed());
    } else if (field("Helyettes" + n).isEmpty() && field("Helyettes" + n + "Pecset").isEmpty() &&
               (columnsReady || merkunit::ColumnExists(QStringLiteral("praxadat"), "Helyettes" + n + "Jelszo", db))) {
      columns << "Helyettes" + n + "Jelszo";
      values << QVariant(QMetaType(QMetaType::QString));
    }
  }
  // A value the database refuses is named by the field's caption.
  QList<std::pair<QString, QString>> captions;
  // Each written column is paired with its caption, so a refused value is reported under the
  // field's name.
  for (const QString& c : columns) captions.append({c, Label(c)});
  const platform::sql::FieldCaptions named(captions);
  // Column names come from the fixed lists above.
  platform::sql::RowWriter w(db, kTable);
  for (int i = 0; i < columns.size(); ++i) w.Set(columns[i], values[i]);
  if (!record.exists) {
    // The table holds one row: whichever workstation stores it first, the other is told.
    platform::sql::InsertAbsent(db, kTable, {}, [&w] { w.Insert(); });
    return;
  }
  // Only the columns this save writes are compared: a password hashed at another workstation's
  // login meanwhile refuses no save that leaves it alone.
  platform::sql::ReadCopy written(kTable, record.read.Key());
  // Each written column is expected to still hold the value Read saw in it.
  for (const QString& c : columns) written.Keep(c, record.read.Value(c), Label(c));
  // Commit comes only after Update returns, so an exception from Update skips it.
  platform::sql::Transaction transaction(db);
  w.Update(written);
  transaction.Commit();
}

}  // namespace praxadatrecord
