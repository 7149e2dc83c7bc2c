/*
 * Builds the main window's menu bar and routes its clicks. Build creates the menus and items and
 * records an Entry for each item: name, caption, rule, service handler name, an optional flag and
 * an optional built-in routine; entries_ and actions_ grow together, so index i of one matches
 * index i of the other. EntryAvailable decides from the rule, the registered services and the
 * login state whether an item is enabled, and RefreshEnabled applies that each time a menu is
 * about to show. Click checks availability again, runs the rule's precondition (patient pick,
 * period choice, nurse check) and then the named service or the built-in routine.
 */
#include "core/mainmenu.h"

#include <QFileInfo>

#include "core/adatkeznyilatkdlg.h"
#include "core/adatok.h"
#include "core/adatokprintouts.h"
#include "core/idoszakvaldlg.h"
#include "core/merkroutines.h"
#include "core/praxadatdlg.h"
#include "core/praxisvaltas.h"
#include "core/services.h"
#include "platform/programdir.h"
#include "platform/ui/messages.h"

using merkunit::TPickerAction;

namespace mainmenu {

// Visit, home visit and counselling share one handler; master data split by the patient's kind;
// any action not listed gives an empty name.
QString ActionHandlerName(TPickerAction action, bool ambulantPatient) {
  switch (action) {
    case merkunit::paVisit:
    case merkunit::paHomeVisit:
    case merkunit::paCounselling: return kActionVisit;
    case merkunit::paPreviousVisits: return kActionPreviousVisits;
    case merkunit::paMasterData: return ambulantPatient ? kActionMasterDataAmbulant : kActionMasterData;
    case merkunit::paAnamnesis: return kActionAnamnesis;
    case merkunit::paMasterCards: return kActionMasterCard;
    case merkunit::paFindings: return kActionFindings;
    case merkunit::paVaccinations: return kActionVaccinations;
    case merkunit::paPermanentDrugs: return kActionPermanentMedications;
    case merkunit::paPrescribedDrugs: return kActionPrescribedDrugs;
    default: return {};
  }
}

// Both kinds are tried, so master data count as available when either the normal or the ambulant
// handler is registered; an empty name never counts.
bool ActionAvailable(TPickerAction action) {
  const QString a = ActionHandlerName(action, false), b = ActionHandlerName(action, true);
  return (!a.isEmpty() && services::Has(a)) || (!b.isEmpty() && services::Has(b));
}

// A set PeriodChooser is called instead of ChoosePeriod; either way the result says whether the
// item goes on.
bool ChoosePeriodFirst() { return PeriodChooser ? PeriodChooser() : ChoosePeriod(); }

}  // namespace mainmenu

namespace {
// Sets the flag for the length of a call, whatever the call does.
class Around {
 public:
  // The destructor clears the flag even when the call throws; it always sets false rather than the
  // earlier value, and a null pointer makes the guard do nothing.
  explicit Around(bool* flag) : flag_(flag) {
    if (flag_) *flag_ = true;
  }
  ~Around() {
    if (flag_) *flag_ = false;
  }

 private:
  bool* flag_;
};

// The picker is an optional service; with it empty, every item that needs a patient is disabled.
bool PickerAvailable() { return static_cast<bool>(services::ShowBetegvalDlg); }
// paPickOnly only asks for a patient; false when the picker is missing or cancelled.
bool PickPatient() { return PickerAvailable() && services::ShowBetegvalDlg(merkunit::paPickOnly); }
bool PatientIsAmbulant() { return merkunit::CurrentPatientAmbulant; }

// Items shown only in one practice type.
const char* const kPaediatricOnly[] = {"OltasprintMenu", "TablazatMenu", "BolcsodesMenu",
                                       "OltandokMenu",   "OltasosszMenu", "ProtokollMenu"};
// Hidden on the form until a paediatric practice shows them.
const char* const kHiddenAtDesign[] = {"BolcsodesMenu", "OltasprintMenu", "OltandokMenu", "ProtokollMenu",
                                       "TablazatMenu"};
}  // namespace

// Build first, then hide the paediatric-only items, then compute enabled states once, so the bar
// is right before any menu opens.
TMainMenu::TMainMenu(QMainWindow* mainform) : QObject(mainform), mainform_(mainform) {
  setObjectName(QStringLiteral("MainMenu1"));
  Build();
  for (const char* name : kHiddenAtDesign)
    if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(false);
  RefreshEnabled();
}

