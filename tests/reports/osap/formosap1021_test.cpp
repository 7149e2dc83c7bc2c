// The OSAP 1021 form: the prefill from the practice record and the database, the paediatric
// variant, the enable rules, the town look-up, settlement rows, live totals, the fill-in time,
// and the export: the checks in one box, the file where the user saves it (rows removed left
// out, marks in texts kept), nothing written on a cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <optional>

#include "osapfixture.h"
#include "platform/programdir.h"
#include "platform/ui/desktop.h"
#include "reports/osap/formosap1021.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/waitnote.h"

namespace osaptest {
namespace {

using testsupport::Child;

// Fixture that sets the practice record to known values before each form opens, so every prefilled
// field has an exact expected text. It also records the URLs the form asks to open instead of
// opening them.
class FormOsapTest : public OsapFixture {
 protected:
  void SetUp() override {
    OsapFixture::SetUp();
    merkunit::ProviderCode = QStringLiteral("130012345");
    merkunit::OperatorName = S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = S("2000 Szentendre, Fő utca 1.");
    merkunit::OperatorPhone = QStringLiteral("+36 26 123 456");
    merkunit::PracticeEmail = QStringLiteral("rendelo@example.invalid");
    merkunit::CurrentDoctorName = S("Dr. Kovács Éva");
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
    merkunit::EditionName = QStringLiteral("Corvel Plus");
    merkunit::VersionText = QStringLiteral("3.1.0");
    // The hook captures this fixture, so it only stores the URL text and returns true as if the
    // open succeeded. TearDown empties it again so no later test calls into a destroyed fixture.
    platform::desktop::OpenUrl = [this](const QUrl& url) {
      opened_ << url.toString();
      return true;
    };
  }
  void TearDown() override {
    platform::desktop::OpenUrl = {};
    OsapFixture::TearDown();
  }
  // Returns the form's widget of that object name, as a QLineEdit unless another type is given.
  // The tests dereference the result directly, so a renamed widget fails at the call.
  template <class T = QLineEdit>
  static T* W(const TFormOSAP1021& f, const char* name) {
    return Child<T>(f, name);
  }
  static QString Text(const TFormOSAP1021& f, const char* name) { return W(f, name)->text(); }
  // The answers every check wants.
  static void Complete(TFormOSAP1021& f) { W(f, "EditM003_G")->setText("12345678"); }
  // Exports through the form and returns the written file's text. The file dialog's answer is set
  // before the click because the export asks where to save. The path is the name the form
  // proposes, adat_1021_16_130012345.xml for year 2016 and provider 130012345.
  QString Saved(TFormOSAP1021& f) {
    const QString path = QDir(platform::ProgramFile("jelentes")).filePath("adat_1021_16_130012345.xml");
    script_.Pick(path);
    EXPECT_TRUE(f.ButtonXMLExportClick());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must carry no read permission for the group or for others.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    return QString::fromUtf8(file.readAll());
  }
  QStringList opened_;
  testsupport::MessageScript script_;
};

TEST_F(FormOsapTest, TheFormOpensFilledForThePreviousYear) {
  AddYear();
  // The note lives in an optional so it can be destroyed right after its record is copied, before
  // the rest of the test runs.
  std::optional<testsupport::WaitNote> note(std::in_place);
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  const QStringList seen = note->seen;
  note.reset();
  // Opening shows the collection note once and hides it again before FormShow returns.
  EXPECT_EQ(seen, QStringList({S("shown: Adatok kigyűjtése folyamatban..."), "hidden"}));
  // The title names 2016, the year before the 10 January 2017 date that FormShow was given; the
  // counts below are taken on that year's last day.
  EXPECT_EQ(form.windowTitle(), S("OSAP 1021 - JELENTÉS A HÁZIORVOSOK ÉS HÁZI GYERMEKORVOSOK TEVÉKENYSÉGÉRŐL - 2016"));
  // The totals come from the bands. Children 2 is the boy under one plus the girl aged 1 to 4,
  // adult women 2 are the two oldest bands, men total 2, and the grand total is 5.
  const std::pair<const char*, const char*> fields[] = {
      {"EditM005", "13"}, {"EditNEV_G", "Példa Háziorvosi Bt."}, {"EditSZCIM", "2000 Szentendre, Fő utca 1."},
      {"EditMF265", "130012345"}, {"EditJHNEV", "Dr. Kovács Éva"}, {"EditJBEOSZTAS", "háziorvos"},
      {"EditJTELEFON", "+36 26 123 456"}, {"EditMF282", "Dr. Kovács Éva"}, {"EditMF101", "54321"},
      {"EditMF080", "130012345"}, {"EditM0581", "8621"},
      // Registered on 2016.12.31.
      {"EditPeopleBabyMen", "1"}, {"EditPeople1_4Women", "1"}, {"EditPeople35_44Men", "1"},
      {"EditPeople65_74Women", "1"}, {"EditPeople75Women", "1"}, {"EditPeopleChildTotal", "2"},
      {"EditPeopleAdultWomen", "2"}, {"EditPeopleMenTotal", "2"}, {"EditPeopleGrandTotal", "5"},
      // Visits, referrals, nursing.
      {"EditFECA230", "3"}, {"EditFECA231", "3"}, {"EditFECA232", "2"}, {"EditFECA233", "2"}, {"EditFECA234", "1"},
      {"EditFECA222", "1"}, {"EditFECA223", "1"}, {"EditFECA224", "1"}, {"EditFECA225", "1"}, {"EditFECA226", "4"},
      {"EditFECA237", "2"}, {"EditFECA236", "1"}, {"EditFECA235", "3"}};
  for (const auto& [name, text] : fields) EXPECT_EQ(Text(form, name), S(text)) << name;
  // A nursing visit with no recorded place counts by kind only: the totals differ in red.
  EXPECT_TRUE(W(form, "EditFECA226")->styleSheet().contains("red"));
  // FECA226, the sum of the four nursing kinds, is 1+1+1+1 = 4, while FECA235, the places FECA237
  // 2 plus FECA236 1, is 3, so both totals are marked.
  EXPECT_TRUE(W(form, "EditFECA235")->styleSheet().contains("red"));
  // The deadline is prefilled as 15 February of the year FormShow was given.
  EXPECT_EQ(W<QDateEdit>(form, "DateTimePickerHATARIDO")->date(), QDate(2017, 2, 15));
  EXPECT_TRUE(W<QRadioButton>(form, "RadioButtonMF026_2")->isChecked());
  EXPECT_TRUE(W<QTabWidget>(form, "PageControl")->isTabVisible(4));
  EXPECT_EQ(W<QTabWidget>(form, "PageControl")->currentIndex(), 0);
  // On a fresh form neither MF289 answer is preset, and the first one stays disabled.
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF289_1")->isEnabled());
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF289_1")->isChecked());
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF289_2")->isChecked());
  // The first activation says the data are in; later ones say nothing.
  EXPECT_TRUE(script_.Messages().empty());
  // Two activations in a row must give exactly one message box, so the notice belongs to the first
  // activation only.
  form.FormActivate();
  form.FormActivate();
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().caption, S("Adatgyűjtés kész!"));
  EXPECT_EQ(script_.Last().text, S("Az űrlapokat kitöltöttük az adatbázisból kinyerhető adatokkal.\rEllenőrizze, "
                                   "töltse ki a hiányzó adatokat, majd kattintson az XML exportálása gombra."));
}

// With edition code GY the nursing tab 4 is hidden, MF026_3 is preselected, the adult bands are
// disabled, the nursing counts are forced to 0 and the answers carry software code 35.
TEST_F(FormOsapTest, APaediatricPracticeServesChildrenOnlyAndCountsNoNursing) {
  AddYear();
  merkunit::EditionCode = QStringLiteral("GY");
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  EXPECT_FALSE(W<QTabWidget>(form, "PageControl")->isTabVisible(4));
  EXPECT_TRUE(W<QRadioButton>(form, "RadioButtonMF026_3")->isChecked());
  EXPECT_FALSE(W(form, "EditPeople19_24Men")->isEnabled());
  EXPECT_FALSE(W(form, "EditPeople75Women")->isEnabled());
  EXPECT_TRUE(W(form, "EditPeopleBabyMen")->isEnabled());
  EXPECT_FALSE(W(form, "EditFECA222")->isEnabled());
  EXPECT_EQ(Text(form, "EditFECA222"), "0");
  EXPECT_EQ(Text(form, "EditFECA226"), "0");
  EXPECT_EQ(form.Answers().softwareCode, "35");
  // "Adults only" frees the adult bands and closes the two youngest.
  W<QRadioButton>(form, "RadioButtonMF026_1")->click();
  EXPECT_TRUE(W(form, "EditPeople19_24Men")->isEnabled());
  EXPECT_FALSE(W(form, "EditPeopleBabyMen")->isEnabled());
  EXPECT_FALSE(W(form, "EditPeople1_4Women")->isEnabled());
  // The nursing counts become editable again once the service is no longer for children only.
  EXPECT_TRUE(W(form, "EditFECA222")->isEnabled());
}

// Practice type MF028 and obligation MF084 drive other controls. Each choice is checked in both
// directions, so a state left over from the previous choice would show.
TEST_F(FormOsapTest, PracticeTypeAndTerritorialObligationOpenTheirQuestions) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  auto* picker = W<QDateEdit>(form, "DateTimePickerPR");
  EXPECT_FALSE(picker->isEnabled());
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF289_1")->isEnabled());
  // Choosing MF028_3 opens the vacancy date and puts 00000 as the stamp in a read-only field.
  // Going back to MF028_2 restores the record's stamp 54321 and makes the field editable again.
  W<QRadioButton>(form, "RadioButtonMF028_3")->click();
  EXPECT_TRUE(picker->isEnabled());
  EXPECT_EQ(Text(form, "EditMF101"), "00000");
  EXPECT_TRUE(W(form, "EditMF101")->isReadOnly());
  EXPECT_TRUE(W<QRadioButton>(form, "RadioButtonMF289_2")->isEnabled());
  // The vacancy may be any day up to the reference date.
  EXPECT_EQ(picker->maximumDate(), QDate(2016, 12, 31));
  W<QRadioButton>(form, "RadioButtonMF028_2")->click();
  EXPECT_FALSE(picker->isEnabled());
  EXPECT_EQ(Text(form, "EditMF101"), "54321");
  EXPECT_FALSE(W(form, "EditMF101")->isReadOnly());
  EXPECT_TRUE(W<QRadioButton>(form, "RadioButtonMF289_2")->isEnabled());
  // Only MF028_1 closes MF289_2 again; MF028_2 and MF028_3 both leave it open.
  W<QRadioButton>(form, "RadioButtonMF028_1")->click();
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF289_2")->isEnabled());

