/*
 * Lets the user choose a drug, formula, magistral recipe, raw material, medical aid,
 * permanent-list item or bath. `FormShow` builds `mode_` from the global enable flags and `pick_`,
 * sets the tabs and the OK caption, opens every list, fills the header by mode, then sets `shown_`
 * and applies the drug tab's panels. Tab changes, the filter radios (`SzuresButtons`) and the
 * entitlement box (`JogcimCombo`) reopen the drug list through `OpenDrugs`, which stores
 * `drugSql_` and refreshes the active-ingredient text. OK acts on `pick_` and on the page; every
 * close runs `FormClose` once, which saves the grid layouts and bath quantities.
 */
#include "medication/selection/gyogyvaldlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/gyogyunit.h"
#include "medication/selection/drugchoice.h"
#include "medication/info/gyinfodlg.h"
#include "medication/info/gyseinfodlg.h"
#include "medication/selection/druglists.h"
#include "medication/selection/drugtabs.h"
#include "medication/selection/permanenttab.h"
#include "medication/selection/bathquantities.h"
#include "patients/visit/openvisit.h"
#include "platform/busy.h"
#include "platform/inifile.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_gyogyvaldlg.h"

using drugselect::Page;
using gyogyadat_sql::BoundSql;
using platform::ui::DataGrid;

namespace {

QString LocalSetsPath() { return merkunit::LocalSettingsPath(); }

void SetColumns(DataGrid* grid, const QVector<platform::ui::GridColumn>& columns) {
  grid->Model()->SetColumns(columns);
  // Widths are applied after the columns are set, since they are laid out over the new column set.
  grid->ApplyColumnWidths();
}

}  // namespace

// ---- Form ----------------------------------------------------------------------------------------

TGyogyvalDlg::TGyogyvalDlg(drugselect::DrugPick pick, QWidget* parent)
    : QDialog(parent), pick_(pick), ui_(std::make_unique<Ui::TGyogyvalDlg>()) {
  ui_->setupUi(this);
  SzuresButtons = radiogroup::Make(this, QStringLiteral("SzuresButtons"), 3);
  // Pages are passed where tab indexes are expected; this holds only because `Arrange` is never
  // called here, so tab i is still page i.
  GyDBGrid = ui_->PageControl1->Grid(drugselect::pgDrugs);
  TapszerGrid = ui_->PageControl1->Grid(drugselect::pgFormulas);
  MagiGrid = ui_->PageControl1->Grid(drugselect::pgMagistral);
  AlapanyagGrid = ui_->PageControl1->Grid(drugselect::pgRawMaterials);
  GyseGrid = ui_->PageControl1->Grid(drugselect::pgMedicalAids);
  AllgyGrid = ui_->PageControl1->Grid(drugselect::pgPermanent);
  FurdoGrid = ui_->PageControl1->Grid(drugselect::pgBaths);
  // These are non-null here because no sheet has been left out.
  CsoportCombo = ui_->PageControl1->GroupCombo();
  ISOEdit = ui_->PageControl1->IsoEdit();
  ISOSzurBtn = ui_->PageControl1->IsoFilterButton();
  MindChk = ui_->PageControl1->AllCheck();
  chkNemnyomtat = ui_->PageControl1->RecordOnlyCheck();
  merkunit::GiveAccelerators({ui_->OKbt, ui_->IrtgyszBtn, ui_->InfoBtn, ui_->btnKilep, ui_->SugoBtn, ui_->ForgrejtChk});
  modal::WireHelp(this, gyogyvaldlg::kHelpContext);
  SetColumns(GyDBGrid, drugselect::DrugGridColumns());
  SetColumns(TapszerGrid, drugselect::FormulaGridColumns(QStringLiteral("Gyógyszer")));
  SetColumns(MagiGrid, drugselect::MagistralGridColumns());
  SetColumns(AlapanyagGrid, drugselect::FormulaGridColumns(QStringLiteral("Alapanyag")));
  SetColumns(GyseGrid, drugselect::MedicalAidGridColumns());
  SetColumns(AllgyGrid, drugselect::PermanentGridColumns());
  SetColumns(FurdoGrid, drugselect::BathGridColumns());

  // Wiring.
  // A failed insert of a pick shows the server's message; the dialog stays open.
  connect(ui_->OKbt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OKbtClick(); }); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, [this] { btnKilepClick(); });
  // The patient's prescription history, through the consultation action that opens it.
  connect(ui_->IrtgyszBtn, &QPushButton::clicked, this, [this] {
    // After the action returns, focus goes back to the grid of the active tab.
    services::Run(servicekeys::action::kPrescribedDrugs);
    ActiveGrid()->setFocus();
  });
  connect(ui_->InfoBtn, &QPushButton::clicked, this, [this] { InfoBtnClick(); });
  connect(ui_->RadioNevre, &QRadioButton::clicked, this, [this] { RadioNevreClick(); });
  connect(ui_->RadioHato, &QRadioButton::clicked, this, [this] { RadioHatoClick(); });
  connect(SzuresButtons, &QButtonGroup::idClicked, this, [this](int) { SzuresGroupClick(); });
  connect(ui_->JogcimCombo, &QComboBox::activated, this, [this](int) { JogcimComboChange(); });
  connect(ui_->ForgrejtChk, &QCheckBox::clicked, this, [this] { ForgrejtChkClick(); });
  connect(CsoportCombo, &QComboBox::activated, this, [this](int) { CsoportComboChange(); });
  connect(ISOSzurBtn, &QPushButton::clicked, this, [this] { ISOSzurBtnClick(); });
  // `currentChanged` also fires during setup and from `FormShow`'s `SetActivePage`; the `shown_`
  // guard keeps the handler out until `FormShow` calls it once itself at the end.
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (shown_) PageControl1Change();
  });
  // Drugs, formulas and raw materials share one handler that reloads from the master by the active
  // page; magistral recipes and medical aids only locate within rows already loaded.
  for (DataGrid* g : {GyDBGrid, TapszerGrid, AlapanyagGrid}) g->onTypeSearch = [this](QChar k) { GyDBGridKeyPress(k); };
  MagiGrid->onTypeSearch = [this](QChar k) { MagiGridKeyPress(k); };
  GyseGrid->onTypeSearch = [this](QChar k) { GyseGridKeyPress(k); };
  // Ctrl+T, Ctrl+A and Ctrl+K switch the drug filter; see `GyDBGridKeyDown`.
  GyDBGrid->onKeyDown = [this](QKeyEvent* e) { return GyDBGridKeyDown(e); };
  GyDBGrid->onRowChanged = [this](int row) { DrugRowChanged(row); };
  // A double click acts as OK, with the same guard on a failed insert.
  for (DataGrid* g : {GyDBGrid, TapszerGrid, MagiGrid, AlapanyagGrid, GyseGrid})
    connect(g, &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { platform::ui::Guarded([this] { OKbtClick(); }); });
  GyDBGrid->Model()->SetCellStyler([this](const QSqlRecord& row, int column, bool focused) {
    // A repeat reads its item apart from this list, so the list never shows a repeated item.
    return drugselect::DrugCellStyle(row, column, focused, ui_->JogcimCombo->currentIndex());
  });
  connect(MindChk, &QCheckBox::clicked, this, [this] { MindChkClick(); });
  // A column index outside the model's columns yields a default column, so its field name is
  // empty.
  AllgyGrid->Model()->SetCellStyler([this](const QSqlRecord& row, int column, bool) {
    return permanenttab::PermanentCellStyle(row, qAllgyogy()->Columns().value(column).field, QDate::currentDate());
  });
  // The support label follows the entitlement box's index; the destructor unregisters both, so the
  // shared object stops reaching into this dialog once it is gone.
  if (gyogyadat) gyogyadat->SetSupportLabel(ui_->TamLbl, [this] { return ui_->JogcimCombo->currentIndex(); });

  // FormCreate: the medical-aid groups.
  platform::BusyCursor busy;
  const druglists::IsoGroups groups = druglists::ReadIsoGroups(adatok->Torzs());
  CsoportCombo->addItems(groups.items);
  // The codes run parallel to the combo items, so item i filters by `isoCodes_[i]`;
  // `CsoportComboChange` treats item 0 as no filter.
  isoCodes_ = groups.codes;
  CsoportCombo->setCurrentIndex(0);
}

