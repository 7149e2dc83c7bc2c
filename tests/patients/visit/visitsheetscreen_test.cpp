// The visit sheet as a user meets it: it fits the screens with whole captions, the keyboard goes
// through it from top to bottom, and its buttons open the dialogs that are registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/datamodule.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/screenfit.h"
#include "support/sheetdiagnoses.h"
#include "support/text.h"
#include "support/workcontext.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::Child;
using testsupport::S;
using testsupport::SheetDiagnoses;

namespace {
// Name of the test database: the suite wipes it once, and every test points the data module at it.
const char* const kScreenDb = "visitscreen_test";
}  // namespace

// Each test starts from emptied tables and fixed unit settings, inserts a patient with Patient,
// then opens the sheet with Open or OpenShown. The fixture owns the sheet, so TearDown can roll
// back whatever the sheet left open.
class VisitSheetScreenTest : public ::testing::Test {
 protected:
  // Runs once, before any SetUp, so the per-test cleanup only has to empty tables.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kScreenDb); }

  void SetUp() override {
    // This must come before Connect and before any sheet is built, since the sheet is expected to
    // read through the data module.
    testsupport::PointDataModuleAtTestServer(kScreenDb);
    db_ = testsupport::Connect("visitscreen_admin", kScreenDb);
    // Emptying these tables before each test keeps earlier patients, visits and diagnoses out of
    // the sheet. The checks for exactly two diagnosis rows rely on gondozas holding only the rows
    // Patient inserts.
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel", "adatkezeles", "beteg", "recept", "gondozas", "tappenz"})
      Exec(db_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    // Fixed unit globals give every test the same starting point. The screen test overwrites
    // EditionCode per case after this has run.
    merkunit::JournalVolume = "1";
    merkunit::EditionCode = "PR";
    merkunit::CurrentDoctorStamp = "12345";
    merkunit::AddCareBnosToVisit = true;
    merkunit::PickerAction = merkunit::paVisit;
    // No dialog handlers are registered at start. Each test registers the ones it needs, and
    // whether some buttons are enabled depends on what is registered.
    services::Handlers().clear();
  }

  void TearDown() override {
    // Rolls back the lock's transaction, when the sheet holds a lock, before the sheet is
    // destroyed. That way nothing a test left unsaved stays in the database.
    if (sheet_ && sheet_->Lock()) sheet_->Lock()->Rollback();
    sheet_.reset();
    services::Handlers().clear();
    // The global is nulled after the delete, so the next test's delete of it acts on null and does
    // nothing.
    delete adatok;
    adatok = nullptr;
  }

  // A patient with long texts everywhere the header shows them and long diagnosis names.
  int Patient(const QDate& birth, const QString& amb) {
    // The key returned by the insert becomes the patient id, used for the care rows and for making
    // the patient current.
    const int id = int(platform::sql::RowWriter(db_, "beteg")
                           .Set("NEV", S("Szentgyörgyvölgyi-Kisbalaskó Erzsébet Margit"))
                           .Set("SZULDATUM", birth).Set("TAJ", "123456788").Set("AMB", amb)
                           .Set("Irszam", "8900").Set("CIM", S("Zalaegerszeg, Kossuth Lajos utca 123. 4. emelet 12."))
                           .Set("ANYALANYN", S("Németh Borbála Anna")).Set("ALLERGIA", S("Penicillin, ampicillin, szulfonamidok, jódos kontrasztanyag"))
                           .Set("memo", S("Hallókészüléket hord, hangosan kell beszélni."))
                           .Insert());
    // Two care rows for the same id, with the id bound once per row; the tests expect them as the
    // sheet's two diagnosis rows.
    Exec(db_, "INSERT INTO gondozas (betegID, bno) VALUES (?, 'E1190'), (?, 'I10H0')", {id, id});
    // The sheet works on the current patient, so this has to run before Open.
    testsupport::MakePatientCurrent(db_, id);
    return id;
  }

  TRendelesDlg& Open() {
    // Resetting first destroys any earlier sheet, so two sheets never exist at once. A reference
    // to the old sheet dangles after this.
    sheet_.reset();
    sheet_ = std::make_unique<TRendelesDlg>();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(sheet_->OpenSheet());
    // FormShow is called directly, so buttons get their enabled states without showing the window.
    sheet_->FormShow();
    return *sheet_;
  }

  // Shown as the entry shows it, active, with the focus where the show event leaves it.
  TRendelesDlg& OpenShown() {
    TRendelesDlg& sheet = Open();
    // Showing, activating and processing events lets the show handler place the focus. The
    // keyboard test expects that focus to be in PanaszEdit.
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QApplication::processEvents();
    return sheet;
  }

  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
  std::unique_ptr<TRendelesDlg> sheet_;
};

// ---- The screen ------------------------------------------------------------------------------------

TEST_F(VisitSheetScreenTest, FitsBothScreensWithWholeCaptionsAndFields) {
  // Catches the messages the sheet would show, so none of them blocks the test. The button test
  // reads what it collected.
  testsupport::MessageScript script;
  struct Case {
    const char* edition;
    const char* amb;  // the ambulant patient shows the most controls
  };
  // Three patient cases, each on two screens, give six fits in all. Each case adds a new patient
  // and makes it current, and the care rows go to that new id, so the count of two still holds.
  for (const Case c : {Case{"PR", "A"}, Case{"PR", ""}, Case{"GY", ""}}) {
    merkunit::EditionCode = c.edition;
    // In the GY case the patient is four years old; in the others the patient is born in 1950.
    Patient(QString::fromLatin1(c.edition) == "GY" ? QDate::currentDate().addYears(-4) : QDate(1950, 1, 1),
            QString::fromLatin1(c.amb));
    for (const QSize screen : {QSize(1280, 1024), QSize(1366, 768)}) {
      const std::string where = std::string(c.edition) + c.amb + " " + std::to_string(screen.width()) + "x" +
                                std::to_string(screen.height());
      // OpenShown replaces the previous round's sheet.
      TRendelesDlg& sheet = OpenShown();
      auto* code = Child<QLineEdit>(sheet, "BNOEdit");
      // A code is put in the field before fitting, so the width check measures real text.
      code->setText("R51H0");
      // The screen rectangle is passed in, so the result does not depend on the machine's own
      // screen.
      sheet.FitToScreen(QRect(QPoint(0, 0), screen));
      QApplication::processEvents();
      EXPECT_EQ(testsupport::CheckFitsScreen(&sheet, screen), QStringList()) << where;
      EXPECT_TRUE(Child<QPushButton>(sheet, "NyomtatvanyBtn")->isVisible()) << where;

      // A whole code in the code field.
      const int frame = sheet.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, code);
      // The text, a frame on each side and 4 more pixels must fit. For example, 40 px of text with
      // a 2 px frame needs a width of at least 48.
      EXPECT_LE(code->fontMetrics().horizontalAdvance("R51H0") + 2 * frame + 4, code->width()) << where;
      // The long names of the care programmes wrap in their column instead of being cut.
      const visitdiagnoses::TBnoVirtualTable* diagnoses = SheetDiagnoses(sheet);
      auto* grid = Child<QTableView>(sheet, "BNOGrid");
      ASSERT_EQ(diagnoses->Count(), 2) << where;
      const int nameColumn = visitdiagnoses::TBnoVirtualTable::ColSzoveg;
      // The room the cell gives its text: the column less its grid line and the text margins.
      const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
      for (int row = 0; row < diagnoses->Count(); ++row) {
        const QString name = diagnoses->Rows()[size_t(row)].BNoSzoveg;
        // Measuring inside a very tall rectangle with word wrap gives the full wrapped height. If
        // that height exceeds the row height, the last line would be cut.
        const QRect needed = grid->fontMetrics().boundingRect(
            QRect(0, 0, grid->columnWidth(nameColumn) - 1 - 2 * margin, 10000), Qt::TextWordWrap, name);
        EXPECT_LE(needed.height(), grid->rowHeight(row)) << where << " " << name.toStdString();
      }
      // The activity column shows the whole activity.
      const QString activity = diagnoses->Rows()[0].TEV;
      EXPECT_LE(grid->fontMetrics().horizontalAdvance(activity),
                grid->columnWidth(visitdiagnoses::TBnoVirtualTable::ColTev))
          << where;
    }
  }
}

