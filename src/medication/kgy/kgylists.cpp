/*
 * Reads and writes the patient's two public-healthcare lists, tables kgy and kgy_gyse on the
 * practice connection, with product, form and ISO details looked up on the master connection.
 * Adding a picked item or taking over permanent medications builds rows through kgyrules and
 * writes them with InsertDrug or InsertAid. The grids load through SelectDrugs and SelectAids and
 * write edits back through SaveDrugRow and SaveAidRow, whose ID-keyed update carries the row as it
 * was read. ImportPermanent gathers the keys already listed before writing, so a repeated import
 * adds only what is new.
 */
#include "medication/kgy/kgylists.h"

#include <QSet>
#include <vector>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace kgylists {

using platform::sql::Exec;
using platform::sql::NullIfEmpty;

// SaveRow sets and guards exactly these columns in this order; a column missing here, such as ATC,
// product code or name, is never written by a row save.
const QStringList kDrugEditableColumns = {QStringLiteral("BNO"),       QStringLiteral("FORMA"),
                                          QStringLiteral("JEL"),       QStringLiteral("MENNYISEG"),
                                          QStringLiteral("NAPIADAG"),  QStringLiteral("SZAKORVOS"),
                                          QStringLiteral("MEGJEGYZES")};
const QStringList kAidEditableColumns = {QStringLiteral("BNO"), QStringLiteral("MEGNEVEZES"),
                                         QStringLiteral("MENNYISEG"), QStringLiteral("SZAKORVOS")};

// Matching ignores case, so "bno" and "BNO" both give 5. A column one list does not edit has 0
// there: EditLength(true, "FORMA") is 0 while EditLength(false, "FORMA") is 40, and an unknown
// name also gives 0.
int EditLength(bool aidList, const QString& column) {
  struct Limit {
    const char* column;
    int drug, aid;
  };
  // As db/practice/40-medication.sql sizes them.
  static const Limit limits[] = {{"BNO", 5, 5},          {"FORMA", 40, 0},      {"JEL", 3, 0},
                                 {"MENNYISEG", 40, 40},  {"NAPIADAG", 320, 0},  {"SZAKORVOS", 10, 10},
                                 {"MEGJEGYZES", 100, 0}, {"MEGNEVEZES", 0, 100}};
  for (const Limit& l : limits)
    if (column.compare(QLatin1String(l.column), Qt::CaseInsensitive) == 0) return aidList ? l.aid : l.drug;
  return 0;
}

namespace {

// A NULL column value comes back as an empty string.
QString Text(const QSqlQuery& q, const char* field) { return q.value(QLatin1String(field)).toString(); }

}  // namespace

kgyrules::DrugMaster ReadDrugMaster(const QSqlDatabase& torzs, const QString& ttt) {
  kgyrules::DrugMaster m;
  QSqlQuery q = Exec(torzs,
                     QStringLiteral("SELECT OEP_ATC, HATOANYAG, ID_GYFORMA, RENDELHET, HATOMENNY, HATOEGYS "
                                    "FROM Gyinfo WHERE OEP_TTT=?"),
                     {ttt});
  // With no Gyinfo row the default master is returned, found false and every text empty, which
  // later makes DailyQuantity empty.
  if (!q.next()) return m;
  m.found = true;
  m.atc = Text(q, "OEP_ATC");
  m.hatoanyag = Text(q, "HATOANYAG");
  m.rendelhet = Text(q, "RENDELHET");
  m.hatomenny = q.value(QStringLiteral("HATOMENNY")).toDouble();
  m.hatoegys = Text(q, "HATOEGYS");
  // A form id of 0 skips the Gyforma look-up, so forma stays empty.
  const int formId = q.value(QStringLiteral("ID_GYFORMA")).toInt();
  if (formId != 0)
    m.forma = platform::sql::Scalar(torzs, QStringLiteral("SELECT FORMA FROM Gyforma WHERE ID=?"), {formId}).toString();
  return m;
}

QString ReadAidIso(const QSqlDatabase& torzs, const QString& ttt) {
  return platform::sql::Scalar(torzs, QStringLiteral("SELECT OEP_ISO FROM GYSE WHERE OEP_TTT=?"), {ttt}).toString();
}