TGyogyvalDlg::~TGyogyvalDlg() {
  if (gyogyadat) gyogyadat->SetSupportLabel(nullptr, {});
}

void TGyogyvalDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown without its entry routine (tests, screenshots): load as the entry routine would.
  if (!shown_) FormShow();
}

int TGyogyvalDlg::ActivePage() const { return ui_->PageControl1->currentIndex(); }

void TGyogyvalDlg::SetActivePage(int page) { ui_->PageControl1->setCurrentIndex(page); }

// Takes a page but checks the tab of that index, which is the same thing while the tabs are
// unarranged.
bool TGyogyvalDlg::IsTabShown(int page) const { return ui_->PageControl1->isTabVisible(page); }

QVector<int> TGyogyvalDlg::VisibleTabPages() const { return ui_->PageControl1->ShownTabs(); }

DataGrid* TGyogyvalDlg::Grid(int page) const { return ui_->PageControl1->Grid(page); }

bool TGyogyvalDlg::HideOutOfCirculation() const { return ui_->ForgrejtChk->isChecked(); }

int TGyogyvalDlg::SzuresIndex() const { return SzuresButtons->checkedId(); }

void TGyogyvalDlg::SetSzuresIndex(int index) {
  // An index with no button leaves the checked radio unchanged.
  if (QAbstractButton* b = SzuresButtons->button(index)) b->setChecked(true);
}

