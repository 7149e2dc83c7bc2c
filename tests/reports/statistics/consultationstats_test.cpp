// The consultation statistics: the statement a set of criteria makes, its rows on a small
// practice, and the three printouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "reports/fixturemonth.h"
#include "reports/reportsfixture.h"
#include "reports/statistics/consultationstats.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace consultationstatstest {

using consultationstats::Criteria;
using consultationstats::Extra;
using consultationstats::Mode;
using reportstest::Insert;
using testsupport::S;

// Two patients named alike, a boy with every extra field filled; March 2024 with a visit just
// inside each end of the month and one just outside.
class ConsultationStats : public reportstest::ReportsFixture {
 protected:
  // Anna's Feb 29 visit and Béla's Apr 1 visit each lie one day outside March() and never appear
  // in kAll, so they show whether both ends of the period are kept inclusive and no wider.
  void SetUp() override {
    ReportsFixture::SetUp();
    const int anna = Insert(Db(), "beteg",
                            {{"NEV", S("Kovács Anna")}, {"NEM", "2"}, {"SZULDATUM", QDate(1970, 4, 5)},
                             {"Irszam", "3530"}, {"TAJ", "111111110"}});
    // Same name and postcode as Anna, only the birth date differs; a grouping keyed on the name
    // alone would merge her two lines into Anna's four.
    const int namesake = Insert(Db(), "beteg",
                                {{"NEV", S("Kovács Anna")}, {"NEM", "2"}, {"SZULDATUM", QDate(1980, 1, 1)},
                                 {"Irszam", "3530"}});
    const int bela = Insert(Db(), "beteg",
                            {{"NEV", S("Nagy Béla")}, {"NEM", "1"}, {"SZULDATUM", QDate(2015, 6, 1)},
                             {"Irszam", "3531"}, {"CIM", S("Kossuth u. 2.")}, {"TAJ", "222222220"},
                             {"TEL", "333"}, {"Tel2", "444"}, {"ANYALANYN", S("Nagy Éva")},
                             {"KOZOSSEG", S("Napsugár óvoda")}});
    Visit(anna, QDate(2024, 2, 29), "1", "1", {"J0690"});
    Visit(anna, QDate(2024, 3, 4), "1", "1", {"J0690", "I10H0", "J0390"});
    // This form "2" visit with no codes is the only row left when in-practice care is switched
    // off. It also yields the single detailed line whose code is empty.
    Visit(anna, QDate(2024, 3, 10), "2", "2", {});
    Visit(namesake, QDate(2024, 3, 6), "1", "3", {"J0290", "J0690"});
    // The stored place "A" is what the criterion place = 5 selects, so this is the only row in the
    // scene-of-accident case.
    Visit(bela, QDate(2024, 3, 5), "1", "A", {"J00H0"});
    Visit(bela, QDate(2024, 3, 31), "1", "1", {"J0690"});
    Visit(bela, QDate(2024, 4, 1), "1", "1", {"J0690"});
  }
  // One "rendel" row, then one "bno_has_rendel" row per code in the given order. An empty list
  // leaves a visit with no diagnosis line at all.
  void Visit(int patient, const QDate& day, const char* form, const char* place, QStringList codes) {
    const int visit = Insert(Db(), "rendel", {{"betegid", patient}, {"rdatum", day}, {"ell_form", form}, {"ell_hely", place}});
    for (const QString& code : codes) Insert(Db(), "bno_has_rendel", {{"rendelid", visit}, {"bno", code}});
  }
  // The first and last day of March 2024. Both ends are inclusive: the Mar 31 line is listed,
  // while Feb 29 and Apr 1 are not.
  static Criteria March() {
    Criteria c;
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 31);
    return c;
  }
  // Each row as its values joined by "|".
  static QStringList Lines(const QVector<QSqlRecord>& rows) {
    // A null value turns into an empty string here, which is why the codeless visit's line in kAll
    // ends in a bare "|".
    QStringList lines;
    for (const QSqlRecord& row : rows) {
      QStringList values;
      for (int i = 0; i < row.count(); ++i) values << row.value(i).toString();
      lines << values.join(u'|');
    }
    return lines;
  }
  // Builds the statement and runs it on the practice database. Rows are compared in the order Run
  // returns them, so the expected lists must follow that order.
  QStringList Listed(const Criteria& c) { return Lines(consultationstats::Run(Db(), consultationstats::Build(c))); }
};

