// Documentation printing: the history text of each visit and its plain-text export, the
// master-card printout with its child and adult layouts, and the dialog's print and export.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/adatok.h"
#include "core/dokuprint/dokuprintdlg.h"
#include "core/dokuprint/mastercardprint.h"
#include "core/dokuprint/patienthistory.h"
#include "core/merkunit.h"
#include "platform/codepage.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"
#include "support/database.h"
#include "support/child.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workcontext.h"

using platform::report::PreparedReport;
using platform::sql::Exec;
using testsupport::S;

namespace dokuprinttest {

// Name of the test database that the whole suite creates and points the data module at.
const char* const kDb = "dokuprint_test";

// Collects every non-empty text item of every page in page order, so tests can check presence,
// order and counts of printed strings.
QStringList Texts(const PreparedReport& report) {
  QStringList out;
  for (int p = 0; p < static_cast<int>(report.pages.size()); ++p)
    for (const platform::report::Item* item : report.Items(p))
      if (!item->text.isEmpty()) out << item->text;
  return out;
}

// Every printed object inside the page and no text taller than its box.
void ExpectFitsPage(const PreparedReport& report) {
  for (int p = 0; p < static_cast<int>(report.pages.size()); ++p) {
    // The page rectangle is widened by 0.01 on each side, so items that end exactly on the page
    // edge still pass despite floating-point rounding.
    const QRectF page = QRectF(QPointF(), report.pages[p].Size()).adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const platform::report::Item* item : report.Items(p)) {
      EXPECT_TRUE(page.contains(item->rect.topLeft()) && page.contains(item->rect.bottomRight())) << report.name.toStdString() << " " << item->text.toStdString();
      if (item->kind == platform::report::ItemKind::Text) {
        // The wrapped text must fit its box, with half a unit of tolerance. For example, 3 lines
        // of height 4 need a box at least 11.5 high.
        EXPECT_LE(item->lines.size() * item->lineHeight, item->rect.height() + 0.5)
            << report.name.toStdString() << " " << item->text.toStdString();
      }
    }
  }
}