bool TGyogyvalDlg::FormShow() {
  platform::BusyCursor busy;
  using namespace gyogyunit;
  // Narrower on screens up to 1280 pixels; the scaling then keeps it on the screen.
  resize(drugselect::DialogWidth(merkunit::WorkArea().width()), 589);
  merkunit::ScaleFormToScreen(this);
  // The layout keys match those that `FormClose` saves under.
  GyDBGrid->RestoreLayout(QStringLiteral("GYDBGrid"));
  AllgyGrid->RestoreLayout(QStringLiteral("AllgyGrid"));

  ui_->Kgyjelzes->hide();
  ui_->JogcimCombo->setCurrentIndex(0);
  ui_->JogcimCombo->setEnabled(true);
  ui_->ForgrejtChk->setChecked(false);
  const platform::IniFile ini(LocalSetsPath());
  // Without the local settings file the box stays unticked.
  if (ini.Exists())
    ui_->ForgrejtChk->setChecked(ini.ReadBool(QStringLiteral("Other"), QStringLiteral("noforg_rejt"), false));

  // `mode_` is rebuilt from the global flags each time the dialog is shown.
  mode_ = {};
  mode_.blank = BlankPrescription;
  mode_.pick = pick_;
  mode_.magistralEnabled = MagistralEnabled;
  mode_.medicalAidsEnabled = MedicalAidsEnabled;
  mode_.permanentEnabled = PermanentDrugsEnabled;
  mode_.bathEnabled = BathPrescriptionEnabled;
  if (drugselect::LoadsPermanentDrugs(mode_)) {
    LoadPermanentList();
    // This must be set before `TabVisibility` below, which decides from it whether the permanent
    // tab appears.
    mode_.patientHasPermanentDrugs = qAllgyogy()->RowCount() > 0;
  }
  ui_->PageControl1->ShowTabs(drugselect::TabVisibility(mode_));
  ui_->OKbt->setText(drugselect::OkCaption(mode_));
  // The history button needs both a patient (not blank mode) and the consultation action being
  // available.
  ui_->IrtgyszBtn->setEnabled(!mode_.blank && services::Has(servicekeys::action::kPrescribedDrugs));
  merkunit::GiveAccelerators({ui_->OKbt, ui_->IrtgyszBtn, ui_->InfoBtn, ui_->btnKilep, ui_->SugoBtn, ui_->ForgrejtChk});

  // The lists.
  drugSql_ = druglists::DrugSearch(HideOutOfCirculation(), {}, false);
  OpenDrugs(drugSql_);
  FejlecColor(QStringLiteral("GYNEV"));
  OpenFormulas(druglists::FormulaSearch({}));
  // Magistral recipes are read from `Adat`; the other lists come from `Torzs`.
  if (MagistralEnabled) qMagi()->SetRows(druglists::ReadAll(adatok->Adat(), druglists::MagistralList()));
  if (MedicalAidsEnabled) OpenMedicalAids(druglists::MedicalAidList({}));
  // The bath quantities start at 0 in this dialog only; the shared master table is not touched.
  if (BathPrescriptionEnabled) {
    qFurdo()->SetRows(druglists::ReadAll(adatok->Torzs(), druglists::BathList()));
    KeepBathQuantities();
  }

  // `shown_` is still false, so this tab change does not run `PageControl1Change` yet.
  SetActivePage(drugselect::pgDrugs);
  ui_->AlsoPanel->show();
  InHand().RxItemKind = ItemKind::Drug;
  ui_->ATClabel->hide();
  ui_->SzuresGroup->setEnabled(true);
  SetSzuresIndex(0);
  ui_->RadioNevre->setChecked(true);
  ui_->EgyenidLbl->hide();
  GyDBGrid->setFocus();
  ui_->Keresomezo->clear();
  ui_->HatokeresMezo->clear();

  // Header by mode.
  if (mode_.blank) {
    // Blank and pick modes get the same treatment: a fixed caption and no allergy line.
    setWindowTitle(drugselect::Caption(mode_, {}, {}));
    ui_->Label1->hide();
    ui_->AllergiaLabel->hide();
  } else if (mode_.PickMode()) {
    setWindowTitle(drugselect::Caption(mode_, {}, {}));
    ui_->Label1->hide();
    ui_->AllergiaLabel->hide();
  } else {
    QString ageText;
    // Editions other than "GY" show the age from the birth date; "GY" builds the paediatric text,
    // using the visit's age only while a visit sheet is open.
    if (merkunit::EditionCode != QLatin1String("GY")) {
      ageText = merkunit::AgeText(currentpatient::Get().CurrentPatientBirthDate);
    } else {
      const openvisit::Visit& visit = openvisit::Current();
      ageText = drugselect::PaediatricAgeText(openvisit::SheetOpen() ? visit.ageText : QString(), visit.lastWeightDate,
                                              visit.lastWeightText);
    }
    setWindowTitle(drugselect::Caption(mode_, currentpatient::Get().CurrentPatientName, ageText));
    Prescription& rx = InHand();
    // The patient fields are cleared before loading, so nothing from the previous patient is left
    // in the prescription in hand.
    ClearRxPatientFields(rx);
    LoadRxPatientFields(rx);
    ui_->AllergiaLabel->setText(rx.RxPatientAllergy);
    ui_->Label1->show();
    ui_->AllergiaLabel->show();
    patientKgyValid_ = drugselect::KgyValid(rx.RxPatientKgyNumber, rx.RxPatientKgyValidUntil, QDate::currentDate());
  }
  // Blank and pick modes leave `patientKgyValid_` as it was; the value is copied to the
  // prescription in hand and drives the marker and the title colours.
  gyogyunit::InHand().PatientKgyValid = patientKgyValid_;
  ui_->Kgyjelzes->setVisible(patientKgyValid_);
  PaintKgyTitles();

  // Set before the call, so later tab changes go through the handler; the call itself shows the
  // drug tab's panels.
  shown_ = true;
  PageControl1Change();
  return true;
}

