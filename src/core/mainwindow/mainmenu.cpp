/*
 * Builds the main window's menu bar from a table of entries and routes every item click by its
 * name. Each entry pairs a caption with a rule, a service key, an optional flag held true during
 * the call and an optional built-in routine. entries_ and actions_ grow together, so an entry and
 * its QAction share an index. Whether an item is enabled depends on which services are registered,
 * and this is worked out again each time a menu opens. A click rechecks that, applies the entry's
 * rule, then runs the registered service or else the built-in routine, while the consultation loop
 * repeats the patient picker until it is cancelled.
 */
#include "core/mainwindow/mainmenu.h"

#include <QFileInfo>

#include "core/currentpatient.h"
#include "core/printouts/adatkeznyilatkdlg.h"
#include "core/adatok.h"
#include "core/printouts/adatokprintouts.h"
#include "core/pickers/idoszakvaldlg.h"
#include "core/merkroutines.h"
#include "core/backup/mentesdlg.h"
#include "core/backup/visszadlg.h"
#include "core/practice/praxadatdlg.h"
#include "core/library/aboutbox1.h"
#include "core/library/frmjog.h"
#include "core/library/protokolldlg.h"
#include "core/login/praxisvaltas.h"
#include "core/notes/frmuzeneteklistaja.h"
#include "core/services.h"
#include "core/settings/alapbealldlg.h"
#include "core/settings/beallitprintdlg.h"
#include "core/templates/frmsablonszerk.h"
#include "platform/programdir.h"
#include "platform/ui/messages.h"

using merkunit::TPickerAction;

namespace mainmenu {

// Service key for a picker action: the three visit kinds share one key, master data depends on the
// patient's kind, and any other action (for instance paPickOnly) gives an empty string.
QString ActionHandlerName(TPickerAction action, bool ambulantPatient) {
  switch (action) {
    case merkunit::paVisit:
    case merkunit::paHomeVisit:
    case merkunit::paCounselling: return servicekeys::action::kVisit;
    case merkunit::paPreviousVisits: return servicekeys::action::kPreviousVisits;
    case merkunit::paMasterData: return ambulantPatient ? servicekeys::action::kMasterDataAmbulant : servicekeys::action::kMasterData;
    case merkunit::paAnamnesis: return servicekeys::action::kAnamnesis;
    case merkunit::paMasterCards: return servicekeys::action::kMasterCard;
    case merkunit::paFindings: return servicekeys::action::kFindings;
    case merkunit::paVaccinations: return servicekeys::action::kVaccinations;
    case merkunit::paPermanentDrugs: return servicekeys::action::kPermanentMedications;
    case merkunit::paPrescribedDrugs: return servicekeys::action::kPrescribedDrugs;
    default: return {};
  }
}

// True when a handler is registered for either patient kind. Only master data yields two different
// keys: paMasterData checks both kMasterData and kMasterDataAmbulant, and one registered is
// enough. An action with no key is never available.
bool ActionAvailable(TPickerAction action) {
  const QString a = ActionHandlerName(action, false), b = ActionHandlerName(action, true);
  return (!a.isEmpty() && services::Has(a)) || (!b.isEmpty() && services::Has(b));
}

// A set PeriodChooser replaces the standard period dialog. An empty result means no period was
// chosen, and Click then drops the click.
std::optional<pickers::Period> ChoosePeriodFirst() { return PeriodChooser ? PeriodChooser() : ChoosePeriod(); }

}  // namespace mainmenu

namespace {
// Sets the flag for the length of a call, whatever the call does.
class Around {
 public:
  // With a null flag both the constructor and the destructor do nothing, so entries without a flag
  // can use it unconditionally.
  explicit Around(bool* flag) : flag_(flag) {
    if (flag_) *flag_ = true;
  }
  // Because the flag is cleared in the destructor, it is reset even when the wrapped call throws.
  ~Around() {
    if (flag_) *flag_ = false;
  }

