#pragma once
// The outside drug database that explains products: the summary of product characteristics of
// one product and the interaction report of several, each as an HTML text. The library that
// answers these is not part of the program; whoever has one installs it here at start-up.
// An empty answer means the call failed.
#include <QString>
#include <QStringList>
#include <memory>

namespace drugdatabase {

class DrugDatabase {
 public:
  virtual ~DrugDatabase() = default;
  // HTML of the product's summary of characteristics for its product code (OEP_TTT).
  virtual QString ProductInformation(const QString& productCode) = 0;
  // HTML of the interaction report of the given product codes.
  virtual QString Interactions(const QStringList& productCodes) = 0;
};

// What the dialogs say when the database gave no answer.
inline const QString kFailureMessage = QStringLiteral("Hiba történt a művelet során.");

// The installed database; without one, a database that answers nothing (every call fails).
DrugDatabase& Current();
// Installs a database (null: back to none); returns the previous one so a test can put it back.
std::unique_ptr<DrugDatabase> Install(std::unique_ptr<DrugDatabase> database);

}  // namespace drugdatabase