// The Kgy column sits at a different index on the medical-aid grid, so that grid is coloured
// separately; an invalid card passes a default `QColor`.
void TGyogyvalDlg::PaintKgyTitles() {
  const QColor c = patientKgyValid_ ? drugselect::kKgyTitleColor : QColor();
  for (auto* m : {qGyogy(), qTapszer(), qAlapanyag()}) m->SetTitleColor(drugselect::dcKgy, c);
  qGyse()->SetTitleColor(drugselect::kMedicalAidKgyColumn, c);
}

DataGrid* TGyogyvalDlg::ActiveGrid() const { return ui_->PageControl1->Grid(ActivePage()); }

// Every optional panel is hidden first, and only the drug tab shows them again. On that tab, the
// full list (filter 0) is reopened so a changed out-of-circulation box takes effect. Raw materials
// are reopened unfiltered on every visit to their tab, formulas are kept as they were, and both
// search labels are cleared at the end.
void TGyogyvalDlg::PageControl1Change() {
  platform::BusyCursor busy;
  for (QWidget* w : {static_cast<QWidget*>(ui_->KoltseghatPanel), static_cast<QWidget*>(ui_->SzuresGroup),
                     static_cast<QWidget*>(ui_->RadioHato), static_cast<QWidget*>(ui_->HatokeresMezo),
                     static_cast<QWidget*>(ui_->TamLbl), static_cast<QWidget*>(ui_->ATClabel),
                     static_cast<QWidget*>(ui_->AlsoPanel), static_cast<QWidget*>(ui_->EgyenidLbl)})
    w->hide();
  ui_->RadioNevre->setChecked(true);
  ui_->ForgrejtChk->setEnabled(false);
  ui_->InfoBtn->setEnabled(drugselect::HasProductInformation(ActivePage()));
  using itemkind::ItemKind;
  ItemKind& kind = gyogyunit::InHand().RxItemKind;
  switch (ActivePage()) {
    case drugselect::pgDrugs:
      kind = ItemKind::Drug;
      if (SzuresIndex() == 0) {
        drugSql_ = druglists::DrugSearch(HideOutOfCirculation(), {}, false);
        OpenDrugs(drugSql_);
      }
      if (SzuresIndex() == 1) ui_->ATClabel->show();
      for (QWidget* w : {static_cast<QWidget*>(ui_->SzuresGroup), static_cast<QWidget*>(ui_->RadioHato),
                         static_cast<QWidget*>(ui_->HatokeresMezo), static_cast<QWidget*>(ui_->KoltseghatPanel),
                         static_cast<QWidget*>(ui_->TamLbl), static_cast<QWidget*>(ui_->AlsoPanel)})
        w->show();
      ui_->ForgrejtChk->setEnabled(true);
      break;
    case drugselect::pgFormulas: kind = ItemKind::Formula; break;
    case drugselect::pgMagistral: kind = ItemKind::Magistral; break;
    case drugselect::pgMedicalAids: kind = ItemKind::MedicalAid; break;
    case drugselect::pgPermanent: kind = ItemKind::PermanentList; break;
    case drugselect::pgBaths:
      kind = ItemKind::Bath;
      FurdoGrid->SetCurrentRow(0);
      break;
    case drugselect::pgRawMaterials:
      kind = ItemKind::RawMaterial;
      OpenRawMaterials(druglists::RawMaterialSearch({}));
      break;
  }
  ActiveGrid()->setFocus();
  ui_->Keresomezo->clear();
  ui_->HatokeresMezo->clear();
}

// Clearing the other label leaves only the text of the chosen search mode.
void TGyogyvalDlg::RadioNevreClick() {
  ActiveGrid()->setFocus();
  ui_->HatokeresMezo->clear();
}

// Search by active ingredient exists only on the drug grid, so focus goes there whatever the
// active tab.
void TGyogyvalDlg::RadioHatoClick() {
  GyDBGrid->setFocus();
  ui_->Keresomezo->clear();
}

void TGyogyvalDlg::btnKilepClick() { reject(); }

QSqlRecord TGyogyvalDlg::CurrentItem() const { return ui_->PageControl1->CurrentRecord(ActivePage()); }

void TGyogyvalDlg::InfoBtnClick() {
  // Returns at once on pages without product information, where the button is disabled.
  if (!ui_->InfoBtn->isEnabled()) return;
  // The information windows show the row under the cursor of the active list.
  if (ActivePage() == drugselect::pgMedicalAids) {
    ShowGyseinfoDlg(CurrentItem());
  } else {
    druginfo::ProductKind kind = druginfo::ProductKind::Drug;
    if (ActivePage() == drugselect::pgFormulas) kind = druginfo::ProductKind::Formula;
    if (ActivePage() == drugselect::pgRawMaterials) kind = druginfo::ProductKind::RawMaterial;
    ShowGyinfoDlg(kind, CurrentItem().value(QStringLiteral("OEP_TTT")).toString());
  }
  ActiveGrid()->setFocus();
}