  // Answering MF084_2 closes the MF287 question and the button that adds settlement rows; MF084_1
  // reopens the button.
  W<QRadioButton>(form, "RadioButtonMF084_2")->click();
  EXPECT_FALSE(W<QRadioButton>(form, "RadioButtonMF287_1")->isEnabled());
  EXPECT_FALSE(W<QPushButton>(form, "ButtonTEK_Add")->isEnabled());
  W<QRadioButton>(form, "RadioButtonMF084_1")->click();
  EXPECT_TRUE(W<QPushButton>(form, "ButtonTEK_Add")->isEnabled());
}

TEST_F(FormOsapTest, ThePostcodeNamesItsTownAndAnUnknownOneSaysSoInRed) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  auto* zip = W(form, "EditMF283");
  auto* town = W(form, "EditMF284");
  // The town is looked up on each text change. Four digits name a town, fewer digits clear the
  // field, and an unknown four-digit code writes a red notice that a known code removes again.
  zip->setText("2400");
  EXPECT_EQ(town->text(), S("Dunaújváros"));
  zip->setText("240");
  EXPECT_EQ(town->text(), "");
  zip->setText("9999");
  EXPECT_EQ(town->text(), S("ismeretlen irányítószám"));
  EXPECT_TRUE(town->styleSheet().contains("red"));
  zip->setText("3300");
  EXPECT_EQ(town->text(), "Eger");
  EXPECT_FALSE(town->styleSheet().contains("red"));
  // Counts and postcodes take digits only: a pasted text with anything else is refused.
  zip->clear();
  // insert is held to the same input rules as a paste, so a text containing a letter is refused
  // whole rather than cut down to its digits.
  zip->insert("12a4");
  EXPECT_EQ(zip->text(), "");
  auto* count = W(form, "EditFECA230");
  // The whole "0" is selected, so a refused insert must leave it untouched rather than replacing
  // or extending it.
  count->selectAll();
  count->insert("1x");
  EXPECT_EQ(count->text(), "0");
}

