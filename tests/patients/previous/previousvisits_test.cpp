// The previous-visits dialog: which visits it lists for its callers, the text of a visit, the
// certificate button and the "Rendelési lap" reprint.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/patientfixture.h"
#include "patients/previous/elozmenydlg.h"
#include "patients/previous/previousservices.h"
#include "patients/previous/visithistory.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "platform/report/output.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/visitcontext.h"

using namespace patienttest;
using platform::sql::Exec;
using testsupport::S;

namespace elozmenytest {

// Aggregate initialised by position in SetUp, in field order from day to elljogcim. The empty
// QVariant defaults leave a visit's blood pressure and pulse unset. The care form, place and title
// default to "1", "1" and "T", so only the March visit carries other values.
struct VisitSpec {
  QDate day = {};
  QTime arrival = {};
  QString panasz = {}, statusz = {}, terapia = {}, rmegj = {};
  QVariant rrsyst = {}, rrdiast = {}, pulzus = {};
  QString ellForm = QStringLiteral("1"), ellHely = QStringLiteral("1"), elljogcim = QStringLiteral("T");
};

// Gives each test one current patient with three visits on different days, stored March, January,
// February in that order. A second patient has a visit on one of those days. The ids of the March
// and January visits are kept for attaching diagnoses and documents.
class PreviousVisitsTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // Empties the diagnosis, document and sick-pay tables, so ReadExtras and the report see only
    // what a test attaches itself.
    for (const char* table : {"bno_has_rendel", "beutalo", "tappenz"})
      Exec(Db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // These are process-wide values read by the reprint. The list printer is set back to 0 here
    // because the reprint test switches it to 1.
    merkunit::OperatorName = S("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Fő utca 2.");
    merkunit::ListPrinterIndex = 0;
    patient_ = static_cast<int>(AddPatient(Db(), {.nev = S("Őri Ürsula"),
                                                  .szuldatum = QDate(1980, 5, 6),
                                                  .taj = QStringLiteral("123456788"),
                                                  .irszam = QStringLiteral("7622"),
                                                  .cim = S("Pécs, Rákóczi út 5.")}));
    other_ = static_cast<int>(AddPatient(Db(), {S("Kiss Béla"), QDate(1950, 1, 2), QStringLiteral("111111110")}));
    // The dialogs read the current patient, for example for the window title "Előző megjelenések -
    // Őri Ürsula".
    testsupport::MakePatientCurrent(Db(), patient_);
    // Three days, stored out of order; another patient's visit on one of them.
    march5_ = AddVisit(patient_, {QDate(2024, 3, 5), QTime(9, 7), S("Két napja lázas"), S("Garat belövellt"),
                                  S("Algopyrin 3x1"), S("Sürgős"), 130, 85, 72, QStringLiteral("2"),
                                  QStringLiteral("2"), QStringLiteral("N")});
    // Given no blood pressure or pulse, which VitalSignsLine later shows as empty fields.
    jan10_ = AddVisit(patient_, {QDate(2024, 1, 10), QTime(8, 30), S("Köhögés"), S("Tüdő tiszta"), S("Teázás")});
    // Its id is not kept; it only has to sit between the other two days in the listed order.
    AddVisit(patient_, {QDate(2024, 2, 20), QTime(10, 0), S("Kontroll")});
    // Same day as march5_ but another patient, so every list must leave it out.
    AddVisit(other_, {QDate(2024, 3, 5), QTime(9, 0), S("Más beteg")});
  }
  // RegisterWith and RegisterPreviousServices fill a shared registry. Clearing it stops a handler
  // that captures a test's local, such as `asked`, from outliving that test.
  void TearDown() override {
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  // Writes one saved visit through RowWriter and returns the new row's id. The diary number is
  // 1000 plus the day of the year. For 2024-03-05 that is 31 + 29 + 5 = 65, giving "1065", the
  // number the header shows.
  int AddVisit(int patient, const VisitSpec& v) {
    platform::sql::RowWriter w(Db(), QStringLiteral("rendel"));
    w.Set("betegid", patient).Set("rdatum", v.day).Set("rerk", v.arrival).Set("naploszam", QStringLiteral("%1").arg(v.day.dayOfYear() + 1000))
        .Set("rorvos", QStringLiteral("12345")).Set("panasz", v.panasz).Set("statusz", v.statusz)
        .Set("terapia", v.terapia).Set("rmegj", v.rmegj).Set("rrsyst", v.rrsyst).Set("rrdiast", v.rrdiast)
        .Set("pulzus", v.pulzus).Set("ell_form", v.ellForm).Set("ell_hely", v.ellHely).Set("elljogcim", v.elljogcim)
        .Set("mentve", 1);
    return static_cast<int>(w.Insert());
  }
  // Links a diagnosis code to a visit; the activity code is always 0 here.
  void AddDiagnosis(int rendelId, const char* code) {
    Exec(Db(), "INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, ?, 0)", {rendelId, QString::fromLatin1(code)});
  }
  // In these tests types 0 and 1 appear under "Továbbküldés", and type 2 is what ReadExtras
  // reports as a certificate.
  void AddDocument(int rendelId, int tipus, const QString& cel, const QDate& day) {
    Exec(Db(), "INSERT INTO beutalo (RendelID, Tipus, Cel, betegid, datum) VALUES (?, ?, ?, ?, ?)",
         {rendelId, tipus, cel, patient_, day});
  }
  // Formats each record's visit date as yyyy.MM.dd, the same form the dialog's grid shows, so
  // lists compare as strings.
  static QStringList Dates(const std::vector<QSqlRecord>& rows) {
    QStringList d;
    for (const QSqlRecord& r : rows) d << r.value("rdatum").toDate().toString("yyyy.MM.dd");
    return d;
  }
  // Drops the markup through QTextDocument, so visit texts can be compared as plain lines, with
  // paragraph breaks becoming newlines.
  static QString Plain(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
  }
  int patient_ = 0, other_ = 0, march5_ = 0, jan10_ = 0;
};

// An empty QDate means no filter. `exclude` drops the visit of that day, and `only` keeps just
// that day. Results come back oldest first whatever the storage order. Excluding a day without a
// visit drops nothing, and asking only for such a day gives an empty list.
TEST_F(PreviousVisitsTest, ListsTheVisitsEachCallerAsksFor) {
  struct Case {
    const char* caller;
    QDate exclude, only;
    QStringList expected;
  } cases[] = {
      {"loop and menu", {}, {}, {"2024.01.10", "2024.02.20", "2024.03.05"}},
      {"visit sheet of 2024.03.05", {2024, 3, 5}, {}, {"2024.01.10", "2024.02.20"}},
      {"visit sheet of a day without a visit", {2024, 4, 1}, {}, {"2024.01.10", "2024.02.20", "2024.03.05"}},
      {"trip log of 2024.02.20", {}, {2024, 2, 20}, {"2024.02.20"}},
      {"trip log of a day without a visit", {}, {2024, 2, 21}, {}},
  };
  // The caller's name is printed with any mismatch to tell the cases apart.
  for (const Case& c : cases)
    EXPECT_EQ(Dates(visithistory::PreviousVisits(Db(), patient_, c.exclude, c.only)), c.expected) << c.caller;
}

TEST_F(PreviousVisitsTest, TheTextGathersDiagnosesReferralsAndTheSickPayIntake) {
  AddDiagnosis(march5_, "J00H0");
  AddDiagnosis(march5_, "I10H0");
  AddDocument(march5_, 0, S("Kardiológia"), QDate(2024, 3, 5));
  AddDocument(march5_, 1, S("Labor: vérkép"), QDate(2024, 3, 5));
  AddDocument(jan10_, 2, S("Iskolaigazolás"), QDate(2024, 1, 10));
  // Its visit-date field matches the March visit, which is how this sick-pay intake joins that
  // visit's text.
  Exec(Db(), "INSERT INTO tappenz (betegID, TVDATUM, TDG, rdatum, tpjellege, felvmodja) VALUES (?, ?, ?, ?, ?, ?)",
       {patient_, QDate(2024, 3, 4), "J00H0", QDate(2024, 3, 5), "1", "2"});
  // A case recorded on a day without a visit, and one without a visit date, show nowhere.
  Exec(Db(), "INSERT INTO tappenz (betegID, TVDATUM, TDG, rdatum) VALUES (?, ?, ?, ?), (?, ?, ?, NULL)",
       {patient_, QDate(2024, 1, 9), "J20H0", QDate(2024, 1, 11), patient_, QDate(2024, 1, 9), "J20H0"});

  // With the list oldest first, back() is the March visit and front() the January one.
  const auto visits = visithistory::PreviousVisits(Db(), patient_, {}, {});
  const QSqlRecord& march = visits.back();
  const visithistory::VisitExtras extras = visithistory::ReadExtras(Db(), patient_, march);
  // March has only type 0 and 1 documents, so no certificate.
  EXPECT_FALSE(extras.certificate);
  EXPECT_EQ(Plain(visithistory::VisitHtml(march, extras, true)).toStdString(),
            S("Panasz: \nKét napja lázas\n\nStátusz: \nRR: 130/85 Hgmm   Pulzus: 72 /min\nGarat belövellt\n\n"
              "Diagnózisok: \nJ00H0  Heveny orr-garatgyulladás [nátha]\n"
              "I10H0  Esszenciális (elsődleges) magas vérnyomás\n\nTerápia: \nAlgopyrin 3x1\n\n"
              "Megjegyzés: \nSürgős\n\nTovábbküldés: \nKardiológia\nLabor: vérkép\n\n"
              "Táppénzre vétel: \nTP kezdete: 2024.03.04 |  BNO: J00H0 |  Jellege: 1 |  Felv. módja: 2")
                .toStdString());
  // The paediatric practice records no vital signs.
  EXPECT_FALSE(Plain(visithistory::VisitHtml(march, extras, false)).contains("RR:"));

  const visithistory::VisitExtras january = visithistory::ReadExtras(Db(), patient_, visits.front());
  EXPECT_TRUE(january.certificate);
  EXPECT_TRUE(january.referrals.isEmpty());
  EXPECT_FALSE(january.sickPay.has_value());
  // No vital signs were taken in January: the database holds NULL, shown empty and not as zeros.
  EXPECT_EQ(visithistory::VitalSignsLine(visits.front()), "RR: / Hgmm   Pulzus:  /min");
}

// Opening on the latest visit, the March one, sets every header field from that row.
TEST_F(PreviousVisitsTest, OpensOnTheLatestVisitWithItsHeader) {
  testsupport::MessageScript script;
  AddDocument(jan10_, 2, S("Iskolaigazolás"), QDate(2024, 1, 10));
  TElozmenyDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  EXPECT_EQ(dlg.windowTitle(), S("Előző megjelenések  -  Őri Ürsula"));
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "DatumGrid")->rowCount(), 3);
  // Row 2 is the last of the three, so the dialog starts on the newest visit.
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "DatumGrid")->currentRow(), 2);
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->isEnabled());
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "DatumLabel")->text(), "2024.03.05");
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "IdoLabel")->text(), "09:07");
  // 1065 is the diary number AddVisit derived for 2024-03-05.
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "NaploLabel")->text(), S("Naplószám: 1065"));
  EXPECT_TRUE(testsupport::Child<QLabel>(dlg, "AmbLabel")->isVisibleTo(&dlg));
  EXPECT_TRUE(testsupport::Child<QComboBox>(dlg, "TerkatCombo")->isVisibleTo(&dlg));
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "TerkatCombo")->currentText(), S("Nem TB terhére"));
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "EllhelyCombo")->currentText(), S("beteg lakásán"));
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OrvosLabel")->text(), S("Ellátó orvos: Dr. Minta Mária  (12345)"));
  EXPECT_TRUE(testsupport::Child<QTextEdit>(dlg, "RichEdit")->isReadOnly());
  EXPECT_EQ(testsupport::Child<QTextEdit>(dlg, "RichEdit")->textCursor().position(), 0);
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->isVisibleTo(&dlg));

  // The January visit: enrolled patient, a certificate issued.
  testsupport::Child<QTableWidget>(dlg, "DatumGrid")->setCurrentCell(0, 0);
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "DatumLabel")->text(), "2024.01.10");
  EXPECT_FALSE(testsupport::Child<QLabel>(dlg, "AmbLabel")->isVisibleTo(&dlg));
  EXPECT_TRUE(testsupport::Child<QTextEdit>(dlg, "RichEdit")->toPlainText().startsWith(S("Panasz: \nKöhögés")));
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->isVisibleTo(&dlg));
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->isEnabled());  // nobody lists certificates yet

  // The handler only records the day it is asked for, so the click's argument can be checked.
  QDate asked;
  services::RegisterWith<QDate>(servicekeys::dialog::kEarlierCertificates, [&asked](const QDate& day) { asked = day; });
  // Moving away and back makes the dialog show the January visit again after the handler exists.
  // The certificate button's enabled state is checked as a visit is shown.
  testsupport::Child<QTableWidget>(dlg, "DatumGrid")->setCurrentCell(1, 0);
  testsupport::Child<QTableWidget>(dlg, "DatumGrid")->setCurrentCell(0, 0);
  ASSERT_TRUE(testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->isEnabled());
  testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->click();
  EXPECT_EQ(asked, QDate(2024, 1, 10));
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(PreviousVisitsTest, APatientWithoutVisitsGetsAnEmptyListAndNoPrinting) {
  testsupport::MessageScript script;
  // A fresh patient with no visits becomes current, so the dialog has nothing to list.
  testsupport::MakePatientCurrent(Db(),
                                  static_cast<int>(AddPatient(Db(), {S("Új Ödön"), QDate(2001, 2, 3), "222222220"})));
  TElozmenyDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "DatumGrid")->rowCount(), 0);
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QTextEdit>(dlg, "RichEdit")->toPlainText().isEmpty());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "IgazolasBtn")->isVisibleTo(&dlg));
}

