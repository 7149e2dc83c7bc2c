/*
 * Keeps one fixed statement per Query and runs it, or a replacement statement, on that query's
 * connection through platform::sql::Exec. Def holds the table: the name, whether the query uses
 * the practice database, and the design statement with its bound values. Connection reads that
 * flag, and both Open overloads go through it. Separately, SetSupportLabel stores a label and an
 * entitlement callback, which qGyogyAfterScroll reads on each row move to write the row's support
 * text. CreateGyogyadat builds the single instance and publishes it in gyogyadat.
 */
#include "medication/gyogyadat.h"

#include <QLabel>
#include <memory>

#include "core/adatok.h"
#include "medication/info/druginfotext.h"
#include "platform/sql/sql.h"

namespace gyogyadat_sql {

namespace {

// Used as the design statement of qGyogy, qTapszer, qGyogy2 and qGyinfo, so a change here reaches
// all four; it adds the computed columns gyfullnev, norm_terdi, euem_terdi and eukiem_terdi.
const QString kDrugSelect = QStringLiteral(
    "SELECT *, concat(gynev,' ',kisz) as gyfullnev, oep_fab-oep_inb as norm_terdi, "
    "oep_fab-OEP_EUB as euem_terdi, oep_fab-OEP_EU100B as eukiem_terdi from Gyinfo");
// Unlike kDrugSelect, this computes only gyfullnev and norm_terdi.
const QString kRawMaterialSelect =
    QStringLiteral("SELECT *, concat(gynev,' ',kisz) as gyfullnev, oep_fab-oep_inb as norm_terdi from Gy_alapanyag");

// The support-type column the entitlement choice of drug selection reads: 0 "Általános",
// 1 "Emelt", 2 "Eü.100".
QString SupportTypeColumn(int entitlementIndex) {
  // Any index other than 1 or 2 reads NORM_TIP, including -1 and the 0 used when no callback is
  // set.
  switch (entitlementIndex) {
    case 1: return QStringLiteral("EUEM_TIP");
    case 2: return QStringLiteral("EUKIEM_TIP");
    default: return QStringLiteral("NORM_TIP");
  }
}

}  // namespace

// SupportKindText supplies everything after the fixed prefix.
QString SupportLabelText(const QString& supportType) {
  return QStringLiteral("Támogatás: ") + druginfo::SupportKindText(supportType);
}

}  // namespace gyogyadat_sql

using gyogyadat_sql::BoundSql;

// Def indexes the array by the enumerator's value, so the rows must stay in exactly the order of
// the Query enum; kQueryCount sizes the array.
const Tgyogyadat::QueryDef& Tgyogyadat::Def(Query query) {
  // Function-local static, built once on the first call and then shared by every caller.
  static const QueryDef defs[kQueryCount] = {
      {"qGyogy", false, {gyogyadat_sql::kDrugSelect, {}}},
      {"qTapszer", false, {gyogyadat_sql::kDrugSelect, {}}},
      {"qAlapanyag", false, {gyogyadat_sql::kRawMaterialSelect, {}}},
      {"qGyse", false, {QStringLiteral("SELECT *, oep_fab-oep_inb as norm_terdi from GYSE order by oep_nev"), {}}},
      {"qMagi", true, {QStringLiteral("SELECT * from magi"), {}}},
      {"qFurdo", false, {QStringLiteral("SELECT * from Gyogyfurdo"), {}}},
      {"qGyogy2", false, {gyogyadat_sql::kDrugSelect, {}}},
      {"qGyinfo", false, {gyogyadat_sql::kDrugSelect, {}}},
      {"qGyAtc", false, {QStringLiteral("select * from Gyatc"), {}}},
      {"qGyforma", false, {QStringLiteral("select * from Gyforma"), {}}},
      {"qGykiint", false, {QStringLiteral("select * from Gykiint"), {}}},
      {"qGyeupont", false, {QStringLiteral("SELECT * from Gyeupont"), {}}},
      {"qEujog", false, {QStringLiteral("SELECT * from Gyeujogos"), {}}},
      {"qSzakvizsg", false, {QStringLiteral("SELECT * from Szakvizsgak"), {}}},
      {"qGysefa",
       false,
       {QStringLiteral("SELECT * FROM GYSE_Eloiratok WHERE tiptxt=? AND LENGTH(ISOkod)<=6 ORDER BY ISOkod"),
        {QStringLiteral("A")}}},
      {"qGyseEloirat", false, {QStringLiteral("SELECT * FROM GYSE_Eloiratok"), {}}},
      {"qNiche", false, {QStringLiteral("SELECT * from NICHE"), {}}},
  };
  // The index is not range-checked; query must be one of the declared enumerators.
  return defs[static_cast<int>(query)];
}

// Of the rows above, only qMagi has practice set, so it alone runs on adatok->Adat(); every other
// query runs on adatok->Torzs().
QSqlDatabase Tgyogyadat::Connection(Query query) { return Def(query).practice ? adatok->Adat() : adatok->Torzs(); }

// Runs the table's own statement with its values, for example qGysefa with "A" bound to tiptxt.
QSqlQuery Tgyogyadat::Open(Query query) const { return Open(query, Def(query).design); }

// The query's connection is chosen from Def whatever statement is passed, so a user's filter
// always runs against the same database as the design statement.
QSqlQuery Tgyogyadat::Open(Query query, const BoundSql& statement) const {
  return platform::sql::Exec(Connection(query), statement.sql, statement.values);
}

void Tgyogyadat::SetSupportLabel(QLabel* label, std::function<int()> entitlementIndex) {
  // tamLbl_ is a QPointer, so it turns null once the label is destroyed, and the scroll handler
  // then returns at its first check.
  tamLbl_ = label;
  entitlementIndex_ = std::move(entitlementIndex);
}

void Tgyogyadat::qGyogyAfterScroll(const QSqlRecord& row) {
  if (!tamLbl_) return;
  // With no callback the index is 0, so the label shows the NORM_TIP column.
  const int index = entitlementIndex_ ? entitlementIndex_() : 0;
  tamLbl_->setText(gyogyadat_sql::SupportLabelText(row.value(gyogyadat_sql::SupportTypeColumn(index)).toString()));
}

void CreateGyogyadat() {
  // The function-local unique_ptr owns the instance for the rest of the program; a second call
  // returns early and leaves gyogyadat unchanged.
  static std::unique_ptr<Tgyogyadat> instance;
  if (instance) return;
  instance = std::make_unique<Tgyogyadat>();
  gyogyadat = instance.get();
}