void TGyogyvalDlg::OKbtClick() {
  // For the public-healthcare application, the choice is stored in `chosen_` and the dialog closes
  // accepted.
  if (pick_ == drugselect::DrugPick::Kgy) {
    Kgyigazolasba();
    accept();
    return;
  }
  // For the permanent list, the item is inserted and the dialog stays open for the next one.
  if (pick_ == drugselect::DrugPick::PermanentList) {
    Allgyogyba();
    ResetForNextItem();
    return;
  }
  // Both hooks are null-checked and skipped when not set; a failed allergy check stops before the
  // print dialog.
  if (ActivePage() == drugselect::pgPermanent) {
    if (drugchoice::AllgyogyPrint) drugchoice::AllgyogyPrint(*this);
  } else {
    if (!AllergiaVizsgalat()) return;
    if (drugchoice::ShowRpnyomtatDlg) drugchoice::ShowRpnyomtatDlg();
  }
  QCoreApplication::processEvents();
  ResetForNextItem();
}

void TGyogyvalDlg::ResetForNextItem() {
  ActiveGrid()->setFocus();
  // Keeps the result at 0 (rejected) between prescriptions made while the dialog stays open.
  setResult(0);
  ui_->Keresomezo->clear();
  ui_->HatokeresMezo->clear();
  if (ActivePage() == drugselect::pgDrugs) {
    // A null key skips the label step and only reopens the list from the label text just cleared,
    // giving the whole list. A filtered list is switched back to filter 0 through
    // `SzuresGroupClick` instead.
    if (SzuresIndex() == 0) GyDBGridKeyPress(QChar());
    if (SzuresIndex() != 0) {
      SetSzuresIndex(0);
      SzuresGroupClick();
    }
    // The entitlement goes back to the first entry and is reapplied to the columns and cell
    // colours.
    ui_->JogcimCombo->setCurrentIndex(0);
    JogcimComboChange();
  } else if (ActivePage() == drugselect::pgRawMaterials) {
    GyDBGridKeyPress(QChar());
  }
}

bool TGyogyvalDlg::AllergiaVizsgalat() {
  // A blank prescription has no patient, so no allergy.
  const QString allergy = mode_.blank ? QString() : ui_->AllergiaLabel->text();
  return drugchoice::AllergiaVizsgalat(gyogyunit::InHand().RxItemKind, allergy, CurrentItem());
}

void TGyogyvalDlg::Allgyogyba() {
  QSqlRecord row = CurrentItem();
  if (gyogyunit::InHand().RxItemKind == itemkind::ItemKind::Drug) {
    // The grid reads only what it shows; the dose columns come with the whole master row.
    const QSqlRecord full = drugchoice::FullDrugRow(adatok->Torzs(), row.value(QStringLiteral("OEP_TTT")));
    // When the master lookup finds nothing, the grid's own row is used.
    if (!full.isEmpty()) row = full;
  }
  const drugchoice::PermanentRow item = drugchoice::PermanentRowFor(gyogyunit::InHand().RxItemKind, row);
  // A row whose `fajta` comes out 0 is not inserted, and no message is shown.
  if (item.fajta == 0) return;
  drugchoice::InsertPermanentRow(adatok->Adat(), currentpatient::Get().CurrentPatientId, item);
  platform::ui::MessageBox(drugchoice::kAddedToListText, QString(), platform::ui::Icon::Information,
                           platform::ui::Buttons::Ok);
}

// `Chosen` returns this after `accept`.
void TGyogyvalDlg::Kgyigazolasba() { chosen_ = drugchoice::KgyPick(ActivePage(), CurrentItem()); }

void TGyogyvalDlg::Magiprint(QTextEdit* Rpmemo) {
  // The memo is cleared first, so a list without a current row leaves it empty.
  Rpmemo->clear();
  const int row = MagiGrid->CurrentRow();
  if (row < 0 || row >= qMagi()->RowCount()) return;
  for (const drugchoice::RecipeLine& line : drugchoice::MagistralLines(qMagi()->Record(row))) {
    if (line.underlined)
      merkunit::AppendUnderlinedLine(Rpmemo, line.text);
    else
      drugchoice::AppendPlainLine(Rpmemo, line.text);
  }
}

// Accept, reject and any other close all pass through here, so `FormClose` runs before the dialog
// closes.
void TGyogyvalDlg::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TGyogyvalDlg::FormClose() {
  // `closed_` makes the saves run once even if `done` is reached more than once.
  if (closed_) return;
  closed_ = true;
  GyDBGrid->SaveLayout(QStringLiteral("GYDBGrid"));
  AllgyGrid->SaveLayout(QStringLiteral("AllgyGrid"));
  KeepBathQuantities();
}