// Runs the print once per edition code, with the list printer set to 1, then with Ctrl held, then
// with printing made to fail.
TEST_F(PreviousVisitsTest, ReprintsTheShownVisitOnTheListPrinter) {
  testsupport::MessageScript script;
  testsupport::ReportCapture capture;
  AddDiagnosis(march5_, "J00H0");
  AddDiagnosis(march5_, "E1190");
  merkunit::ListPrinterIndex = 1;
  struct Case {
    const char* edition;
    QString statusz;
  } cases[] = {{"PR", S("RR: 130/85 Hgmm   Pulzus: 72 /min Garat belövellt")}, {"GY", S("Garat belövellt")}};
  for (const Case& c : cases) {
    // EditionCode is process-wide, so a fresh dialog is opened after each change.
    merkunit::EditionCode = QString::fromLatin1(c.edition);
    TElozmenyDlg dlg;
    ASSERT_TRUE(dlg.FormShow());
    testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->click();
    ASSERT_FALSE(capture.Jobs().empty());
    const auto& job = capture.LastJob();
    EXPECT_EQ(job.job.printerIndex, 1);
    EXPECT_FALSE(job.job.dialogShown);
    EXPECT_EQ(job.job.copies, 1);
    const platform::report::PreparedReport& r = job.report;
    ASSERT_EQ(r.pages.size(), 1u);
    auto text = [&r](const char* name) {
      const auto* item = r.FindName(0, QString::fromLatin1(name));
      return item ? item->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("Cim"), S("Rendelési lap"));
    EXPECT_EQ(text("PraxisNev"), S("Dr. Példa Praxis Bt."));
    EXPECT_EQ(text("Nev"), S("Őri Ürsula"));
    EXPECT_EQ(text("Lakcim"), S("7622 Pécs, Rákóczi út 5."));
    EXPECT_EQ(text("Taj"), "123456788");
    EXPECT_EQ(text("Datumido"), "2024.03.05   09:07");
    EXPECT_EQ(text("Statusz"), c.statusz) << c.edition;
    EXPECT_EQ(text("Dg"), S("J00H0  Heveny orr-garatgyulladás [nátha]\nE1190  Nem-inzulin-dependens diabetes mellitus "
                            "szövődmények nélkül"));
    EXPECT_EQ(text("Megjegyzes"), S("Sürgős"));
  }
  // The printer dialog while Ctrl is held.
  script.SetCtrlHeld(true);
  // A new dialog is printed from while Ctrl is reported held; this time the printer dialog is
  // shown.
  TElozmenyDlg dlg;
  ASSERT_TRUE(dlg.FormShow());
  testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->click();
  EXPECT_TRUE(capture.LastJob().job.dialogShown);

  // No printer takes it: said, and nothing printed.
  script.SetCtrlHeld(false);
  script.Clear();
  capture.FailPrinting();
  // The job count is taken first, so the failed click can be shown to add no job.
  const std::size_t printed = capture.Jobs().size();
  testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->click();
  EXPECT_EQ(capture.Jobs().size(), printed);
  EXPECT_EQ(script.Texts(), QStringList{QString::fromUtf8(platform::report::kPrintFailed)});
}

