/*
 * Builds the SQL of drug selection's lists as BoundSql, statement text with its values in order.
 * Base statements choose the table and type filter, searches and filters append bound conditions
 * and an order, and Page adds limit and offset before ReadPage or ReadAll run it through
 * platform::sql::Exec. Typed text reaches SQL only as LIKE patterns escaped by EscapeLike. Column
 * names spliced into the text come only from kEntitlements or constant arrays. The substance
 * search nests a paged inner query at kPageSlot so the limit counts matching codes, not joined
 * rows.
 */
#include "medication/selection/druglists.h"

#include "platform/sql/sql.h"

namespace druglists {

namespace {

// What the drug and formula grids show and colour by; the chosen row is read whole by the
// dialogs that need more.
const QString kDrugSelect = QStringLiteral(
    "SELECT OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG, OEP_ATC, RENDELHET, TKTORLES, FORGALOMBA, KGY, EU100, EMELT, "
    "OEP_FAB, OEP_INB, OEP_EUB, OEP_EU100B, NORM_TIP, EUEM_TIP, EUKIEM_TIP, NORM_FIXID, EUEM_FIXID, EUKIEM_FIX, "
    "EGYENID, BESOROLAS, NORM_MIHAI, NORM_MIHASTAT, MIHACEL, NTK, concat(gynev,' ',kisz) as gyfullnev, "
    "oep_fab-oep_inb as norm_terdi, oep_fab-OEP_EUB as euem_terdi, oep_fab-OEP_EU100B as eukiem_terdi from Gyinfo");
// The raw-material statement reads no FORGALOMBA, EGYENID or NTK, so those lists take no
// circulation flag and cannot use the equivalence or NTK rules.
const QString kRawMaterialSelect = QStringLiteral(
    "SELECT OEP_TTT, GYNEV, KISZ, HATOANYAG, OEP_ATC, RENDELHET, TKTORLES, KGY, EU100, EMELT, OEP_FAB, OEP_INB, "
    "NORM_TIP, EUEM_TIP, EUKIEM_TIP, concat(gynev,' ',kisz) as gyfullnev, oep_fab-oep_inb as norm_terdi "
    "from Gy_alapanyag");

// The fixed-support group column is EUKIEM_FIX under "Eü.100" (the master has no Eukiem_fixid),
// and its co-payment is the computed eukiem_terdi.
const EntitlementColumns kEntitlements[3] = {
    {"Norm_Tip", "Norm_fixid", "norm_terdi", 1, "OEP_INB", "NORM_TERDI"},
    {"Euem_Tip", "Euem_fixid", "euem_terdi", 3, "OEP_EUB", "EUEM_TERDI"},
    {"Eukiem_Tip", "EUKIEM_FIX", "eukiem_terdi", 5, "OEP_EU100B", "EUKIEM_TERDI"},
};

// The wildcard is appended after escaping, so it alone acts as a wildcard while typed % or _ match
// literally.
QString Prefix(const QString& typed) { return platform::sql::EscapeLike(typed) + u'%'; }
QString Substring(const QString& typed) { return u'%' + platform::sql::EscapeLike(typed) + u'%'; }

void AddLike(BoundSql& s, const char* condition, const QString& pattern) {
  s.sql += QLatin1String(condition);
  s.values << pattern;
}

}  // namespace

// An index outside 0 to 2 falls back to the "Általános" columns.
const EntitlementColumns& Entitlement(int index) { return kEntitlements[index >= 0 && index < 3 ? index : 0]; }

BoundSql DrugBaseSql(bool hideOutOfCirculation) {
  // Type "T" rows are the formulas that FormulaBaseSql selects, so drugs and formulas never share
  // a list.
  BoundSql s{kDrugSelect + QStringLiteral(" WHERE tipus<>? and tipus<>?"), {QStringLiteral("A"), QStringLiteral("T")}};
  if (hideOutOfCirculation) s.sql += QStringLiteral(" and forgalomba<>0");
  return s;
}

BoundSql FormulaBaseSql() { return {kDrugSelect + QStringLiteral(" WHERE tipus=?"), {QStringLiteral("T")}}; }

BoundSql RawMaterialBaseSql() { return {kRawMaterialSelect, {}}; }

BoundSql MedicalAidBaseSql() { return {QStringLiteral("SELECT *, oep_fab-oep_inb as norm_terdi from GYSE"), {}}; }

BoundSql DrugSearch(bool hideOutOfCirculation, const QString& typed, bool bySubstance) {
  if (bySubstance && !typed.isEmpty()) {
    // A substring seeks no index: the page's product codes are found walking the name index,
    // which carries the substance, and only those rows are read.
    BoundSql s{QStringLiteral("SELECT OEP_TTT AS hit FROM Gyinfo WHERE tipus<>? and tipus<>?"),
               {QStringLiteral("A"), QStringLiteral("T")}};
    if (hideOutOfCirculation) s.sql += QStringLiteral(" and forgalomba<>0");
    AddLike(s, " and hatoanyag like ?", Substring(typed));
    // The inner query's values come first and the outer part adds none, so the limit and offset
    // Page appends at the end still bind to the slot's placeholders. Example: typing "para" pages
    // through codes of substances containing "para" in name order, then reads those rows whole.
    s.sql = kDrugSelect + QStringLiteral(" JOIN (") + s.sql + QLatin1String(kOrderByName) + QLatin1String(kPageSlot) +
            QStringLiteral(") hits ON Gyinfo.OEP_TTT = hits.hit") + QLatin1String(kOrderByName);
    return s;
  }
  BoundSql s = DrugBaseSql(hideOutOfCirculation);
  // Empty text adds no condition, so the whole list is shown in name order.
  if (!typed.isEmpty()) AddLike(s, " and gynev like ?", Prefix(typed));
  s.sql += QLatin1String(kOrderByName);
  return s;
}

BoundSql FormulaSearch(const QString& typed) {
  BoundSql s = FormulaBaseSql();
  if (!typed.isEmpty()) AddLike(s, " and gynev like ?", Prefix(typed));
  s.sql += QLatin1String(kOrderByName);
  return s;
}

BoundSql RawMaterialSearch(const QString& typed) {
  BoundSql s = RawMaterialBaseSql();
  // The raw-material base statement has no WHERE, so the search must open one itself.
  if (!typed.isEmpty()) AddLike(s, " where gynev like ?", Prefix(typed));
  s.sql += QLatin1String(kOrderByName);
  return s;
}

BoundSql AtcGroupList(bool hideOutOfCirculation, const QString& atc) {
  BoundSql s = DrugBaseSql(hideOutOfCirculation);
  // Example: "C09AA05" becomes the pattern "c09aa%", so every drug of that five-character group is
  // listed.
  AddLike(s, " and OEP_ATC like ?", Prefix(atc.left(5).toLower()));
  s.sql += QStringLiteral(" order by NTK, oep_ttt");
  return s;
}

QString AtcLabelText(const QSqlDatabase& torzs, const QString& atc) {
  const QVariant name = platform::sql::Scalar(
      torzs, QStringLiteral("select MEGNEVEZES from Gyatc WHERE atc like ? order by atc limit 1"),
      {Prefix(atc.left(5).toLower())});
  // With no matching group row, the label is a single blank.
  if (!name.isValid()) return QStringLiteral(" ");
  return atc.left(5) + QStringLiteral("  ") + name.toString() + QStringLiteral(" <--");
}

CostFilter CostEffectiveness(bool hideOutOfCirculation, int entitlement, const QSqlRecord& drug) {
  const EntitlementColumns& e = Entitlement(entitlement);
  static const char* const kFixRead[3] = {"NORM_FIXID", "EUEM_FIXID", "EUKIEM_FIX"};
  static const char* const kTypeRead[3] = {"NORM_TIP", "EUEM_TIP", "EUKIEM_TIP"};
  // The same clamp as Entitlement, so the read columns and the filtered columns always belong to
  // one entitlement.
  const int i = entitlement >= 0 && entitlement < 3 ? entitlement : 0;
  const QString type = drug.value(QLatin1String(kTypeRead[i])).toString().trimmed();
  CostFilter f;
  f.statement = DrugBaseSql(hideOutOfCirculation);
  BoundSql& s = f.statement;
  // For fixed-support types, the group filter applies with that entitlement's own group column.
  // TFX lists sort by co-payment and report "TERDI"; HFIX lists sort by NTK.
  if (type == QLatin1String("TFX") || type == QLatin1String("HFIX")) {
    s.sql += QStringLiteral(" and %1 = ?").arg(QLatin1String(e.fixGroup));
    s.values << drug.value(QLatin1String(kFixRead[i])).toInt();
    if (type == QLatin1String("TFX")) {
      s.sql += QStringLiteral(" order by %1, gynev, kisz, oep_ttt").arg(QLatin1String(e.copaymentOrder));
      f.sortKey = QStringLiteral("TERDI");
    } else {
      s.sql += QStringLiteral(" order by ntk, gynev, kisz, oep_ttt");
      f.sortKey = QStringLiteral("NTK");
    }
    return f;
  }
  // Without fixed support, a positive EGYENID lists the equivalence group. Otherwise the list
  // shows the drugs of the same ATC prefix that have no fixed support. Unlike AtcGroupList, this
  // prefix is not lower-cased.
  const int egyenId = drug.value(QStringLiteral("EGYENID")).toInt();
  if (egyenId > 0) {
    s.sql += QStringLiteral(" and EgyenId = ?");
    s.values << egyenId;
    f.equivalence = true;
  } else {
    s.sql += QStringLiteral(" and %1<>? and %1<>?").arg(QLatin1String(e.supportType));
    s.values << QStringLiteral("TFX") << QStringLiteral("HFIX");
    AddLike(s, " and OEP_ATC LIKE ?", Prefix(drug.value(QStringLiteral("OEP_ATC")).toString().left(5)));
  }
  s.sql += QStringLiteral(" order by ntk, gynev, kisz, oep_ttt");
  f.sortKey = QStringLiteral("NTK");
  return f;
}

BoundSql MagistralList() { return {QStringLiteral("select * from magi order by magineve"), {}}; }

BoundSql MedicalAidList(const QString& isoPrefix) {
  BoundSql s = MedicalAidBaseSql();
  if (!isoPrefix.isEmpty()) AddLike(s, " WHERE OEP_ISO LIKE ?", Prefix(isoPrefix));
  s.sql += QStringLiteral(" order by oep_nev");
  return s;
}

BoundSql BathList() {
  return {QStringLiteral("SELECT ID, TTT, GYOGYFURDO, 0 AS MENNYISEG FROM Gyogyfurdo ORDER BY ID"), {}};
}

// Limit and offset are appended to the values in that order, matching " limit ? offset ?". This is
// why no value may follow the slot.
BoundSql Page(const BoundSql& statement, int offset, int rows) {
  BoundSql s = statement;
  const QString limit = QStringLiteral(" limit ? offset ?");
  if (s.sql.contains(QLatin1String(kPageSlot)))
    s.sql.replace(QLatin1String(kPageSlot), limit);
  else
    s.sql += limit;
  s.values << rows << offset;
  return s;
}

QVector<QSqlRecord> ReadPage(const QSqlDatabase& db, const BoundSql& statement, int offset, int rows) {
  return ReadAll(db, Page(statement, offset, rows));
}

QVector<QSqlRecord> ReadAll(const QSqlDatabase& db, const BoundSql& statement) {
  QSqlQuery q = platform::sql::Exec(db, statement.sql, statement.values);
  QVector<QSqlRecord> rows;
  while (q.next()) rows.push_back(q.record());
  return rows;
}

// Example: "04" shows the text as is, "0406" as " - text", and a longer code as "  - text"; the
// length is taken after trimming.
QString IsoGroupItem(const QString& isoCode, const QString& text) {
  const int n = isoCode.trimmed().size();
  if (n == 2) return text;
  if (n == 4) return QStringLiteral(" - ") + text;
  return QStringLiteral("  - ") + text;
}

IsoGroups ReadIsoGroups(const QSqlDatabase& torzs) {
  IsoGroups g;
  g.items << QStringLiteral(" --- összes --- ");
  // The first item's code is empty, so choosing it makes MedicalAidList list every aid.
  g.codes << QString();
  // The group rows come from Tgyogyadat's qGysefa statement, run with its bound values.
  const auto& def = Tgyogyadat::Def(Tgyogyadat::Query::qGysefa);
  QSqlQuery q = platform::sql::Exec(torzs, def.design.sql, def.design.values);
  while (q.next()) {
    const QString code = q.value(QStringLiteral("ISOkod")).toString();
    g.items << IsoGroupItem(code, q.value(QStringLiteral("Isotxt")).toString());
    g.codes << code.trimmed();
  }
  return g;
}

}  // namespace druglists
