/*
 * Checks the main menu against a fresh QMainWindow per test: its tree, captions and Alt letters,
 * which items the practice type shows or enables, and what a click dispatches. Dialogs are
 * replaced by handlers in the services table that record their name and the two merkunit flags at
 * call time. The patient picker is replaced by a scripted lambda. Each test drives TMainMenu
 * through Click or RendelesMenuClick, then compares the recorded calls, picker modes, messages or
 * print jobs. SetUp resets the shared globals first because the menu reads them and earlier tests
 * leave them set.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMainWindow>
#include <QSet>
#include <deque>

#include "core/currentpatient.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"

namespace {

using merkunit::TPickerAction;

class MainMenuTest : public ::testing::Test {
 protected:
  // Every global the menu consults is reset before the menu is built, so enablement and dispatch
  // depend only on what the test itself registers.
  void SetUp() override {
    services::Handlers().clear();
    services::ShowBetegvalDlg = nullptr;
    mainmenu::PeriodChooser = nullptr;
    merkunit::CurrentNurseId = 0;
    merkunit::ConnectionList.clear();
    currentpatient::Set({});
    merkunit::OpenedFromMainMenu = false;
    merkunit::BrowsingDepartedPatients = false;
    window_ = std::make_unique<QMainWindow>();
    menu_ = new TMainMenu(window_.get());
  }
  // Handlers and the picker registered by Record and ScriptPicker capture this, so they are
  // dropped here rather than left in the global tables pointing at a destroyed fixture.
  void TearDown() override {
    services::Handlers().clear();
    services::ShowBetegvalDlg = nullptr;
    mainmenu::PeriodChooser = nullptr;
  }
  // Registers a handler that records its name (and the flags as they stood during the call).
  void Record(const QString& name) {
    // The pair is stored as (OpenedFromMainMenu, BrowsingDepartedPatients); the flag tests compare
    // against that order.
    services::Register(name, [this, name] {
      calls_ << name;
      flagsDuringCall_.push_back({merkunit::OpenedFromMainMenu, merkunit::BrowsingDepartedPatients});
    });
  }
  // A picker that answers from a script: each entry is the action chosen, or nullopt to cancel.
  void ScriptPicker(std::deque<std::optional<TPickerAction>> answers) {
    // The deque is captured by value and the lambda is mutable, so each opening consumes one
    // answer. PickerAction is first set to the opening mode, so a cancel leaves it there. An empty
    // script cancels every time, which still counts as a picker being present; the enablement test
    // relies on that.
    services::ShowBetegvalDlg = [this, answers](TPickerAction action) mutable {
      pickerOpenedWith_.push_back(action);
      merkunit::PickerAction = action;
      if (answers.empty()) return false;
      auto a = answers.front();
      answers.pop_front();
      if (!a) return false;
      merkunit::PickerAction = *a;
      return true;
    };
  }
  // RefreshEnabled runs before each read because enablement follows registrations and globals that
  // the test changes between checks.
  bool Enabled(const char* name) {
    menu_->RefreshEnabled();
    return menu_->Item(QString::fromLatin1(name))->isEnabled();
  }
  // No refresh is needed here; visibility only changes through ApplyEditionVisibility.
  bool Visible(const char* name) { return menu_->Item(QString::fromLatin1(name))->isVisible(); }

  std::unique_ptr<QMainWindow> window_;
  TMainMenu* menu_ = nullptr;
  QStringList calls_;
  std::vector<std::pair<bool, bool>> flagsDuringCall_;
  std::vector<TPickerAction> pickerOpenedWith_;
};

// Captions are compared without their accelerator marks, so only the wording and order are pinned.
TEST_F(MainMenuTest, TreeHasTheMenusItemsCaptionsAndSeparatorsInOrder) {
  QStringList tops;
  for (QAction* a : window_->menuBar()->actions()) tops << merkunit::WithoutAccelerator(a->text());
  EXPECT_EQ(tops, QStringList({"Praxis", "Beteg", "Nyomtatvány", "Listák", "Jelentések", "Statisztikák",
                               "Beállítások", "Naptár", "Egyéb", "Ápolás", "Súgó"}));
  // Separators become "-". Named actions appear by object name and unnamed ones by caption, so
  // submenus without a name can still be checked.
  auto layout = [&](const char* menu) {
    QStringList out;
    for (QAction* a : menu_->Menu(QString::fromLatin1(menu))->actions())
      out << (a->isSeparator() ? QStringLiteral("-") : a->objectName().isEmpty() ? merkunit::WithoutAccelerator(a->text()) : a->objectName());
    return out;
  };
  EXPECT_EQ(layout("PraxisMenu"), QStringList({"Bejelentkezs1", "Kijelentkezs1", "Ambulnsfelvtel1", "PraxisadatokMenu",
                                               "-", "PraxisvaltMenu", "-", "KilepesMenu"}));
  EXPECT_EQ(layout("JelentesekMenu"),
            QStringList({"TPjelentesMenu", "HavijelentesMenu", "EjelentMenu", "-", "TtajjelMenu"}));
  // Only the position is pinned here: the Egyéb menu's first separator sits directly before the
  // backup item.
  EXPECT_EQ(layout("EgyebMenu").indexOf("-"), layout("EgyebMenu").indexOf("MentesMenu") - 1);
  EXPECT_EQ(layout("ApolasMenu"), QStringList({"ApdokuMenu", "ApoljelentMenu"}));
  QStringList lyssa;
  // The Lyssa submenu is looked up under the menu bar, not through TMainMenu::Menu.
  for (QAction* a : window_->menuBar()->findChild<QMenu*>("LyssaMenu")->actions()) lyssa << merkunit::WithoutAccelerator(a->text());
  EXPECT_EQ(lyssa, QStringList({"Lyssa gyanú - teendők", "Útmutató oltási indikációhoz", "Lyssa gyanú - jegyzőkönyv",
                                "Állatorvosi értesítő", "Jelentés Lyssa elleni védőoltásról",
                                "Nyilatkozat oltás megtagadásáról"}));
  EXPECT_EQ(merkunit::WithoutAccelerator(menu_->Item("TorzskarhianyMneu")->text()), QStringLiteral("Esedékes/hiányzó törzskartonok"));
  EXPECT_EQ(merkunit::WithoutAccelerator(menu_->Item("vsegtsg1")->text()), QStringLiteral("Távsegítség"));
  EXPECT_EQ(merkunit::WithoutAccelerator(menu_->Item("NaptarMenu")->text()), QStringLiteral("Naptár"));
}

// Alt and a letter open each menu, a letter then picks each item: every caption has its own.
TEST_F(MainMenuTest, EveryMenuAndItemHasItsOwnAltLetter) {
  // QKeySequence::mnemonic reads the '&' letter from a caption; an empty result means the caption
  // has no Alt letter.
  auto letters = [](const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence key = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(key.isEmpty()) << a->text().toStdString();
      out << key.toString();
    }
    return out;
  };
  // One group is the top bar and each further group is one QMenu's own actions, because letters
  // only need to differ among siblings.
  QList<QList<QAction*>> groups{window_->menuBar()->actions()};
  for (QMenu* m : window_->menuBar()->findChildren<QMenu*>()) groups << m->actions();
  for (const auto& group : groups) {
    const QStringList keys = letters(group);
    // A repeated letter shrinks the set: for example "Alt+P" twice gives a set of 1 against a list
    // of 2.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();
  }
  EXPECT_EQ(window_->menuBar()->actions().first()->text(), "&Praxis");
}

TEST_F(MainMenuTest, PracticeTypeDecidesWhichItemsShow) {
  const char* paediatricOnly[] = {"BolcsodesMenu", "OltasprintMenu", "OltandokMenu", "ProtokollMenu", "TablazatMenu"};
  // "PR" hides the paediatric items and shows the licence and nursing entries; "GY" below reverses
  // this, and OltasosszMenu shows in both.
  menu_->ApplyEditionVisibility("PR");
  for (const char* n : paediatricOnly) EXPECT_FALSE(Visible(n)) << n;
  EXPECT_TRUE(Visible("LejartjogsikMenu"));
  EXPECT_TRUE(Visible("OltasosszMenu"));
  EXPECT_TRUE(menu_->Menu("ApolasMenu")->menuAction()->isVisible());

  menu_->ApplyEditionVisibility("GY");
  for (const char* n : paediatricOnly) EXPECT_TRUE(Visible(n)) << n;
  EXPECT_FALSE(Visible("LejartjogsikMenu"));
  EXPECT_TRUE(Visible("OltasosszMenu"));
  EXPECT_FALSE(menu_->Menu("ApolasMenu")->menuAction()->isVisible());
  // The main window reaches the nursing menu by its component name too.
  EXPECT_EQ(menu_->Item("ApolasMenu"), menu_->Menu("ApolasMenu")->menuAction());
}

// SetUp registers no handlers, so only items that the core runs itself start enabled.
TEST_F(MainMenuTest, ItemsWithoutTheirDialogStayVisibleButDisabled) {
  menu_->ApplyEditionVisibility("PR");
  for (const QString& name : menu_->ItemNames()) {
    if (name == "PraxisadatokMenu") continue;  // the login decides (below)
    // The core's own routines: exit, remote support, the consent form, the four printouts and
    // the two settings dialogs, the template editor, the legal texts, the update notes, the
    // about box, backup and restore (the protocol library too, but a general practice does not
    // show it).
    const bool inPlace = QStringList({"KilepesMenu", "vsegtsg1", "AdatkezNyilatkDlgMenu", "TeendoMenu",
                                      "LyssainfoMenu", "OlttagadMenu", "NoOjoteMenu", "Alapbelltsok1",
                                      "BeallitprintMenu", "SablonMenu", "JogszabalyMenu", "UzenetMenu",
                                      "NevjegyMenu", "MentesMenu", "VisszatoltMenu"})
                             .contains(name);
    EXPECT_EQ(Enabled(name.toLatin1()), inPlace) << name.toStdString();
  }
  // Registering a handler under an item's name is enough to enable it.
  Record("TPnaploMenu");
  EXPECT_TRUE(Enabled("TPnaploMenu"));
  menu_->ApplyEditionVisibility("GY");
  // ProtokollMenu is enabled without a handler once "GY" shows it.
  EXPECT_TRUE(Enabled("ProtokollMenu"));
  menu_->ApplyEditionVisibility("PR");
  // Picker-first items need the picker as well as their dialog.
  Record("Kijelentkezs1");
  EXPECT_FALSE(Enabled("Kijelentkezs1"));
  ScriptPicker({});
  EXPECT_TRUE(Enabled("Kijelentkezs1"));
  EXPECT_TRUE(Enabled("RendelesMenu"));
  // This item dispatches under the action key kPreviousVisits, not its own name, so only that
  // registration enables it.
  EXPECT_FALSE(Enabled("ElozoekMenu"));
  Record(servicekeys::action::kPreviousVisits);
  EXPECT_TRUE(Enabled("ElozoekMenu"));
  // Practice data: not after a substitute's login unless the service code was used.
  merkunit::SubstituteLogin = true;
  merkunit::ServiceLogin = false;
  EXPECT_FALSE(Enabled("PraxisadatokMenu"));
  merkunit::SubstituteLogin = false;
  // "No action" items never do anything.
  Record("EletutMenu");
  EXPECT_FALSE(Enabled("EletutMenu"));
  // The practice switch needs more than one practice in the list.
  Record(servicekeys::menu::PraxisvaltMenu);
  // With one connection there is nothing to switch to; two enable the item.
  merkunit::ConnectionList = {"egy"};
  EXPECT_FALSE(Enabled("PraxisvaltMenu"));
  merkunit::ConnectionList = {"egy", "ketto"};
  EXPECT_TRUE(Enabled("PraxisvaltMenu"));
}

// The first answer cancels, so no handler runs. The second picks a patient and the dialog runs.
// Both openings use paPickOnly.
TEST_F(MainMenuTest, PickerFirstRunsTheDialogOnlyForAChosenPatient) {
  Record("Kijelentkezs1");
  ScriptPicker({std::nullopt, merkunit::paPickOnly});
  menu_->Click("Kijelentkezs1");
  EXPECT_TRUE(calls_.isEmpty());
  menu_->Click("Kijelentkezs1");
  EXPECT_EQ(calls_, QStringList({"Kijelentkezs1"}));
  EXPECT_EQ(pickerOpenedWith_, (std::vector<TPickerAction>{merkunit::paPickOnly, merkunit::paPickOnly}));
}

// The picker script does not touch the current patient, so the ambulant flag set before each click
// decides the handler: true gives kMasterDataAmbulant, false gives kMasterData.
TEST_F(MainMenuTest, MasterDataOpensTheDialogOfThePatientsKind) {
  Record(servicekeys::action::kMasterData);
  Record(servicekeys::action::kMasterDataAmbulant);
  ScriptPicker({merkunit::paPickOnly, merkunit::paPickOnly});
  currentpatient::Set({.CurrentPatientAmbulant = true});
  menu_->Click("TorzsadatMenu");
  currentpatient::Set({.CurrentPatientAmbulant = false});
  menu_->Click("TorzsadatMenu");
  EXPECT_EQ(calls_, QStringList({servicekeys::action::kMasterDataAmbulant, servicekeys::action::kMasterData}));
}

// The handler takes a Period, so the menu asks PeriodChooser first; nullopt stops before dispatch.
TEST_F(MainMenuTest, PeriodFirstOpensNothingWhenThePeriodIsCancelled) {
  services::RegisterWith<pickers::Period>("AmbnaploMenu", [this](const pickers::Period&) { calls_ << "AmbnaploMenu"; });
  bool answer = false;
  mainmenu::PeriodChooser = [&] { return answer ? std::optional<pickers::Period>(pickers::Period{}) : std::nullopt; };
  menu_->Click("AmbnaploMenu");
  EXPECT_TRUE(calls_.isEmpty());
  answer = true;
  menu_->Click("AmbnaploMenu");
  EXPECT_EQ(calls_, QStringList({"AmbnaploMenu"}));
}

// The expected pairs are: BetegszallMenu sets OpenedFromMainMenu, KijelentkezettekMenu sets
// BrowsingDepartedPatients, and OrsziMenu sets neither. Both flags are false once each call
// returns.
TEST_F(MainMenuTest, FlagsSetAroundTheCallAreResetAfterIt) {
  ScriptPicker({merkunit::paPickOnly, merkunit::paPickOnly});
  Record("BetegszallMenu");
  Record("KijelentkezettekMenu");
  Record("OrsziMenu");
  menu_->Click("BetegszallMenu");
  menu_->Click("KijelentkezettekMenu");
  menu_->Click("OrsziMenu");
  ASSERT_EQ(flagsDuringCall_.size(), 3u);
  EXPECT_EQ(flagsDuringCall_[0], std::make_pair(true, false));
  EXPECT_EQ(flagsDuringCall_[1], std::make_pair(false, true));
  EXPECT_EQ(flagsDuringCall_[2], std::make_pair(false, false));
  EXPECT_FALSE(merkunit::OpenedFromMainMenu);
  EXPECT_FALSE(merkunit::BrowsingDepartedPatients);
  // Reset even when the dialog ends with an error.
  services::Register(servicekeys::menu::MentesiMenu, [] { throw std::runtime_error("cancelled"); });
  ScriptPicker({merkunit::paPickOnly});
  EXPECT_THROW(menu_->Click("MentesiMenu"), std::runtime_error);
  EXPECT_FALSE(merkunit::OpenedFromMainMenu);
}

// With CurrentNurseId 0, each nursing click shows one error and runs nothing. With id 3 both
// handlers run and no new message appears.
TEST_F(MainMenuTest, NursingItemsAreForNursesOnly) {
  Record("ApdokuMenu");
  Record("ApoljelentMenu");
  testsupport::MessageScript script;
  merkunit::CurrentNurseId = 0;
  menu_->Click("ApdokuMenu");
  menu_->Click("ApoljelentMenu");
  EXPECT_TRUE(calls_.isEmpty());
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Last().text, QStringLiteral("A funkció használatához ápolóként lépjen be a programba."));
  EXPECT_EQ(script.Last().caption, QStringLiteral("Hiba!"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  merkunit::CurrentNurseId = 3;
  menu_->Click("ApdokuMenu");
  menu_->Click("ApoljelentMenu");
  EXPECT_EQ(calls_, QStringList({"ApdokuMenu", "ApoljelentMenu"}));
  EXPECT_EQ(script.Messages().size(), 2u);
}

// This trace consumes 12 of the 13 scripted answers. Visit, home visit and counselling all
// dispatch kVisit. Master data goes to kMasterData because the patient is not ambulant. The cancel
// at the twelfth opening ends the loop, leaving one paVisit unread.
TEST_F(MainMenuTest, ConsultationLoopDispatchesEachActionUntilThePickerIsCancelled) {
  for (const QString& n : {servicekeys::action::kVisit, servicekeys::action::kPreviousVisits, servicekeys::action::kMasterData,
                           servicekeys::action::kMasterDataAmbulant, servicekeys::action::kAnamnesis, servicekeys::action::kMasterCard,
                           servicekeys::action::kFindings, servicekeys::action::kVaccinations,
                           servicekeys::action::kPermanentMedications, servicekeys::action::kPrescribedDrugs})
    Record(n);
  QStringList eligibilitySeen;
  // This replaces the kVisit handler that Record just registered; a single kVisit per visit in
  // calls_ shows the replacement.
  services::Register(servicekeys::action::kVisit, [&] {
    calls_ << servicekeys::action::kVisit;
    eligibilitySeen << currentpatient::Get().CurrentPatientEligibility;
  });
  currentpatient::Set({.CurrentPatientEligibility = "Z"});
  ScriptPicker({merkunit::paVisit, merkunit::paHomeVisit, merkunit::paCounselling, merkunit::paPreviousVisits,
                merkunit::paMasterData, merkunit::paAnamnesis, merkunit::paMasterCards, merkunit::paFindings,
                merkunit::paVaccinations, merkunit::paPermanentDrugs, merkunit::paPrescribedDrugs,
                std::nullopt, merkunit::paVisit});
  menu_->RendelesMenuClick();
  EXPECT_EQ(calls_, QStringList({servicekeys::action::kVisit, servicekeys::action::kVisit, servicekeys::action::kVisit,
                                 servicekeys::action::kPreviousVisits, servicekeys::action::kMasterData,
                                 servicekeys::action::kAnamnesis, servicekeys::action::kMasterCard, servicekeys::action::kFindings,
                                 servicekeys::action::kVaccinations, servicekeys::action::kPermanentMedications,
                                 servicekeys::action::kPrescribedDrugs}));
  // The picker always opens in visit mode; the cancel ended the loop before the last answer.
  EXPECT_EQ(pickerOpenedWith_.size(), 12u);
  for (TPickerAction a : pickerOpenedWith_) EXPECT_EQ(a, merkunit::paVisit);
  // Eligibility was set to "Z" before the loop, yet each of the three visits saw it empty.
  EXPECT_EQ(eligibilitySeen, QStringList({"", "", ""}));
  EXPECT_EQ(flagsDuringCall_.back(), std::make_pair(true, false));  // prescribed drugs: OpenedFromMainMenu around
  EXPECT_FALSE(merkunit::OpenedFromMainMenu);
  // "Betegrendelés" starts the loop again.
  calls_.clear();
  // The leftover paVisit answer is taken, then the exhausted script cancels, so exactly one visit
  // runs.
  menu_->Click("RendelesMenu");
  EXPECT_EQ(calls_, QStringList({servicekeys::action::kVisit}));
}

// A cancel at the first opening leaves the loop with one picker opening and no call.
TEST_F(MainMenuTest, LoopSkipsActionsWhoseDialogIsNotBuiltAndCancelFirstLeavesItIdle) {
  Record(servicekeys::action::kAnamnesis);
  ScriptPicker({std::nullopt});
  menu_->RendelesMenuClick();
  EXPECT_EQ(pickerOpenedWith_.size(), 1u);
  EXPECT_TRUE(calls_.isEmpty());
  // Findings has no handler, so that choice is skipped but the loop goes on; anamnesis runs and
  // the cancel ends it. That makes three more openings, four in all.
  ScriptPicker({merkunit::paFindings, merkunit::paAnamnesis, std::nullopt});
  menu_->RendelesMenuClick();
  EXPECT_EQ(calls_, QStringList({servicekeys::action::kAnamnesis}));
  EXPECT_EQ(pickerOpenedWith_.size(), 4u);
}

// The printer name comes from list printer index 2 as the capture support maps it. OlttagadMenu
// and NoOjoteMenu print without a dialog, while TeendoMenu and LyssainfoMenu only preview.
TEST_F(MainMenuTest, DataModulePrintoutsPrintOnTheListPrinterOrPreview) {
  testsupport::ReportCapture capture;
  merkunit::ListPrinterIndex = 2;
  merkunit::CurrentDoctorName = QStringLiteral("Dr. Teszt Orvos");
  menu_->Click("OlttagadMenu");
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.printerName, QStringLiteral("Beutalo"));
  EXPECT_FALSE(capture.LastJob().job.dialogShown);
  EXPECT_TRUE(capture.LastJob().report.Texts(0).join("\n").contains("Dr. Teszt Orvos"));
  menu_->Click("TeendoMenu");
  menu_->Click("LyssainfoMenu");
  EXPECT_EQ(capture.Previews().size(), 2u);
  menu_->Click("NoOjoteMenu");
  EXPECT_EQ(capture.Jobs().size(), 2u);
  // ListPrinterIndex is a global, so it is put back after the test.
  merkunit::ListPrinterIndex = -1;
}

// Answering No shows only the question. Answering Yes asks again and then reports the tool missing
// from the empty temporary program folder, giving three messages in all.
TEST_F(MainMenuTest, RemoteSupportAsksThenReportsAMissingTool) {
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  script.No();
  menu_->Click("vsegtsg1");
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().caption, QStringLiteral("Távsegítség indítása"));
  EXPECT_EQ(script.Last().buttons, platform::ui::Buttons::YesNo);
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::None);
  EXPECT_EQ(script.Last().text, QString::fromUtf8(mainmenu::kRemoteSupportQuestion));
  script.Yes();
  menu_->Click("vsegtsg1");
  ASSERT_EQ(script.Messages().size(), 3u);
  EXPECT_EQ(script.Last().text, QStringLiteral("Hiányzik a távsegítség program!"));
  EXPECT_EQ(script.Last().caption, QStringLiteral("Hiba"));
  EXPECT_EQ(script.Last().buttons, platform::ui::Buttons::Ok);
}

}  // namespace