// Opens the registered previous-visits dialog and reads its list before closing it.
QStringList ListedByTheService() {
  QStringList listed;
  QTimer::singleShot(0, [&listed] {
    ASSERT_NE(ElozmenyDlg, nullptr);
    for (int i = 0; i < testsupport::Child<QTableWidget>(ElozmenyDlg, "DatumGrid")->rowCount(); ++i) listed << testsupport::Child<QTableWidget>(ElozmenyDlg, "DatumGrid")->item(i, 0)->text();
    testsupport::Child<QPushButton>(ElozmenyDlg, "KilepBtn")->click();
  });
  EXPECT_TRUE(services::Run(servicekeys::action::kPreviousVisits));
  return listed;
}

// Without an open visit sheet all three days are listed. While OpenVisitContext holds a sheet for
// 2024-03-05, that day is left out.
TEST_F(PreviousVisitsTest, FromTheOpenVisitSheetItsOwnDayIsLeftOut) {
  testsupport::MessageScript script;
  RegisterPreviousServices();
  EXPECT_EQ(ListedByTheService(), QStringList({"2024.01.10", "2024.02.20", "2024.03.05"}));
  const testsupport::OpenVisitContext visit({.date = QDate(2024, 3, 5)});
  EXPECT_EQ(ListedByTheService(), QStringList({"2024.01.10", "2024.02.20"}));
  // RegisterPreviousServices also registers both journal menus.
  EXPECT_TRUE(services::Has(servicekeys::menu::ForgnaploMenu));
  EXPECT_TRUE(services::Has(servicekeys::menu::AmbnaploMenu));
}