 private:
  bool* flag_;
};

// The picker is a registered function. While none is registered, every picker-first item and the
// consultation loop are unavailable.
bool PickerAvailable() { return static_cast<bool>(services::ShowBetegvalDlg); }
// paPickOnly asks only for a patient. The result is false when there is no picker or the picker
// returns false, and the click then ends.
bool PickPatient() { return PickerAvailable() && services::ShowBetegvalDlg(merkunit::paPickOnly); }
bool PatientIsAmbulant() { return currentpatient::Get().CurrentPatientAmbulant; }
// No eligibility lamp from the picker: the sheet starts without one.
void DropPickerEligibility() {
  // Works on a copy and stores it back, so the rest of the current patient stays as the picker set
  // it.
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientEligibility.clear();
  currentpatient::Set(p);
}

// Items shown only in one practice type.
const char* const kPaediatricOnly[] = {"OltasprintMenu", "TablazatMenu", "BolcsodesMenu",
                                       "OltandokMenu",   "OltasosszMenu", "ProtokollMenu"};
// Hidden on the form until a paediatric practice shows them.
const char* const kHiddenAtDesign[] = {"BolcsodesMenu", "OltasprintMenu", "OltandokMenu", "ProtokollMenu",
                                       "TablazatMenu"};
}  // namespace

// The menu is a child of the window, so it is deleted when the window is destroyed.
TMainMenu::TMainMenu(QMainWindow* mainform) : QObject(mainform), mainform_(mainform) {
  setObjectName(QStringLiteral("MainMenu1"));
  // Build runs before the accelerators are handed out, so every caption is already in place.
  Build();
  // Alt and a letter open a menu, a letter then runs an item: each menu's letters differ.
  merkunit::GiveMenuAccelerators(mainform_->menuBar()->actions());
  // findChildren searches recursively, so nested menus such as the Lyssa submenu get their letters
  // too.
  for (QMenu* m : mainform_->menuBar()->findChildren<QMenu*>()) merkunit::GiveMenuAccelerators(m->actions());
  // Design-hidden items start hidden in every edition; ApplyEditionVisibility later decides per
  // edition.
  for (const char* name : kHiddenAtDesign)
    if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(false);
  // Services registered after this point are seen only at the next refresh: when a menu opens,
  // after login, or after a practice switch.
  RefreshEnabled();
}

// Items are searched before menus, and the first action with a matching object name wins.
QAction* TMainMenu::Item(const QString& componentName) const {
  for (QAction* a : actions_)
    if (a->objectName() == componentName) return a;
  // A top-level menu ("ApolasMenu") as its entry in the menu bar.
  if (QMenu* m = Menu(componentName)) return m->menuAction();
  return nullptr;
}

// findChild searches the whole menu bar tree, so a submenu such as "LyssaMenu" is found as well as
// the top-level menus.
QMenu* TMainMenu::Menu(const QString& componentName) const {
  return mainform_->menuBar()->findChild<QMenu*>(componentName);
}

// One name per entry in build order, built-in entries included.
QStringList TMainMenu::ItemNames() const {
  QStringList names;
  for (const Entry& e : entries_) names << e.name;
  return names;
}

// Empty for an unknown name, and also for an entry whose handler was given as an empty string.
QString TMainMenu::HandlerOf(const QString& componentName) const {
  const Entry* e = Find(componentName);
  return e ? e->handler : QString();
}

// The caption becomes the menu-bar entry. The object name goes on both the menu and its menu-bar
// action, so both Item and Menu can find it.
QMenu* TMainMenu::AddMenu(const QString& name, const QString& caption) {
  QMenu* m = mainform_->menuBar()->addMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  // Enablement is recomputed just before a menu drops down, so items follow services registered
  // after construction.
  connect(m, &QMenu::aboutToShow, this, [this] { RefreshEnabled(); });
  return m;
}

void TMainMenu::AddItem(QMenu* menu, Entry entry) {
  // A null menu puts the item straight on the menu bar, as with the calendar item.
  QAction* a = menu ? menu->addAction(entry.caption) : mainform_->menuBar()->addAction(entry.caption);
  a->setObjectName(entry.name);
  // The name is copied before the entry is moved away. The slot looks the entry up by this name at
  // click time instead of holding a pointer into a vector that keeps growing.
  const QString name = entry.name;
  connect(a, &QAction::triggered, this, [this, name] { Click(name); });
  // Pushing to both vectors together keeps the index pairing that RefreshEnabled depends on.
  entries_.push_back(std::move(entry));
  actions_.push_back(a);
}