TEST_F(FormOsapTest, TotalsFollowTheCountsAndDifferingNursingTotalsShowRed) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  W(form, "EditPeople5_14Men")->setText("7");
  W(form, "EditPeople25_34Women")->setText("20");
  W(form, "EditPeople75Men")->setText("");
  // An emptied count stays empty while the user is still typing and turns into 0 only when editing
  // finishes.
  EXPECT_EQ(Text(form, "EditPeople75Men"), "");  // not while typing
  emit W(form, "EditPeople75Men")->editingFinished();
  EXPECT_EQ(Text(form, "EditPeople75Men"), "0");
  // Seven boys aged 5 to 14 give that band's total and the child men total. Together with the 20
  // women aged 25 to 34 they give a grand total of 27.
  EXPECT_EQ(Text(form, "EditPeople5_14Total"), "7");
  EXPECT_EQ(Text(form, "EditPeopleChildMen"), "7");
  EXPECT_EQ(Text(form, "EditPeopleAdultWomen"), "20");
  EXPECT_EQ(Text(form, "EditPeopleGrandTotal"), "27");
  // One kind, FECA222 = 5, against one place, FECA237 = 4, gives totals of 5 and 4 and marks both.
  // Adding FECA236 = 1 raises the place total to 5 and clears the mark.
  W(form, "EditFECA222")->setText("5");
  W(form, "EditFECA237")->setText("4");
  EXPECT_EQ(Text(form, "EditFECA226"), "5");
  EXPECT_EQ(Text(form, "EditFECA235"), "4");
  EXPECT_TRUE(W(form, "EditFECA226")->styleSheet().contains("red"));
  EXPECT_TRUE(W(form, "EditFECA235")->styleSheet().contains("red"));
  W(form, "EditFECA236")->setText("1");
  EXPECT_FALSE(W(form, "EditFECA226")->styleSheet().contains("red"));
  // Each TimerTimer call counts one second. After 61 calls the label reads one minute and one
  // second, while the answers keep the raw 61.
  for (int i = 0; i < 61; ++i) form.TimerTimer();
  EXPECT_EQ(W<QLabel>(form, "LabelSeconds")->text(), "1:01 perc");
  EXPECT_EQ(form.Answers().seconds, 61);
}