// Item actions are searched first; when none has the name, a menu of that name answers with its
// entry in the menu bar.
QAction* TMainMenu::Item(const QString& componentName) const {
  for (QAction* a : actions_)
    if (a->objectName() == componentName) return a;
  // A top-level menu ("ApolasMenu") as its entry in the menu bar.
  if (QMenu* m = Menu(componentName)) return m->menuAction();
  return nullptr;
}

// findChild searches recursively, so submenus such as LyssaMenu are found as well as top-level
// menus.
QMenu* TMainMenu::Menu(const QString& componentName) const {
  return mainform_->menuBar()->findChild<QMenu*>(componentName);
}

// Item names in the order Build added them; menus are not included.
QStringList TMainMenu::ItemNames() const {
  QStringList names;
  for (const Entry& e : entries_) names << e.name;
  return names;
}

// The menu and its bar entry get the same name so both Item and Menu find it; the aboutToShow hook
// keeps enabled states current each time it opens.
QMenu* TMainMenu::AddMenu(const QString& name, const QString& caption) {
  QMenu* m = mainform_->menuBar()->addMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  connect(m, &QMenu::aboutToShow, this, [this] { RefreshEnabled(); });
  return m;
}

void TMainMenu::AddItem(QMenu* menu, Entry entry) {
  // A null menu puts the action straight on the menu bar, as for NaptarMenu.
  QAction* a = menu ? menu->addAction(entry.caption) : mainform_->menuBar()->addAction(entry.caption);
  a->setObjectName(entry.name);
  const QString name = entry.name;
  // The click captures the name only; Click looks the entry up again when it fires.
  connect(a, &QAction::triggered, this, [this, name] { Click(name); });
  // entries_ and actions_ are appended together, which keeps their indexes aligned for
  // RefreshEnabled.
  entries_.push_back(std::move(entry));
  actions_.push_back(a);
}