// Each item call gives a rule and a handler. A null handler ({}, the default) becomes the item's
// own name, so most items are dispatched under their component name.
void TMainMenu::Build() {
  using R = Rule;
  using namespace mainmenu;
  using namespace servicekeys;
  // Passed to items whose dialog must know it was opened from the main menu; Around holds it true
  // for the call.
  bool* opened = &merkunit::OpenedFromMainMenu;
  auto item = [this](QMenu* m, const QString& name, const char* caption, R rule = R::Plain, QString handler = {},
                     bool* around = nullptr) {
    // isNull, not isEmpty: {} gives a null string and falls back to the name, while
    // QStringLiteral("") is empty but not null and stays empty.
    AddItem(m, {name, QString::fromUtf8(caption), rule, handler.isNull() ? name : handler, around, {}});
  };
  // Dialogs and printouts of the core itself.
  auto core = [this](QMenu* m, const QString& name, const char* caption, std::function<void()> routine) {
    // Built-in items carry their own routine but keep their name as handler, so Click prefers a
    // service registered under that name.
    AddItem(m, {name, QString::fromUtf8(caption), R::Plain, name, nullptr, std::move(routine)});
  };

  QMenu* m = AddMenu(QStringLiteral("PraxisMenu"), QStringLiteral("Praxis"));
  item(m, menu::Bejelentkezs1, "Bejelentkezés");                       // ShowBejelentDlg("új")
  item(m, menu::Kijelentkezs1, "Kijelentkezés", R::PickerFirst);       // ShowKijelentDlg
  item(m, menu::Ambulnsfelvtel1, "Ambuláns felvétel");                 // ShowAmbfelvDlg("új")
  core(m, menu::PraxisadatokMenu, "Praxisadatok", [] { ShowPraxadatDlg(); });
  m->addSeparator();
  // This key is registered by the main window's constructor. Availability also needs more than one
  // connection.
  item(m, menu::PraxisvaltMenu, "Praxisváltás", R::Plain, servicekeys::menu::PraxisvaltMenu);
  m->addSeparator();
  item(m, menu::KilepesMenu, "Kilépés", R::InPlace);

  m = AddMenu(QStringLiteral("BetegMenu"), QStringLiteral("Beteg"));
  item(m, menu::RendelesMenu, "Betegrendelés", R::InPlace);
  item(m, menu::ElozoekMenu, "Előző rendelések", R::PickerFirst, servicekeys::action::kPreviousVisits);
  // With an empty handler, EntryAvailable and Click use kMasterData or kMasterDataAmbulant
  // instead.
  item(m, menu::TorzsadatMenu, "Törzsadatok", R::PickerFirst, QStringLiteral(""));  // by the patient's kind
  item(m, menu::AnamnMenu, "Anamnézis", R::PickerFirst, servicekeys::action::kAnamnesis);
  item(m, menu::TorzskartonMenu, "Törzskarton", R::PickerFirst, servicekeys::action::kMasterCard);
  item(m, menu::AllgyMenu, "Állandó gyógyszerek", R::PickerFirst, servicekeys::action::kPermanentMedications);
  item(m, menu::IrtgyszMenu, "Felírt gyógyszerek", R::PickerFirst, servicekeys::action::kPrescribedDrugs, opened);
  item(m, menu::LeletekMenu, "Leletek", R::PickerFirst, servicekeys::action::kFindings);
  item(m, menu::OltasMenu, "Védőoltások", R::PickerFirst, servicekeys::action::kVaccinations);
  item(m, menu::EletutMenu, "Betegéletút (OEP)", R::NoAction);

  m = AddMenu(QStringLiteral("NyomtatvanyMenu"), QStringLiteral("Nyomtatvány"));
  item(m, menu::BetegszallMenu, "Betegszállítási utalvány", R::PickerFirst, {}, opened);  // ShowBetegszallDlg
  item(m, menu::MentesiMenu, "Mentési utalvány", R::PickerFirst, {}, opened);             // ShowMentesiFillDlg
  item(m, menu::OrsziMenu, "ORSZI beutaló", R::PickerFirst);                             // ShowfrmOOSZI
  item(m, menu::KgyigenylesMenu, "Igazolás közgyógy. igényléshez", R::PickerFirst);      // ShowKgyDlg
  item(m, menu::LatleletMenu, "Látlelet", R::PickerFirst, {}, opened);                   // ShowLatleletDlg
  item(m, menu::BolcsodesMenu, "Bölcsödés státuszlap", R::PickerFirst);                  // ShowBolcsodesDlg
  item(m, menu::KabszerertMenu, "Kábítószer értesítő", R::PickerFirst);                  // ShowKabszerertDlg
  core(m, menu::AdatkezNyilatkDlgMenu, "Adatkezelési nyilatkozat", [] { ShowAdatkezNyilatkDlg(); });
  item(m, menu::IgAdoMenu, "Igazolás adókedvezményhez", R::PickerFirst);                 // ShowfrmSulyosFogy(CurrentPatientId)
  item(m, menu::DokuprintMenu, "Betegdokumentáció nyomtatása", R::PickerFirst);          // ShowDokuprintDlg
  item(m, menu::OltasprintMenu, "Oltási értesítők nyomtatása");                          // ShowOltasprintDlg
  QMenu* lyssa = m->addMenu(QStringLiteral("Lyssa nyomtatványok"));
  lyssa->setObjectName(QStringLiteral("LyssaMenu"));
  // This submenu is not made by AddMenu, so its refresh on opening is connected here.
  connect(lyssa, &QMenu::aboutToShow, this, [this] { RefreshEnabled(); });
  core(lyssa, menu::TeendoMenu, "Lyssa gyanú - teendők", [] { adatokprintouts::PreviewLyssaGyanu(); });
  core(lyssa, menu::LyssainfoMenu, "Útmutató oltási indikációhoz", [] { adatokprintouts::PreviewLyssaUtmutato(); });
  item(lyssa, menu::JegyzokonyvMenu, "Lyssa gyanú - jegyzőkönyv", R::PickerFirst);       // ShowLyssaJegyzoDlg
  item(lyssa, menu::AllatorvosiMenu, "Állatorvosi értesítő");                            // ShowfrmLyssaAllatorvos
  item(lyssa, menu::LyysaoltMenu, "Jelentés Lyssa elleni védőoltásról", R::PickerFirst); // ShowfrmLyssaOltasJel
  core(lyssa, menu::OlttagadMenu, "Nyilatkozat oltás megtagadásáról", [] { adatokprintouts::PrintOltasMegtagadas(); });
  core(m, menu::NoOjoteMenu, "Értesítés jogviszonnyal nem rendelkezőknek", [] { adatokprintouts::PrintOjoterossz(); });

  m = AddMenu(QStringLiteral("ListakMenu"), QStringLiteral("Listák"));
  item(m, menu::BeteglistaMenu, "Beteglista");                                           // ShowBeteglistaDlg
  item(m, menu::ForgnaploMenu, "Forgalmi napló", R::PeriodFirst);                        // ShowNaploDlg("teljes")
  item(m, menu::AmbnaploMenu, "Ambuláns napló", R::PeriodFirst);                         // ShowNaploDlg("amb")
  item(m, menu::TPnaploMenu, "Táppénzes napló");                                         // ShowTpnaploDlg
  item(m, menu::TappenzesekMenu, "Táppénzen lévők");                                     // ShowTappenzesekDlg
  item(m, menu::GondlistMenu, "Gondozottak");                                            // ShowGondlistDlg
  item(m, menu::KgysokMenu, "Közgyógyellátottak");                                       // ShowKgysokDlg
  item(m, menu::TorzskarhianyMneu, "Esedékes/hiányzó törzskartonok");                    // ShowTorzskarhianyDlg
  item(m, menu::GyogyszerrendMenu, "Gyógyszerrendelések (praxis)");                      // ShowIrtgyszlistaDlg
  item(m, menu::KabszernyilvMenu, "Kábítószer nyilvántartás");                           // ShowKabszernyilvDlg
  item(m, menu::OltandokMenu, "Oltásra behívandók");                                     // ShowOltandokDlg
  item(m, menu::IngyenfluMenu, "Ingyenes oltások", R::PeriodFirst);                      // ShowInflulistDlg
  item(m, menu::LejartjogsikMenu, "Lejárt jogosítványok");                               // ShowLejartJogsiDlg
  item(m, menu::ElvJogsikMenu, "Elvégzett jogsi vizsgálatok");                           // ShowElvegzettJogsikDlg
  // The flag is held true while the list's handler runs.
  item(m, menu::KijelentkezettekMenu, "Kijelentkezettek", R::Plain, {}, &merkunit::BrowsingDepartedPatients);
  item(m, menu::OltigenyMenu, "Oltóanyag igénylés");                                     // ShowOlt_igenyDlg
  item(m, menu::OltasosszMenu, "Oltóanyag felhasználás");                                // ShowOltasosszDlg

  m = AddMenu(QStringLiteral("JelentesekMenu"), QStringLiteral("Jelentések"));
  item(m, menu::TPjelentesMenu, "Táppénzes jelentés");                                   // ShowTappjelDlg
  item(m, menu::HavijelentesMenu, "Havi jelentés");                                      // ShowHavijelentDlg
  item(m, menu::EjelentMenu, "Beküldött e-jelentések", R::NoAction);
  m->addSeparator();
  item(m, menu::TtajjelMenu, "Teljes TAJ jelentés");                                     // ShowTtajjelDlg

  m = AddMenu(QStringLiteral("StatisztikakMenu"), QStringLiteral("Statisztikák"));
  item(m, menu::Bejel_korcsopMenu, "Bejelentkezettek korcsoportosan");                   // ShowKorcsopDlg
  item(m, menu::RendstatMenu, "Rendelési statisztika");                                  // ShowRendStatDlg
  item(m, menu::ForgstatMenu, "Forgalmi statisztika");                                   // ShowStatforgDlg
  item(m, menu::BetegsegStatMenu, "Éves betegség-statisztika");                          // Showbet_statDlg
  item(m, menu::KshMenu, "KSH OSAP éves jelentés");                                      // ShowFormOSAP1021
  item(m, menu::TPstatMenu, "Táppénzes statisztika");                                    // ShowStatKkeptelenDlg
  item(m, menu::Influenzafigyelszolglat1, "Influenza figyelőszolgálat");                 // ShowInflujelentDlg

  m = AddMenu(QStringLiteral("BeallitasokMenu"), QStringLiteral("Beállítások"));
  core(m, menu::Alapbelltsok1, "Alapbeállítások", [] { ShowAlapbeallDlg(); });
  core(m, menu::BeallitprintMenu, "Nyomtatási beállítások", [] { ShowBeallitPrintDlg(); });
  item(m, menu::MagiMenu, "Magisztrális receptek");                                      // ShowMagiDlg
  core(m, menu::SablonMenu, "Sablonok", [] { ShowfrmSablonszerk(); });
  item(m, menu::BeutsablonMenu, "Beutaló sablonok");                                     // ShowBeutSablonDlg
  item(m, menu::IgazolSablonMenu, "Igazolás sablonok");                                  // ShowIgazolSablonDlg

  // Added to the menu bar itself, between the settings menu and the other menu.
  item(nullptr, menu::NaptarMenu, "Naptár");                                             // ShowNaptarDlg

  m = AddMenu(QStringLiteral("EgyebMenu"), QStringLiteral("Egyéb"));
  item(m, menu::BiankoMenu, "Biankó recept");  // ShowGyogyvalDlg with BlankPrescription around (set by its owner)
  item(m, menu::TajkeresesMenu, "TAJ keresés");                                          // ShowTajkeresesDlg
  item(m, menu::IktatoMenu, "Iktató");                                                   // ShowIktatoDlg
  item(m, menu::GPCMenu, "GPC laborleletek átemelése");                                  // ShowGPCImportDlg
  item(m, menu::OjotecsopMenu, "Csoportos jogviszony ellenőrzés");                       // ShowOjoteCsoportosDlg
  item(m, menu::OjotenaploMenu, "Jogviszony ellenőrzés napló");                          // ShowOjotenaploDlg
  core(m, menu::JogszabalyMenu, "Jogszabályok", [] { ShowfrmJog(); });
  core(m, menu::ProtokollMenu, "Módszertani levelek, protokollok", [] { ShowProtokollDlg(); });
  item(m, menu::TablazatMenu, "Percentilis táblázatok");                                 // ShowTablazatDlg(1)
  item(m, menu::UtakMenu, "Útnyilvántartás");                                            // ShowUtakDlg
  m->addSeparator();
  core(m, menu::MentesMenu, "Adatok mentése", [] { ShowMentesDlg(); });
  core(m, menu::VisszatoltMenu, "Adatok visszatöltése", [] { ShowVisszaDlg(); });

  m = AddMenu(QStringLiteral("ApolasMenu"), QStringLiteral("Ápolás"));
  item(m, menu::ApdokuMenu, "Ápolási dokumentáció", R::NurseOnly);                       // ShowApoltakDlg
  item(m, menu::ApoljelentMenu, "Ápolási jelentés", R::NurseOnly);                       // ShowApjelDlg

  m = AddMenu(QStringLiteral("SugoFomenu"), QStringLiteral("Súgó"));
  // The handler is a help topic key rather than the item's name.
  item(m, menu::SugoMenu, "Súgó", R::Plain, servicekeys::help::Topic(0));
  core(m, menu::UzenetMenu, "Frissítési üzenetek", [] { ShowfrmUzenetekListaja(); });
  item(m, menu::vsegtsg1, "Távsegítség", R::InPlace);
  core(m, menu::NevjegyMenu, "Névjegy", [] { ShowAboutBox1(); });
}