// The eight detailed March lines, ordered by name, then visit date, then code. AllBut and Only
// pick from them by these indices 0 to 7.
const char* const kAll[] = {
    "Kovács Anna|1970.04.05|2024.03.04|I10H0", "Kovács Anna|1970.04.05|2024.03.04|J0390",
    "Kovács Anna|1970.04.05|2024.03.04|J0690", "Kovács Anna|1980.01.01|2024.03.06|J0290",
    "Kovács Anna|1980.01.01|2024.03.06|J0690", "Kovács Anna|1970.04.05|2024.03.10|",
    "Nagy Béla|2015.06.01|2024.03.05|J00H0",   "Nagy Béla|2015.06.01|2024.03.31|J0690"};

// Keeps kAll's order and drops the listed indices; an empty list returns all eight lines.
QStringList AllBut(std::initializer_list<int> left) {
  QStringList lines;
  for (int i = 0; i < int(std::size(kAll)); ++i)
    if (std::find(left.begin(), left.end(), i) == left.end()) lines << S(kAll[i]);
  return lines;
}
// Returns the lines in the order the indices are given, so callers list them ascending to match
// the order Run returns.
QStringList Only(std::initializer_list<int> kept) {
  QStringList lines;
  for (int i : kept) lines << S(kAll[i]);
  return lines;
}

// name labels a failing case, set changes a fresh copy of March(), and rows is the exact expected
// output.
struct Case {
  const char* name;
  std::function<void(Criteria&)> set;
  QStringList rows;
};

