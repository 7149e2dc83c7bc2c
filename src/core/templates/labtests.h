#pragma once
// The lab test list of the lab templates: every test of the master list lab_univ under the
// header of its group, and the ticks a template's comma-separated test ids stand for.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace labtests {

// One line of the list: a group header (flag 1) or a test (flag 2).
struct TLaborRow {
  bool Jel = false;   // ticked
  QString Vizsgalat;  // test name; empty for a header
  QString Egyseg;     // the test's unit; empty for a header
  int idLab = 0;
  int csoport = 0;
  int flag = 2;
};
inline constexpr int kHeaderFlag = 1;
inline constexpr int kTestFlag = 2;

// The header text of a test group ("" for a group the list does not know).
QString GroupHeader(int csoport);

// Every test of lab_univ with its unit, each group's header first, groups in csoport order, tests by name.
std::vector<TLaborRow> Read(const QSqlDatabase& torzs);

// Ticks exactly the tests a template's Szoveg lists ("12,15,33"); other items are ignored.
void ApplyTicks(std::vector<TLaborRow>& rows, const QString& szoveg);
// Ticks the tests a template or a stored lab request lists, keeping the ticks already set.
void AddTicks(std::vector<TLaborRow>& rows, const QString& szoveg);
// The ticked tests' ids in list order, comma-separated ("" when none is ticked).
QString TickedIds(const std::vector<TLaborRow>& rows);

}  // namespace labtests
