#pragma once
// The lists of drug selection without their window: the statements of the drug, formula,
// raw-material, magistral, medical-aid and bath lists, their searches and filters, and the
// entitlement column sets the drug list switches between. Every value is bound; every column
// name comes from the fixed tables below.
//
// The drug and formula lists read only the columns their grid shows or colours by, in the
// order of the name index, a page at a time: a key press costs one page, not the whole master.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>

#include "medication/gyogyadat.h"

namespace druglists {

using gyogyadat_sql::BoundSql;

// Rows a list reads at a time; the grid asks for the next page when it is scrolled to the end.
inline constexpr int kPageRows = 200;

// ---- Entitlement column sets -----------------------------------------------------------------

// The Gyinfo columns one choice of the entitlement box (0 "Általános", 1 "Emelt", 2 "Eü.100")
// stands for.
struct EntitlementColumns {
  const char* supportType;     // NORM_TIP ...
  const char* fixGroup;        // NORM_FIXID ...
  const char* copaymentOrder;  // norm_terdi ...
  int besorolasDigit;          // 1-based position in the decimal text of BESOROLAS
  const char* supportColumn;   // grid column 7
  const char* copaymentColumn; // grid column 8
};
const EntitlementColumns& Entitlement(int index);

// ---- Base statements ---------------------------------------------------------------------------

BoundSql DrugBaseSql(bool hideOutOfCirculation);
BoundSql FormulaBaseSql();
BoundSql RawMaterialBaseSql();
BoundSql MedicalAidBaseSql();

// The order of a name list; the name index serves it.
inline const char* const kOrderByName = " order by gynev, kisz, oep_ttt";

// ---- Searches and filters ------------------------------------------------------------------------

// Names by prefix, active substances by substring (typed text matched literally); empty text
// lists everything; in name order.
BoundSql DrugSearch(bool hideOutOfCirculation, const QString& typed, bool bySubstance);
BoundSql FormulaSearch(const QString& typed);
BoundSql RawMaterialSearch(const QString& typed);
// The drug's ATC group: the first five characters of its ATC code, in daily-cost order.
BoundSql AtcGroupList(bool hideOutOfCirculation, const QString& atc);
// The ATC label: the five-character prefix, two blanks, the group's name and " <--"; a single
// blank when the group is unknown.
QString AtcLabelText(const QSqlDatabase& torzs, const QString& atc);

// Cost-effectiveness: the drugs that share the current drug's fixed-support group, or its
// equivalence group, or (neither) its ATC prefix among the drugs without fixed support.
struct CostFilter {
  BoundSql statement;
  QString sortKey;         // "TERDI" or "NTK"
  bool equivalence = false;  // the "Egyenértékű készítmények" label is shown
};
CostFilter CostEffectiveness(bool hideOutOfCirculation, int entitlement, const QSqlRecord& drug);

BoundSql MagistralList();
// " --- összes --- " (empty) or an ISO group or code prefix.
BoundSql MedicalAidList(const QString& isoPrefix);
BoundSql BathList();

// Where a statement takes its page's limit when that is not at its end (no value may follow it).
inline const char* const kPageSlot = " /*page*/";
// Adds the page's limit and offset (at the slot, or at the end).
BoundSql Page(const BoundSql& statement, int offset, int rows = kPageRows);
// Runs one page of the statement on the connection.
QVector<QSqlRecord> ReadPage(const QSqlDatabase& db, const BoundSql& statement, int offset, int rows = kPageRows);
QVector<QSqlRecord> ReadAll(const QSqlDatabase& db, const BoundSql& statement);

// ---- Medical-aid groups ---------------------------------------------------------------------------

// The items of the group box: " --- összes --- " and one per group row in ISO-code order,
// indented by the code's length; codes[i] is the ISO code of item i ("" for the first).
struct IsoGroups {
  QStringList items;
  QStringList codes;
};
IsoGroups ReadIsoGroups(const QSqlDatabase& torzs);
QString IsoGroupItem(const QString& isoCode, const QString& text);

}  // namespace druglists
