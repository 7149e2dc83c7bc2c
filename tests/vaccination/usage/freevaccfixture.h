/*
 * Sets up the influenza and Vaxigrip Junior indications for the free-vaccination tests and writes
 * patients and doses straight into the practice database. Every indication code starts with 90, so
 * ClearIndications removes them both before they are inserted and after each test. Patient returns
 * the new row's id, which Dose uses to record a dose. Rows turns summary rows into text lines for
 * direct comparison.
 */
#pragma once
// The free vaccinations' fixture: indications of the influenza products and of Vaxigrip Junior,
// patients and free doses written straight into the practice database.
#include <QStringList>

#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "support/text.h"
#include "vaccination/usage/freevaccinations.h"
#include "vaccination/vaccfixture.h"

namespace freevacctest {

using testsupport::S;

// The period the tests query: all of October 2026.
inline const QDate kFrom(2026, 10, 1);
inline const QDate kTo(2026, 10, 31);

class FreeVaccinations : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    ClearIndications();
    // Indication 902 names two products in one oltas field, so it shows up in the statements of
    // both 3Fluart and Fluval AB.
    platform::sql::Run(adatok->Torzs(),
                       S("INSERT INTO oltasindikacio (indikacioAzon, oltas, Szoveg) VALUES "
                         "('902', '3Fluart, Fluval AB', 'Krónikus beteg'), ('9010', '3Fluart', 'Idős személy'), "
                         "('903', 'Fluval AB', 'Terhes'), ('904', 'Vaxigrip Junior', 'Koraszülött'), "
                         "('905', 'Vaxigrip Junior', 'Krónikus beteg gyermek')"));
  }
  void TearDown() override {
    ClearIndications();
    VaccinationFixture::TearDown();
  }
  static void ClearIndications() {
    platform::sql::Run(adatok->Torzs(), QStringLiteral("DELETE FROM oltasindikacio WHERE indikacioAzon LIKE '90%'"));
  }
  // Every patient gets the same TAJ and address, so the CSV lines differ only in name, dates and
  // batch number.
  static int Patient(const char* name, const QDate& birth) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), S(name))
        .Set(QStringLiteral("SZULDATUM"), birth)
        .Set(QStringLiteral("TAJ"), QStringLiteral("123456789"))
        .Set(QStringLiteral("CIM"), S("Pécs, Rákóczi út 5."));
    return static_cast<int>(w.Insert());
  }
  // Each dose is written as an optional one (kotelezo 0). By default it is free and has batch B1.
  static void Dose(int patient, const QDate& day, const char* product, const char* indication, bool free = true,
                   const char* batch = "B1") {
    platform::sql::Run(Adat(),
                       QStringLiteral("INSERT INTO oltasok (betegID, kotelezo, datum, oltoanyag, gyariszam, Ingyenes, "
                                      "indikacioAzon) VALUES (?, 0, ?, ?, ?, ?, ?)"),
                       {patient, day, S(product), S(batch), free ? 1 : 0, S(indication)});
  }
  // Each line is the group, then every count with null shown as empty, then the row sum. For
  // example: Krónikus beteg|1|1|||2.
  static QStringList Rows(const std::vector<freevaccinations::SummaryRow>& rows) {
    QStringList out;
    for (const auto& r : rows) {
      QString line = r.csoport;
      for (const QVariant& c : r.counts) line += u'|' + (c.isNull() ? QString() : c.toString());
      out << line + u'|' + QString::number(r.sorOsszeg);
    }
    return out;
  }
};

}  // namespace freevacctest
