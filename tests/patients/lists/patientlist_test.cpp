// The patient list: the rows and the criteria text for several criteria, the CSV file and its
// name, the result window's sorting, print and export, and the criteria dialog's checks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include "core/exports/csvexport.h"
#include "core/merkroutines.h"
#include "patients/lists/beteglistadlg.h"
#include "patients/lists/blistaablak.h"
#include "patients/lists/patientlist.h"
#include "patients/patientfixture.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"

namespace patientlisttest {

using namespace patienttest;
using patientlist::Criteria;
using patientlist::Kind;
using testsupport::S;

// One beteg row for the list; amb may be null, empty or "A", and tavozott and veszely feed the
// departed and at-risk criteria.
struct Person {
  const char* nev;
  QDate szuldatum;
  const char* taj;
  const char* cim;
  const char* nem;
  QVariant amb;
  bool tavozott;
  int veszely;
};

void AddPerson(const QSqlDatabase& db, const Person& p) {
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  w.Set(QStringLiteral("NEV"), S(p.nev))
      .Set(QStringLiteral("SZULDATUM"), p.szuldatum)
      .Set(QStringLiteral("TAJ"), S(p.taj))
      .Set(QStringLiteral("CIM"), S(p.cim))
      .Set(QStringLiteral("NEM"), S(p.nem))
      .Set(QStringLiteral("AMB"), p.amb)
      .Set(QStringLiteral("TAVOZOTT"), p.tavozott)
      .Set(QStringLiteral("VESZELY"), p.veszely);
  w.Insert();
}

// Keeps the names in the order Load returned them, so the comparisons check order as well as
// membership.
QStringList Names(const std::vector<patientlist::Row>& rows) {
  QStringList names;
  for (const auto& r : rows) names << r.nev;
  return names;
}

class PatientList : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // Ábel (AMB null) and Bodnár (AMB empty) are enrolled and have not left. Csonka is ambulant
    // and has a five-digit TAJ. Dénes has left, and Erdős is ambulant but has left too, so no case
    // below lists these last two.
    const QVariant null, ambulant(S("A"));
    AddPerson(Db(), {"Bodnár Béla", {2010, 6, 15}, "987654321", "Budapest, Kossuth tér 2/A", "1", S(""), false, 1});
    AddPerson(Db(), {"Ábel Anna", {2015, 3, 1}, "123456788", "Pécs, Fő utca 1.", "2", null, false, 3});
    AddPerson(Db(), {"Csonka Csaba", {2018, 1, 10}, "12345", "pécs, Ady utca 3.", "1", ambulant, false, 1});
    AddPerson(Db(), {"Dénes Dóra", {2012, 12, 12}, "111111110", "Pécs, Dóm tér 1.", "2", null, true, 1});     // departed
    AddPerson(Db(), {"Erdős Éva", {2016, 5, 5}, "222222220", "Pécs, Tettye 4.", "2", ambulant, true, 1});   // deleted
    // The operator name and address feed the printout header that is checked below.
    merkunit::OperatorName = S("Minta Háziorvosi Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Minta utca 1.");
  }
  // Builds the query from the criteria and loads it, sorted by name unless another key is given.
  static std::vector<patientlist::Row> List(const Criteria& c, patientlist::SortKey sort = patientlist::SortKey::Name) {
    return patientlist::Load(Db(), patientlist::BuildQuery(c), sort);
  }
  testsupport::MessageScript messages_;
};

