#include "core/practice/praxadatrecord.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/login/loginrules.h"
#include "core/merkroutines.h"
#include "core/login/passwords.h"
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
  static const QStringList columns{"OrvosPecset", "SZOLGKOD", "Mukodkod", "Naplokotet"};
  return columns;
}

TPraxadat Read(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("Select * from praxadat"));
  TPraxadat r;
  for (const QString& c : EditedColumns()) r.fields[c];
  if (!q.next()) return r;
  r.exists = true;
  const QSqlRecord rec = q.record();
  for (const QString& c : EditedColumns()) {
    const int i = rec.indexOf(c);
    if (i < 0 || q.isNull(i)) continue;
    r.fields[c] = c == kSubstitutionDate ? merkunit::DisplayDateHu(q.value(i).toDate())
                                         : q.value(i).toString();
  }
  auto stored = [&](const QString& c) {
    const int i = rec.indexOf(c);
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
  return !t.isEmpty() && t[0] >= u'1' && t[0] <= u'9';
}

bool StampValid(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (text.size() != 5) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool NewPasswordsClash(const QSqlDatabase& db, const TNewPasswords& np) {
  // Every password that would admit someone after the save, beside the new ones.
  const loginrules::TPracticeLogin stored = loginrules::ReadPracticeLogin(db);
  QStringList keptHashes;
  if (passwords::IsBlank(np.practice)) keptHashes << stored.password;
  for (int i = 0; i < 3; ++i)
    if (passwords::IsBlank(np.substitutes[i])) keptHashes << stored.substitutes[i].password;
  for (const loginrules::TNurseLogin& n : loginrules::ReadNurses(db)) keptHashes << n.password;

  QStringList fresh;
  for (const QString& p : {np.practice, np.substitutes[0], np.substitutes[1], np.substitutes[2]})
    if (!passwords::IsBlank(p)) fresh << p.trimmed();
  for (int i = 0; i < fresh.size(); ++i) {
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
  // Column names come from the fixed lists above; the table has one row, so no WHERE.
  QString sql;
  if (record.exists) {
    QStringList sets;
    for (const QString& c : columns) sets << c + "=?";
    sql = "UPDATE praxadat SET " + sets.join(", ");
  } else {
    sql = "INSERT INTO praxadat (" + columns.join(", ") + ") VALUES (" +
          QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
  }
  platform::sql::Exec(db, sql, values);
}

}  // namespace praxadatrecord