void TMainMenu::Build() {
  using R = Rule;
  using namespace mainmenu;
  // The flag set around the prescribed drugs, transport, rescue and report items while they run.
  bool* opened = &merkunit::OpenedFromMainMenu;
  // A handler left as {} is a null QString and defaults to the item's own name; an empty but
  // non-null handler is kept as given.
  auto item = [this](QMenu* m, const char* name, const char* caption, R rule = R::Plain, QString handler = {},
                     bool* around = nullptr) {
    const QString n = QString::fromLatin1(name);
    AddItem(m, {n, QString::fromUtf8(caption), rule, handler.isNull() ? n : handler, around, {}});
  };
  // Dialogs and printouts of the core itself.
  auto core = [this](QMenu* m, const char* name, const char* caption, std::function<void()> routine) {
    const QString n = QString::fromLatin1(name);
    AddItem(m, {n, QString::fromUtf8(caption), R::Plain, n, nullptr, std::move(routine)});
  };

  QMenu* m = AddMenu(QStringLiteral("PraxisMenu"), QStringLiteral("Praxis"));
  item(m, "Bejelentkezs1", "Bejelentkezés");                       // ShowBejelentDlg("új")
  item(m, "Kijelentkezs1", "Kijelentkezés", R::PickerFirst);       // ShowKijelentDlg
  item(m, "Ambulnsfelvtel1", "Ambuláns felvétel");                 // ShowAmbfelvDlg("új")
  core(m, "PraxisadatokMenu", "Praxisadatok", [] { ShowPraxadatDlg(); });
  m->addSeparator();
  item(m, "PraxisvaltMenu", "Praxisváltás", R::Plain, kPracticeSwitch);
  m->addSeparator();
  item(m, "KilepesMenu", "Kilépés", R::InPlace);

  m = AddMenu(QStringLiteral("BetegMenu"), QStringLiteral("Beteg"));
  item(m, "RendelesMenu", "Betegrendelés", R::InPlace);
  item(m, "ElozoekMenu", "Előző rendelések", R::PickerFirst, kActionPreviousVisits);
  // The empty non-null handler stops the default to the item name; availability and Click choose
  // the master-data handler by the patient's kind instead.
  item(m, "TorzsadatMenu", "Törzsadatok", R::PickerFirst, QStringLiteral(""));  // by the patient's kind
  item(m, "AnamnMenu", "Anamnézis", R::PickerFirst, kActionAnamnesis);
  item(m, "TorzskartonMenu", "Törzskarton", R::PickerFirst, kActionMasterCard);
  item(m, "AllgyMenu", "Állandó gyógyszerek", R::PickerFirst, kActionPermanentMedications);
  item(m, "IrtgyszMenu", "Felírt gyógyszerek", R::PickerFirst, kActionPrescribedDrugs, opened);
  item(m, "LeletekMenu", "Leletek", R::PickerFirst, kActionFindings);
  item(m, "OltasMenu", "Védőoltások", R::PickerFirst, kActionVaccinations);
  item(m, "EletutMenu", "Betegéletút (OEP)", R::NoAction);

  m = AddMenu(QStringLiteral("NyomtatvanyMenu"), QStringLiteral("Nyomtatvány"));
  item(m, "BetegszallMenu", "Betegszállítási utalvány", R::PickerFirst, {}, opened);  // ShowBetegszallDlg
  item(m, "MentesiMenu", "Mentési utalvány", R::PickerFirst, {}, opened);             // ShowMentesiFillDlg
  item(m, "OrsziMenu", "ORSZI beutaló", R::PickerFirst);                             // ShowfrmOOSZI
  item(m, "KgyigenylesMenu", "Igazolás közgyógy. igényléshez", R::PickerFirst);      // ShowKgyDlg
  item(m, "LatleletMenu", "Látlelet", R::PickerFirst, {}, opened);                   // ShowLatleletDlg
  item(m, "BolcsodesMenu", "Bölcsödés státuszlap", R::PickerFirst);                  // ShowBolcsodesDlg
  item(m, "KabszerertMenu", "Kábítószer értesítő", R::PickerFirst);                  // ShowKabszerertDlg
  core(m, "AdatkezNyilatkDlgMenu", "Adatkezelési nyilatkozat", [] { ShowAdatkezNyilatkDlg(); });
  item(m, "IgAdoMenu", "Igazolás adókedvezményhez", R::PickerFirst);                 // ShowfrmSulyosFogy(CurrentPatientId)
  item(m, "DokuprintMenu", "Betegdokumentáció nyomtatása", R::PickerFirst);          // ShowDokuprintDlg
  item(m, "OltasprintMenu", "Oltási értesítők nyomtatása");                          // ShowOltasprintDlg
  // This submenu is made directly rather than through AddMenu, so its refresh hook is connected
  // here.
  QMenu* lyssa = m->addMenu(QStringLiteral("Lyssa nyomtatványok"));
  lyssa->setObjectName(QStringLiteral("LyssaMenu"));
  connect(lyssa, &QMenu::aboutToShow, this, [this] { RefreshEnabled(); });
  core(lyssa, "TeendoMenu", "Lyssa gyanú - teendők", [] { adatokprintouts::PreviewLyssaGyanu(); });
  core(lyssa, "LyssainfoMenu", "Útmutató oltási indikációhoz", [] { adatokprintouts::PreviewLyssaUtmutato(); });
  item(lyssa, "JegyzokonyvMenu", "Lyssa gyanú - jegyzőkönyv", R::PickerFirst);       // ShowLyssaJegyzoDlg
  item(lyssa, "AllatorvosiMenu", "Állatorvosi értesítő");                            // ShowfrmLyssaAllatorvos
  item(lyssa, "LyysaoltMenu", "Jelentés Lyssa elleni védőoltásról", R::PickerFirst); // ShowfrmLyssaOltasJel
  core(lyssa, "OlttagadMenu", "Nyilatkozat oltás megtagadásáról", [] { adatokprintouts::PrintOltasMegtagadas(); });
  core(m, "NoOjoteMenu", "Értesítés jogviszonnyal nem rendelkezőknek", [] { adatokprintouts::PrintOjoterossz(); });

  m = AddMenu(QStringLiteral("ListakMenu"), QStringLiteral("Listák"));
  item(m, "BeteglistaMenu", "Beteglista");                                           // ShowBeteglistaDlg
  item(m, "ForgnaploMenu", "Forgalmi napló", R::PeriodFirst);                        // ShowNaploDlg("teljes")
  item(m, "AmbnaploMenu", "Ambuláns napló", R::PeriodFirst);                         // ShowNaploDlg("amb")
  item(m, "TPnaploMenu", "Táppénzes napló");                                         // ShowTpnaploDlg
  item(m, "TappenzesekMenu", "Táppénzen lévők");                                     // ShowTappenzesekDlg
  item(m, "GondlistMenu", "Gondozottak");                                            // ShowGondlistDlg
  item(m, "KgysokMenu", "Közgyógyellátottak");                                       // ShowKgysokDlg
  item(m, "TorzskarhianyMneu", "Esedékes/hiányzó törzskartonok");                    // ShowTorzskarhianyDlg
  item(m, "GyogyszerrendMenu", "Gyógyszerrendelések (praxis)");                      // ShowIrtgyszlistaDlg
  item(m, "KabszernyilvMenu", "Kábítószer nyilvántartás");                           // ShowKabszernyilvDlg
  item(m, "OltandokMenu", "Oltásra behívandók");                                     // ShowOltandokDlg
  item(m, "IngyenfluMenu", "Ingyenes oltások", R::PeriodFirst);                      // ShowInflulistDlg
  item(m, "LejartjogsikMenu", "Lejárt jogosítványok");                               // ShowLejartJogsiDlg
  item(m, "ElvJogsikMenu", "Elvégzett jogsi vizsgálatok");                           // ShowElvegzettJogsikDlg
  // BrowsingDepartedPatients is set only while the handler runs.
  item(m, "KijelentkezettekMenu", "Kijelentkezettek", R::Plain, {}, &merkunit::BrowsingDepartedPatients);
  item(m, "OltigenyMenu", "Oltóanyag igénylés");                                     // ShowOlt_igenyDlg
  item(m, "OltasosszMenu", "Oltóanyag felhasználás");                                // ShowOltasosszDlg

  m = AddMenu(QStringLiteral("JelentesekMenu"), QStringLiteral("Jelentések"));
  item(m, "TPjelentesMenu", "Táppénzes jelentés");                                   // ShowTappjelDlg
  item(m, "HavijelentesMenu", "Havi jelentés");                                      // ShowHavijelentDlg
  item(m, "EjelentMenu", "Beküldött e-jelentések", R::NoAction);
  m->addSeparator();
  item(m, "TtajjelMenu", "Teljes TAJ jelentés");                                     // ShowTtajjelDlg

  m = AddMenu(QStringLiteral("StatisztikakMenu"), QStringLiteral("Statisztikák"));
  item(m, "Bejel_korcsopMenu", "Bejelentkezettek korcsoportosan");                   // ShowKorcsopDlg
  item(m, "RendstatMenu", "Rendelési statisztika");                                  // ShowRendStatDlg
  item(m, "ForgstatMenu", "Forgalmi statisztika");                                   // ShowStatforgDlg
  item(m, "BetegsegStatMenu", "Éves betegség-statisztika");                          // Showbet_statDlg
  item(m, "KshMenu", "KSH OSAP éves jelentés");                                      // ShowFormOSAP1021
  item(m, "TPstatMenu", "Táppénzes statisztika");                                    // ShowStatKkeptelenDlg
  item(m, "Influenzafigyelszolglat1", "Influenza figyelőszolgálat");                 // ShowInflujelentDlg

  m = AddMenu(QStringLiteral("BeallitasokMenu"), QStringLiteral("Beállítások"));
  item(m, "Alapbelltsok1", "Alapbeállítások");                                       // ShowAlapbeallDlg
  item(m, "BeallitprintMenu", "Nyomtatási beállítások");                             // ShowBeallitPrintDlg
  item(m, "MagiMenu", "Magisztrális receptek");                                      // ShowMagiDlg
  item(m, "SablonMenu", "Sablonok");                                                 // ShowfrmSablonszerk
  item(m, "BeutsablonMenu", "Beutaló sablonok");                                     // ShowBeutSablonDlg
  item(m, "IgazolSablonMenu", "Igazolás sablonok");                                  // ShowIgazolSablonDlg

  item(nullptr, "NaptarMenu", "Naptár");                                             // ShowNaptarDlg

  m = AddMenu(QStringLiteral("EgyebMenu"), QStringLiteral("Egyéb"));
  item(m, "BiankoMenu", "Biankó recept");  // ShowGyogyvalDlg with BlankPrescription around (set by its owner)
  item(m, "TajkeresesMenu", "TAJ keresés");                                          // ShowTajkeresesDlg
  item(m, "IktatoMenu", "Iktató");                                                   // ShowIktatoDlg
  item(m, "GPCMenu", "GPC laborleletek átemelése");                                  // ShowGPCImportDlg
  item(m, "OjotecsopMenu", "Csoportos jogviszony ellenőrzés");                       // ShowOjoteCsoportosDlg
  item(m, "OjotenaploMenu", "Jogviszony ellenőrzés napló");                          // ShowOjotenaploDlg
  item(m, "JogszabalyMenu", "Jogszabályok");                                         // ShowfrmJog
  item(m, "ProtokollMenu", "Módszertani levelek, protokollok");                      // ShowProtokollDlg
  item(m, "TablazatMenu", "Percentilis táblázatok");                                 // ShowTablazatDlg(1)
  item(m, "UtakMenu", "Útnyilvántartás");                                            // ShowUtakDlg
  m->addSeparator();
  item(m, "MentesMenu", "Adatok mentése");                                           // ShowMentesDlg
  item(m, "VisszatoltMenu", "Adatok visszatöltése");                                 // ShowVisszaDlg

  m = AddMenu(QStringLiteral("ApolasMenu"), QStringLiteral("Ápolás"));
  item(m, "ApdokuMenu", "Ápolási dokumentáció", R::NurseOnly);                       // ShowApoltakDlg
  item(m, "ApoljelentMenu", "Ápolási jelentés", R::NurseOnly);                       // ShowApjelDlg

  m = AddMenu(QStringLiteral("SugoFomenu"), QStringLiteral("Súgó"));
  // The help item's handler name comes from HelpHandlerName(0) rather than from the item's name.
  item(m, "SugoMenu", "Súgó", R::Plain, HelpHandlerName(0));
  item(m, "UzenetMenu", "Frissítési üzenetek");                                      // ShowfrmUzenetekListaja
  item(m, "vsegtsg1", "Távsegítség", R::InPlace);
  item(m, "NevjegyMenu", "Névjegy");                                                 // ShowAboutBox1
}