// The check itself: a window larger than the screen and a cut caption are both reported.
TEST_F(VisitSheetScreenTest, ScreenCheckReportsAFrameOffTheScreenAndACutCaption) {
  // A dialog wider than 1280 and a button too narrow for its caption should each give one problem,
  // the frame reported first and the caption second.
  QDialog dialog;
  auto* button = new QPushButton(S("Nyomtatvány kitöltés"), &dialog);
  button->setGeometry(10, 10, 30, 25);
  dialog.setGeometry(0, 0, 1400, 300);
  const QStringList problems = testsupport::CheckFitsScreen(&dialog, QSize(1280, 1024));
  ASSERT_EQ(problems.size(), 2) << problems.join("\n").toStdString();
  EXPECT_TRUE(problems[0].contains("QDialog")) << problems[0].toStdString();
  EXPECT_TRUE(problems[1].contains(S("Nyomtatvány kitöltés"))) << problems[1].toStdString();
  // With both fixed, a 400 px dialog and a 300 px button, nothing is reported.
  dialog.setGeometry(0, 0, 400, 300);
  button->setGeometry(10, 10, 300, 25);
  EXPECT_EQ(testsupport::CheckFitsScreen(&dialog, QSize(1280, 1024)), QStringList());
}

// ---- The keyboard ----------------------------------------------------------------------------------

