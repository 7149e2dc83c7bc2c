#pragma once
// The quarterly vaccine request: how many registered children fall due for each slot of the
// mandatory schedule in each month of a quarter and have no dose of it yet, written into the
// master data's worksheet oltigeny (one row per vaccine), the list of the children behind the
// counts, their printouts and the list's CSV file.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/report/prepared.h"
#include "vaccination/schedule.h"

namespace vaccinerequest {

struct Quarter {
  int year = 0;
  int quarter = 1;  // 1 to 4
};
// The quarter after today's.
Quarter DefaultQuarter(const QDate& today);

struct Month {
  QDate first, last;
};
std::array<Month, 3> Months(const Quarter& q);

// One child of the list.
struct ListEntry {
  QString honap;  // the long month name
  int honapszama = 0;
  QString oltaskor;   // " 2hó" .. "18hó", "6év"
  QString oltoanyag;  // the vaccine by slot
  QString nev;
  QString taj;
  QDate szuldatum;
  QString lakcim;
};

struct Computation {
  // Children per month of the quarter and slot (in schedule order).
  std::array<std::array<int, schedule::kSlots>, 3> counts{};
  std::vector<ListEntry> list;  // by month, slot label and birth date
};

// One pass over the children per month; `progress` is told after each child of each month.
Computation Compute(const std::vector<schedule::Child>& children, const schedule::Doses& doses, const Quarter& q,
                    const std::function<void()>& progress = {});

// The worksheet: four rows by their key; every count column, in table order.
inline constexpr int kWorksheetRows = 4;
const QStringList& CountColumns();  // HO2_I .. EV6_III
struct WorksheetRow {
  int key = 0;  // sorszam, 1 to 4
  QString oltoanyag;
  std::array<std::optional<int>, 21> counts{};
  std::optional<int> szukseglet;
};
using Worksheet = std::array<WorksheetRow, kWorksheetRows>;

// The rows the computation gives the worksheet's rows (names as read): each row only the slots
// of its vaccine, the others empty; the need is the sum of the row's counts.
Worksheet Fill(const Worksheet& read, const Computation& c);

inline const char* const kNoWorksheet =
    "Az oltóanyag igénylés munkalapja (oltigeny) hiányos: a négy oltóanyag sora nem található a törzsadatok "
    "között. Töltse be a törzsadatokat, majd ismételje meg az összesítést!";
// The four rows by key; none when any is missing.
std::optional<Worksheet> ReadWorksheet(const QSqlDatabase& torzs);
// Writes every count column and need of the four rows, all or nothing.
void WriteWorksheet(const QSqlDatabase& torzs, const Worksheet& sheet);

// "2026.  1. negyedév"
QString PeriodText(const Quarter& q);

struct PrintHeader {
  QString praxisnev, praxiscim, idoszak, orvos;
};
platform::report::PreparedReport PrepareOltigeny(const Worksheet& sheet, const PrintHeader& header);
// The per-child list; for the CSV file without its title and header.
platform::report::PreparedReport PrepareIgenyLista(const std::vector<ListEntry>& list, const PrintHeader& header,
                                                   bool forExport);
// The program folder + "jelentes/oltoanyag_igeny.csv".
QString CsvPath();
bool ExportList(const std::vector<ListEntry>& list, const QString& path);

}  // namespace vaccinerequest
