#include "medication/info/drugdatabase.h"

#include "core/logger.h"

namespace drugdatabase {
namespace {

// Stands in while no drug-database library is installed: every question fails, so the dialogs
// say the operation failed instead of showing an empty page as if it were the answer.
class Unavailable final : public DrugDatabase {
 public:
  QString ProductInformation(const QString&) override { return Fail(); }
  QString Interactions(const QStringList&) override { return Fail(); }

 private:
  static QString Fail() {
    ulogger::LogLine(ulogger::Error, QStringLiteral("Gyógyszer-adatbázis: nincs telepítve a kliens könyvtár."));
    return {};
  }
};

std::unique_ptr<DrugDatabase>& Slot() {
  static std::unique_ptr<DrugDatabase> slot;
  return slot;
}

}  // namespace

DrugDatabase& Current() {
  static Unavailable unavailable;
  return Slot() ? *Slot() : static_cast<DrugDatabase&>(unavailable);
}

std::unique_ptr<DrugDatabase> Install(std::unique_ptr<DrugDatabase> database) {
  std::unique_ptr<DrugDatabase> previous = std::move(Slot());
  Slot() = std::move(database);
  return previous;
}

}  // namespace drugdatabase