class DokuprintTest : public ::testing::Test {
 protected:
  // Runs once for the suite: it recreates the databases and points the data module at the test
  // server. Per-test isolation comes from the table deletes in SetUp.
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases(kDb);
    testsupport::PointDataModuleAtTestServer(kDb);
  }
  void SetUp() override {
    // Empties every table the tests write to, so each test starts with only the two patients added
    // below and the ids they receive.
    for (const char* table : {"beteg", "rendel", "bno_has_rendel", "beutalo", "torzskarton", "anamn", "anamnf",
                              "oltasok"})
      Exec(Db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // The operator name and address head the exported history. List printer index 1 selects
    // "Lista" among the capture's printers "Alap" and "Lista", which the print test checks.
    merkunit::OperatorName = S("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Fő utca 2.");
    merkunit::ListPrinterIndex = 1;
    // patient_ is the one made current. other_ exists so that every query must filter by patient
    // id.
    patient_ = AddPatient(S("Őri Ürsula"), QDate(1980, 5, 6), QStringLiteral("123456788"));
    other_ = AddPatient(S("Kiss Béla"), QDate(1950, 1, 2), QStringLiteral("111111110"));
    testsupport::MakePatientCurrent(Db(), patient_);
    // Replaces the system opener with a recorder of local file paths that reports success, so
    // exports can be checked without launching anything. TearDown sets it back to nullptr.
    platform::desktop::OpenUrl = [this](const QUrl& url) {
      opened_ << url.toLocalFile();
      return true;
    };
  }
  // Also clears the current patient that SetUp or a test made current, so it does not carry into
  // the next test.
  void TearDown() override {
    platform::desktop::OpenUrl = nullptr;
    currentpatient::Set({});
  }
  static QSqlDatabase Db() { return adatok->Adat(); }
  static int AddPatient(const QString& name, const QDate& birth, const QString& taj) {
    Exec(Db(),
         "INSERT INTO beteg (NEV, SZULDATUM, TAJ, CIM, ANYALANYN, BEDATUM, KIDATUM, ALLERGIA) "
         "VALUES (?, ?, ?, ?, ?, ?, NULL, ?)",
         {name, birth, taj, S("7622 Pécs, Rákóczi út 5."), S("Nagy Ilona"), QDate(2001, 2, 3), S("Penicillin")});
    // The highest patient id is taken as the new row's id. This holds because the table was
    // emptied in SetUp and rows are added one at a time.
    return platform::sql::Scalar(Db(), "SELECT MAX(betegID) FROM beteg").toInt();
  }
  // Stores a saved visit with log number '1'. The remark column is empty unless rmegj is given.
  static int AddVisit(int patient, const QDate& day, const QString& panasz, const QString& statusz,
                      const QString& terapia, const QString& rmegj = {}) {
    Exec(Db(),
         "INSERT INTO rendel (betegid, rdatum, naploszam, panasz, statusz, terapia, rmegj, mentve) "
         "VALUES (?, ?, '1', ?, ?, ?, ?, 1)",
         {patient, day, panasz, statusz, terapia, rmegj});
    return platform::sql::Scalar(Db(), "SELECT MAX(id) FROM rendel").toInt();
  }
  // Links a diagnosis code to a visit. Codes not found in the code book print with "-" as their
  // name.
  static void AddDiagnosis(int visit, const char* code) {
    Exec(Db(), "INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, ?, 0)", {visit, QString::fromLatin1(code)});
  }
  // Adds a document of type tipus with target cel to a visit of patient_. The tests expect types 0
  // and 1 to print as BEUTALVA lines and type 2 to be left out.
  void AddDocument(int visit, int tipus, const QString& cel) {
    Exec(Db(), "INSERT INTO beutalo (RendelID, Tipus, Cel, betegid, datum) VALUES (?, ?, ?, ?, NULL)",
         {visit, tipus, cel, patient_});
  }
  // Visits of every kind the history shows, stored out of date order; another patient's visit.
  void AddHistory() {
    // The later visit is inserted before the earlier one, so the oldest-first order in the output
    // must come from the dates, not from insertion order.
    const int march = AddVisit(patient_, QDate(2023, 3, 5), S("Két napja lázas"), S("Garat belövellt"),
                               S("Algopyrin 3x1\r\nSok folyadék"), S("Kontroll 1 hét múlva"));
    AddDiagnosis(march, "J0690");
    AddDiagnosis(march, "X9999");  // not in the book: named "-", without a message
    AddDocument(march, 0, S("Fül-orr-gégészet"));
    AddDocument(march, 2, S("Iskolaigazolás"));  // certificates are left out
    AddDocument(march, 1, S("Labor: vérkép"));
    const int january = AddVisit(patient_, QDate(2023, 1, 10), S("Fejfájás"), S("RR 150/95"), S("Kontroll"));
    AddDiagnosis(january, "I10H0");
    // A visit of the other patient, which must never appear in patient_'s history.
    AddVisit(other_, QDate(2023, 2, 1), S("Más beteg"), S("-"), S("-"));
  }

  // Gives the program a temporary directory. Exports land under its "jelentes" folder.
  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
  // Captures print jobs instead of printing. It offers the printers "Alap" and "Lista", with
  // "Alap" as the default.
  testsupport::ReportCapture capture_{{"Alap", "Lista"}, "Alap"};
  QStringList opened_;
  int patient_ = 0, other_ = 0;
};

