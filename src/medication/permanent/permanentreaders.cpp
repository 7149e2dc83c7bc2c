/*
 * Database access for the permanent medications: the patient's allgyogy rows, row saves and
 * deletes, master-data lookups by product code, and inserts into recept. The patient data go
 * through adatok->Adat() and the master tables through adatok->Torzs(). Values are bound as
 * parameters, except the column and table names in MedicalAidFlag and UbFlag, which are chosen
 * from fixed texts. SaveRow is the only write here that runs in a transaction. It also checks for
 * a concurrent change against the row as it was read.
 */
#include "medication/permanent/permanentreaders.h"

#include <QSqlQuery>
#include <vector>

#include "core/adatok.h"
#include "core/logger.h"
#include "core/routines/dates.h"
#include "medication/prescription/rxformreaders.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"

namespace permanent {

using platform::sql::Exec;
using platform::sql::SqlError;

namespace {


// Moves the query's cursor to the end and collects every record in result order. An empty result
// gives an empty vector.
QVector<QSqlRecord> All(QSqlQuery& q) {
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

// A number column of the row: NULL when empty. A text in it (a cell typed as text) is read as
// the user typed it, and one that is no number refuses the row by the grid's title.
QVariant NullableNumber(const QString& title, const QVariant& v) {
  // A cell typed as text goes through the platform's decimal parser, which uses the grid title in
  // its refusal. Otherwise a null becomes a typed double NULL, so the bound parameter keeps its
  // type.
  if (v.typeId() == QMetaType::QString) return platform::sql::DecimalOrNull(title, v.toString());
  return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(Number(v));
}

QVariant NullableInt(const QString& title, const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return platform::sql::WholeOrNull(title, v.toString());
  // As NullableNumber, but a number is cast to int and the null is typed as an int.
  return v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(static_cast<int>(Number(v)));
}

// Any value that DateOf cannot turn into a valid date is stored as a typed NULL date.
QVariant NullableDate(const QVariant& v) {
  const QDate d = DateOf(v);
  return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// A null cell stays a typed NULL string; anything else is stored as its text.
QVariant Text(const QVariant& v) { return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString()); }

}  // namespace

// The ujsignat column is computed in SQL from permanenttab::kUjsignat, which is spliced in as a
// literal expression. Rows are sorted by gynev.
QVector<QSqlRecord> ReadPermanentList(int betegId) {
  QSqlQuery q = Exec(adatok->Adat(),
                     QStringLiteral("SELECT *, %1 AS ujsignat from allgyogy where betegID=? order by gynev")
                         .arg(QLatin1String(permanenttab::kUjsignat)),
                     {betegId});
  return All(q);
}



// The steps run in this order: parse every number, build the guarded copy from `read`, open the
// transaction, update, re-read, then commit. A NotANumber thrown while parsing therefore happens
// before any database work.
QSqlRecord SaveRow(const QSqlRecord& read, const QSqlRecord& row) {
  // The grid's titles of the columns written, for a conflict's message.
  static const std::vector<platform::sql::GuardedColumn> columns{
      {QStringLiteral("JOGCIM"), QStringLiteral("Jogcím")},
      {QStringLiteral("EGYSEG"), QStringLiteral("Egység")},
      {QStringLiteral("MENNY"), QStringLiteral("No.")},
      {QStringLiteral("HANYHAVI"), QStringLiteral("Hány havi")},
      {QStringLiteral("hanyszor"), QStringLiteral("Hányszor")},
      {QStringLiteral("mennyi"), QStringLiteral("Adag")},
      {QStringLiteral("adagegyseg"), QStringLiteral("Adag egység")},
      {QStringLiteral("SIGNAT"), QStringLiteral("Signatura")},
      {QStringLiteral("BNO"), QStringLiteral("BNO")},
      {QStringLiteral("JAVKELT"), QStringLiteral("Javaslat kelte")},
      {QStringLiteral("JAVERV"), QStringLiteral("Jav.érv. (hó)")},
      {QStringLiteral("JAVPECSET"), QStringLiteral("Jav. pecsét")},
      {QStringLiteral("JAVDAT"), QStringLiteral("Javaslat dátuma")},
      {QStringLiteral("Javnaplo"), QStringLiteral("Javaslat naplószáma")}};
  // Finds the grid label for a column name, falling back to the raw name for a column not in the
  // list.
  const auto title = [](const char* column) {
    for (const platform::sql::GuardedColumn& c : columns)
      if (c.name == QLatin1String(column)) return c.label;
    return QString::fromLatin1(column);
  };
  auto whole = [&](const char* column) { return NullableInt(title(column), row.value(QLatin1String(column))); };
  auto decimal = [&](const char* column) { return NullableNumber(title(column), row.value(QLatin1String(column))); };
  // Every number is read before the transaction: a refused one leaves nothing written.
  const QVariant menny = whole("MENNY"), hanyhavi = whole("HANYHAVI"), javerv = whole("JAVERV");
  const QVariant hanyszor = decimal("hanyszor"), mennyi = decimal("mennyi");
  // The copy is keyed by the ID of `read` and holds the read values of the guarded columns. Update
  // compares against these values to detect a row changed or deleted elsewhere.
  const platform::sql::ReadCopy copy = platform::sql::ReadCopy::FromRecord(
      QStringLiteral("allgyogy"), {{QStringLiteral("ID"), read.value(QStringLiteral("ID")).toInt()}}, read, columns);
  platform::sql::Transaction tx(adatok->Adat());
  platform::sql::RowWriter w(adatok->Adat(), QStringLiteral("allgyogy"));
  w.Set(QStringLiteral("JOGCIM"), Text(row.value(QStringLiteral("JOGCIM"))))
      .Set(QStringLiteral("EGYSEG"), Text(row.value(QStringLiteral("EGYSEG"))))
      .Set(QStringLiteral("MENNY"), menny)
      .Set(QStringLiteral("HANYHAVI"), hanyhavi)
      .Set(QStringLiteral("hanyszor"), hanyszor)
      .Set(QStringLiteral("mennyi"), mennyi)
      .Set(QStringLiteral("adagegyseg"), Text(row.value(QStringLiteral("adagegyseg"))))
      .Set(QStringLiteral("SIGNAT"), Text(row.value(QStringLiteral("SIGNAT"))))
      .Set(QStringLiteral("BNO"), Text(row.value(QStringLiteral("BNO"))))
      .Set(QStringLiteral("JAVKELT"), NullableDate(row.value(QStringLiteral("JAVKELT"))))
      .Set(QStringLiteral("JAVERV"), javerv)
      .Set(QStringLiteral("JAVPECSET"), Text(row.value(QStringLiteral("JAVPECSET"))))
      .Set(QStringLiteral("JAVDAT"), NullableDate(row.value(QStringLiteral("JAVDAT"))))
      .Set(QStringLiteral("Javnaplo"), Text(row.value(QStringLiteral("Javnaplo"))));
  w.Update(copy);
  // The re-read happens inside the same transaction and by the same key, so the returned record is
  // what this update stored. The caller keeps it as the next `read`.
  QSqlQuery stored = Exec(adatok->Adat(), QStringLiteral("SELECT * FROM allgyogy WHERE ID=?"), {copy.Key()[0].second});
  stored.next();
  const QSqlRecord written = stored.record();
  tx.Commit();
  return written;
}

// Deletes by ID with no conflict check.
void DeleteRow(int id) { Exec(adatok->Adat(), QStringLiteral("delete from allgyogy where ID=?"), {id}); }

// Sets the entitlement text to "Kgy" directly, without going through the guarded save.
void SetJogcimKgy(int id) {
  Exec(adatok->Adat(), QStringLiteral("update allgyogy set jogcim=? where id=?"), {QStringLiteral("Kgy"), id});
}

// Searches drugs (gyinfo) and raw materials (gy_alapanyag) together. The UNION drops duplicate
// rows, and the first match's mdd_id is returned.
std::optional<QString> MddIdOf(const QString& ttt) {
  QSqlQuery q = Exec(adatok->Torzs(),
                     QStringLiteral("SELECT * FROM (SELECT mdd_id, gynev, oep_ttt FROM gyinfo UNION SELECT MDD_ID, "
                                    "gynev, oep_ttt FROM gy_alapanyag) AS s1 WHERE oep_ttt=?"),
                     {ttt});
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

std::optional<QString> MedicalAidFlag(const QString& ttt, const QString& column) {
  // The column comes from a fixed list, never from input.
  static const QStringList kColumns{QStringLiteral("Eu100"), QStringLiteral("Emelt"), QStringLiteral("Kgy")};
  // The column name is spliced into the SQL text through arg() rather than bound, so only these
  // three names are accepted. Any other name returns none without a query.
  if (!kColumns.contains(column)) return std::nullopt;
  QSqlQuery q = Exec(adatok->Torzs(), QStringLiteral("select %1 from GYSE WHERE oep_ttt=?").arg(column), {ttt});
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

QVector<RightRow> JavRightRows(const QString& mddId, const QString& jogcim) {
  // "Eü100" counts the EU100 points, "Emelt" the others, as the form's two EÜ boxes do.
  return rxform::CountingRightRows(mddId, jogcim == QStringLiteral("Eü100"), jogcim == QStringLiteral("Emelt"));
}

QVector<int> DoctorExamIds(const QString& stamp) { return rxform::DoctorExamIds(stamp); }

bool BnoExists(const QString& code) {
  // The code is upper-cased before the lookup, so "e11.9" matches the stored "E11.9".
  QSqlQuery q = Exec(adatok->Torzs(), QStringLiteral("SELECT BNOid from BNO where BNOid=?"), {code.toUpper()});
  return q.next();
}

QString KgyFlag(int fajta, const QString& ttt) {
  // A medical aid reads GYSE. Any other kind reads the union of Gyinfo and Gy_alapanyag, which
  // binds the code twice, once for each half.
  QSqlQuery q = fajta == 3 ? Exec(adatok->Torzs(), QStringLiteral("SELECT Kgy, oep_ttt from GYSE WHERE oep_ttt=?"), {ttt})
                           : Exec(adatok->Torzs(),
                                  QStringLiteral("SELECT Kgy, oep_ttt from Gyinfo WHERE oep_ttt=? Union Select Kgy, "
                                                 "oep_ttt from Gy_alapanyag WHERE oep_ttt=?"),
                                  {ttt, ttt});
  return q.next() ? q.value(0).toString() : QString();
}

QString UbFlag(const QString& ttt) {
  // This compares text, not numbers. A code starting "12" sorts before "15" and reads
  // Gy_alapanyag, while "15" or "20" reads Gyinfo.
  const QString table = ttt.left(2) < QLatin1String("15") ? QStringLiteral("Gy_alapanyag") : QStringLiteral("Gyinfo");
  QSqlQuery q = Exec(adatok->Torzs(), QStringLiteral("SELECT UB, oep_ttt from %1 WHERE oep_ttt=?").arg(table), {ttt});
  return q.next() ? q.value(0).toString() : QString();
}

QSqlRecord ReadDrugRow(const QString& ttt) {
  // Only a code starting with "11" is looked up in Gy_alapanyag. An unknown code gives an empty
  // record.
  const QString sql = ttt.startsWith(QLatin1String("11")) ? QStringLiteral("select * from Gy_alapanyag WHERE OEP_TTT=?")
                                                          : QStringLiteral("select * from Gyinfo WHERE OEP_TTT=?");
  QSqlQuery q = Exec(adatok->Torzs(), sql, {ttt});
  return q.next() ? q.record() : QSqlRecord();
}

QString NicheDescription(int nicheId) { return rxform::NicheDescription(nicheId); }

void InsertRecept(const ReceptRow& r) {
  // An empty journal volume and an empty BNO are passed through NullIfEmpty, and the name is cut
  // to its first 50 characters to fit GYSZNEV.
  Exec(adatok->Adat(),
       QStringLiteral("INSERT INTO recept (betegID, RPDATUM, Naplokotet, RSORSZAM, RPORVOS, JOGCIM, GY_BNO, GYSZNEV, "
                      "TTT, GYFS_JEL, GYSZMENNY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
       {r.betegId, r.rpdatum, platform::sql::NullIfEmpty(r.naplokotet), r.rsorszam, r.rporvos, r.jogcim,
        platform::sql::NullIfEmpty(r.bno), r.gysznev.left(50), r.ttt, r.gyfsJel, r.gyszmenny});
}

}  // namespace permanent