// Only non-zero quantities are kept, keyed by ID: rows with ID 5 and quantity 2 and ID 7 and
// quantity 0 give {5: 2}.
void TGyogyvalDlg::KeepBathQuantities() {
  QMap<int, int> quantities;
  for (int r = 0; r < qFurdo()->RowCount(); ++r) {
    const int quantity = qFurdo()->Value(r, QStringLiteral("MENNYISEG")).toInt();
    if (quantity != 0) quantities[qFurdo()->Value(r, QStringLiteral("ID")).toInt()] = quantity;
  }
  bathquantities::Set(quantities);
}

// ---- Lists ---------------------------------------------------------------------------------------

void TGyogyvalDlg::OpenDrugs(const BoundSql& statement) {
  // Recorded so the current drug statement is known for the rest of the dialog's life.
  drugSql_ = statement;
  ui_->PageControl1->OpenMasterList(drugselect::pgDrugs, statement);
  // `OpenMasterList` has made row 0 current, so the active-ingredient text and `gyogyadat` follow
  // the new first row.
  DrugRowChanged(GyDBGrid->CurrentRow());
}

void TGyogyvalDlg::OpenFormulas(const BoundSql& statement) {
  ui_->PageControl1->OpenMasterList(drugselect::pgFormulas, statement);
}

void TGyogyvalDlg::OpenRawMaterials(const BoundSql& statement) {
  ui_->PageControl1->OpenMasterList(drugselect::pgRawMaterials, statement);
}

void TGyogyvalDlg::OpenMedicalAids(const BoundSql& statement) {
  // Medical aids are read whole, not a page at a time.
  ui_->PageControl1->ShowRows(drugselect::pgMedicalAids, druglists::ReadAll(adatok->Torzs(), statement));
}

QSqlRecord TGyogyvalDlg::CurrentDrug() const {
  const int row = GyDBGrid->CurrentRow();
  // Returns an empty record when the grid has no current row.
  return row >= 0 ? qGyogy()->Record(row) : QSqlRecord();
}

void TGyogyvalDlg::GoToDrug(const QVariant& oepTtt) {
  // An empty current drug gives a null value, and nothing is searched; a value not found leaves
  // the current row as it is.
  if (oepTtt.isNull()) return;
  const int row = qGyogy()->FindFetching(QStringLiteral("OEP_TTT"), oepTtt);
  if (row >= 0) GyDBGrid->SetCurrentRow(row);
}

void TGyogyvalDlg::DrugRowChanged(int row) {
  // An out-of-range row gives an empty record, which clears the text and is passed on as such.
  const QSqlRecord r = row >= 0 && row < qGyogy()->RowCount() ? qGyogy()->Record(row) : QSqlRecord();
  ui_->HatoanyagText->setText(r.value(QStringLiteral("HATOANYAG")).toString());
  if (gyogyadat) gyogyadat->qGyogyAfterScroll(r);
}

QLabel* TGyogyvalDlg::SearchLabel() const {
  return ui_->RadioNevre->isChecked() ? ui_->Keresomezo : ui_->HatokeresMezo;
}

// A null key skips the label and only reopens the list. Otherwise `ApplySearchKey` edits the label
// text, and a key it does not take ends here. On the full drug list the label text searches by
// name, or by active ingredient when the second radio is chosen. For example, typing 'A' by name
// gives `DrugSearch(hide, "A", false)`. Formulas and raw materials always search with the name
// label.
void TGyogyvalDlg::GyDBGridKeyPress(QChar key) {
  const bool byName = ui_->RadioNevre->isChecked();
  const bool fullList = SzuresIndex() == 0;
  const int page = ActivePage();
  if (!key.isNull()) {
    QLabel* label = SearchLabel();
    QString text = label->text();
    if (!platform::ui::ApplySearchKey(text, key, drugselect::SearchTakesKey(page, byName, fullList))) return;
    label->setText(text);
    // A shortened label on a filtered drug list is only shown, not searched.
    if (page == drugselect::pgDrugs && !fullList) return;
  }
  if (page == drugselect::pgDrugs && fullList) {
    const QString typed = byName ? ui_->Keresomezo->text() : ui_->HatokeresMezo->text();
    OpenDrugs(druglists::DrugSearch(HideOutOfCirculation(), typed, !byName));
  } else if (page == drugselect::pgFormulas) {
    OpenFormulas(druglists::FormulaSearch(ui_->Keresomezo->text()));
  } else if (page == drugselect::pgRawMaterials) {
    OpenRawMaterials(druglists::RawMaterialSearch(ui_->Keresomezo->text()));
  }
}

void TGyogyvalDlg::MagiGridKeyPress(QChar key) {
  QString text = ui_->Keresomezo->text();
  // The label text is written back even on a miss; `ShowLocated` then moves to the found row or
  // beeps.
  const platform::ui::LocateResult r = platform::ui::LocateKey(text, key, *qMagi(), QStringLiteral("MAGINEVE"));
  ui_->Keresomezo->setText(text);
  ui_->PageControl1->ShowLocated(drugselect::pgMagistral, r);
}