TEST_F(DokuprintTest, ExportWritesTheGoldenHistoryFileAndOpensIt) {
  AddHistory();
  TDokuprintDlg dlg;
  // Selects the whole-history period. The default last-year period would leave these visits out.
  testsupport::Child<QRadioButton>(dlg, "TeljesRadio")->setChecked(true);
  dlg.RtfbeBtnClick();

  // The file name carries the bare TAJ digits. The printed header groups the same digits in
  // threes.
  const QString path = dir_.Path() + "jelentes/kortortenet_123456788.txt";
  EXPECT_EQ(opened_, QStringList{path});
  // The export is expected to be created as a private file.
  EXPECT_TRUE(platform::files::IsPrivate(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const QString underline(60, u'_');
  // The golden text shows how the export differs from the printed visit texts. Lines end in CRLF,
  // diagnosis lines lose their leading blanks, the DIAGNÓZIS heading has no trailing blanks, and a
  // page footer closes the file.
  const QString golden = S(
      "Dr. Példa Praxis Bt.\r\n"
      "1011 Budapest, Fő utca 2.\r\n"
      "Kórtörténet\r\n"
      "Név: Őri Ürsula\r\n"
      "Szül.: 1980.05.06 TAJ: 123 456 788\r\n") +
      underline + S("\r\n"
      "DÁTUM:   2023.01.10\r\n"
      "PANASZ:  Fejfájás\r\n"
      "STÁTUSZ:  RR 150/95\r\n"
      "DIAGNÓZIS:\r\n"
      "I10H0  Esszenciális (elsődleges) magas vérnyomás\r\n"
      "TERÁPIA: Kontroll\r\n") +
      underline + S("\r\n"
      "DÁTUM:   2023.03.05\r\n"
      "PANASZ:  Két napja lázas\r\n"
      "STÁTUSZ:  Garat belövellt\r\n"
      "DIAGNÓZIS:\r\n"
      "J0690  Heveny felső légúti fertőzés, k.m.n.\r\n"
      "X9999  -\r\n"
      "TERÁPIA: Algopyrin 3x1\r\n"
      "Sok folyadék\r\n"
      "MEGJEGYZÉS: Kontroll 1 hét múlva\r\n"
      "BEUTALVA:  Fül-orr-gégészet\r\n"
      "BEUTALVA:  Labor: vérkép\r\n"
      "- 1 -\r\n");
  // Both directions are checked: decoding the file gives the golden text, and encoding the golden
  // text gives the file byte for byte. Together they prove nothing was lost in the code-page
  // conversion.
  EXPECT_EQ(platform::FromCp1250(bytes), golden);
  EXPECT_EQ(bytes, platform::ToCp1250(golden));
  EXPECT_TRUE(bytes.contains("D\xC1TUM:"));        // Windows-1250, not UTF-8
  EXPECT_TRUE(bytes.contains("\xD5ri \xDCrsula"));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(DokuprintTest, EachVisitTextFollowsTheFixedLineOrder) {
  AddHistory();
  // VisitTexts returns one newline-joined string per visit of the given patient, oldest first. The
  // other patient's visit is excluded, so two remain.
  const QStringList texts = patienthistory::VisitTexts(Db(), patient_, patienthistory::Period::Whole, QDate(2024, 1, 1));
  ASSERT_EQ(texts.size(), 2);
  // The diagnosis lines keep their seven leading blanks in the printout itself.
  EXPECT_EQ(texts[1], QString(60, u'_') + S("\nDÁTUM:   2023.03.05\nPANASZ:  Két napja lázas\nSTÁTUSZ:  Garat "
                                             "belövellt\nDIAGNÓZIS:  \n       J0690  Heveny felső légúti fertőzés, "
                                             "k.m.n.\n       X9999  -\nTERÁPIA: Algopyrin 3x1\nSok folyadék\n"
                                             "MEGJEGYZÉS: Kontroll 1 hét múlva\nBEUTALVA:  Fül-orr-gégészet\n"
                                             "BEUTALVA:  Labor: vérkép"));
  // No remark, no remark line.
  EXPECT_FALSE(texts[0].contains(S("MEGJEGYZÉS")));
}

// The cutoff is the same day twelve months before today, and a visit on that day is excluded. With
// today on the 15th, the visit on the 15th a year earlier is dropped and the one on the 16th is
// kept, as is today's.
TEST_F(DokuprintTest, LastYearListsOnlyVisitsStrictlyAfterTheDayTwelveMonthsAgo) {
  for (const QDate& d : {QDate(2023, 3, 14), QDate(2023, 3, 15), QDate(2023, 3, 16), QDate(2024, 3, 15)})
    AddVisit(patient_, d, d.toString("yyyy.MM.dd"), {}, {});
  auto days = [&](patienthistory::Period period, const QDate& today) {
    QStringList out;
    for (const QString& t : patienthistory::VisitTexts(Db(), patient_, period, today))
      out << t.section(u'\n', 2, 2).mid(9);  // the complaint, which holds the day
    return out;
  };
  EXPECT_EQ(days(patienthistory::Period::LastYear, QDate(2024, 3, 15)), QStringList({"2023.03.16", "2024.03.15"}));
  EXPECT_EQ(days(patienthistory::Period::Whole, QDate(2024, 3, 15)).size(), 4);
  // Twelve months before a leap day is the last day of February.
  EXPECT_EQ(patienthistory::LastYearCutoff(QDate(2024, 2, 29)), QDate(2023, 2, 28));
  EXPECT_TRUE(patienthistory::VisitTexts(Db(), other_, patienthistory::Period::Whole, QDate(2024, 3, 15)).isEmpty());
}

// Forty visits fill at least three pages. On each page exactly one footer must read "- n -" with
// that page's number.
TEST_F(DokuprintTest, LongHistoriesNumberEveryPageInTheFooter) {
  for (int i = 0; i < 40; ++i)
    AddVisit(patient_, QDate(2020, 1, 1).addDays(i), S("Panasz"), S("Státusz"), S("Terápia"));
  const PreparedReport report = patienthistory::PrepareKortortenet(
      patienthistory::VisitTexts(Db(), patient_, patienthistory::Period::Whole, QDate(2024, 1, 1)));
  ASSERT_GE(report.pages.size(), 3u);
  ExpectFitsPage(report);
  for (int p = 0; p < static_cast<int>(report.pages.size()); ++p) {
    int footers = 0;
    for (const platform::report::Item* item : report.Items(p))
      footers += item->text == QStringLiteral("- %1 -").arg(p + 1);
    EXPECT_EQ(footers, 1) << "page " << p + 1;
  }
  // Every visit printed once, none cut in two.
  const QStringList texts = Texts(report);
  // Exactly forty date headings means each visit was printed as one item, never repeated or split
  // across pages. A single title shows the header appears on the first page only.
  EXPECT_EQ(texts.filter(S("DÁTUM:")).size(), 40);
  EXPECT_EQ(texts.count(S("Kórtörténet")), 1);
}

// Eighteen years of 365.25 days is 6574.5 days. So 6574 days of age still gets the child layout
// frxTkarton, and 6575 gets the adult frxTkartonF.
TEST_F(DokuprintTest, TheLayoutSwitchesAtEighteenYearsOf365AndAQuarterDays) {
  const QDate today(2025, 6, 1);
  struct Case {
    int days;
    const char* layout;
  } cases[] = {{0, "frxTkarton"}, {6574, "frxTkarton"}, {6575, "frxTkartonF"}, {30000, "frxTkartonF"}};
  for (const Case& c : cases) {
    const QDate birth = today.addDays(-c.days);
    // LayoutName decides from the two dates alone. PrepareTkarton reads the stored birth date,
    // which is why the row is updated before each report.
    EXPECT_EQ(mastercardprint::LayoutName(birth, today), c.layout) << c.days;
    Exec(Db(), "UPDATE beteg SET SZULDATUM=? WHERE betegID=?", {birth, patient_});
    EXPECT_EQ(mastercardprint::PrepareTkarton(Db(), patient_, today).name, c.layout) << c.days;
  }
}

TEST_F(DokuprintTest, ChildMasterCardPrintsAnamnesisTheLatestCardAndVaccinations) {
  const QDate today(2025, 6, 1);
  // The de-registration date is set so the card prints it. The patient is made current again after
  // the update.
  Exec(Db(), "UPDATE beteg SET SZULDATUM=?, KIDATUM=? WHERE betegID=?", {QDate(2015, 4, 2), QDate(2024, 9, 30), patient_});
  testsupport::MakePatientCurrent(Db(), patient_);
  Exec(Db(), "INSERT INTO anamn (betegID, SZSULY, SZHOSSZ, APGAR1, APGAR2, PROBLEMA, VARICELLA, FERTBET1N, FERTBET1EV) "
             "VALUES (?, '3250', '51', '9', '10', ?, '2018', ?, '2019')",
       {patient_, S("Koraszülés nélkül"), S("Rubeola")});
  // Two cards: only the later one is printed, so the older card's skin note and its chronic code
  // name must be absent. Its second chronic code Q9999 is not in the book, so it prints as "-" and
  // raises the one error message.
  Exec(Db(), "INSERT INTO torzskarton (betegID, DATUM, SULY, BOR, CHR_BNO1, CHR_BNO2, MUTETEVE, MUTET) VALUES "
             "(?, '2022-05-01', 20, ?, 'I10H0', NULL, NULL, NULL), (?, '2024-05-01', 30, ?, 'J0690', 'Q9999', '2020', ?)",
       {patient_, S("Régi bőr"), patient_, S("Kp. vértelt"), S("Appendectomia")});
  // Vaccinations are stored out of date order. Age code 99 is one the master data does not know,
  // and the fourth row belongs to the other patient.
  Exec(Db(), "INSERT INTO oltasok (betegID, datum, oltoanyag, gyariszam, eletkorkod) VALUES "
             "(?, '2015-08-01', 'Infanrix', 'A123', 2), (?, '2015-06-01', 'BCG', 'B7', 1), (?, '2021-01-05', 'MMR', 'M1', 99), "
             "(?, '2016-01-01', 'Idegen', 'X', 1)",
       {patient_, patient_, patient_, other_});

  const PreparedReport report = mastercardprint::PrepareTkarton(Db(), patient_, today);
  EXPECT_EQ(report.name, "frxTkarton");
  ExpectFitsPage(report);
  // The second chronic code of the latest card is not in the book.
  EXPECT_EQ(messages_.Texts(), QStringList{S("Hibás BNO kód!")});
  const QStringList t = Texts(report);
  for (const char* expected : {"Őri Ürsula", "123 456 788", "7622 Pécs, Rákóczi út 5.", "Nagy Ilona", "2001.02.03",
                               "2024.09.30", "Penicillin", "3250 g", "9 / 10", "Koraszülés nélkül", "2018 évben",
                               "Rubeola: 2019 évben", "J0690", "Heveny felső légúti fertőzés, k.m.n.", "Q9999", "-",
                               "Appendectomia", "Kp. vértelt", "Fizikális vizsgálat (2024.05.01):", "Védőoltások"})
    EXPECT_TRUE(t.contains(S(expected))) << expected;
  EXPECT_FALSE(t.contains(S("Régi bőr")));  // an older card is not printed
  EXPECT_FALSE(t.contains(S("Esszenciális (elsődleges) magas vérnyomás")));
  // Vaccinations by date, the age from the master data, empty for an age it does not know.
  const int bcg = t.indexOf("BCG"), infanrix = t.indexOf("Infanrix"), mmr = t.indexOf("MMR");
  ASSERT_GE(bcg, 0);
  EXPECT_LT(bcg, infanrix);
  EXPECT_LT(infanrix, mmr);
  // Each vaccination row prints date, name, serial number and age text in that order. MMR shows
  // only three items because its unknown age prints as empty text, which Texts skips.
  EXPECT_EQ(t.mid(bcg - 1, 4), QStringList({"2015.06.01", "BCG", "B7", S("Újszülött kor")}));
  EXPECT_EQ(t.mid(mmr - 1, 3), QStringList({"2021.01.05", "MMR", "M1"}));
  EXPECT_FALSE(t.contains("Idegen"));
  // The screening lines belong to the adult layout only.
  EXPECT_FALSE(t.contains(S("Rizikószűrés: ........... év")));
}

// The adult card prints the family history from anamnf but not the vaccinations. With no master
// card there are no findings and no code-book message.
TEST_F(DokuprintTest, AdultMasterCardWithoutCardsPrintsEmptyChronicNamesAndTheScreeningLines) {
  Exec(Db(), "INSERT INTO anamnf (betegID, PATER, MATER) VALUES (?, ?, ?)", {patient_, S("Infarctus"), S("Diabetes")});
  Exec(Db(), "INSERT INTO oltasok (betegID, datum, oltoanyag, gyariszam, eletkorkod) VALUES (?, '2020-01-01', 'Flu', 'F', 1)",
       {patient_});
  auto report = mastercardprint::PrepareTkarton(Db(), patient_, QDate(2025, 6, 1));
  EXPECT_EQ(report.name, "frxTkartonF");
  ExpectFitsPage(report);
  EXPECT_TRUE(messages_.Messages().empty());
  const QStringList t = Texts(report);
  for (const char* expected : {"Infarctus", "Diabetes", "Rizikószűrés: ........... év", "Alkohol:", "Fizikai aktivitás:",
                               "Egyéb szűrés:", "Vércukor:", "Se cholesterin:"})
    EXPECT_TRUE(t.contains(S(expected))) << expected;
  EXPECT_FALSE(t.contains("Flu"));
  EXPECT_FALSE(t.contains(S("Fizikális vizsgálat (")));  // no card, no findings
  EXPECT_FALSE(t.contains("1899.12.30"));  // never de-registered: no date at all
}

TEST_F(DokuprintTest, PrintSendsTheTickedDocumentsToTheListPrinter) {
  AddHistory();
  TDokuprintDlg dlg;
  // FormShow fills the patient's name, ticks both documents and starts on radio index 0.
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "NevLabel")->text(), S("Őri Ürsula"));
  EXPECT_TRUE(testsupport::Child<QCheckBox>(dlg, "TorzskarCheckBox")->isChecked());
  EXPECT_TRUE(testsupport::Child<QCheckBox>(dlg, "KorCheckBox")->isChecked());
  EXPECT_EQ(dlg.RadioIndex(), 0);

  testsupport::Child<QRadioButton>(dlg, "TeljesRadio")->setChecked(true);
  // Two jobs: the master card first, then the history. Both go to the list printer "Lista" without
  // a printer dialog.
  dlg.PrintBtnClick();
  ASSERT_EQ(capture_.Jobs().size(), 2u);
  EXPECT_EQ(capture_.Jobs()[0].report.name, "frxTkartonF");
  EXPECT_EQ(capture_.Jobs()[1].report.name, "frxKortortenet");
  for (const auto& job : capture_.Jobs()) {
    EXPECT_EQ(job.job.printerName, "Lista");
    EXPECT_FALSE(job.job.dialogShown);
  }
  // Printing, then exporting: each visit once in both.
  dlg.RtfbeBtnClick();
  EXPECT_EQ(Texts(capture_.Jobs()[1].report).filter(S("DÁTUM:")).size(), 2);
  // After printing and then exporting, VirtualTable1 still holds two rows, so the visit list is
  // rebuilt rather than appended to.
  EXPECT_EQ(dlg.VirtualTable1().size(), 2);
  const QString file = platform::FromCp1250(dir_.Read("jelentes/kortortenet_123456788.txt"));
  EXPECT_EQ(file.count(S("DÁTUM:")), 2);

  // Only the history, with Ctrl held: the printer dialog is offered.
  testsupport::Child<QCheckBox>(dlg, "TorzskarCheckBox")->setChecked(false);
  // With Ctrl held, printing offers the printer dialog. With the master card unticked, only the
  // history is printed.
  messages_.SetCtrlHeld(true);
  dlg.PrintBtnClick();
  ASSERT_EQ(capture_.Jobs().size(), 3u);
  EXPECT_EQ(capture_.LastJob().report.name, "frxKortortenet");
  EXPECT_TRUE(capture_.LastJob().job.dialogShown);
}

TEST_F(DokuprintTest, ExportOfAPatientWithoutTajAndAnUnwritableFolder) {
  AddHistory();
  // An empty TAJ leaves nothing after the underscore in the file name.
  Exec(Db(), "UPDATE beteg SET TAJ='' WHERE betegID=?", {patient_});
  testsupport::MakePatientCurrent(Db(), patient_);
  TDokuprintDlg dlg;
  dlg.RtfbeBtnClick();  // the last year of 2023 visits: nothing listed, the file still written
  EXPECT_TRUE(QFile::exists(dir_.Path() + "jelentes/kortortenet_.txt"));
  EXPECT_EQ(opened_, QStringList{dir_.Path() + "jelentes/kortortenet_.txt"});

  // A file where the folder should be: the failure is reported and nothing is opened.
  QDir(dir_.Path()).rename("jelentes", "jelentes_regi");
  // A plain file named "jelentes" now stands where the export folder should be, so writing fails.
  // The dialog reports it and does not call OpenUrl.
  dir_.Write("jelentes", "x");
  opened_.clear();
  dlg.RtfbeBtnClick();
  EXPECT_TRUE(opened_.isEmpty());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(S("A fájl nem írható:")));
}

