#pragma once
// The table gondozas: the patient's open programmes, a programme started, ended or its
// disease-onset text changed, everyone under care with the list's filters, and its printout.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/report/prepared.h"

namespace carestore {

// The patient's open programmes, oldest first: every gondozas column, "bnonev" (the code's name,
// "-" for a code the BNO master data lacks, so that the programme can still be ended) and
// "gondcsoport" (the group's name in the patient's list). KEZDETE is the text "yyyy.mm.dd".
QVector<QSqlRecord> OpenProgrammes(const QSqlDatabase& adat, int patientId);

struct NewProgramme {
  int betegID = 0;
  QString taj;
  QString orvkod;
  QString miota;
  QDate kezdete;
  QString naploszam;
  QString bno;
  QString gondkod;
  QString kezdOka;
};
// Appends the programme; returns its key.
qint64 StartProgramme(const QSqlDatabase& adat, const NewProgramme& p);

struct Ending {
  QDate vege;
  QString vegoka;
  QString vegenaplo;
  std::optional<QString> miota;  // a changed disease-onset text, written with the ending
  QString shownMiota;            // the disease-onset text as the dialog read it
};
// Ends the open programme; false (nothing written) when it had been ended meanwhile, as an
// ended programme stays as it was ended. A changed disease-onset text is written only while the
// row still holds the text shown (WriteConflict otherwise, nothing written).
bool EndProgramme(const QSqlDatabase& adat, int id, const Ending& e);
// Writes the disease-onset text over `shown`, only while the row still holds it (WriteConflict
// otherwise).
void SaveMiota(const QSqlDatabase& adat, int id, const QString& miota, const QString& shown);
// The disease-onset text as stored now.
QString StoredMiota(const QSqlDatabase& adat, int id);

// The list of everyone under care: by group (the items of caregroups::FilterItems, 0 for all)
// or, when bnoPrefix is set, by the start of the BNO code instead.
struct ListFilter {
  int groupItem = 0;
  std::optional<QString> bnoPrefix = {};
};
// Every open programme with "nev", "szuldatum" (the patient's) and "gondcsoport" (the group's
// name in the list of everyone), by name; the dates are "yyyy.mm.dd" texts.
QVector<QSqlRecord> EveryoneUnderCare(const QSqlDatabase& adat, const ListFilter& filter = {});

// frxGondReport: "Gondozottak" with the day, one line a listed row.
platform::report::PreparedReport PrepareGondReport(const QVector<QSqlRecord>& rows, const QDate& today);

}  // namespace carestore