TEST_F(VisitSheetScreenTest, TabGoesFromTopToBottomAndLeavesTheDiagnosisGrid) {
  testsupport::MessageScript script;
  Patient(QDate(1970, 3, 4), "");
  TRendelesDlg& sheet = OpenShown();
  ASSERT_EQ(SheetDiagnoses(sheet)->Count(), 2);
  ASSERT_EQ(QApplication::focusWidget(), Child<QPlainTextEdit>(sheet, "PanaszEdit"));

  // sendEvent delivers the key synchronously, so the focus read right after the press already
  // reflects it.
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(focus, &event);
  };
  // From the complaint on, each control once until the focus is back at the complaint.
  QStringList order;
  // The 80 presses bound the loop, so a chain that never returns to the complaint ends the test
  // instead of hanging it.
  for (int i = 0; i < 80; ++i) {
    press(Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (focus == Child<QPlainTextEdit>(sheet, "PanaszEdit")) break;
    // A name repeated in a row is kept once, so a control that keeps the focus across two presses
    // counts once.
    if (order.isEmpty() || order.last() != focus->objectName()) order << focus->objectName();
  }
  const QStringList downwards{"RRSystEdit",   "RRdiastEdit", "PulzusEdit",   "StatuszEdit", "TerapiaEdit",
                              "BNOEdit",      "HozzaadBtn",  "BNOKonyvBtn",  "KorabbiBNOk", "BNOGrid",
                              "TorolBtn",     "EllhelyCombo", "TerkatkodCombo", "MegjEdit", "AdatkezelesCombo",
                              "RogzitBtn",    "MegsemBtn"};
  // The order must be at least as long as the expected list before its prefix is compared; failure
  // messages print the whole order.
  ASSERT_GE(order.size(), downwards.size()) << order.join(" ").toStdString();
  EXPECT_EQ(order.mid(0, downwards.size()), downwards) << order.join(" ").toStdString();
  // Then round to the top of the form and down to the complaint again.
  const QStringList rest = order.mid(downwards.size());
  EXPECT_TRUE(rest.contains("MemoBtn")) << order.join(" ").toStdString();
  EXPECT_TRUE(rest.contains("TimeEdit")) << order.join(" ").toStdString();
  // The date picker must not be anywhere in the chain.
  EXPECT_FALSE(order.contains("DatumPicker"));

  // Ctrl+Tab and Shift+Tab leave the grid too.
  Child<QTableView>(sheet, "BNOGrid")->setFocus();
  // From the grid, Ctrl+Tab must move to the next control, the next entry in the downward list.
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(sheet, "TorolBtn"));
  Child<QTableView>(sheet, "BNOGrid")->setFocus();
  // Shift+Tab from the grid must reach the control listed just before it.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Child<QComboBox>(sheet, "KorabbiBNOk"));
}

