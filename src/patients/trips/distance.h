#pragma once
// Driving distances for the trip log. A lookup service answers the one-way distance between two
// addresses; none can be reached from this program, so the default asks the user to type it.
// Widget-free apart from the input box the default opens.
#include <QString>
#include <memory>
#include <optional>

namespace distance {

// A lookup must give up (and report failure) within this time; the user is asked instead.
inline constexpr int kLookupTimeoutMs = 5000;

class Service {
 public:
  virtual ~Service() = default;
  // One-way driving distance in km, or nothing when the lookup failed or gave up.
  virtual std::optional<double> OneWayKm(const QString& from, const QString& to) = 0;
  // True for a service that already asks the user (no second question after a failure).
  virtual bool AsksUser() const { return false; }
};

// Asks for the one-way distance in an input box; cancelling or a text that is no number fails.
class TypedDistance : public Service {
 public:
  std::optional<double> OneWayKm(const QString& from, const QString& to) override;
  bool AsksUser() const override { return true; }
};

// The service in use; replacing it returns the previous one (nullptr restores the default).
Service& Current();
std::unique_ptr<Service> SetService(std::unique_ptr<Service> service);

// "2,5" or "2.5" as a number (Hungarian format); nothing when it does not convert.
std::optional<double> ParseKm(const QString& text);

// There and back in whole km: the one-way distance rounded (halves to the even number) times 2.
int RoundTripKm(double oneWayKm);

enum class Outcome {
  Failed,      // no answer at all
  NoDistance,  // an answer that gives no positive distance (a failed route, 0)
  Km,
};
struct Result {
  Outcome outcome = Outcome::Failed;
  int km = 0;  // there and back, when outcome is Km
};

// The there-and-back distance of one trip from the service in use; when a lookup fails the
// user is asked for the distance.
Result QueryTripDistance(const QString& from, const QString& to);

}  // namespace distance