void TGyogyvalDlg::GyseGridKeyPress(QChar key) {
  QString text = ui_->Keresomezo->text();
  const platform::ui::LocateResult r = platform::ui::LocateKey(text, key, *qGyse(), QStringLiteral("OEP_NEV"));
  ui_->Keresomezo->setText(text);
  ui_->PageControl1->ShowLocated(drugselect::pgMedicalAids, r);
}

bool TGyogyvalDlg::GyDBGridKeyDown(QKeyEvent* event) {
  // Only Ctrl alone counts, so Ctrl+Shift+T is passed on. Returning true consumes the key; any
  // other key returns false for the grid to handle.
  if (event->modifiers() != Qt::ControlModifier) return false;
  int index = -1;
  if (event->key() == Qt::Key_T) index = 0;
  if (event->key() == Qt::Key_A) index = 1;
  if (event->key() == Qt::Key_K) index = 2;
  if (index < 0) return false;
  SetSzuresIndex(index);
  SzuresGroupClick();
  return true;
}

void TGyogyvalDlg::SzuresGroupClick() {
  platform::BusyCursor busy;
  ui_->EgyenidLbl->hide();
  // The current drug is remembered before the reopen, so the same drug becomes current again if it
  // is in the new list.
  const QSqlRecord drug = CurrentDrug();
  const QVariant remembered = drug.value(QStringLiteral("OEP_TTT"));
  switch (SzuresIndex()) {
    case 0:
      OpenDrugs(druglists::DrugSearch(HideOutOfCirculation(), {}, false));
      FejlecColor(QStringLiteral("GYNEV"));
      GoToDrug(remembered);
      ui_->ATClabel->hide();
      break;
    case 1: {
      // Filter 1 lists the ATC group of the current drug; the label's background is yellow when
      // that drug's `NORM_MIHAI` is non-zero, otherwise the button colour.
      const QString atc = drug.value(QStringLiteral("OEP_ATC")).toString();
      OpenDrugs(druglists::AtcGroupList(HideOutOfCirculation(), atc));
      FejlecColor(QStringLiteral("NTK"));
      GoToDrug(remembered);
      ui_->ATClabel->setText(druglists::AtcLabelText(adatok->Torzs(), atc));
      QPalette pal = ui_->ATClabel->palette();
      pal.setColor(QPalette::Window, drug.value(QStringLiteral("NORM_MIHAI")).toInt() != 0
                                         ? QColor(Qt::yellow)
                                         : palette().color(QPalette::Button));
      ui_->ATClabel->setPalette(pal);
      ui_->ATClabel->show();
      ui_->Keresomezo->clear();
      ui_->HatokeresMezo->clear();
      break;
    }
    case 2:
      KoltseghatSqlfilter();
      GoToDrug(remembered);
      ui_->ATClabel->hide();
      ui_->Keresomezo->clear();
      ui_->HatokeresMezo->clear();
      break;
  }
  GyDBGrid->setFocus();
}

void TGyogyvalDlg::KoltseghatSqlfilter() {
  // Also called by the entitlement change in every filter mode; only filter 2 acts, and only when
  // there is a current drug.
  if (SzuresIndex() != 2) return;
  ui_->EgyenidLbl->hide();
  const QSqlRecord drug = CurrentDrug();
  if (drug.isEmpty()) return;
  const druglists::CostFilter f =
      druglists::CostEffectiveness(HideOutOfCirculation(), ui_->JogcimCombo->currentIndex(), drug);
  OpenDrugs(f.statement);
  // The filter picks its own sort key, which chooses the aqua title; `EgyenidLbl` appears only for
  // an equivalence list.
  FejlecColor(f.sortKey);
  if (f.equivalence) ui_->EgyenidLbl->show();
}

void TGyogyvalDlg::JogcimComboChange() {
  const QVariant remembered = CurrentDrug().value(QStringLiteral("OEP_TTT"));
  const druglists::EntitlementColumns& e = druglists::Entitlement(ui_->JogcimCombo->currentIndex());
  // The support and copayment columns switch to the fields of the chosen entitlement. The cost
  // filter is reapplied because it is built from the entitlement, and the viewport is repainted
  // because the cell colours depend on it too.
  qGyogy()->SetColumnField(drugselect::dcSupport, QLatin1String(e.supportColumn));
  qGyogy()->SetColumnField(drugselect::dcCopayment, QLatin1String(e.copaymentColumn));
  KoltseghatSqlfilter();
  GoToDrug(remembered);
  DrugRowChanged(GyDBGrid->CurrentRow());
  GyDBGrid->viewport()->update();
  GyDBGrid->setFocus();
}

void TGyogyvalDlg::ForgrejtChkClick() {
  // Ignored before the dialog is shown; the setting is written only when the local settings file
  // already exists.
  if (!shown_) return;
  platform::IniFile ini(LocalSetsPath());
  if (ini.Exists())
    ini.WriteBool(QStringLiteral("Other"), QStringLiteral("noforg_rejt"), ui_->ForgrejtChk->isChecked());
  platform::BusyCursor busy;
  // The handler reopens the drug list with the new setting only under filter 0; other filters keep
  // their list.
  PageControl1Change();
  GyDBGrid->viewport()->update();
}

