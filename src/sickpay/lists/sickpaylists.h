#pragma once
// The two read-only views over the sick-pay cases: everyone on sick pay today, with the days of
// the case and, for a continuation, the days since the earlier case began; and the yearly count
// of cases and days of incapacity. Deleted cases ("t", "T") take part in neither.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "platform/report/prepared.h"

namespace sickpaylists {

// Every open case (no closing date, or one after today) by year and log number, each row with
// the fields tnaploszam, tnev, nev, tvdatum, tptaj, tdg, felvmodja, tnapokeddig (days from the
// admission to today), enaplo (the previous log number, empty for none), ossznap (days since the
// earlier case named by enaplo began, empty when there is none), ev, betegid and the previous
// visits' column ">".
QVector<QSqlRecord> OpenCases(const QSqlDatabase& adat, const QDate& today);

// On sick pay for more than 30 days, counting a continuation from its earlier case.
bool LongerThan30Days(const QSqlRecord& row);

// "Táppénzen lévők  (" n " beteg)".
QString Caption(int rows);

// frxReportTappenz: the rows as shown, under the title and today's date.
platform::report::PreparedReport PrepareTappenz(const QVector<QSqlRecord>& rows, const QDate& today);

// Cases of year Y and their days of incapacity: those admitted in Y, and those carried over from
// the year before, counted from 1 January. Up to today while the year is not over, up to
// 31 December once it is.
struct YearCount {
  int cases = 0;
  int days = 0;
};
YearCount CountYear(const QSqlDatabase& adat, int year, const QDate& today);

// The years the statistic offers.
inline constexpr int kFirstYear = 1994;

}  // namespace sickpaylists