TEST_F(ConsultationStats, CriteriaSelectTheirRows) {
  const std::vector<Case> cases = {
      // A visit gives a line per diagnosis, and one empty line without any.
      {"the whole month", [](Criteria&) {}, AllBut({})},
      {"a code alone is a prefix", [](Criteria& c) { c.bno1 = QStringLiteral(" J06 "); }, Only({2, 4, 7})},
      {"a three-character upper bound ends at that code",
       [](Criteria& c) {
         // J00H0 and J0290 fall inside. J0390 sorts after the bound "J03" and is left out, so the
         // upper code is not widened to its subcodes.
         c.bno1 = QStringLiteral("J00");
         c.bno2 = QStringLiteral("J03");
       },
       Only({3, 6})},
      {"only the second code: no condition", [](Criteria& c) { c.bno2 = QStringLiteral("J03"); }, AllBut({})},
      {"ambulant care only", [](Criteria& c) { c.inPractice = false; }, Only({5})},
      {"in-practice care only", [](Criteria& c) { c.ambulant = false; }, AllBut({5})},
      {"at the patient's home", [](Criteria& c) { c.place = 2; }, Only({5})},
      {"at the scene of an accident", [](Criteria& c) { c.place = 5; }, Only({6})},
      {"born from", [](Criteria& c) { c.bornFrom = QDate(1980, 1, 1); }, Only({3, 4, 6, 7})},
      {"born up to", [](Criteria& c) { c.bornTo = QDate(1980, 1, 1); }, AllBut({6, 7})},
      {"boys", [](Criteria& c) { c.sex = 1; }, Only({6, 7})},
      {"girls", [](Criteria& c) { c.sex = 2; }, AllBut({6, 7})},
      {"postcode", [](Criteria& c) { c.postcode = QStringLiteral(" 3531"); }, Only({6, 7})},
      {"a quote in the postcode is a value", [](Criteria& c) { c.postcode = QStringLiteral("3530' OR '1'='1"); }, {}},
      {"a wildcard in a code is a character", [](Criteria& c) { c.bno1 = QStringLiteral("J%"); }, {}},
      {"TAJ",
       [](Criteria& c) {
         c.bno1 = QStringLiteral("J00");
         // The narrowing to J00 leaves Béla's single Mar 5 line. The chosen extra field is
         // appended as a fifth value.
         c.extra = Extra::Taj;
       },
       {S("Nagy Béla|2015.06.01|2024.03.05|J00H0|222222220")}},
      {"address",
       [](Criteria& c) {
         c.bno1 = QStringLiteral("J00");
         c.extra = Extra::Address;
       },
       {S("Nagy Béla|2015.06.01|2024.03.05|J00H0|3531 Kossuth u. 2.")}},
      {"telephone",
       [](Criteria& c) {
         c.bno1 = QStringLiteral("J00");
         // TEL and Tel2 come out joined by two spaces, while the address case joins Irszam and CIM
         // with one space.
         c.extra = Extra::Phone;
       },
       {S("Nagy Béla|2015.06.01|2024.03.05|J00H0|333  444")}},
      {"mother",
       [](Criteria& c) {
         c.bno1 = QStringLiteral("J00");
         c.extra = Extra::Mother;
       },
       {S("Nagy Béla|2015.06.01|2024.03.05|J00H0|Nagy Éva")}},
      {"child community",
       [](Criteria& c) {
         c.bno1 = QStringLiteral("J00");
         c.extra = Extra::Community;
       },
       {S("Nagy Béla|2015.06.01|2024.03.05|J00H0|Napsugár óvoda")}},
      // Visits without a diagnosis drop out; the most frequent code first.
      {"per diagnosis", [](Criteria& c) { c.mode = Mode::PerDiagnosis; },
       {S("J0690|Heveny felső légúti fertőzés, k.m.n.|3"), S("I10H0|Esszenciális (elsődleges) magas vérnyomás|1"),
        S("J00H0|Heveny orr-garatgyulladás [nátha]|1"), S("J0290|Heveny garatgyulladás, k.m.n.|1"),
        S("J0390|Heveny mandulagyulladás, k.m.n.|1")}},
      // Every diagnosis line counts; namesakes stay apart.
      {"per patient", [](Criteria& c) { c.mode = Mode::PerPatient; },
       {S("Kovács Anna|1970.04.05|4"), S("Kovács Anna|1980.01.01|2"), S("Nagy Béla|2015.06.01|2")}},
      {"per patient, ambulant care only",
       [](Criteria& c) {
         // Only Anna's codeless form "2" visit remains, and its empty line still counts as one.
         c.mode = Mode::PerPatient;
         c.inPractice = false;
       },
       {S("Kovács Anna|1970.04.05|1")}},
  };
  // Each case starts from a new March() value, so a setting from one case never carries into the
  // next.
  for (const Case& k : cases) {
    Criteria c = March();
    k.set(c);
    EXPECT_EQ(Listed(c), k.rows) << k.name;
  }
}

TEST_F(ConsultationStats, TypedValuesReachTheServerBound) {
  Criteria c = March();
  c.bno1 = QStringLiteral("J0'9");
  c.bno2 = QStringLiteral("Z'");
  c.postcode = QStringLiteral("35'0");
  c.place = 5;
  c.sex = 2;
  c.inPractice = false;
  c.bornFrom = QDate(1900, 1, 1);
  const consultationstats::Statement s = consultationstats::Build(c);
  // No quote in the text shows the typed codes and postcode were bound as values, not spliced into
  // the SQL.
  EXPECT_FALSE(s.sql.contains(u'\'')) << s.sql.toStdString();
  // The bound values follow the placeholders: period, both codes, the care-form and place values,
  // birth bound, sex, postcode. Reordering the conditions in Build changes this list.
  EXPECT_EQ(s.values, (QVariantList{QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("J0'9"), QStringLiteral("Z'"),
                                    QStringLiteral("1"), QStringLiteral("A"), QDate(1900, 1, 1), QStringLiteral("2"),
                                    QStringLiteral("35'0")}));
  EXPECT_TRUE(s.extraColumn.isEmpty());
  // Running the statement checks that the server accepts it with all nine values bound; no row
  // matches the quoted codes.
  EXPECT_TRUE(consultationstats::Run(Db(), s).isEmpty());
  c.extra = Extra::Mother;
  EXPECT_EQ(consultationstats::Build(c).extraColumn, S("Anyja neve"));
}

