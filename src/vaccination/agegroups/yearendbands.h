#pragma once
// The insurer's eleven bands by birth year: the patients registered at a year's end, split by
// sex, with those enrolled in the year and those in a care programme open at the year's end.
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace yearendbands {

inline constexpr int kBands = 11;
// "0-11 hónapos" to "75 év felett".
const std::array<const char*, kBands>& Captions();

// The first and last birth day of the band in the year (both included).
struct Window {
  QDate from, to;
};
Window BandWindow(int band, int year);

struct Patient {
  int id = 0;
  QDate birth;
  QString sex;  // NEM: "1" a man, anything else a woman
  QDate enrolled;
};

struct BandCount {
  int enrolled = 0;  // enrolled in the year
  int total = 0;
  int men = 0, women = 0;
  int caredMen = 0, caredWomen = 0;
  int Cared() const { return caredMen + caredWomen; }
};

struct YearCount {
  std::array<BandCount, kBands> bands{};
  int Enrolled() const;
  int Total() const;
  int Cared() const;
};

YearCount Count(const std::vector<Patient>& patients, const QSet<int>& cared, int year);

// Patients not ambulant, enrolled by the year's end and not departed by it (by KIDATUM).
std::vector<Patient> RegisteredAtYearEnd(const QSqlDatabase& adat, int year);
// Patients with a care programme started by the year's end and not ended by it.
QSet<int> CaredForAtYearEnd(const QSqlDatabase& adat, int year);

YearCount CountYear(const QSqlDatabase& adat, int year);

}  // namespace yearendbands