TEST_F(FormOsapTest, TheHeightFollowsTheTabAndAWheelTurnMovesTheServiceTabByTwentyFivePixels) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  EXPECT_EQ(form.height(), 600);
  auto* tabs = W<QTabWidget>(form, "PageControl");
  // The heights are indexed by tab. The tabs are visited out of order, so each height must come
  // from the tab shown and not from the tab before.
  const int heights[] = {600, 635, 635, 300, 520};
  for (int tab : {3, 1, 4, 2, 0}) {
    tabs->setCurrentIndex(tab);
    EXPECT_EQ(form.height(), heights[tab]) << tab;
  }
  tabs->setCurrentIndex(1);
  // The form is shown and made the active window before any wheel event is sent. The assert stops
  // the test if activation fails, rather than letting it fail later on the scroll values.
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(form.isActiveWindow());
  QScrollBar* bar = W<QScrollArea>(form, "ScrollBoxService")->verticalScrollBar();
  // The bar must reach past 50, otherwise two steps down would be clamped and the expected values
  // could not be reached.
  ASSERT_GT(bar->maximum(), 50);
  const auto wheel = [](QWidget* over, int angle) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &e);
  };
  // The events go to fields inside the scroll box, not to the box itself. Each notch of 120 moves
  // the bar 25 pixels, so two notches down over different fields reach 50 and one notch up returns
  // to 25.
  wheel(W(form, "EditMF282"), -120);
  wheel(W(form, "EditMF285"), -120);
  EXPECT_EQ(bar->value(), 50);
  wheel(W(form, "EditMF282"), 120);
  EXPECT_EQ(bar->value(), 25);
}

