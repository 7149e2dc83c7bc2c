/*
 * Gets one-way trip distances from a replaceable service held in a function-local static, and the
 * default asks the user in an input box. QueryTripDistance asks the current service first. When
 * that service fails and does not ask the user itself, the user is asked. The one-way answer is
 * then rounded and doubled.
 */
#include "patients/trips/distance.h"

#include <QLocale>

#include "core/routines/numbers.h"
#include "platform/ui/inputquery.h"

namespace distance {
namespace {
std::unique_ptr<Service>& InstalledDistanceService() {
  // Created on first use, so Current always has a service.
  static std::unique_ptr<Service> service = std::make_unique<TypedDistance>();
  return service;
}
}  // namespace

std::optional<double> TypedDistance::OneWayKm(const QString& from, const QString& to) {
  platform::ui::inputquery::Request request;
  request.caption = QStringLiteral("Útvonal");
  request.prompt = QStringLiteral("Honnan: ") + from + QStringLiteral("\nHová: ") + to +
                   QStringLiteral("\nA távolság egy irányban (km):");
  request.maxLength = 8;
  QString text;
  if (!platform::ui::inputquery::InputQuery(request, text)) return std::nullopt;
  return ParseKm(text);
}

Service& Current() { return *InstalledDistanceService(); }

std::unique_ptr<Service> SetService(std::unique_ptr<Service> service) {
  std::unique_ptr<Service> previous = std::move(InstalledDistanceService());
  // A null argument installs a new default, so Current never dereferences null.
  InstalledDistanceService() = service ? std::move(service) : std::make_unique<TypedDistance>();
  return previous;
}

std::optional<double> ParseKm(const QString& text) {
  QString t = text.trimmed();
  // A point becomes a comma so both forms parse under Hungarian rules, e.g. "2.5" becomes "2,5"
  // and gives 2.5.
  t.replace(u'.', u',');
  bool ok = false;
  const double value = QLocale(QLocale::Hungarian, QLocale::Hungary).toDouble(t, &ok);
  if (!ok) return std::nullopt;
  return value;
}

// Example: 2.5 rounds to 2 and gives 4; 3.5 rounds to 4 and gives 8.
int RoundTripKm(double oneWayKm) { return static_cast<int>(merkunit::RoundHalfEven(oneWayKm)) * 2; }

Result QueryTripDistance(const QString& from, const QString& to) {
  Service& service = Current();
  std::optional<double> oneWay = service.OneWayKm(from, to);
  if (!oneWay && !service.AsksUser()) oneWay = TypedDistance().OneWayKm(from, to);
  if (!oneWay) return {Outcome::Failed, 0};
  const int km = RoundTripKm(*oneWay);
  // Example: 0.4 km one way rounds to 0, so the result is NoDistance.
  if (km <= 0) return {Outcome::NoDistance, 0};
  return {Outcome::Km, km};
}

}  // namespace distance