TEST_F(VisitSheetScreenTest, MainButtonsHaveTheirOwnAltKeys) {
  testsupport::MessageScript script;
  Patient(QDate(1970, 3, 4), "");
  TRendelesDlg& sheet = Open();
  QMap<QString, QString> owner;
  // Every shortcut must use Alt and belong to one button only. owner keeps the first button per
  // key, so a clash names both buttons.
  for (QPushButton* b : sheet.findChildren<QPushButton*>()) {
    const QString key = b->shortcut().toString();
    if (key.isEmpty()) continue;
    EXPECT_TRUE(key.startsWith("Alt+")) << key.toStdString();
    EXPECT_FALSE(owner.contains(key)) << key.toStdString() << " " << owner.value(key).toStdString() << " "
                                      << b->objectName().toStdString();
    owner[key] = b->objectName();
  }
  // These buttons must each have a shortcut; for AllGyogyszBtn only its caption is checked.
  for (const char* name : {"RogzitBtn", "MegsemBtn", "SugoBtn", "HozzaadBtn", "BNOKonyvBtn", "TorolBtn", "ElozoBtn", "AnamnBtn",
                           "TorzsadatBtn", "ReceptBtn", "KuldBtn", "TappenzBtn"})
    EXPECT_FALSE(Child<QPushButton>(sheet, name)->shortcut().isEmpty()) << name;
  // The captions read as before, with one letter marked.
  EXPECT_EQ(Child<QPushButton>(sheet, "RogzitBtn")->text().remove('&'), S("Rögzít"));
  EXPECT_EQ(Child<QPushButton>(sheet, "AllGyogyszBtn")->text().remove('&'), S("Áll. gyógysz."));
}

// ---- The buttons to other dialogs ------------------------------------------------------------------