TEST_F(PreviousVisitsTest, TheVisitSheetsButtonLeavesItsOwnDayOut) {
  testsupport::MessageScript script;
  merkunit::JournalVolume = "1";
  merkunit::CurrentDoctorStamp = "12345";
  merkunit::PickerAction = merkunit::paVisit;
  // The sheet's button reaches the dialog through the registered service, so it must be registered
  // before the click.
  RegisterPreviousServices();
  // Today's visit was saved earlier and is opened again.
  AddVisit(patient_, {QDate::currentDate(), QTime(8, 0), S("Mai panasz")});
  TRendelesDlg sheet;
  ASSERT_TRUE(sheet.OpenSheet());
  sheet.FormShow();
  ASSERT_TRUE(testsupport::Child<QPushButton>(sheet, "ElozoBtn")->isEnabled());
  QStringList listed;
  // Same read-and-close pattern as ListedByTheService, since the click blocks until the dialog
  // closes.
  QTimer::singleShot(0, [&listed] {
    ASSERT_NE(ElozmenyDlg, nullptr);
    for (int i = 0; i < testsupport::Child<QTableWidget>(ElozmenyDlg, "DatumGrid")->rowCount(); ++i) listed << testsupport::Child<QTableWidget>(ElozmenyDlg, "DatumGrid")->item(i, 0)->text();
    testsupport::Child<QPushButton>(ElozmenyDlg, "KilepBtn")->click();
  });
  testsupport::Child<QPushButton>(sheet, "ElozoBtn")->click();
  EXPECT_EQ(listed, QStringList({"2024.01.10", "2024.02.20", "2024.03.05"}));
  // Rolls back what the opened sheet holds, if it holds anything, so the row it opened is not left
  // held after the test.
  if (sheet.Lock()) sheet.Lock()->Rollback();
}

}  // namespace elozmenytest
