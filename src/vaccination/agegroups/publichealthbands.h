#pragma once
// The public-health service's eleven age bands ("0 éves" to ">=65 éves"): today's registered
// patients by band, and the influenza-like cases of a period by band. The age is whole years
// on the day given (days over 365.25, truncated).
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVector>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace publichealthbands {

// The band labels, each with a leading blank, youngest first.
const QStringList& Labels();

// One band and its count; none where no patient fell in it.
struct Band {
  QString label;
  std::optional<int> count;
};

// The SQL expression giving the band label of a birth date column at a day bound kDayBinds
// times in a row.
QString BandExpression(const QString& birthColumn);
inline constexpr int kDayBinds = 11;

// Every band, counted from rows of (label, count); labels the list lacks are dropped.
std::vector<Band> FromCounts(const std::vector<std::pair<QString, int>>& counts);

// Registered patients (not departed, not ambulant) born before `today`, by their band today.
std::vector<Band> RegisteredToday(const QSqlDatabase& adat, const QDate& today);

// The bands as the lists show them: korcsop and fo (empty without a count).
QVector<QSqlRecord> Records(const std::vector<Band>& bands);

}  // namespace publichealthbands