TEST_F(FormOsapTest, TheChecksAreListedInOneBoxAndNothingIsWritten) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  // A 4-digit M003_G and an 8-digit MF265 fail two checks. Both are listed in one error box, and
  // no save dialog is requested.
  W(form, "EditM003_G")->setText("1234");
  W(form, "EditMF265")->setText("13001234");
  EXPECT_FALSE(form.ButtonXMLExportClick());
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(script_.Last().text, S("HIBA A KITÖLTÉSBEN!\r\n\r\n* Töltse ki a KSH törzsszámot (8 számjegyű)!\r\n"
                                   "* A Háziorvosi Szolgálati Kód kötelezően 9 számjegyű!\r\n"));
  EXPECT_TRUE(script_.FileRequests().empty());
}

TEST_F(FormOsapTest, TheFileHoldsTheFormAsFilledWithRemovedSettlementsLeftOut) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  Complete(form);
  W<QPlainTextEdit>(form, "MemoMEGJEGYZES")->setPlainText(S("Kovács & Társa <Bt>"));
  // Two settlement rows are added and filled with known postcodes. Removing row 1 must drop 2400,
  // so only the town of row 2 reaches the file.
  W<QPushButton>(form, "ButtonTEK_Add")->click();
  W<QPushButton>(form, "ButtonTEK_Add")->click();
  W(form, "EditVA08B1_1")->setText("2400");
  W(form, "EditVA08B1_2")->setText("3300");
  W<QPushButton>(form, "ButtonRemoveTEK_1")->click();
  // The row's panel is only removed once deferred deletions run, so they are flushed before
  // asserting that it is gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.findChild<QWidget*>("PanelTEK_1"), nullptr);
  const QString xml = Saved(form);
  ASSERT_EQ(script_.FileRequests().size(), 1u);
  EXPECT_EQ(script_.FileRequests()[0].fileName, "adat_1021_16_130012345.xml");
  EXPECT_EQ(script_.FileRequests()[0].caption, S("OSAP 1021 Jelentés XML Exportálása..."));
  EXPECT_EQ(script_.FileRequests()[0].directory, platform::ProgramFile("jelentes"));
  EXPECT_EQ(script_.Last().caption, S("XML fájl kész!"));
  EXPECT_EQ(script_.Last().text, S("Lépjen fel a KSH weboldalára és tölte fel ezt a fájlt."));
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(xml));
  // A settlement row's town is the nested adat text under the row's first item, when that item's
  // azonosito is VA08B2.
  const QDomNodeList rows = doc.elementsByTagName("sor");
  QStringList towns;
  for (int i = 0; i < rows.size(); ++i) {
    const QDomElement first = rows.at(i).firstChildElement("adat");
    if (first.firstChildElement("azonosito").text() == u"VA08B2") towns << first.firstChildElement("adat").text();
  }
  EXPECT_EQ(towns, QStringList({"Eger"}));
  // The remark, one line holding blanks, comes back quoted with its marks as typed.
  const QDomNodeList ids = doc.elementsByTagName("azonosito");
  // The marker stays if no MEGJEGYZES item is found, so a missing remark fails the comparison with
  // a readable value.
  QString remark = "<missing>";
  for (int i = 0; i < ids.size(); ++i)
    if (ids.at(i).toElement().text() == u"MEGJEGYZES") remark = ids.at(i).parentNode().firstChildElement("ertek").text();
  EXPECT_EQ(remark, S("\"Kovács & Társa <Bt>\""));
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

