/*
 * A shared base for the patient tests. DatabaseFixture prepares a fresh practice database once per
 * suite, and before each test it empties the beteg and rendel tables and resets the current
 * patient and edition code. AddPatient writes one beteg row from a Patient value, and AddRegister
 * generates many of them. Db() hands out the data module's own connection, so the rows written
 * here are exactly what the code under test reads. Fields left at their defaults get a Budapest
 * address and sex "1".
 */
#pragma once
// A practice database with a register of a few hundred patients, the data module pointed at
// the test server and a temporary program folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "core/adatok.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/programdir.h"
#include "support/workcontext.h"

namespace patienttest {

// One beteg row. Tests set the first fields by aggregate initialisation and the rest by name.
struct Patient {
  QString nev = {};
  QDate szuldatum = {};
  QString taj = {};
  QString amb = {};   // "A", "" or NULL (isNull)
  bool tavozott = false;
  QVariant karton = {};
  QString irszam = QStringLiteral("1011");
  QString cim = QStringLiteral("Budapest, Fő utca 1.");
  QString nem = QStringLiteral("1");
  QString ojoteres = {};
  QDate ojotedat = {};
};

// A null QString for amb or ojoteres is stored as NULL, while an empty but non-null one is stored
// as an empty text. Returns the id of the inserted row.
inline qint64 AddPatient(const QSqlDatabase& db, const Patient& p) {
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  w.Set(QStringLiteral("NEV"), p.nev)
      .Set(QStringLiteral("SZULDATUM"), p.szuldatum)
      .Set(QStringLiteral("TAJ"), p.taj)
      .Set(QStringLiteral("AMB"), p.amb.isNull() ? QVariant() : QVariant(p.amb))
      .Set(QStringLiteral("TAVOZOTT"), p.tavozott)
      .Set(QStringLiteral("karton"), p.karton)
      .Set(QStringLiteral("Irszam"), p.irszam)
      .Set(QStringLiteral("CIM"), p.cim)
      .Set(QStringLiteral("NEM"), p.nem)
      .Set(QStringLiteral("OJOTERES"), p.ojoteres.isNull() ? QVariant() : QVariant(p.ojoteres))
      .Set(QStringLiteral("OJOTEDAT"), p.ojotedat);
  return w.Insert();
}

// A register of generated patients: enrolled, ambulant (every seventh) and departed (every
// eleventh), with names from two short lists.
inline void AddRegister(const QSqlDatabase& db, int count) {
  static const char* family[] = {"Balogh", "Farkas", "Horváth", "Lakatos", "Molnár", "Németh",
                                 "Papp",   "Simon",  "Takács",  "Tóth",    "Varga",  "Zsigmond"};
  static const char* given[] = {"Anna", "Béla", "Csilla", "Dezső", "Emese", "Ferenc", "Gizella", "Hajnalka"};
  for (int i = 0; i < count; ++i) {
    Patient p;
    p.nev = QString::fromUtf8(family[i % 12]) + u' ' + QString::fromUtf8(given[(i / 12) % 8]);
    // Birth years run from 1930 to 2019. The day is capped at 28, so every month gives a valid
    // date.
    p.szuldatum = QDate(1930 + i % 90, 1 + i % 12, 1 + i % 28);
    // TAJ is "5" followed by 10000000 + 37·i padded to eight digits: i = 0 gives "510000000" and i
    // = 2 gives "510000074".
    p.taj = QStringLiteral("5%1").arg(10000000 + i * 37, 8, 10, QChar(u'0'));
    const bool ambulant = i % 7 == 3;
    // Non-ambulant rows alternate between NULL (odd i) and an empty flag (even i), so both forms
    // of "no flag" occur.
    p.amb = ambulant ? QStringLiteral("A") : (i % 2 ? QString() : QStringLiteral(""));
    p.tavozott = i % 11 == 5;
    // Ambulant rows get card number 0, and the others get 1000 + i, for example i = 12 gives 1012.
    p.karton = ambulant ? QVariant(0) : QVariant(1000 + i);
    p.nem = QString::number(1 + i % 2);
    AddPatient(db, p);
  }
}

class DatabaseFixture : public ::testing::Test {
 protected:
  // Runs once per suite: fresh databases, the data module pointed at the practice database, and
  // the visit table created if it is missing.
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
    // The visit table belongs to the visit sheet; the eligibility rule reads three of its columns.
    platform::sql::Exec(adatok->Adat(),
                        QStringLiteral("CREATE TABLE IF NOT EXISTS rendel (id INT AUTO_INCREMENT PRIMARY KEY, "
                                       "betegid INT, rdatum DATE, ell_hely CHAR(1))"));
  }
  void SetUp() override {
    programDir_ = std::make_unique<testsupport::TempProgramDir>();
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM beteg"));
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM rendel"));
    // Resetting the counter restarts ids at 1 in each test.
    platform::sql::Exec(Db(), QStringLiteral("ALTER TABLE beteg AUTO_INCREMENT = 1"));
    currentpatient::Set({});
    merkunit::EditionCode = QStringLiteral("PR");
  }
  void TearDown() override { programDir_.reset(); }
  static QSqlDatabase Db() { return adatok->Adat(); }
  std::unique_ptr<testsupport::TempProgramDir> programDir_;
};

}  // namespace patienttest
