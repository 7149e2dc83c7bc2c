/*
 * Runs the prescription form's database reads through platform::sql::Exec on the two connections
 * adatok provides. Adat serves the practice's own tables (signat, magi, bno_ttt, user_szak) and
 * Torzs the master data. The rows become the strings, records and structs that rxformrules
 * consumes. For the right check, CountingRightRows and DoctorExamIds fetch, EvaluateRights
 * decides, and PrescribingRights joins the two.
 */
#include "medication/prescription/rxformreaders.h"

#include <QSqlQuery>

#include "core/adatok.h"
#include "platform/sql/sql.h"

namespace rxform {

using platform::sql::Exec;

namespace {

// Reads by position, so it depends on each SELECT's column order.
QString Text(const QSqlQuery& q, int column) { return q.value(column).toString(); }

}  // namespace

QStringList SignatTexts() {
  QSqlQuery q = Exec(adatok->Adat(), QStringLiteral("SELECT szoveg FROM signat ORDER BY signatID"));
  QStringList texts;
  while (q.next()) texts << Text(q, 0);
  return texts;
}

// qGyogy and qTapszer share the Gyinfo query, with price differences computed for normal, EÜ and
// EÜ 100 support; raw materials and aids get only norm_terdi. Any other query value returns an
// empty record without touching the database.
QSqlRecord ReadMasterRow(Tgyogyadat::Query query, const QString& oepTtt) {
  using Q = Tgyogyadat::Query;
  QString sql;
  switch (query) {
    case Q::qGyogy:
    case Q::qTapszer:
      sql = QStringLiteral(
          "SELECT *, concat(gynev,' ',kisz) as gyfullnev, oep_fab-oep_inb as norm_terdi, oep_fab-OEP_EUB as "
          "euem_terdi, oep_fab-OEP_EU100B as eukiem_terdi from Gyinfo WHERE OEP_TTT=?");
      break;
    case Q::qAlapanyag:
      sql = QStringLiteral(
          "SELECT *, concat(gynev,' ',kisz) as gyfullnev, oep_fab-oep_inb as norm_terdi from Gy_alapanyag "
          "WHERE OEP_TTT=?");
      break;
    case Q::qGyse:
      sql = QStringLiteral("SELECT *, oep_fab-oep_inb as norm_terdi from GYSE WHERE OEP_TTT=?");
      break;
    default:
      return {};
  }
  QSqlQuery q = Exec(adatok->Torzs(), sql, {oepTtt});
  return q.next() ? q.record() : QSqlRecord();
}

QSqlRecord ReadMagiRow(int id) {
  QSqlQuery q = Exec(adatok->Adat(), QStringLiteral("SELECT * from magi WHERE ID=?"), {id});
  return q.next() ? q.record() : QSqlRecord();
}

QSqlRecord ReadKindRow(itemkind::ItemKind kind, const QString& oepTtt) {
  using Q = Tgyogyadat::Query;
  using itemkind::ItemKind;
  switch (kind) {
    case ItemKind::Drug: return ReadMasterRow(Q::qGyogy, oepTtt);
    case ItemKind::Formula: return ReadMasterRow(Q::qTapszer, oepTtt);
    case ItemKind::RawMaterial: return ReadMasterRow(Q::qAlapanyag, oepTtt);
    case ItemKind::MedicalAid: return ReadMasterRow(Q::qGyse, oepTtt);
    default: return {};
  }
}

rxitem::StartItem ChosenItem(itemkind::ItemKind kind, const QSqlRecord& chosen) {
  // A column the chosen row lacks reads as a null QVariant, so the lookup runs with ID 0 or an
  // empty product code.
  auto column = [&](const char* name) {
    const int i = chosen.indexOf(QString::fromLatin1(name));
    return i < 0 ? QVariant() : chosen.value(i);
  };
  const QSqlRecord row = kind == itemkind::ItemKind::Magistral ? ReadMagiRow(column("ID").toInt())
                                                               : ReadKindRow(kind, column("OEP_TTT").toString());
  rxitem::StartItem item;
  // A bath, or a product no longer in the master data, reads an empty row and so keeps the list's
  // own row.
  item.SetRow(kind, row.isEmpty() ? chosen : row);
  return item;
}

QString NicheDescription(int nicheId) {
  QSqlQuery q = Exec(adatok->Torzs(), QStringLiteral("SELECT Leiras from NICHE where ID=?"), {nicheId});
  if (!q.next()) return {};
  const QString text = Text(q, 0);
  // A found row with a null Leiras still yields an empty, non-null string, which DrugItemName
  // treats as a description. Only a missing row gives the null string that keeps the plain name.
  return text.isNull() ? QStringLiteral("") : text;
}

QString AtcSuggestion(const QString& atc) {
  // Example: "A10AB01" is tried as A10AB01, A10AB0, A10AB, A10A, then A10, so the longest prefix
  // with an entry wins. Column 2 is the joined "code name" text.
  for (const QString& code : AtcPrefixes(atc)) {
    QSqlQuery q = Exec(adatok->Torzs(),
                       QStringLiteral("select atcbno.atc, atcbno.bno, CONCAT(BNO.BnoId,' ',BNO.Nev) AS bnolista "
                                      "from atcbno LEFT JOIN (BNO) ON (atcbno.bno=BNO.bnoid) WHERE atcbno.atc=? "
                                      "LIMIT 1"),
                       {code});
    if (q.next()) return Text(q, 2);
  }
  return {};
}

QStringList LearnedSuggestions(const QString& ttt) {
  QSqlQuery q = Exec(adatok->Adat(),
                     QStringLiteral("select bno_ttt.ttt, bno_ttt.bno, CONCAT(Torzsek.BNO.BnoId,' ',Torzsek.BNO.Nev) "
                                    "AS bnolista from bno_ttt LEFT JOIN (Torzsek.BNO) ON "
                                    "(bno_ttt.bno=Torzsek.BNO.bnoid) WHERE bno_ttt.ttt=? ORDER BY gyakorisag desc"),
                     {ttt});
  QStringList list;
  while (q.next()) list << Text(q, 2);
  return list;
}

QVector<Indication> EuIndications(const QString& mddId) {
  QSqlQuery q = Exec(
      adatok->Torzs(),
      QStringLiteral("SELECT Gyeubno.bno, CONCAT(Gyeubno.bno,' ',BNO.Nev) AS bnolista FROM Gyeubno LEFT JOIN "
                     "(Gyeupont, BNO) ON (Gyeubno.Kjogc=Gyeupont.Kjogc AND Gyeubno.Rendelet=Gyeupont.Rendelet AND "
                     "Gyeubno.BNO=BNO.BnoID) WHERE Gyeupont.MDD_ID=? ORDER BY Gyeubno.bno"),
      {mddId});
  QVector<Indication> list;
  while (q.next()) list.push_back({Text(q, 0), Text(q, 1)});
  return list;
}

bool EuBnoAllowed(itemkind::ItemKind kind, bool eurendTicked, bool euterTicked, const QString& mddId,
                  const QString& bno) {
  // Both cheap checks come before Gyeubno is read, so most items cost no query.
  if (!itemkind::IsDrugKind(kind)) return true;
  if (!eurendTicked && !euterTicked) return true;
  const QVector<Indication> list = EuIndications(mddId);
  if (list.isEmpty()) return true;
  // The BNO is compared as exact text.
  for (const Indication& i : list)
    if (i.bno == bno) return true;
  return false;
}

QVector<int> DoctorExamIds(const QString& stamp) {
  QSqlQuery q = Exec(adatok->Adat(), QStringLiteral("select SZAKKOD from user_szak WHERE PECSETSZAM=?"), {stamp});
  QVector<int> ids;
  // One Szakvizsgak query runs per user_szak row. A SZAKKOD with no exam is dropped, and duplicate
  // ids are kept.
  while (q.next()) {
    if (q.value(0).isNull()) continue;
    QSqlQuery exam = Exec(adatok->Torzs(), QStringLiteral("SELECT ID from Szakvizsgak WHERE SZAKKOD=? LIMIT 1"),
                          {q.value(0)});
    if (exam.next()) ids << exam.value(0).toInt();
  }
  return ids;
}

QVector<RightRow> CountingRightRows(const QString& mddId, bool eurendTicked, bool euterTicked) {
  QSqlQuery points =
      Exec(adatok->Torzs(), QStringLiteral("Select Kjogc, Rendelet From Gyeupont where MDD_ID=?"), {mddId});
  QVector<RightRow> rows;
  while (points.next()) {
    if (!PointCounts(Text(points, 0), eurendTicked, euterTicked)) continue;
    QSqlQuery r = Exec(
        adatok->Torzs(),
        QStringLiteral("Select KATEGORIA_ID, SZAKV_ID, JOGOSULT_ID, JIDOKORLAT from Gyeujogos where Kjogc=? and Rend=?"),
        {points.value(0), points.value(1)});
    while (r.next()) {
      RightRow row;
      // A null category becomes -1, which EvaluateRights skips as out of range; other null columns
      // read as 0.
      row.kategoriaId = r.value(0).isNull() ? -1 : r.value(0).toInt();
      row.szakvId = r.value(1).toInt();
      row.jogosultId = r.value(2).toInt();
      row.jidokorlat = r.value(3).toInt();
      rows.push_back(row);
    }
  }
  return rows;
}


Rights PrescribingRights(const QString& mddId, bool eurendTicked, bool euterTicked, const QString& doctorStamp,
                         bool gpPrescriber) {
  // With no EÜ box ticked, the right is allowed and direct without reading anything.
  if (!eurendTicked && !euterTicked) return {.allowed = true, .direct = true};
  return EvaluateRights(CountingRightRows(mddId, eurendTicked, euterTicked), DoctorExamIds(doctorStamp), gpPrescriber);
}

}  // namespace rxform