// Half an emoji pasted into a field cannot go into the file: the export says so and leaves
// no file, not a broken one reported as written.
TEST_F(FormOsapTest, ATextTheFileCannotHoldIsSaidAndNoFileIsLeft) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  Complete(form);
  W(form, "EditKNEV")->setText(S("Kiss ") + QChar(0xD83D));
  script_.Pick(QDir(platform::ProgramFile("jelentes")).filePath("adat_1021_16_130012345.xml"));
  EXPECT_FALSE(form.ButtonXMLExportClick());
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(script_.Last().text, S("Az XML fájl nem készült el: a(z) KNEV adat olyan karaktert tartalmaz, amely nem "
                                   "írható a fájlba. Javítsa a mezőt, majd exportáljon újra!"));
  // Hidden files are listed too, so a partly written or temporary file left behind would also fail
  // the test.
  EXPECT_TRUE(QDir(platform::ProgramFile("jelentes")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A namespace host in the site settings that is no host name is said and the office's own
// host written, so the root element stays whole.
TEST_F(FormOsapTest, AMalformedNamespaceHostIsSaidAndTheOfficesHostKept) {
  qputenv("HALVENOR_KSHNAMESPACEHOST", "x\"><y");
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  Complete(form);
  const QString xml = Saved(form);
  // Saved uses only EXPECT, so the variable is unset even when the export fails and cannot leak
  // into later tests.
  qunsetenv("HALVENOR_KSHNAMESPACEHOST");
  // The warning about the host comes first and the completion message second.
  ASSERT_EQ(script_.Messages().size(), 2u);
  EXPECT_EQ(script_.Messages()[0].icon, platform::ui::Icon::Warning);
  EXPECT_EQ(script_.Messages()[0].text,
            S("A beállításokban megadott KSH névtér-gépnév (x\"><y) hibás, helyette a(z) www.ksh.hu kerül a fájlba."));
  QDomDocument doc;
  // The document is parsed with namespace processing on, so the root's namespace URI can be
  // compared.
  ASSERT_TRUE(doc.setContent(xml, true));
  EXPECT_EQ(doc.documentElement().namespaceURI(), "http://www.ksh.hu/schemas/kerdoiv");
}

TEST_F(FormOsapTest, ACancelledSaveWritesNothingAndTheOfficesPageOpens) {
  TFormOSAP1021 form;
  form.FormShow(QDate(2017, 1, 10));
  Complete(form);
  // An empty picked path acts as a cancelled dialog: the export returns false, shows nothing and
  // writes no file.
  script_.Pick(QString());
  EXPECT_FALSE(form.ButtonXMLExportClick());
  EXPECT_TRUE(script_.Messages().empty());
  EXPECT_TRUE(QDir(platform::ProgramFile("jelentes")).entryList(QDir::Files).isEmpty());
  // KshBtn opens its page through the hook, so the URL is recorded rather than launched.
  W<QPushButton>(form, "KshBtn")->click();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].endsWith("/asp/bejelentkezes.html"));
}

}  // namespace
}  // namespace osaptest