TEST_F(VisitSheetScreenTest, ButtonsOpenTheRegisteredDialogsAndFollowUp) {
  testsupport::MessageScript script;
  const int patient = Patient(QDate(1970, 3, 4), "");
  QStringList ran;
  // Each recorded handler appends its own key, so the order in which they ran can be compared with
  // the clicks.
  auto record = [&ran](const QString& key) { services::Register(key, [&ran, key] { ran << key; }); };
  using namespace servicekeys;
  for (const QString& key : {action::kPreviousVisits, action::kMasterCard, action::kScreening, menu::LatleletMenu})
    record(key);
  // This handler changes the patient row in the database; the VeszelyLabel check below depends on
  // the sheet picking that change up.
  services::Register(action::kAnamnesis, [&] { Exec(db_, "UPDATE beteg SET VESZELY=3 WHERE betegID=?", {patient}); });
  // Ends every care row today, after which GondozottLabel is expected to hide.
  services::Register(action::kCarePrograms, [&] { Exec(db_, "UPDATE gondozas SET vege=CURDATE()"); });
  // Stores a prescription and marks it written; the date-picker checks depend on that mark.
  services::Register(action::kPrescription, [&] {
    Exec(db_, "INSERT INTO recept (betegID, rpdatum) VALUES (?, CURDATE())", {patient});
    openvisit::MarkPrescriptionWritten();
  });
  // The calendar handler sets a recall text and makes another id current. The sheet must append
  // the text and bring its own patient back.
  services::Register(menu::NaptarMenu, [&] {
    merkunit::RecallAppointmentText = S("Visszarendelés: 2024.06.01 10:30");
    currentpatient::Set({.CurrentPatientId = patient + 1000});  // the calendar's search chose someone else
  });

  // Plain Open is enough here, because the enabled states come from FormShow.
  TRendelesDlg& sheet = Open();
  EXPECT_TRUE(Child<QPushButton>(sheet, "ElozoBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(sheet, "TorzskartonBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(sheet, "StatusBtn")->isEnabled());  // an adult: the screening
  // With only the handlers above registered, these four buttons are disabled.
  EXPECT_FALSE(Child<QPushButton>(sheet, "TorzsadatBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "KuldBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "TappenzBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "PanaszBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(sheet, "NyomtatvanyBtn")->isEnabled());
  const QList<QAction*> forms = Child<QMenu>(sheet, "NyomtatvanyMenu")->actions();
  // Four form entries: the third must be enabled and the first disabled.
  ASSERT_EQ(forms.size(), 4);
  EXPECT_EQ(forms[2]->text(), S("Látlelet"));
  EXPECT_TRUE(forms[2]->isEnabled());
  EXPECT_FALSE(forms[0]->isEnabled());

  Child<QPushButton>(sheet, "ElozoBtn")->click();
  Child<QPushButton>(sheet, "TorzskartonBtn")->click();
  Child<QPushButton>(sheet, "StatusBtn")->click();
  forms[2]->trigger();
  // The handlers run during the clicks, in the order clicked.
  EXPECT_EQ(ran, QStringList({action::kPreviousVisits, action::kMasterCard, action::kScreening, menu::LatleletMenu}));

  // isVisibleTo answers relative to the sheet, which works without showing the window.
  EXPECT_FALSE(Child<QLabel>(sheet, "VeszelyLabel")->isVisibleTo(&sheet));
  Child<QPushButton>(sheet, "AnamnBtn")->click();
  EXPECT_TRUE(Child<QLabel>(sheet, "VeszelyLabel")->isVisibleTo(&sheet));

  EXPECT_TRUE(Child<QLabel>(sheet, "GondozottLabel")->isVisibleTo(&sheet));
  Child<QPushButton>(sheet, "GondozBtn")->click();
  EXPECT_FALSE(Child<QLabel>(sheet, "GondozottLabel")->isVisibleTo(&sheet));

  Child<QLineEdit>(sheet, "MegjEdit")->setText(S("Kontroll"));
  Child<QPushButton>(sheet, "NaptarBtn")->click();
  // The recall text is appended to the earlier remark after a space.
  EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), S("Kontroll Visszarendelés: 2024.06.01 10:30"));
  // The current patient is this test's patient again, with the TAJ set in Patient.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, patient);
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, "123456788");

  // A prescription on a sheet never saved ties it to its day.
  ASSERT_TRUE(Child<QDateEdit>(sheet, "DatumPicker")->isEnabled());
  Child<QPushButton>(sheet, "ReceptBtn")->click();
  EXPECT_FALSE(Child<QDateEdit>(sheet, "DatumPicker")->isEnabled());
  // Saving must raise no message; the script has caught any that appeared.
  sheet.RogzitBtnClick();
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();

  // Reopened after saving, the day can still change.
  TRendelesDlg& again = Open();
  Child<QPushButton>(again, "ReceptBtn")->click();
  // On a saved sheet, writing a prescription leaves the date editable.
  EXPECT_TRUE(Child<QDateEdit>(again, "DatumPicker")->isEnabled());
}

TEST_F(VisitSheetScreenTest, NoMasterCardOrCareProgrammeForAnAmbulantPatient) {
  testsupport::MessageScript script;
  // A five-year-old ambulant patient.
  Patient(QDate::currentDate().addYears(-5), "A");
  using namespace servicekeys;
  // Even with these handlers registered, the master card and care buttons stay disabled for this
  // patient.
  for (const QString& key : {action::kMasterCard, action::kCarePrograms, action::kScreening, action::kMasterData})
    services::Register(key, [] {});
  TRendelesDlg& sheet = Open();
  EXPECT_FALSE(Child<QPushButton>(sheet, "TorzskartonBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "GondozBtn")->isEnabled());
  // A child: the status exam, which is not registered; the ambulant dialog is not either.
  EXPECT_FALSE(Child<QPushButton>(sheet, "StatusBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "TorzsadatBtn")->isEnabled());
  services::Register(action::kChildStatus, [] {});
  services::Register(action::kMasterDataAmbulant, [] {});
  // Calling FormShow again re-reads the registrations without reopening the sheet.
  sheet.FormShow();
  EXPECT_TRUE(Child<QPushButton>(sheet, "StatusBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(sheet, "TorzsadatBtn")->isEnabled());
}