TEST_F(PatientList, RowsAndCriteriaTextForSeveralCriteria) {
  // Sets Kind::Both on the given criteria, so a case can test one criterion without the default
  // enrolled-only filter.
  auto both = [](Criteria c) {
    c.kind = Kind::Both;
    return c;
  };
  struct Case {
    const char* what;
    Criteria criteria;
    QStringList names;
    const char* feltetel;
  };
  // Each piece of the feltetel text ends in ", ", and Both adds no piece. "Pécs" also matches
  // Csonka's "pécs," but not Bodnár's Budapest. The 2012–2016 range keeps only Ábel (2015) and
  // drops 2010 and 2018. Sex index 1 keeps NEM "1". At-risk index 2 keeps only Ábel, the one row
  // with VESZELY 3.
  const Case cases[] = {
      {"nothing chosen: enrolled, not departed", Criteria{}, {S("Ábel Anna"), S("Bodnár Béla")}, "praxisbeli, "},
      {"both kinds", both({}), {S("Ábel Anna"), S("Bodnár Béla"), S("Csonka Csaba")}, ""},
      {"ambulant only", Criteria{.kind = Kind::Ambulant}, {S("Csonka Csaba")}, "ambuláns, "},
      {"address prefix, case by collation", both({.address = S("Pécs")}), {S("Ábel Anna"), S("Csonka Csaba")},
       "lakcím: Pécs, "},
      {"address wildcard taken literally", both({.address = S("%")}), {}, "lakcím: %, "},
      {"birth-date range", both({.fromDate = S("2012.01.01"), .toDate = S("2016.12.31")}), {S("Ábel Anna")},
       "szül. dátum 2012.01.01 vagy utáni, szül. dátum 2016.12.31 vagy előbbi, "},
      {"sex", both({.sexIndex = 1, .sexText = S("Férfi")}), {S("Bodnár Béla"), S("Csonka Csaba")}, "Férfi, "},
      {"at-risk category", Criteria{.atRisk = true, .atRiskIndex = 2, .atRiskText = S("koraszülött")},
       {S("Ábel Anna")}, "praxisbeli, veszélyeztetettség: koraszülött, "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(List(c.criteria)), c.names) << c.what;
    // For the same query, Any must agree with whether Load returned any rows.
    EXPECT_EQ(patientlist::Any(Db(), patientlist::BuildQuery(c.criteria)), !c.names.isEmpty()) << c.what;
    EXPECT_EQ(patientlist::BuildQuery(c.criteria).feltetel, S(c.feltetel)) << c.what;
  }
}

TEST_F(PatientList, TajInGroupsBirthDateSortAndBadDates) {
  // Birth-date order: 2010, 2015, 2018.
  const auto rows = List({.kind = Kind::Both}, patientlist::SortKey::BirthDate);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Names(rows), QStringList({S("Bodnár Béla"), S("Ábel Anna"), S("Csonka Csaba")}));
  // A nine-digit TAJ comes back in groups of three, joined by dashes.
  EXPECT_EQ(rows[0].taj, S("987-654-321"));
  EXPECT_EQ(rows[2].taj, S("123-45-345"));  // a short TAJ in the pieces the substrings give
  // A month of 13 makes BuildQuery throw while the query is built, rather than give an empty
  // result.
  EXPECT_THROW(patientlist::BuildQuery({.fromDate = S("2012.13.45")}), merkunit::EConvertError);
}