// Linear search; with duplicate names the first entry wins.
const TMainMenu::Entry* TMainMenu::Find(const QString& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

// NoAction, InPlace and PickerFirst are decided inside the switch; PeriodFirst, NurseOnly and
// Plain fall through to the checks below.
bool TMainMenu::EntryAvailable(const Entry& e) const {
  switch (e.rule) {
    case Rule::NoAction: return false;
    case Rule::InPlace:
      // The visit loop needs the picker; the other in-place items are always enabled.
      if (e.name == QStringLiteral("RendelesMenu")) return PickerAvailable();
      return true;
    case Rule::PickerFirst:
      if (!PickerAvailable()) return false;
      // Enabled when either master-data variant is registered, since the kind is only known after
      // the pick.
      if (e.name == QStringLiteral("TorzsadatMenu"))
        return services::Has(mainmenu::kActionMasterData) || services::Has(mainmenu::kActionMasterDataAmbulant);
      return services::Has(e.handler);
    default: break;
  }
  // Decided by the login state and whether the data module exists, with no service lookup.
  if (e.name == QStringLiteral("PraxisadatokMenu")) return adatok && praxisvaltas::PracticeDataMenuEnabled();
  // An item without a routine is enabled only when its handler is registered.
  if (!e.builtin && !services::Has(e.handler)) return false;
  // Example: with a single line in the connection list, the switch would land on the same
  // practice, so it is disabled.
  if (e.name == QStringLiteral("PraxisvaltMenu")) return merkunit::ConnectionList.size() > 1;
  return true;
}

void TMainMenu::RefreshEnabled() {
  // Relies on entries_[i] and actions_[i] describing the same item.
  for (size_t i = 0; i < entries_.size(); ++i) actions_[i]->setEnabled(EntryAvailable(entries_[i]));
}

// The code "GY" shows the paediatric items and hides LejartjogsikMenu; any other code hides the
// design-time hidden items and shows it; the nursing menu is visible only for "PR".
void TMainMenu::ApplyEditionVisibility(const QString& editionCode) {
  const bool paediatric = editionCode == QStringLiteral("GY");
  if (paediatric) {
    for (const char* name : kPaediatricOnly)
      if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(true);
    Item(QStringLiteral("LejartjogsikMenu"))->setVisible(false);
  } else {
    for (const char* name : kHiddenAtDesign)
      if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(false);
    Item(QStringLiteral("LejartjogsikMenu"))->setVisible(true);
  }
  Menu(QStringLiteral("ApolasMenu"))->menuAction()->setVisible(editionCode == QStringLiteral("PR"));
}

void TMainMenu::Click(const QString& name) {
  const Entry* e = Find(name);
  if (!e) return;
  // A click can arrive without the menu having been opened (shortcuts, tests).
  if (!EntryAvailable(*e)) return;
  switch (e->rule) {
    case Rule::NoAction: return;
    case Rule::InPlace:
      if (name == QStringLiteral("RendelesMenu")) RendelesMenuClick();
      else if (name == QStringLiteral("KilepesMenu")) KilepesMenuClick();
      else if (name == QStringLiteral("vsegtsg1")) vsegtsg1Click();
      return;
    case Rule::PickerFirst:
      // A cancelled pick ends the click with nothing run.
      if (!PickPatient()) return;
      if (name == QStringLiteral("TorzsadatMenu")) {
        // The handler is chosen from the ambulant flag of the patient just picked.
        services::Run(PatientIsAmbulant() ? mainmenu::kActionMasterDataAmbulant : mainmenu::kActionMasterData);
        return;
      }
      break;
    case Rule::PeriodFirst:
      // A cancelled period choice ends the click.
      if (!mainmenu::ChoosePeriodFirst()) return;
      break;
    case Rule::NurseOnly:
      // A CurrentNurseId of 0 shows the error and runs nothing.
      if (merkunit::CurrentNurseId == 0) {
        platform::ui::ShowError(QString::fromUtf8(mainmenu::kNurseOnly), QStringLiteral("Hiba!"));
        return;
      }
      break;
    case Rule::Plain: break;
  }
  // The entry's flag, if any, stays set while the service or routine runs, and is cleared
  // afterwards even on an exception.
  Around around(e->around);
  // A registered service wins over the routine; for entries without a routine, availability above
  // already required the service.
  if (services::Has(e->handler) || !e->builtin) services::Run(e->handler);
  else e->builtin();
}

// Returns what the service run returns, or false when PickerAction matches none of the tests.
bool TMainMenu::DispatchPickerAction() {
  using namespace merkunit;
  // Each test reads PickerAction afresh, in this order.
  if (PickerAction == paVisit) {
    // No eligibility lamp from the picker: the sheet starts without one.
    CurrentPatientEligibility.clear();
    return services::Run(mainmenu::kActionVisit);
  }
  if (PickerAction == paHomeVisit || PickerAction == paCounselling) {
    CurrentPatientEligibility.clear();
    return services::Run(mainmenu::kActionVisit);
  }
  if (PickerAction == paPreviousVisits) return services::Run(mainmenu::kActionPreviousVisits);
  if (PickerAction == paMasterData)
    return services::Run(PatientIsAmbulant() ? mainmenu::kActionMasterDataAmbulant : mainmenu::kActionMasterData);
  if (PickerAction == paMasterCards) return services::Run(mainmenu::kActionMasterCard);
  if (PickerAction == paAnamnesis) return services::Run(mainmenu::kActionAnamnesis);
  if (PickerAction == paFindings) return services::Run(mainmenu::kActionFindings);
  if (PickerAction == paVaccinations) return services::Run(mainmenu::kActionVaccinations);
  if (PickerAction == paPermanentDrugs) return services::Run(mainmenu::kActionPermanentMedications);
  if (PickerAction == paPrescribedDrugs) {
    // Same flag as the menu item sets, so the service behaves as when opened from the main menu.
    Around around(&OpenedFromMainMenu);
    return services::Run(mainmenu::kActionPrescribedDrugs);
  }
  return false;
}

void TMainMenu::RendelesMenuClick() {
  // Without a picker the item does nothing.
  if (!PickerAvailable()) return;
  // One pass ends before the next picker shows; a cancelled picker ends the loop.
  while (services::ShowBetegvalDlg(merkunit::paVisit)) DispatchPickerAction();
}

void TMainMenu::KilepesMenuClick() { mainform_->close(); }

// Asks for confirmation first; declining leaves without doing anything.
void TMainMenu::vsegtsg1Click() {
  if (!platform::ui::AskYesNo(QString::fromUtf8(mainmenu::kRemoteSupportQuestion),
                              QStringLiteral("Távsegítség indítása"), platform::ui::Icon::None))
    return;
  const QString path = platform::ProgramFile(QStringLiteral("team.exe"));
  if (QFileInfo::exists(path)) {
    // The path is quoted so a program folder with spaces stays one argument.
    merkunit::RunProgram(u'"' + path + u'"', false);
  } else {
    // When the program file is missing from the program folder, only this message appears.
    platform::ui::MessageBox(QString::fromUtf8(mainmenu::kRemoteSupportMissing), QStringLiteral("Hiba"),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  }
}
