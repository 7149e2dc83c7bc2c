// Every dialog of the core laid out on the screens a practice has: 1280 x 1024 for all of them,
// 1366 x 768 as well for the main ones. A frame off the screen or a caption wider than its
// control fails. A dialog that lands later is added to the table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <functional>
#include <memory>

#include "core/adatok.h"
#include "core/backup/mentesdlg.h"
#include "core/currentpatient.h"
#include "core/backup/visszadlg.h"
#include "core/bno/frmbno.h"
#include "core/dokuprint/dokuprintdlg.h"
#include "core/library/aboutbox1.h"
#include "core/library/frmjog.h"
#include "core/library/protokolldlg.h"
#include "core/login/connlist.h"
#include "core/login/jelszodlg.h"
#include "core/login/orvosvaldlg.h"
#include "core/mainwindow/mainform.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/notes/frmuzenetablak.h"
#include "core/notes/frmuzeneteklistaja.h"
#include "core/pickers/idoszakvaldlg.h"
#include "core/pickers/mappavaldlg.h"
#include "core/practice/praxadatdlg.h"
#include "core/printouts/adatkeznyilatkdlg.h"
#include "core/staff/apolonokdlg.h"
#include "core/staff/orvosokdlg.h"
#include "core/templates/frmsablonman.h"
#include "core/templates/frmsablonszerk.h"
#include "core/uzenetdlg.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/child.h"
#include "support/formscreens.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/screenfit.h"
#include "support/text.h"