// Doses are read as doubles so fractional amounts such as 1.5 survive, while MENNY stays text.
std::vector<kgyrules::PermanentItem> ReadPermanentItems(const QSqlDatabase& adat, int betegId) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT FAJTA, TTT, GYNEV, BNO, hanyszor, mennyi, adagegyseg, SIGNAT, JOGCIM, "
                                    "JAVPECSET, MENNY FROM allgyogy WHERE betegID=? ORDER BY gynev"),
                     {betegId});
  std::vector<kgyrules::PermanentItem> items;
  while (q.next()) {
    kgyrules::PermanentItem it;
    it.fajta = q.value(QStringLiteral("FAJTA")).toInt();
    it.ttt = Text(q, "TTT");
    it.gynev = Text(q, "GYNEV");
    it.bno = Text(q, "BNO");
    it.hanyszor = q.value(QStringLiteral("hanyszor")).toDouble();
    it.mennyi = q.value(QStringLiteral("mennyi")).toDouble();
    it.adagegyseg = Text(q, "adagegyseg");
    it.signat = Text(q, "SIGNAT");
    it.jogcim = Text(q, "JOGCIM");
    it.javpecset = Text(q, "JAVPECSET");
    it.menny = Text(q, "MENNY");
    items.push_back(std::move(it));
  }
  return items;
}

bool HasPermanentItems(const QSqlDatabase& adat, int betegId) {
  // LIMIT 1 stops at the first row; the answer rests on the look-up giving a valid value only when
  // a row exists.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT 1 FROM allgyogy WHERE betegID=? LIMIT 1"), {betegId})
      .isValid();
}

QSqlQuery SelectDrugs(const QSqlDatabase& adat, int betegId) {
  return Exec(adat, QStringLiteral("SELECT * FROM kgy WHERE betegID=? ORDER BY ID"), {betegId});
}

QSqlQuery SelectAids(const QSqlDatabase& adat, int betegId) {
  return Exec(adat, QStringLiteral("SELECT * FROM kgy_gyse WHERE betegID=? ORDER BY ID"), {betegId});
}

qint64 InsertDrug(const QSqlDatabase& adat, int betegId, const kgyrules::DrugRow& r) {
  platform::sql::RowWriter w(adat, QStringLiteral("kgy"));
  w.Set(QStringLiteral("betegID"), betegId);
  const std::pair<const char*, const QString*> columns[] = {
      {"ATC", &r.atc},       {"HATOANYAG", &r.hatoanyag}, {"FORMA", &r.forma},         {"TTT", &r.ttt},
      {"GYNEV", &r.gynev},   {"JEL", &r.jel},             {"BNO", &r.bno},             {"MENNYISEG", &r.mennyiseg},
      {"NAPIADAG", &r.napiadag}, {"SZAKORVOS", &r.szakorvos}, {"MEGJEGYZES", &r.megjegyzes}};
  // betegID is set apart because DrugRow has no patient; every text goes through NullIfEmpty, as
  // SaveRow does with edits.
  for (const auto& [column, value] : columns) w.Set(QString::fromLatin1(column), NullIfEmpty(*value));
  return w.Insert();
}

qint64 InsertAid(const QSqlDatabase& adat, int betegId, const kgyrules::AidRow& r) {
  platform::sql::RowWriter w(adat, QStringLiteral("kgy_gyse"));
  w.Set(QStringLiteral("betegID"), betegId);
  const std::pair<const char*, const QString*> columns[] = {
      {"ISOKOD", &r.isokod},       {"MEGNEVEZES", &r.megnevezes}, {"BNO", &r.bno},
      {"MENNYISEG", &r.mennyiseg}, {"SZAKORVOS", &r.szakorvos},   {"MEGJEGYZES", &r.megjegyzes}};
  for (const auto& [column, value] : columns) w.Set(QString::fromLatin1(column), NullIfEmpty(*value));
  return w.Insert();
}

bool AddPickedDrug(const QSqlDatabase& adat, const QSqlDatabase& torzs, int betegId, const kgyrules::DrugPick& pick) {
  if (pick.ttt.isEmpty()) return false;
  // A formula pick skips the master look-up because RowFromPick takes substance and form from the
  // master only for non-formula codes.
  const kgyrules::DrugMaster master =
      kgyrules::IsFormulaAtc(pick.atc) ? kgyrules::DrugMaster{} : ReadDrugMaster(torzs, pick.ttt);
  InsertDrug(adat, betegId, kgyrules::RowFromPick(pick, master));
  return true;
}

bool AddPickedAid(const QSqlDatabase& adat, int betegId, const QString& isoCode, const QString& name) {
  if (isoCode.isEmpty()) return false;
  kgyrules::AidRow row;
  row.isokod = isoCode;
  row.megnevezes = name;
  InsertAid(adat, betegId, row);
  return true;
}