// A foreign patient's identifier is free text; the export's name stays a bare name inside its
// folder whatever it holds.
TEST_F(DokuprintTest, ExportOfAForeignIdentifierStaysInItsFolder) {
  AddHistory();
  // The TAJ comes from the current-patient state here, not from the database. It holds path
  // separators and parent steps.
  currentpatient::Set({.CurrentPatientId = patient_,
                       .CurrentPatientName = S("Őri Ürsula"),
                       .CurrentPatientBirthDate = QDate(1980, 5, 6),
                       .CurrentPatientTaj = QStringLiteral("/../../../kivul/x")});
  TDokuprintDlg dlg;
  dlg.RtfbeBtnClick();
  // Each slash becomes an underscore, so "/../../../kivul/x" turns into "_.._.._.._kivul_x". The
  // dots remain, but without separators they are just characters in one file name.
  const QString path = dir_.Path() + "jelentes/kortortenet__.._.._.._kivul_x.txt";
  EXPECT_EQ(opened_, QStringList{path});
  EXPECT_EQ(QDir(dir_.Path() + "jelentes").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"kortortenet__.._.._.._kivul_x.txt"});
  // Nothing may be written at the place the raw identifier would point to outside the folder.
  EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(dir_.Path() + "../kivul/x.txt")));
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace dokuprinttest
