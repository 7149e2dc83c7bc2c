#pragma once
// What the vaccination card and entry read: the age slots, products, routes, sites and free
// indications of the master data, the batch numbers last used, and the patient's doses.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>
#include <vector>

#include "platform/sql/rowguard.h"

namespace vaccinereaders {

struct Slot {
  int code = 0;
  QString name;
};

struct Product {
  int id = 0;
  QString name;  // Termeknev
  bool mandatory = false;
  std::optional<int> slot;
  QString route;  // modja
  QString oeno;
};

// A code and its text (a route or a site of administration).
struct Code {
  QString kod;
  QString szoveg;
};

struct Indication {
  QString id;  // indikacioAzon
  QString oltas;
  QString text;  // Szoveg
};

// The slots in `sorrend` order.
std::vector<Slot> ReadSlots(const QSqlDatabase& torzs);
// Every product for a mandatory dose; only the optional ones, by name, for an optional dose.
std::vector<Product> ReadProducts(const QSqlDatabase& torzs, bool mandatory);
std::vector<Code> ReadRoutes(const QSqlDatabase& torzs);
std::vector<Code> ReadSites(const QSqlDatabase& torzs);
// The indications whose products contain the text.
std::vector<Indication> ReadIndicationsFor(const QSqlDatabase& torzs, const QString& productText);
// The indications of the elderly: 10, 12, 13 and 14.
std::vector<Indication> ReadElderIndications(const QSqlDatabase& torzs);
// The last batch number of each product, by idOltoanyag.
QHash<int, QString> ReadLastBatches(const QSqlDatabase& adat);

// One oltasok row as the entry edits it.
struct Dose {
  int id = 0;
  bool mandatory = false;
  std::optional<int> slot;
  QDate date;
  QString product;
  QString batch;
  QString doctor;
  QString route;
  QString site;
  QString oeno;
  bool free = false;
  QString indication;
  // The columns the dose dialog shows, as read: a store writes over them only while the row
  // still holds them.
  platform::sql::ReadCopy shown;
};
std::optional<Dose> ReadDose(const QSqlDatabase& adat, int id);
// The copy a dose dialog writes over: the dose's shown columns as read, none for a new dose
// (`id` 0), and for a dose already deleted when the dialog read it its key alone, so that a
// store says the dose is gone instead of adding it anew.
platform::sql::ReadCopy ShownDose(const std::optional<Dose>& dose, int id);

// The optional list's two orders.
enum class OptionalOrder { ByDate, ByProduct };
// The patient's mandatory doses with the slot's name (megnevezes), by date.
QVector<QSqlRecord> ReadMandatoryDoses(const QSqlDatabase& adat, int patientId);
QVector<QSqlRecord> ReadOptionalDoses(const QSqlDatabase& adat, int patientId, OptionalOrder order);
// The text of the code in the list; empty when it is not there.
QString TextOf(const std::vector<Code>& codes, const QString& kod);

}  // namespace vaccinereaders
