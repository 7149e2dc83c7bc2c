#pragma once
// The monthly nursing report: one nurse's visits of a month or a year counted per nursed
// patient into the work table apjel1, the totals, and the two-page printout. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/prepared.h"

namespace nursingreport {

// The month list's items: the twelve months, then the whole year as the thirteenth.
QStringList MonthItems();
inline constexpr int kWholeYearItem = 12;

struct Period {
  int year = 0;
  int monthItem = 0;  // 0..11 a month, kWholeYearItem the whole year
};
// The previous month of the year; in January the whole of the previous year.
Period DefaultPeriod(const QDate& today);

// "mm.dd - mm.dd": the first and the last visit's day.
QString Idotartam(const QDate& first, const QDate& last);

struct Line {
  int apid = 0;
  QString nev;
  QString taj;
  QString idotartam;
  int tipusA = 0, tipusK = 0, tipusG = 0, tipusE = 0;
  int tipusOssz = 0;
  int latOssz = 0;
};
struct Summary {
  std::vector<Line> lines;  // the rows of apjel1, by nursed patient
  int totalA = 0, totalK = 0, totalG = 0, totalE = 0;
  int visits = 0;
  int Total() const { return totalA + totalK + totalG + totalE; }
};

// Rebuilds apjel1 from the nurse's visits in the period and reads it back. A visit without a
// recorded nurse counts for every nurse; one entered by a doctor (nurse 0) for none. A visit
// of several types counts once under each type and once as a visit. Another workstation's
// build waits until this one has read its lines, so no report prints a mixture of two.
Summary Build(const QSqlDatabase& adat, const Period& period, int nurseApid);

struct Heading {
  QString praxisnev;
  QString praxiscim;
  QString nurseName;
  QString periodText;  // the year, " év " and the month list's text
};
// frxApjel: the list of nursed patients (only for a month) and the summary page.
platform::report::PreparedReport PrepareApjel(const Summary& summary, const Heading& heading, bool wholeYear,
                                              const QDate& today);

}  // namespace nursingreport
