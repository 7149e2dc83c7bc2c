/*
 * Fills the reports' practice database with the rows that a test of the OSAP counts reads. SetUp
 * must run before any Add call, because it clears the nursing table after the base fixture has
 * cleared the report tables. AddPerson, AddVisit, AddReferral and AddNursing each insert one row
 * with SQL parameters; an unset date or kNull reaches the database as NULL. AddYear builds the
 * whole data set from these calls, and visitPatient_ is the one piece of state they share.
 */
#pragma once
// The reports' practice database with the rows the OSAP questionnaire counts: patients,
// visits, referrals and nursing visits of the fixture year 2016 and its neighbours.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <QVariant>

#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "reports/reportsfixture.h"

namespace osaptest {

using testsupport::S;

// A QVariant of string type that holds no value, so Qt SQL binds it as NULL; use it where a column
// must stay empty rather than get an empty string.
inline const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// Defaults describe a patient born in 1980 who is still registered and has no leaving or enrolment
// date; AddYear overrides single fields with designated initializers.
struct Person {
  QString nem = QStringLiteral("1");
  QDate szuldatum = QDate(1980, 5, 5);
  bool tavozott = false;
  // An invalid QDate means no date, and DateOrNull turns it into NULL.
  QDate kidatum = {};
  QVariant amb = kNull;
  QDate bedatum = {};
};

class OsapFixture : public reportstest::ReportsFixture {
 protected:
  // The base fixture's table list does not include apolasok, so without this delete the nursing
  // rows of an earlier test would stay in the table.
  void SetUp() override {
    ReportsFixture::SetUp();
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM apolasok"));
  }
  // An invalid date becomes a date-typed null, so the column gets NULL instead of an invalid date
  // value.
  static QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

  // NEV is always "Teszt", and the flag is stored as 1 or 0.
  static void AddPerson(const Person& p) {
    platform::sql::RowWriter w(Db(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), QStringLiteral("Teszt"))
        .Set(QStringLiteral("NEM"), p.nem)
        .Set(QStringLiteral("SZULDATUM"), p.szuldatum)
        .Set(QStringLiteral("TAVOZOTT"), p.tavozott ? 1 : 0)
        .Set(QStringLiteral("KIDATUM"), DateOrNull(p.kidatum))
        .Set(QStringLiteral("AMB"), p.amb)
        .Set(QStringLiteral("BEDATUM"), DateOrNull(p.bedatum));
    w.Insert();
  }
  // One visit per patient and day: every visit gets a patient of its own.
  void AddVisit(const QDate& day, const QVariant& place) {
    // The pre-increment gives the first visit betegid 1 and the second betegid 2. gtest builds a
    // new fixture for each test, so the numbering starts again in every test.
    platform::sql::Run(Db(), QStringLiteral("INSERT INTO rendel (betegid, rdatum, ell_hely) VALUES (?, ?, ?)"),
                       {++visitPatient_, day, place});
  }
  static void AddReferral(const QDate& day, const QVariant& reason, const QVariant& institution) {
    // RendelID, Tipus and betegid are fixed at 1, 0 and 1; only the date, reason and institution
    // vary.
    platform::sql::Run(Db(),
                       QStringLiteral("INSERT INTO beutalo (RendelID, Tipus, betegid, datum, TOV_OK, TOV_IR) "
                                      "VALUES (1, 0, 1, ?, ?, ?)"),
                       {day, reason, institution});
  }
  // Each of the letters A, K, G and E in types sets its column to 1. For example, "AK" gives 1, 1,
  // 0, 0 and "" gives all zeros.
  static void AddNursing(const QDate& day, const QVariant& place, const QString& types) {
    platform::sql::Run(Db(),
                       QStringLiteral("INSERT INTO apolasok (APID, DATUM, helye, TIPUS_A, TIPUS_K, TIPUS_G, TIPUS_E) "
                                      "VALUES (1, ?, ?, ?, ?, ?, ?)"),
                       {day, place, types.contains(u'A') ? 1 : 0, types.contains(u'K') ? 1 : 0,
                        types.contains(u'G') ? 1 : 0, types.contains(u'E') ? 1 : 0});
  }
  // The rows of the fixture year 2016 and of its neighbours, which no count takes.
  void AddYear() {
    AddPerson({.szuldatum = QDate(2016, 1, 1)});                      // 365 days: band 0
    AddPerson({.nem = "2", .szuldatum = QDate(2015, 12, 31)});        // 366 days: band 1-4
    AddPerson({.szuldatum = QDate(2016, 12, 31)});                    // born on the day: none
    AddPerson({.szuldatum = QDate(1950, 1, 1), .tavozott = true, .kidatum = QDate(2016, 12, 31)});  // left
    // Leaves only after the fixture year has ended.
    AddPerson({.nem = "2", .szuldatum = QDate(1950, 6, 1), .tavozott = true, .kidatum = QDate(2017, 1, 5)});
    AddPerson({.szuldatum = QDate(1980, 5, 5), .amb = QStringLiteral("A")});  // ambulant: never
    AddPerson({.szuldatum = QDate(1980, 5, 5)});                              // amb null: counted
    AddPerson({.nem = "2", .szuldatum = QDate(1980, 5, 5), .bedatum = QDate(2017, 2, 1)});  // enrolled later
    // Enrolled on the last day of the fixture year.
    AddPerson({.nem = "2", .szuldatum = QDate(1930, 2, 2), .bedatum = QDate(2016, 12, 31)});
    // Six visits on one day with places "1" twice, "3", "2", "A" and null; AddVisit gives each one
    // a patient of its own.
    for (const QVariant& place :
         {QVariant("1"), QVariant("1"), QVariant("3"), QVariant("2"), QVariant("A"), kNull})
      AddVisit(QDate(2016, 6, 1), place);
    // The day before the year and the day after it.
    AddVisit(QDate(2015, 12, 31), QStringLiteral("1"));
    AddVisit(QDate(2017, 1, 1), QStringLiteral("1"));
    AddReferral(QDate(2016, 2, 2), QStringLiteral("1"), QStringLiteral("123410000"));
    AddReferral(QDate(2016, 2, 3), QStringLiteral("2"), QStringLiteral("123450000"));
    AddReferral(QDate(2016, 2, 4), QStringLiteral("4"), QStringLiteral("987610000"));
    AddReferral(QDate(2016, 12, 31), kNull, kNull);  // no reason: counted nowhere
    AddReferral(QDate(2017, 1, 2), QStringLiteral("1"), QStringLiteral("123410000"));
    AddNursing(QDate(2016, 3, 3), 1, "AK");
    AddNursing(QDate(2016, 3, 4), 0, "G");
    AddNursing(QDate(2016, 3, 5), 0, "");
    // An Int-typed null place.
    AddNursing(QDate(2016, 3, 6), QVariant(QMetaType(QMetaType::Int)), "E");  // no place: by kind only
    AddNursing(QDate(2017, 1, 3), 1, "E");
  }

 private:
  // The last betegid handed out by AddVisit; it starts at zero.
  int visitPatient_ = 0;
};

}  // namespace osaptest
