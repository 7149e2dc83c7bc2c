#pragma once
// The consultation statistics without their windows: the criteria a user sets on the visits and
// the patients, the statement they make (every typed value bound), its rows, and the three
// printouts. The listing last made is kept here for the result window.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "platform/report/prepared.h"

namespace consultationstats {

// The order of the mode buttons.
enum class Mode { Detailed = 0, PerDiagnosis = 1, PerPatient = 2 };
// The items of the extra-column list, in list order; Community is offered by the paediatric
// edition only.
enum class Extra { None = 0, Taj, Address, Phone, Mother, Community };

struct Criteria {
  QDate from;
  QDate to;
  QString bno1;            // as typed; alone: a prefix, with bno2: the lower bound
  QString bno2;
  bool inPractice = true;  // "Praxisbeli ellátás"
  bool ambulant = true;    // "Ambuláns ellátás"
  int place = 0;           // index of the place list, 0 any place
  QDate bornFrom;          // invalid: no bound
  QDate bornTo;
  int sex = 0;             // 0 all, 1 male, 2 female
  QString postcode;
  Mode mode = Mode::Detailed;
  Extra extra = Extra::None;
};

struct Statement {
  QString sql;
  QVariantList values;
  QString extraColumn;     // the result column of the extra field, empty without one
};

Statement Build(const Criteria& criteria);
// The rows of the statement, dates as "yyyy.mm.dd". Throws platform::sql::SqlError.
QVector<QSqlRecord> Run(const QSqlDatabase& db, const Statement& statement);

// The lists of the criteria form.
QStringList PlaceItems();
QStringList SexItems(const QString& editionCode);
QStringList ExtraItems(const QString& editionCode);

// What the result window shows and prints: the rows and how they were asked for.
struct Listing {
  Mode mode = Mode::Detailed;
  QDate from;
  QDate to;
  QString extraColumn;
  QString extraHeading;    // the chosen item of the extra-column list
  QVector<QSqlRecord> rows;
};

// "Rendelési statisztika   (listázva: n)".
QString ResultCaption(int rows);
// The layout of the listing's mode, filled with its rows.
platform::report::PreparedReport Prepare(const Listing& listing);
// On the list printer; the printer dialog only while Ctrl is held. False when not printed.
bool Print(const Listing& listing);

inline const char* const kBadDate = "Nem megfelelő dátum formátum!";
inline const char* const kNoRows = "Nincs a feltételeknek megfelelő ellátás.";
inline const char* const kTitle = "Rendelési statisztika";

}  // namespace consultationstats