void TGyogyvalDlg::CsoportComboChange() {
  const int i = CsoportCombo->currentIndex();
  // Item 0, or an index with no code, gives an empty code, the same unfiltered list `FormShow`
  // opens.
  OpenMedicalAids(druglists::MedicalAidList(i > 0 && i < isoCodes_.size() ? isoCodes_[i] : QString()));
  ISOEdit->clear();
  ui_->Keresomezo->clear();
  ui_->HatokeresMezo->clear();
  GyseGrid->setFocus();
}

void TGyogyvalDlg::ISOSzurBtnClick() {
  // The trimmed ISO text is the code; an empty box gives the unfiltered list.
  OpenMedicalAids(druglists::MedicalAidList(ISOEdit->text().trimmed()));
  ui_->Keresomezo->clear();
  GyseGrid->setFocus();
}

void TGyogyvalDlg::FejlecColor(const QString& orderKey) {
  // All titles are reset first, so only the column of the current order stays aqua.
  qGyogy()->ResetTitleColors();
  qGyogy()->SetTitleColor(drugselect::SortTitleColumn(orderKey), drugselect::kSortTitleColor);
}

// ---- Permanent-drug tab ----------------------------------------------------------------------------

void TGyogyvalDlg::LoadPermanentList() {
  const int betegId = currentpatient::Get().CurrentPatientId;
  qAllgyogy()->SetRows(permanenttab::ReadSelectionList(betegId));
  // A patient with no permanent items gets an empty list and none of the steps below.
  if (qAllgyogy()->RowCount() == 0) return;
  permanenttab::Ellatva_feltolt(qAllgyogy()->Records(), betegId);
  // Read a second time after `Ellatva_feltolt`, so the grid holds the rows as they are after that
  // call.
  qAllgyogy()->SetRows(permanenttab::ReadSelectionList(betegId));
  // A fresh list has every row ticked, print quantities copied from the stored ones, and
  // record-only switched off.
  MindChk->setChecked(true);
  MindChkClick();
  Menny_Set();
  AllgyGrid->viewport()->update();
  chkNemnyomtat->setChecked(false);
}

bool TGyogyvalDlg::RecordOnly() const { return chkNemnyomtat->isChecked(); }

QSqlRecord TGyogyvalDlg::SelectMagistral(const QString& name) {
  const int row = qMagi()->Find(QStringLiteral("MAGINEVE"), name);
  if (row < 0) return {};
  MagiGrid->SetCurrentRow(row);
  return qMagi()->Record(row);
}

// Suspends repainting of the permanent grid while a batch runs.
void TGyogyvalDlg::HoldPermanentList(bool hold) { AllgyGrid->setUpdatesEnabled(!hold); }

void TGyogyvalDlg::PermanentBatchDone(bool recordOnly) {
  LoadPermanentList();
  // After a batch, the list is reread, record-only keeps the batch's choice, and every row is
  // unticked.
  chkNemnyomtat->setChecked(recordOnly);
  MindChk->setChecked(false);
  MindChkClick();
  AllgyGrid->viewport()->update();
}

void TGyogyvalDlg::MindChkClick() {
  AllgyGrid->setEnabled(false);
  const int ticked = MindChk->isChecked() ? 1 : 0;
  // Every row gets `PRINTELNI` 1 when the box is ticked and 0 otherwise, with the grid disabled
  // during the loop.
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) qAllgyogy()->SetValue(r, QStringLiteral("PRINTELNI"), ticked);
  AllgyGrid->setEnabled(true);
  AllgyGrid->viewport()->update();
}

void TGyogyvalDlg::Menny_Set() {
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) {
    // Each row's print quantity and month count start from its stored `MENNY` and `HANYHAVI`.
    qAllgyogy()->SetValue(r, QStringLiteral("PRINTMENNY"), qAllgyogy()->Value(r, QStringLiteral("MENNY")));
    qAllgyogy()->SetValue(r, QStringLiteral("PRINTHAVI"), qAllgyogy()->Value(r, QStringLiteral("HANYHAVI")));
  }
}

std::optional<drugchoice::PickedDrug> ShowGyogyvalDlg(drugselect::DrugPick pick) {
  // `FormShow` runs as the show step, and the result comes from `Chosen`.
  return modal::Choose<TGyogyvalDlg>(GyogyvalDlg, [pick] { return new TGyogyvalDlg(pick); }, &TGyogyvalDlg::Chosen,
                           {.show = [](TGyogyvalDlg& f) { return f.FormShow(); }});
}

std::optional<QSqlRecord> OpenSelectionItem() {
  // Gives no value when no selection dialog is open.
  if (!GyogyvalDlg) return std::nullopt;
  return GyogyvalDlg->CurrentItem();
}

void TGyogyvalDlg::ReloadPermanentRows() {
  qAllgyogy()->SetRows(permanenttab::ReadSelectionList(currentpatient::Get().CurrentPatientId));
}

void ReloadOpenPermanentTab() {
  if (GyogyvalDlg) GyogyvalDlg->ReloadPermanentRows();
}