// Linear search; with duplicate names the first entry wins.
const TMainMenu::Entry* TMainMenu::Find(const QString& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

// NoAction, InPlace and PickerFirst are decided inside the switch. Plain, PeriodFirst and
// NurseOnly fall through to the checks after it.
bool TMainMenu::EntryAvailable(const Entry& e) const {
  switch (e.rule) {
    case Rule::NoAction: return false;
    case Rule::InPlace:
      // The consultation loop needs the picker; exit and remote support are always available.
      if (e.name == servicekeys::menu::RendelesMenu) return PickerAvailable();
      return true;
    case Rule::PickerFirst:
      if (!PickerAvailable()) return false;
      // Master data opens whichever handler fits the chosen patient, so one of the two being
      // registered is enough.
      if (e.name == servicekeys::menu::TorzsadatMenu)
        return services::Has(servicekeys::action::kMasterData) || services::Has(servicekeys::action::kMasterDataAmbulant);
      return services::Has(e.handler);
    default: break;
  }
  // Decided before the handler check, so this built-in item follows the practice state alone.
  if (e.name == servicekeys::menu::PraxisadatokMenu) return adatok && praxisvaltas::PracticeDataMenuEnabled();
  // A built-in routine makes the item available even without a registered service.
  if (!e.builtin && !services::Has(e.handler)) return false;
  // Example: with one connection, the switch item stays disabled even when its service is
  // registered.
  if (e.name == servicekeys::menu::PraxisvaltMenu) return merkunit::ConnectionList.size() > 1;
  return true;
}

void TMainMenu::RefreshEnabled() {
  // Index i addresses both vectors, relying on AddItem having pushed them together.
  for (size_t i = 0; i < entries_.size(); ++i) actions_[i]->setEnabled(EntryAvailable(entries_[i]));
}

// Only "GY" counts as paediatric and only "PR" shows the nursing menu. Any other code, an empty
// one included, gets the general layout.
void TMainMenu::ApplyEditionVisibility(const QString& editionCode) {
  const bool paediatric = editionCode == QStringLiteral("GY");
  if (paediatric) {
    for (const char* name : kPaediatricOnly)
      if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(true);
    // LejartjogsikMenu is always built, so this lookup finds it.
    Item(servicekeys::menu::LejartjogsikMenu)->setVisible(false);
  } else {
    for (const char* name : kHiddenAtDesign)
      if (QAction* a = Item(QString::fromLatin1(name))) a->setVisible(false);
    Item(servicekeys::menu::LejartjogsikMenu)->setVisible(true);
  }
  // ApolasMenu always exists after Build; hiding its menu-bar action hides the whole menu.
  Menu(QStringLiteral("ApolasMenu"))->menuAction()->setVisible(editionCode == QStringLiteral("PR"));
}

// The rule's own step (picker, period or nurse check) runs first, then a shared tail sets the flag
// and runs the handler. PeriodFirst and the master-data case return early and skip that tail.
void TMainMenu::Click(const QString& name) {
  const Entry* e = Find(name);
  if (!e) return;
  // A click can arrive without the menu having been opened (shortcuts, tests).
  if (!EntryAvailable(*e)) return;
  switch (e->rule) {
    case Rule::NoAction: return;
    case Rule::InPlace:
      if (name == servicekeys::menu::RendelesMenu) RendelesMenuClick();
      else if (name == servicekeys::menu::KilepesMenu) KilepesMenuClick();
      else if (name == servicekeys::menu::vsegtsg1) vsegtsg1Click();
      return;
    case Rule::PickerFirst:
      // A cancelled picker ends the click before any flag is set.
      if (!PickPatient()) return;
      if (name == servicekeys::menu::TorzsadatMenu) {
        // Chosen only after picking, since the patient's kind is known only then.
        services::Run(PatientIsAmbulant() ? servicekeys::action::kMasterDataAmbulant : servicekeys::action::kMasterData);
        return;
      }
      break;
    case Rule::PeriodFirst: {
      // PeriodFirst passes the period through RunWith and returns, so it never reaches the plain
      // Run below.
      const std::optional<pickers::Period> period = mainmenu::ChoosePeriodFirst();
      if (!period) return;
      // Set after the period dialog has closed, so the flag covers only the handler.
      Around around(e->around);
      services::RunWith(e->handler, *period);
      return;
    }
    case Rule::NurseOnly:
      // A nurse id of zero means no nurse is set.
      if (merkunit::CurrentNurseId == 0) {
        platform::ui::ShowError(QString::fromUtf8(mainmenu::kNurseOnly), QStringLiteral("Hiba!"));
        return;
      }
      break;
    case Rule::Plain: break;
  }
  Around around(e->around);
  // A registered service always wins. Only a built-in entry without a registered service runs its
  // own routine; EntryAvailable has already required a registered service for the others.
  if (services::Has(e->handler) || !e->builtin) services::Run(e->handler);
  else e->builtin();
}

// Runs the action chosen in the picker and returns the service's result, or false for an action
// that maps to no service.
bool TMainMenu::DispatchPickerAction() {
  using namespace merkunit;
  // Each test reads PickerAction afresh, in this order.
  if (PickerAction == paVisit) {
    // A visit starts without the picker's eligibility result.
    DropPickerEligibility();
    return services::Run(servicekeys::action::kVisit);
  }
  if (PickerAction == paHomeVisit || PickerAction == paCounselling) {
    DropPickerEligibility();
    return services::Run(servicekeys::action::kVisit);
  }
  if (PickerAction == paPreviousVisits) return services::Run(servicekeys::action::kPreviousVisits);
  if (PickerAction == paMasterData)
    return services::Run(PatientIsAmbulant() ? servicekeys::action::kMasterDataAmbulant : servicekeys::action::kMasterData);
  if (PickerAction == paMasterCards) return services::Run(servicekeys::action::kMasterCard);
  if (PickerAction == paAnamnesis) return services::Run(servicekeys::action::kAnamnesis);
  if (PickerAction == paFindings) return services::Run(servicekeys::action::kFindings);
  if (PickerAction == paVaccinations) return services::Run(servicekeys::action::kVaccinations);
  if (PickerAction == paPermanentDrugs) return services::Run(servicekeys::action::kPermanentMedications);
  if (PickerAction == paPrescribedDrugs) {
    // The same flag as the menu's prescribed-drugs item, held true for this call.
    Around around(&OpenedFromMainMenu);
    return services::Run(servicekeys::action::kPrescribedDrugs);
  }
  return false;
}

void TMainMenu::RendelesMenuClick() {
  // Each pass shows the picker in visit mode, and the dispatched action's result does not stop the
  // loop. Without a registered picker there is nothing to loop over.
  if (!PickerAvailable()) return;
  // One pass ends before the next picker shows; a cancelled picker ends the loop.
  while (services::ShowBetegvalDlg(merkunit::paVisit)) DispatchPickerAction();
}

void TMainMenu::KilepesMenuClick() { mainform_->close(); }

void TMainMenu::vsegtsg1Click() {
  if (!platform::ui::AskYesNo(QString::fromUtf8(mainmenu::kRemoteSupportQuestion),
                              QStringLiteral("Távsegítség indítása"), platform::ui::Icon::None))
    return;
  // Looked for beside the program; when the file is missing, a message is shown instead.
  const QString path = platform::ProgramFile(QStringLiteral("team.exe"));
  if (QFileInfo::exists(path)) {
    // Quoted so that a path containing spaces stays a single program path.
    merkunit::RunProgram(u'"' + path + u'"', false);
  } else {
    platform::ui::MessageBox(QString::fromUtf8(mainmenu::kRemoteSupportMissing), QStringLiteral("Hiba"),
                             platform::ui::Icon::None, platform::ui::Buttons::Ok);
  }
}