namespace {

using testsupport::S;

// Name of the test database that SetUpTestSuite recreates once and that SetUp points the data
// module at before each case.
const char* const kScreenFitDb = "screenfit_core";

using testsupport::FormCase;

// The central database Common on the test server.
void PointCentralAtTestServer() {
  const testsupport::ServerInfo& s = testsupport::Server();
  // Only the frmJog and ProtokollDlg cases call this, and they call it before building their form,
  // so FormShow already reads through this target.
  adatok->SetTarget(Tadatok::IPConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Common")});
}

// Dialogs the program places by the window system's rule (centred) and does not scale.
std::unique_ptr<QWidget> Centred(QWidget* form) {
  // Sizing to the contents comes first, so the centring works from the size the layout asks for
  // rather than the form's default geometry.
  form->adjustSize();
  merkunit::CenterFormInWorkArea(form);
  form->show();
  // Takes ownership of the raw pointer, so callers hand over a form made with new and never delete
  // it themselves.
  return std::unique_ptr<QWidget>(form);
}

// The list is built once on first call and shared by the instantiation below. Each name becomes a
// test name, so names must be unique and hold only letters, digits or underscores. The flag is
// true only for mainform, JelszoDlg, PraxadatDlg and frmBNO.
const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"mainform", true,
       [] {
         auto form = std::make_unique<Tmainform>();
         // A false FormCreate is recorded as a failure, but the form is still returned and
         // checked.
         EXPECT_TRUE(form->FormCreate());
         // The long doctor names in the title and status panel test whether the captions stay
         // whole with wide text.
         form->setWindowTitle(S("Corvel Plus  1.0.0         Dr. Hosszúnevű Orvos"));
         testsupport::Child<QLabel>(*form, "StatusPanel0")->setText(S("Rendel:  Dr. Hosszúnevű Bertalan Orvos"));
         // What the show step does after the login; showing it would ask for the login.
         merkunit::ScaleFormToScreen(form.get(), -1, -1);
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"JelszoDlg", true,
       [] {
         auto form = std::make_unique<TJelszoDlg>();
         EXPECT_TRUE(form->FormShow());
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OrvosvalDlg", false,
       [] {
         // A short name and a long hyphenated one, so the list must hold the wider entry.
         auto form = std::make_unique<TOrvosvalDlg>(QVector<orvosvaldlg::TDoctor>{
             {"12345", S("Dr. Kovács Anna")}, {"23456", S("Dr. Szentgyörgyi-Nagy Bertalan Ödön")}});
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"PraxadatDlg", true,
       [] {
         auto form = std::make_unique<TPraxadatDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OrvosokDlg", false,
       [] {
         auto form = std::make_unique<TOrvosokDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"ApolonokDlg", false,
       [] {
         auto form = std::make_unique<TApolonokDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmBNO", true,
       [] {
         auto form = std::make_unique<TfrmBNO>(true);
         form->show();  // the show event loads and scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AdatkezNyilatkDlg", false,
       [] {
         auto form = std::make_unique<TAdatkezNyilatkDlg>();
         form->show();  // the show event scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"MentesDlg", false,
       [] {
         auto form = std::make_unique<TMentesDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"VisszaDlg", false,
       [] {
         auto form = std::make_unique<TVisszaDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"idoszakvalDlg", false, [] { return Centred(new TidoszakvalDlg); }},
      {"MappaValDlg", false, [] { return Centred(new TMappaValDlg(nullptr)); }},
      {"UzenetDlg", false, [] { return Centred(new TUzenetDlg); }},
      {"frmSablonMan", false, [] { return Centred(new TfrmSablonMan); }},
      {"frmSablonszerk", false,
       [] {
         auto form = std::make_unique<TfrmSablonszerk>();
         // The global is set before FormShow runs, so any code that reaches the form through
         // frmSablonszerk during FormShow finds this instance.
         frmSablonszerk = form.get();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmUzenetAblak", false,
       [] {
         // Adds one unread row with an RTF body so that FormShow has a message to display. The row
         // stays in the suite's database for every later case in the run.
         platform::sql::Exec(adatok->Adat(), "INSERT INTO fruzenetek (Datum, Szoveg, Latta) VALUES (?, ?, 0)",
                             {QDate(2024, 3, 1), S("{\\rtf1 Új funkciók a rendelési lapon\\par Hosszú sor}")});
         auto form = std::make_unique<TfrmUzenetAblak>();
         EXPECT_TRUE(form->FormShow());
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmUzenetekListaja", false,
       [] {
         auto form = std::make_unique<TfrmUzenetekListaja>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmJog", false,
       [] {
         PointCentralAtTestServer();
         auto form = std::make_unique<TfrmJog>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AboutBox1", false,
       [] {
         // Both values are set before FormShow, so the about box lays out with them.
         merkunit::EditionName = S("Palvik Plus");
         merkunit::VersionText = "12.34.56";
         auto* form = new TAboutBox1;
         form->FormShow();
         return Centred(form);
       }},
      {"ProtokollDlg", false,
       [] {
         PointCentralAtTestServer();
         auto form = std::make_unique<TProtokollDlg>();
         form->FormShow();
         // The toolbar panel is shown by hand so its buttons are measured as well.
         testsupport::Child<QWidget>(*form, "pnToolbar")->show();  // as with a document loaded
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"DokuprintDlg", false,
       [] {
         // The patient is set before the dialog is constructed, so the long name is in place when
         // its show event scales it.
         currentpatient::Set({.CurrentPatientName = S("Dr. Hosszúnevű Bertalanné Szentgyörgyi-Kovács Erzsébet")});
         auto form = std::make_unique<TDokuprintDlg>();
         form->show();  // the show event scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

class ScreenFit : public ::testing::TestWithParam<FormCase> {
 protected:
  // Runs once before the first case, so each case after it sees what earlier cases wrote, such as
  // the frmUzenetAblak message row.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kScreenFitDb); }
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer(kScreenFitDb);
    const testsupport::ServerInfo& s = testsupport::Server();
    // Each case gets its own program directory, written fresh in this order: the program
    // definition, an empty multiuser.dat, and a connection file whose single entry has a long
    // practice name and points at the local test server's port.
    dir_.Write("prgdef.dat", "Halvenor/PR\r\n");
    dir_.Write("multiuser.dat", "");
    connlist::WriteConnectionFile(dir_.File("DBconns.dat"),
                                  {{S("Dr. Hosszúnevű Orvos háziorvosi praxisa, Kisújszállás"), kScreenFitDb,
                                    "127.0.0.1", QString::number(s.port), {}, {}}});
    // ServiceLogin is set to true here and reset to false in TearDown, so it does not outlast the
    // case.
    merkunit::EditionCode = "PR";
    merkunit::ServiceLogin = true;
  }
  void TearDown() override {
    // Clears the work area set during the case, so the next case does not centre or scale against
    // it.
    merkunit::SetWorkArea({});
    merkunit::ServiceLogin = false;
  }

  testsupport::TempProgramDir dir_;
  // Records the message boxes raised while a form is built; the test below treats any recorded
  // message as a failure.
  testsupport::MessageScript messages_;
};

TEST_P(ScreenFit, FitsTheScreenWithWholeCaptions) {
  // Each entry in the list is one problem found on one of the case's screens; an empty list means
  // the form passed.
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  // Only the last message's text is printed, even when several were recorded.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, ScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The checker itself: it must see a cut caption and a frame off the screen.
TEST(ScreenFitChecker, SeesACutCaptionAndAFrameOffTheScreen) {
  QWidget form;
  form.setGeometry(100, 100, 300, 200);
  auto* button = new QPushButton(S("Törzsadatok módosítása"), &form);
  // A 40-pixel-wide button cannot hold its long caption, while the 280-pixel label can hold its
  // text, so exactly one problem is expected and it must quote the button.
  button->setGeometry(10, 10, 40, 30);
  auto* label = new QLabel(S("A kijelölt beteg jogviszonya ellenőrizve:"), &form);
  label->setGeometry(10, 60, 280, 20);
  form.show();
  QStringList problems = testsupport::CheckFitsScreen(&form, {1280, 1024});
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems[0].contains(S("Törzsadatok módosítása")));
  // Widening the button to 280 and giving it a short caption with a mnemonic ampersand must leave
  // no problems.
  button->setGeometry(10, 10, 280, 30);
  button->setText(S("&Rögzít"));
  EXPECT_TRUE(testsupport::CheckFitsScreen(&form, {1280, 1024}).isEmpty());
  // At x 1100, the 300-pixel-wide frame ends at 1400, past the 1280 edge, so the off-screen frame
  // becomes the only problem.
  form.move(1100, 100);
  problems = testsupport::CheckFitsScreen(&form, {1280, 1024});
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].contains("leaves the 1280x1024 screen"));
}

}  // namespace