TEST_F(PatientList, CsvHoldsTheTableOnlyUnderASafeName) {
  // The criteria text goes into the file name: ':' and '/' become '_', while spaces and commas
  // stay.
  EXPECT_EQ(patientlist::CsvFileName(S("praxisbeli, ")), S("Beteglista-praxisbeli, .csv"));
  EXPECT_EQ(patientlist::CsvFileName(S("lakcím: Kossuth tér 2/A, praxisbeli, ")),
            S("Beteglista-lakcím_ Kossuth tér 2_A, praxisbeli, .csv"));

  const QString path = patientlist::CsvPath(S("praxisbeli, "));
  // The default criteria give Ábel and Bodnár, in name order.
  ASSERT_TRUE(patientlist::ExportCsv(List({}), S("praxisbeli, "), path));
  EXPECT_TRUE(platform::files::IsPrivate(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // A header, then one line per row, separated by semicolons and ending in CR LF, with yyyy.MM.dd
  // dates and dashed TAJ; there is no total line.
  EXPECT_EQ(bytes, platform::ToCp1250(S("Beteg neve;Szül.dátum;TAJ;Lakcím\r\n"
                                        "Ábel Anna;2015.03.01;123-456-788;Pécs, Fő utca 1.\r\n"
                                        "Bodnár Béla;2010.06.15;987-654-321;Budapest, Kossuth tér 2/A\r\n")));
  // ü is a single byte, so the file is in Windows-1250, not UTF-8.
  EXPECT_TRUE(bytes.startsWith("Beteg neve;Sz\xFCl."));  // Windows-1250
}

TEST_F(PatientList, PrintoutCarriesTitleCriteriaAndCount) {
  // Texts(0) is the text on the first page; the count is checked as a text of its own below.
  const auto prepared = patientlist::Prepare(List({}), S("praxisbeli, "), false);
  const QString text = prepared.Texts(0).join(u'\n');
  for (const char* expected : {"Beteglista", "Minta Háziorvosi Bt.", "1011 Budapest, Minta utca 1.", "praxisbeli, ",
                               "Beteg neve", "Ábel Anna", "987-654-321", "Összesen:", "1. oldal"})
    EXPECT_TRUE(text.contains(S(expected))) << expected;
  EXPECT_TRUE(prepared.Texts(0).contains(S("2")));  // the count
}

class ResultWindow : public PatientList {
 protected:
  void SetUp() override {
    PatientList::SetUp();
    form_ = std::make_unique<TBlistaablak>();
    // Both kinds give the three rows used below and an empty criteria text.
    const auto query = patientlist::BuildQuery({.kind = Kind::Both});
    form_->Open(query, query.feltetel);
  }
  QStandardItemModel* Model() const { return testsupport::Child<QStandardItemModel>(form_, "Model"); }
  QStringList GridNames() const {
    QStringList names;
    for (int r = 0; r < Model()->rowCount(); ++r) names << Model()->item(r, 0)->text();
    return names;
  }
  QColor TitleColor(int column) const {
    return Model()->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
  }
  std::unique_ptr<TBlistaablak> form_;
};

TEST_F(ResultWindow, SortsByNameOrBirthDateFromTheTitles) {
  EXPECT_EQ(form_->windowTitle(), S("Beteglista   (összesen: 3)"));
  EXPECT_EQ(GridNames(), QStringList({S("Ábel Anna"), S("Bodnár Béla"), S("Csonka Csaba")}));
  // Name is the starting sort, and its title carries the sorted colour.
  EXPECT_EQ(TitleColor(blistaablak::colNev), blistaablak::kSortedTitle);
  form_->TitleClick(blistaablak::colSzuldatum);
  EXPECT_EQ(GridNames(), QStringList({S("Bodnár Béla"), S("Ábel Anna"), S("Csonka Csaba")}));
  EXPECT_EQ(TitleColor(blistaablak::colSzuldatum), blistaablak::kSortedTitle);
  EXPECT_EQ(TitleColor(blistaablak::colNev), blistaablak::kPlainTitle);
  // Clicking the TAJ title leaves the birth-date order and the title colours as they were.
  form_->TitleClick(blistaablak::colTaj);  // other titles do not sort
  EXPECT_EQ(form_->Sort(), patientlist::SortKey::BirthDate);
  // Csonka, born 2018, is last in birth-date order, with the short TAJ grouped as in the list.
  EXPECT_EQ(Model()->item(2, blistaablak::colTaj)->text(), S("123-45-345"));
}

TEST_F(ResultWindow, ExportThenPrintKeepsTheWholePrintout) {
  testsupport::ReportCapture capture;
  // The job must carry this printer index; it is set back to -1 at the end of the test.
  merkunit::ListPrinterIndex = 2;
  form_->ExportBtnClick();
  // The empty criteria text of Both gives the name Beteglista-.csv.
  const QString path = platform::ProgramDir() + S("jelentes/Beteglista-.csv");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S(csvexport::kExported) + QDir::toNativeSeparators(path));
  EXPECT_EQ(messages_.Last().caption, S("Excel export kész"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
  QFile csv(path);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The export holds only the table; the total belongs to the printout.
  EXPECT_FALSE(platform::FromCp1250(csv.readAll()).contains(S("Összesen")));

  // Printing after the export still gives the full printout, with header, total and page number.
  form_->NyomtatBtnClick();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.printerIndex, 2);
  const QString printed = capture.LastJob().report.Texts(0).join(u'\n');
  EXPECT_TRUE(printed.contains(S("Minta Háziorvosi Bt.")));
  EXPECT_TRUE(printed.contains(S("Összesen:")));
  EXPECT_TRUE(printed.contains(S("1. oldal")));
  merkunit::ListPrinterIndex = -1;
}

TEST_F(ResultWindow, AFailingPrinterIsSaid) {
  testsupport::ReportCapture capture;
  // No job is recorded, and an error message is shown instead.
  capture.FailPrinting();
  form_->NyomtatBtnClick();
  EXPECT_TRUE(capture.Jobs().empty());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(platform::report::kPrintFailed));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
}

TEST_F(ResultWindow, AnExportThatCannotBeWrittenIsReported) {
  // A plain file named jelentes stops the export file being written there.
  QFile blocker(platform::ProgramDir() + S("jelentes"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  form_->ExportBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(S(csvexport::kExportFailed)));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
}

class CriteriaDialog : public PatientList {
 protected:
  // EditionCode is set before the form is built and shown, because the sex list and the at-risk
  // controls depend on it.
  std::unique_ptr<TBeteglistaDlg> Make(const char* edition) {
    merkunit::EditionCode = S(edition);
    auto form = std::make_unique<TBeteglistaDlg>();
    form->FormShow();
    return form;
  }
};

TEST_F(CriteriaDialog, ListsOfThePracticeType) {
  auto gp = Make("PR");
  EXPECT_EQ(testsupport::Child<QComboBox>(gp, "NemCombo")->itemText(1), S("Férfi"));
  // The check is made relative to the form, so it does not depend on whether the form is on
  // screen.
  EXPECT_FALSE(testsupport::Child<QCheckBox>(gp, "VeszelyCheck")->isVisibleTo(gp.get()));
  EXPECT_TRUE(testsupport::Child<QRadioButton>(gp, "PraxisbeliRadio")->isChecked());
  auto children = Make("GY");
  EXPECT_EQ(testsupport::Child<QComboBox>(children, "NemCombo")->itemText(2), S("Lány"));
  EXPECT_TRUE(testsupport::Child<QCheckBox>(children, "VeszelyCheck")->isVisibleTo(children.get()));
  // The at-risk combo follows its check box: it stays disabled until the box is checked.
  EXPECT_FALSE(testsupport::Child<QComboBox>(children, "VeszelyCombo")->isEnabled());
  testsupport::Child<QCheckBox>(children, "VeszelyCheck")->setChecked(true);
  EXPECT_TRUE(testsupport::Child<QComboBox>(children, "VeszelyCombo")->isEnabled());
}

TEST_F(CriteriaDialog, ListingOpensTheWindowOrSaysWhyNot) {
  auto form = Make("PR");
  // The global pointer is set for this test and cleared at its end.
  BeteglistaDlg = form.get();
  // A bad date is caught before any query.
  testsupport::Child<TMaskedDatum>(form, "SzulTolDatum")->SetText(S("2012.13.  "));
  form->ListazBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S(patientlist::kBadDate));
  EXPECT_EQ(messages_.Last().caption, S("Hiba!"));

  testsupport::Child<TMaskedDatum>(form, "SzulTolDatum")->SetText(TMaskedDatum::kClearText);
  // Szeged matches no address, so kNoRows is shown and no window opens.
  testsupport::Child<QLineEdit>(form, "CimEdit")->setText(S("Szeged"));
  form->ListazBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Last().text, S(patientlist::kNoRows));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem"));

  testsupport::Child<QLineEdit>(form, "CimEdit")->clear();
  QStringList seen;
  // The zero-delay timer fires while ListazBtnClick has the result window open and processing
  // events. It records the window's title and rows, then rejects the window so the call returns.
  QTimer::singleShot(0, [&seen] {
    ASSERT_NE(Blistaablak, nullptr);
    seen << Blistaablak->windowTitle();
    for (const auto& r : Blistaablak->Rows()) seen << r.nev;
    Blistaablak->reject();
  });
  form->ListazBtnClick();
  // Listed keeps the last criteria, only practice patients, which give two rows: Ábel and Bodnár.
  EXPECT_EQ(form->Listed().feltetel, S("praxisbeli, "));
  EXPECT_EQ(seen, QStringList({S("Beteglista   (összesen: 2)"), S("Ábel Anna"), S("Bodnár Béla")}));
  BeteglistaDlg = nullptr;
}

}  // namespace patientlisttest

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/register.h"

namespace patientlisttest {

TEST(ListServices, BothMenuItemsOpenTheirDialogs) {
  // The registry is emptied first, so only what RegisterPatientServices adds is checked.
  services::Handlers().clear();
  RegisterPatientServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::BeteglistaMenu));
  EXPECT_TRUE(services::Has(servicekeys::menu::TtajjelMenu));
  // The registry is emptied again and ShowBetegvalDlg is reset, so later tests start without these
  // handlers.
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
}

}  // namespace patientlisttest