TEST_F(ConsultationStats, EachModePrintsItsLayoutAndTheExtraColumnOnlyWhenChosen) {
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  // The capture below expects the job on the printer named "Lista".
  merkunit::ListPrinterIndex = 0;
  // Builds the Listing for a mode from the same statement the report prints, so its extra column
  // caption comes from Build.
  auto listing = [&](Mode mode, Extra extra, const QString& heading) {
    Criteria c = March();
    c.mode = mode;
    c.extra = extra;
    const consultationstats::Statement s = consultationstats::Build(c);
    return consultationstats::Listing{mode, c.from, c.to, s.extraColumn, heading, consultationstats::Run(Db(), s)};
  };

  ASSERT_TRUE(consultationstats::Print(listing(Mode::Detailed, Extra::Taj, QStringLiteral("TAJ"))));
  // The detailed layout is the "frxStat" report; the chosen field's heading goes into the
  // "pmezocaption" object, and each row's value is printed beside it.
  const platform::report::PreparedReport& withTaj = capture.LastJob().report;
  EXPECT_EQ(withTaj.name, S("frxStat"));
  EXPECT_EQ(capture.LastJob().job.printerName, S("Lista"));
  EXPECT_NE(withTaj.FindText(S("Rendelési statisztika")), nullptr);
  EXPECT_NE(withTaj.FindText(S("2024.03.01 - 2024.03.31")), nullptr);
  EXPECT_NE(withTaj.FindName(0, S("pmezocaption")), nullptr);
  EXPECT_EQ(withTaj.FindName(0, S("pmezocaption"))->text, S("TAJ"));
  EXPECT_NE(withTaj.FindText(S("222222220")), nullptr);
  EXPECT_NE(withTaj.FindText(S("1970.04.05")), nullptr);

  // Listed again without the extra field: no TAJ column is left over from before.
  ASSERT_TRUE(consultationstats::Print(listing(Mode::Detailed, Extra::None, S("- nincs -"))));
  const platform::report::PreparedReport& plain = capture.LastJob().report;
  EXPECT_EQ(plain.FindText(S("222222220")), nullptr);
  EXPECT_EQ(plain.FindName(0, S("pmezocaption")), nullptr);
  // Neither the caption nor the value object may remain from the TAJ printout, which shows each
  // print starts from the layout's own definition.
  EXPECT_EQ(plain.FindName(0, S("pmezo")), nullptr);
  EXPECT_NE(plain.FindText(S("J0390")), nullptr);

  ASSERT_TRUE(consultationstats::Print(listing(Mode::PerDiagnosis, Extra::None, {})));
  const platform::report::PreparedReport& perCode = capture.LastJob().report;
  EXPECT_EQ(perCode.name, S("frxStatBno"));
  // On page 0 the per-diagnosis layout prints code, count, then description. That is not the
  // code|description|count order of the rows Run returns.
  const QStringList codeTexts = perCode.Texts(0);
  const int j0690 = codeTexts.indexOf(S("J0690"));
  ASSERT_GE(j0690, 0);
  EXPECT_EQ(codeTexts.mid(j0690, 3), (QStringList{S("J0690"), S("3"), S("Heveny felső légúti fertőzés, k.m.n.")}));

  ASSERT_TRUE(consultationstats::Print(listing(Mode::PerPatient, Extra::None, {})));
  const platform::report::PreparedReport& perPatient = capture.LastJob().report;
  EXPECT_EQ(perPatient.name, S("frxStatBeteg"));
  const QStringList patientTexts = perPatient.Texts(0);
  const int bela = patientTexts.indexOf(S("Nagy Béla"));
  ASSERT_GE(bela, 0);
  EXPECT_EQ(patientTexts.mid(bela, 3), (QStringList{S("Nagy Béla"), S("2015.06.01"), S("2")}));
  // One job for each of the four Print calls.
  EXPECT_EQ(capture.Jobs().size(), 4u);
  // None of the printouts raised a message.
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace consultationstatstest