ImportResult ImportPermanent(const QSqlDatabase& adat, const QSqlDatabase& torzs, int betegId) {
  // The listed keys are read once, before the transaction starts; each inserted key is added at
  // once, so two permanent items with the same code and name give a single row.
  QSet<QString> drugKeys, aidKeys;
  {
    QSqlQuery q = Exec(adat, QStringLiteral("SELECT TTT, GYNEV FROM kgy WHERE betegID=?"), {betegId});
    while (q.next()) drugKeys.insert(kgyrules::DrugKey(q.value(0).toString(), q.value(1).toString()));
    QSqlQuery a = Exec(adat, QStringLiteral("SELECT ISOKOD, MEGNEVEZES FROM kgy_gyse WHERE betegID=?"), {betegId});
    while (a.next()) aidKeys.insert(kgyrules::AidKey(a.value(0).toString(), a.value(1).toString()));
  }
  ImportResult added;
  platform::sql::Transaction transaction(adat);
  for (const kgyrules::PermanentItem& item : ReadPermanentItems(adat, betegId)) {
    switch (item.fajta) {
      // Drugs (1) and formulas (2) both read the master, though a formula row takes only its
      // prescribability from it.
      case 1:
      case 2: {
        const QString key = kgyrules::DrugKey(item.ttt, item.gynev);
        if (drugKeys.contains(key)) break;
        const kgyrules::DrugMaster master = ReadDrugMaster(torzs, item.ttt);
        InsertDrug(adat, betegId,
                   item.fajta == 1 ? kgyrules::RowFromPermanentDrug(item, master)
                                   : kgyrules::RowFromPermanentFormula(item, master));
        drugKeys.insert(key);
        ++added.drugs;
        break;
      }
      case 3: {
        // An aid is keyed by the ISO code from the GYSE master rather than by its own code, so the
        // row is built first; a code without a GYSE row gets an empty ISO code and is keyed by its
        // name alone.
        const kgyrules::AidRow row = kgyrules::RowFromPermanentAid(item, ReadAidIso(torzs, item.ttt));
        const QString key = kgyrules::AidKey(row.isokod, row.megnevezes);
        if (aidKeys.contains(key)) break;
        InsertAid(adat, betegId, row);
        aidKeys.insert(key);
        ++added.aids;
        break;
      }
      default: break;  // baths and magistral recipes are not on the certificate
    }
  }
  // The commit follows every insert, so the returned counts are the rows written in this one
  // transaction.
  transaction.Commit();
  return added;
}

void DeleteDrug(const QSqlDatabase& adat, const QVariant& id) {
  Exec(adat, QStringLiteral("DELETE FROM kgy WHERE ID=?"), {id});
}

void DeleteAllDrugs(const QSqlDatabase& adat, int betegId) {
  Exec(adat, QStringLiteral("DELETE FROM kgy WHERE betegID=?"), {betegId});
}

void DeleteAid(const QSqlDatabase& adat, const QVariant& id) {
  Exec(adat, QStringLiteral("DELETE FROM kgy_gyse WHERE ID=?"), {id});
}

namespace {

// The grid's titles of the editable columns, for a conflict's message.
QString Label(bool aidList, const QString& column) {
  // BNO has no entry, so its message shows the column name itself; MENNYISEG is titled monthly for
  // aids and daily for drugs.
  if (column == QStringLiteral("FORMA")) return QStringLiteral("Forma");
  if (column == QStringLiteral("JEL")) return QStringLiteral("Jel");
  if (column == QStringLiteral("MENNYISEG")) return aidList ? QStringLiteral("Havi mennyiség") : QStringLiteral("Napi mennyiség");
  if (column == QStringLiteral("NAPIADAG")) return QStringLiteral("Napi adagolás");
  if (column == QStringLiteral("SZAKORVOS")) return QStringLiteral("Szakorvos");
  if (column == QStringLiteral("MEGJEGYZES")) return QStringLiteral("Megjegyzés");
  if (column == QStringLiteral("MEGNEVEZES")) return QStringLiteral("Segédeszköz neve");
  return column;
}

// Each editable column is guarded under its title: the copy of the row as read, keyed by its ID,
// lets the update notice a row changed or deleted elsewhere, and the title names the field in the
// message. Every editable column is written, even one the user left alone.
void SaveRow(const QSqlDatabase& adat, const char* table, bool aidList, const QSqlRecord& read, const QSqlRecord& row) {
  const QStringList& columns = aidList ? kAidEditableColumns : kDrugEditableColumns;
  std::vector<platform::sql::GuardedColumn> kept;
  for (const QString& column : columns) kept.push_back({column, Label(aidList, column)});
  const platform::sql::ReadCopy copy = platform::sql::ReadCopy::FromRecord(
      QString::fromLatin1(table), {{QStringLiteral("ID"), read.value(QStringLiteral("ID"))}}, read, kept);
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter w(adat, QString::fromLatin1(table));
  for (const QString& column : columns) w.Set(column, NullIfEmpty(row.value(column).toString()));
  w.Update(copy);
  tx.Commit();
}

}  // namespace

void SaveDrugRow(const QSqlDatabase& adat, const QSqlRecord& read, const QSqlRecord& row) {
  SaveRow(adat, "kgy", false, read, row);
}
void SaveAidRow(const QSqlDatabase& adat, const QSqlRecord& read, const QSqlRecord& row) {
  SaveRow(adat, "kgy_gyse", true, read, row);
}

}  // namespace kgylists
