#include "medication/selection/gyogyvaldlg.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/adatok.h"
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
#include "medication/selection/permanenttab.h"
#include "medication/selection/bathquantities.h"
#include "patients/visit/openvisit.h"
#include "platform/busy.h"
#include "platform/inifile.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

using drugselect::Page;
using gyogyadat_sql::BoundSql;
using platform::ui::DataGrid;

namespace {

const QColor kSearchLabelColor{0, 128, 0};

QLabel* SearchField(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setMinimumWidth(120);
  l->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font-weight: bold;"));
  return l;
}

DataGrid* MakeGrid(QWidget* parent, const char* name, const QVector<platform::ui::GridColumn>& columns) {
  auto* g = new DataGrid(parent);
  g->setObjectName(QLatin1String(name));
  g->Model()->SetColumns(columns);
  g->ApplyColumnWidths();
  return g;
}

QString LocalSetsPath() { return merkunit::LocalSettingsPath(); }

}  // namespace

// ---- Tab row -------------------------------------------------------------------------------------

// The caption of the page the visible tab stands for, whatever tabs are hidden before it.
QString TGyogyvalTabBar::Caption(int i) const {
  const QVector<int>& pages = gyogyvaldlg::VisibleTabPages;
  const int visibleIndex = static_cast<int>(std::count_if(pages.begin(), pages.end(), [i](int pg) { return pg < i; }));
  return visibleIndex < pages.size() ? drugselect::PageCaption(pages[visibleIndex]) : tabText(i);
}

// ---- Form ----------------------------------------------------------------------------------------

TGyogyvalDlg::TGyogyvalDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GyogyvalDlg"));
  setWindowTitle(QStringLiteral("Gyógyszer választás"));
  resize(871, 589);

  // Header.
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Label1 = new QLabel(QStringLiteral("Allergia: "), Panel1);
  AllergiaLabel = new QLabel(Panel1);
  AllergiaLabel->setObjectName(QStringLiteral("AllergiaLabel"));
  AllergiaLabel->setStyleSheet(QStringLiteral("color: red;"));
  TamLbl = new QLabel(Panel1);
  TamLbl->setObjectName(QStringLiteral("TamLbl"));
  EgyenidLbl = new QLabel(QStringLiteral("Egyenértékű készítmények"), Panel1);
  EgyenidLbl->setObjectName(QStringLiteral("EgyenidLbl"));
  ATClabel = new QLabel(Panel1);
  ATClabel->setObjectName(QStringLiteral("ATClabel"));
  ATClabel->setAutoFillBackground(true);
  Keresomezo = SearchField(Panel1, "Keresomezo");
  HatokeresMezo = SearchField(Panel1, "HatokeresMezo");
  Kgyjelzes = new QLabel(QStringLiteral(" KGY "), Panel1);
  Kgyjelzes->setObjectName(QStringLiteral("Kgyjelzes"));
  Kgyjelzes->setStyleSheet(QStringLiteral("background-color: yellow; font-weight: bold;"));
  RadioNevre = new QRadioButton(QStringLiteral("Keresés névre"), Panel1);
  RadioNevre->setObjectName(QStringLiteral("RadioNevre"));
  RadioNevre->setChecked(true);
  RadioHato = new QRadioButton(QStringLiteral("Keresés hatóanyagra"), Panel1);
  RadioHato->setObjectName(QStringLiteral("RadioHato"));
  KoltseghatPanel = new QWidget(Panel1);
  KoltseghatPanel->setObjectName(QStringLiteral("KoltseghatPanel"));
  JogcimCombo = new QComboBox(KoltseghatPanel);
  JogcimCombo->setObjectName(QStringLiteral("JogcimCombo"));
  JogcimCombo->addItems({QStringLiteral("Általános"), QStringLiteral("Emelt"), QStringLiteral("Eü.100")});
  {
    auto* l = new QHBoxLayout(KoltseghatPanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(JogcimCombo);
  }
  SzuresGroup = new QGroupBox(Panel1);
  SzuresGroup->setObjectName(QStringLiteral("SzuresGroup"));
  SzuresButtons = new QButtonGroup(this);
  {
    auto* l = new QVBoxLayout(SzuresGroup);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(0);
    const char* const items[] = {"Teljes lista    ", "ATC csoport  ", "Költséghatékonyság"};
    for (int i = 0; i < 3; ++i) {
      auto* b = new QRadioButton(QString::fromUtf8(items[i]), SzuresGroup);
      b->setFocusPolicy(Qt::NoFocus);
      SzuresButtons->addButton(b, i);
      l->addWidget(b);
    }
  }
  auto* header = new QHBoxLayout(Panel1);
  header->setContentsMargins(2, 2, 2, 2);
  {
    auto* left = new QVBoxLayout;
    auto* allergy = new QHBoxLayout;
    allergy->addWidget(Label1);
    allergy->addWidget(AllergiaLabel, 1);
    allergy->addWidget(Kgyjelzes);
    left->addLayout(allergy);
    auto* search = new QHBoxLayout;
    search->addWidget(RadioNevre);
    search->addWidget(Keresomezo, 1);
    search->addWidget(RadioHato);
    search->addWidget(HatokeresMezo, 1);
    left->addLayout(search);
    auto* support = new QHBoxLayout;
    support->addWidget(KoltseghatPanel);
    support->addWidget(TamLbl);
    support->addWidget(EgyenidLbl);
    support->addStretch(1);
    support->addWidget(ATClabel);
    left->addLayout(support);
    header->addLayout(left, 1);
    header->addWidget(SzuresGroup);
  }

  // Side buttons.
  OKbt = new QPushButton(QStringLiteral("Receptírás"), this);
  OKbt->setObjectName(QStringLiteral("OKbt"));
  OKbt->setToolTip(QStringLiteral("A kijelölt gyógyszer kiválasztása"));
  OKbt->setDefault(true);
  IrtgyszBtn = new QPushButton(QStringLiteral("Írt gyógysz."), this);
  IrtgyszBtn->setObjectName(QStringLiteral("IrtgyszBtn"));
  IrtgyszBtn->setToolTip(QStringLiteral("A betegnek eddig írt gyógyszerek"));
  InfoBtn = new QPushButton(QStringLiteral("Info"), this);
  InfoBtn->setObjectName(QStringLiteral("InfoBtn"));
  InfoBtn->setToolTip(QStringLiteral("Gyógyszer információ"));
  btnKilep = new QPushButton(QStringLiteral("Kilép"), this);
  btnKilep->setObjectName(QStringLiteral("btnKilep"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));  // the name the help wiring looks for
  ForgrejtChk = new QCheckBox(QStringLiteral("Forgalomban nem lévők elrejtése"), this);
  ForgrejtChk->setObjectName(QStringLiteral("ForgrejtChk"));
  for (QPushButton* b : {IrtgyszBtn, InfoBtn, btnKilep, HelpBtn}) b->setAutoDefault(false);
  merkunit::GiveAccelerators({OKbt, IrtgyszBtn, InfoBtn, btnKilep, HelpBtn, ForgrejtChk});
  modal::WireHelp(this, gyogyvaldlg::kHelpContext);

  // Pages.
  auto* pageControl = new TGyogyvalPageControl(this);
  PageControl1 = pageControl;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabBar = pageControl->Bar();
  GyDBGrid = MakeGrid(this, "GyDBGrid", drugselect::DrugGridColumns());
  TapszerGrid = MakeGrid(this, "TapszerGrid", drugselect::FormulaGridColumns(QStringLiteral("Gyógyszer")));
  MagiGrid = MakeGrid(this, "MagiGrid", drugselect::MagistralGridColumns());
  AlapanyagGrid = MakeGrid(this, "AlapanyagGrid", drugselect::FormulaGridColumns(QStringLiteral("Alapanyag")));
  GyseGrid = MakeGrid(this, "GyseGrid", drugselect::MedicalAidGridColumns());
  AllgyGrid = MakeGrid(this, "AllgyGrid", drugselect::PermanentGridColumns());
  FurdoGrid = MakeGrid(this, "FurdoGrid", drugselect::BathGridColumns());
  FurdoGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  connect(FurdoGrid->Model(), &QAbstractItemModel::dataChanged, this, [this] { KeepBathQuantities(); });
  AllgyGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  CsoportCombo = new QComboBox(this);
  CsoportCombo->setObjectName(QStringLiteral("CsoportCombo"));
  CsoportCombo->setMaxVisibleItems(20);
  ISOEdit = new QLineEdit(this);
  ISOEdit->setObjectName(QStringLiteral("ISOEdit"));
  ISOEdit->setMaxLength(13);
  ISOSzurBtn = new QPushButton(QStringLiteral("Szűrés"), this);
  ISOSzurBtn->setObjectName(QStringLiteral("ISOSzurBtn"));
  ISOSzurBtn->setAutoDefault(false);

  static const char* const kPageNames[drugselect::kPageCount] = {
      "TabSheet1", "TapszerSheet", "MagiSheet", "AlapanyagSheet", "GyseSheet", "Allgyogysheet", "FurdoSheet"};
  DataGrid* grids[drugselect::kPageCount] = {GyDBGrid, TapszerGrid, MagiGrid, AlapanyagGrid,
                                             GyseGrid, AllgyGrid,   FurdoGrid};
  for (int p = 0; p < drugselect::kPageCount; ++p) {
    Pages[p] = new QWidget;
    Pages[p]->setObjectName(QLatin1String(kPageNames[p]));
    auto* l = new QVBoxLayout(Pages[p]);
    l->setContentsMargins(2, 2, 2, 2);
    if (p == drugselect::pgMedicalAids) {
      auto* filter = new QHBoxLayout;
      filter->addWidget(new QLabel(QStringLiteral("Csoport:"), Pages[p]));
      filter->addWidget(CsoportCombo, 1);
      filter->addSpacing(12);
      filter->addWidget(new QLabel(QStringLiteral("Szűrés ISO kódra:"), Pages[p]));
      filter->addWidget(ISOEdit);
      filter->addWidget(ISOSzurBtn);
      l->addLayout(filter);
    }
    l->addWidget(grids[p], 1);
    if (p == drugselect::pgPermanent) {
      MindChk = new QCheckBox(QStringLiteral("Mind"), Pages[p]);
      MindChk->setObjectName(QStringLiteral("MindChk"));
      chkNemnyomtat = new QCheckBox(QStringLiteral("a vényírást rögzítjük, nyomtatás nélkül"), Pages[p]);
      chkNemnyomtat->setObjectName(QStringLiteral("chkNemnyomtat"));
      auto* soon = new QLabel(QStringLiteral("1 hónapon belül lejár"), Pages[p]);
      soon->setStyleSheet(QStringLiteral("background-color: yellow;"));
      auto* expired = new QLabel(QStringLiteral("    "), Pages[p]);
      expired->setStyleSheet(QStringLiteral("background-color: red;"));
      auto* row = new QHBoxLayout;
      row->addWidget(MindChk);
      row->addSpacing(12);
      row->addWidget(soon);
      row->addWidget(expired);
      row->addWidget(new QLabel(QStringLiteral(": lejárt"), Pages[p]));
      row->addStretch(1);
      row->addWidget(chkNemnyomtat);
      l->addLayout(row);
    }
    PageControl1->addTab(Pages[p], drugselect::PageCaption(p));
  }

  AlsoPanel = new QWidget(this);
  AlsoPanel->setObjectName(QStringLiteral("AlsoPanel"));
  HatoanyagText = new QLabel(AlsoPanel);
  HatoanyagText->setObjectName(QStringLiteral("HatoanyagText"));
  {
    auto* l = new QHBoxLayout(AlsoPanel);
    l->setContentsMargins(2, 0, 2, 0);
    l->addWidget(new QLabel(QStringLiteral("A kijelölt gyógyszer hatóanyaga: "), AlsoPanel));
    l->addWidget(HatoanyagText, 1);
  }

  auto* side = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(OKbt), static_cast<QWidget*>(IrtgyszBtn), static_cast<QWidget*>(InfoBtn),
                     static_cast<QWidget*>(btnKilep), static_cast<QWidget*>(HelpBtn)})
    side->addWidget(w);
  side->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(PageControl1, 1);
  body->addLayout(side);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->addWidget(Panel1);
  root->addLayout(body, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(AlsoPanel, 1);
  bottom->addWidget(ForgrejtChk);
  root->addLayout(bottom);

  // Wiring.
  // A failed insert of a pick shows the server's message; the dialog stays open.
  connect(OKbt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OKbtClick(); }); });
  connect(btnKilep, &QPushButton::clicked, this, [this] { btnKilepClick(); });
  // The patient's prescription history, through the consultation action that opens it.
  connect(IrtgyszBtn, &QPushButton::clicked, this, [this] {
    services::Run(servicekeys::action::kPrescribedDrugs);
    ActiveGrid()->setFocus();
  });
  connect(InfoBtn, &QPushButton::clicked, this, [this] { InfoBtnClick(); });
  connect(RadioNevre, &QRadioButton::clicked, this, [this] { RadioNevreClick(); });
  connect(RadioHato, &QRadioButton::clicked, this, [this] { RadioHatoClick(); });
  connect(SzuresButtons, &QButtonGroup::idClicked, this, [this](int) { SzuresGroupClick(); });
  connect(JogcimCombo, &QComboBox::activated, this, [this](int) { JogcimComboChange(); });
  connect(ForgrejtChk, &QCheckBox::clicked, this, [this] { ForgrejtChkClick(); });
  connect(CsoportCombo, &QComboBox::activated, this, [this](int) { CsoportComboChange(); });
  connect(ISOSzurBtn, &QPushButton::clicked, this, [this] { ISOSzurBtnClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (shown_) PageControl1Change();
  });
  for (DataGrid* g : {GyDBGrid, TapszerGrid, AlapanyagGrid}) g->onTypeSearch = [this](QChar k) { GyDBGridKeyPress(k); };
  MagiGrid->onTypeSearch = [this](QChar k) { MagiGridKeyPress(k); };
  GyseGrid->onTypeSearch = [this](QChar k) { GyseGridKeyPress(k); };
  GyDBGrid->onKeyDown = [this](QKeyEvent* e) { return GyDBGridKeyDown(e); };
  GyDBGrid->onRowChanged = [this](int row) { DrugRowChanged(row); };
  for (DataGrid* g : {GyDBGrid, TapszerGrid, MagiGrid, AlapanyagGrid, GyseGrid})
    connect(g, &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { platform::ui::Guarded([this] { OKbtClick(); }); });
  GyDBGrid->Model()->SetCellStyler([this](const QSqlRecord& row, int column, bool focused) {
    return drugselect::DrugCellStyle(row, column, focused, JogcimCombo->currentIndex(), gyogyunit::RepeatPrescription);
  });
  connect(MindChk, &QCheckBox::clicked, this, [this] { MindChkClick(); });
  AllgyGrid->Model()->SetCellStyler([this](const QSqlRecord& row, int column, bool) {
    return permanenttab::PermanentCellStyle(row, qAllgyogy()->Columns().value(column).field, QDate::currentDate());
  });
  if (gyogyadat) gyogyadat->SetSupportLabel(TamLbl, [this] { return JogcimCombo->currentIndex(); });

  // FormCreate: the medical-aid groups.
  platform::BusyCursor busy;
  const druglists::IsoGroups groups = druglists::ReadIsoGroups(adatok->Torzs());
  CsoportCombo->addItems(groups.items);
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

int TGyogyvalDlg::ActivePage() const { return PageControl1->currentIndex(); }

void TGyogyvalDlg::SetActivePage(int page) { PageControl1->setCurrentIndex(page); }

bool TGyogyvalDlg::IsTabShown(int page) const { return PageControl1->isTabVisible(page); }

int TGyogyvalDlg::SzuresIndex() const { return SzuresButtons->checkedId(); }

void TGyogyvalDlg::SetSzuresIndex(int index) {
  if (QAbstractButton* b = SzuresButtons->button(index)) b->setChecked(true);
}

bool TGyogyvalDlg::FormShow() {
  platform::BusyCursor busy;
  using namespace gyogyunit;
  // Narrower on screens up to 1280 pixels; the scaling then keeps it on the screen.
  resize(drugselect::DialogWidth(merkunit::WorkArea().width()), 589);
  merkunit::ScaleFormToScreen(this);
  GyDBGrid->RestoreLayout(QStringLiteral("GYDBGrid"));
  AllgyGrid->RestoreLayout(QStringLiteral("AllgyGrid"));

  Kgyjelzes->hide();
  JogcimCombo->setCurrentIndex(0);
  JogcimCombo->setEnabled(true);
  ForgrejtChk->setChecked(false);
  const platform::IniFile ini(LocalSetsPath());
  if (ini.Exists()) ForgrejtChk->setChecked(ini.ReadBool(QStringLiteral("Other"), QStringLiteral("noforg_rejt"), false));

  mode_ = {};
  mode_.blank = BlankPrescription;
  mode_.pickPermanent = DrugPickForPermanentList;
  mode_.pickKgy = DrugPickForKgy;
  mode_.magistralEnabled = MagistralEnabled;
  mode_.medicalAidsEnabled = MedicalAidsEnabled;
  mode_.permanentEnabled = PermanentDrugsEnabled;
  mode_.bathEnabled = BathPrescriptionEnabled;
  if (drugselect::LoadsPermanentDrugs(mode_)) {
    LoadPermanentList();
    mode_.patientHasPermanentDrugs = qAllgyogy()->RowCount() > 0;
  }
  const QVector<bool> visible = drugselect::TabVisibility(mode_);
  for (int p = 0; p < drugselect::kPageCount; ++p) PageControl1->setTabVisible(p, visible[p]);
  OKbt->setText(drugselect::OkCaption(mode_));
  IrtgyszBtn->setEnabled(!mode_.blank && services::Has(servicekeys::action::kPrescribedDrugs));
  merkunit::GiveAccelerators({OKbt, IrtgyszBtn, InfoBtn, btnKilep, HelpBtn, ForgrejtChk});

  // The lists.
  drugSql_ = druglists::DrugSearch(HideOutOfCirculation(), {}, false);
  OpenDrugs(drugSql_);
  FejlecColor(QStringLiteral("GYNEV"));
  OpenFormulas(druglists::FormulaSearch({}));
  if (MagistralEnabled) qMagi()->SetRows(druglists::ReadAll(adatok->Adat(), druglists::MagistralList()));
  if (MedicalAidsEnabled) OpenMedicalAids(druglists::MedicalAidList({}));
  // The bath quantities start at 0 in this dialog only; the shared master table is not touched.
  if (BathPrescriptionEnabled) {
    qFurdo()->SetRows(druglists::ReadAll(adatok->Torzs(), druglists::BathList()));
    KeepBathQuantities();
  }

  SetActivePage(drugselect::pgDrugs);
  AlsoPanel->show();
  RxItemKind = ItemKind::Drug;
  ATClabel->hide();
  SzuresGroup->setEnabled(true);
  SetSzuresIndex(0);
  RadioNevre->setChecked(true);
  EgyenidLbl->hide();
  GyDBGrid->setFocus();
  Keresomezo->clear();
  HatokeresMezo->clear();

  // Header by mode.
  if (mode_.blank) {
    setWindowTitle(drugselect::Caption(mode_, {}, {}));
    Label1->hide();
    AllergiaLabel->hide();
  } else if (mode_.PickMode()) {
    setWindowTitle(drugselect::Caption(mode_, {}, {}));
    Label1->hide();
    AllergiaLabel->hide();
  } else {
    QString ageText;
    if (merkunit::EditionCode != QLatin1String("GY")) {
      ageText = merkunit::AgeText(currentpatient::Get().CurrentPatientBirthDate);
    } else {
      const openvisit::Visit& visit = openvisit::Current();
      ageText = drugselect::PaediatricAgeText(openvisit::SheetOpen() ? visit.ageText : QString(), visit.lastWeightDate,
                                              visit.lastWeightText);
    }
    setWindowTitle(drugselect::Caption(mode_, currentpatient::Get().CurrentPatientName, ageText));
    ClearRxPatientFields();
    LoadRxPatientFields();
    AllergiaLabel->setText(RxPatientAllergy);
    Label1->show();
    AllergiaLabel->show();
    patientKgyValid_ = drugselect::KgyValid(RxPatientKgyNumber, RxPatientKgyValidUntil, QDate::currentDate());
  }
  gyogyunit::PatientKgyValid = patientKgyValid_;
  Kgyjelzes->setVisible(patientKgyValid_);
  PaintKgyTitles();

  gyogyvaldlg::VisibleTabPages = drugselect::VisibleTabPages(visible);
  shown_ = true;
  PageControl1Change();
  return true;
}

void TGyogyvalDlg::PaintKgyTitles() {
  const QColor c = patientKgyValid_ ? drugselect::kKgyTitleColor : QColor();
  for (auto* m : {qGyogy(), qTapszer(), qAlapanyag()}) m->SetTitleColor(drugselect::dcKgy, c);
  qGyse()->SetTitleColor(drugselect::kMedicalAidKgyColumn, c);
}

DataGrid* TGyogyvalDlg::ActiveGrid() const {
  switch (ActivePage()) {
    case drugselect::pgFormulas: return TapszerGrid;
    case drugselect::pgMagistral: return MagiGrid;
    case drugselect::pgRawMaterials: return AlapanyagGrid;
    case drugselect::pgMedicalAids: return GyseGrid;
    case drugselect::pgPermanent: return AllgyGrid;
    case drugselect::pgBaths: return FurdoGrid;
    default: return GyDBGrid;
  }
}

void TGyogyvalDlg::PageControl1Change() {
  platform::BusyCursor busy;
  for (QWidget* w : {static_cast<QWidget*>(KoltseghatPanel), static_cast<QWidget*>(SzuresGroup),
                     static_cast<QWidget*>(RadioHato), static_cast<QWidget*>(HatokeresMezo),
                     static_cast<QWidget*>(TamLbl), static_cast<QWidget*>(ATClabel), static_cast<QWidget*>(AlsoPanel),
                     static_cast<QWidget*>(EgyenidLbl)})
    w->hide();
  RadioNevre->setChecked(true);
  ForgrejtChk->setEnabled(false);
  InfoBtn->setEnabled(drugselect::HasProductInformation(ActivePage()));
  using itemkind::ItemKind;
  ItemKind& kind = gyogyunit::RxItemKind;
  switch (ActivePage()) {
    case drugselect::pgDrugs:
      kind = ItemKind::Drug;
      if (SzuresIndex() == 0) {
        drugSql_ = druglists::DrugSearch(HideOutOfCirculation(), {}, false);
        OpenDrugs(drugSql_);
      }
      if (SzuresIndex() == 1) ATClabel->show();
      for (QWidget* w : {static_cast<QWidget*>(SzuresGroup), static_cast<QWidget*>(RadioHato),
                         static_cast<QWidget*>(HatokeresMezo), static_cast<QWidget*>(KoltseghatPanel),
                         static_cast<QWidget*>(TamLbl), static_cast<QWidget*>(AlsoPanel)})
        w->show();
      ForgrejtChk->setEnabled(true);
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
  Keresomezo->clear();
  HatokeresMezo->clear();
}

void TGyogyvalDlg::RadioNevreClick() {
  ActiveGrid()->setFocus();
  HatokeresMezo->clear();
}

void TGyogyvalDlg::RadioHatoClick() {
  GyDBGrid->setFocus();
  Keresomezo->clear();
}

void TGyogyvalDlg::btnKilepClick() { reject(); }

QSqlRecord TGyogyvalDlg::CurrentItem() const {
  DataGrid* grid = ActiveGrid();
  const int row = grid->CurrentRow();
  return row >= 0 && row < grid->Model()->RowCount() ? grid->Model()->Record(row) : QSqlRecord();
}

void TGyogyvalDlg::InfoBtnClick() {
  if (!InfoBtn->isEnabled()) return;
  // The information windows show the row under the cursor of the active list.
  if (ActivePage() == drugselect::pgMedicalAids) {
    gyseinfodlg::Aid = CurrentItem();
    ShowGyseinfoDlg();
  } else {
    switch (ActivePage()) {
      case drugselect::pgFormulas: gyinfodlg::ProductKind = druginfo::ProductKind::Formula; break;
      case drugselect::pgRawMaterials: gyinfodlg::ProductKind = druginfo::ProductKind::RawMaterial; break;
      default: gyinfodlg::ProductKind = druginfo::ProductKind::Drug; break;
    }
    gyinfodlg::ProductCode = CurrentItem().value(QStringLiteral("OEP_TTT")).toString();
    ShowGyinfoDlg();
  }
  ActiveGrid()->setFocus();
}

void TGyogyvalDlg::OKbtClick() {
  if (gyogyunit::DrugPickForKgy) {
    Kgyigazolasba();
    accept();
    return;
  }
  if (gyogyunit::DrugPickForPermanentList) {
    Allgyogyba();
    ResetForNextItem();
    return;
  }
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
  setResult(0);
  Keresomezo->clear();
  HatokeresMezo->clear();
  if (ActivePage() == drugselect::pgDrugs) {
    if (SzuresIndex() == 0) GyDBGridKeyPress(QChar());
    if (SzuresIndex() != 0) {
      SetSzuresIndex(0);
      SzuresGroupClick();
    }
    JogcimCombo->setCurrentIndex(0);
    JogcimComboChange();
  } else if (ActivePage() == drugselect::pgRawMaterials) {
    GyDBGridKeyPress(QChar());
  }
}

bool TGyogyvalDlg::AllergiaVizsgalat() {
  // A blank prescription has no patient, so no allergy.
  const QString allergy = mode_.blank ? QString() : AllergiaLabel->text();
  return drugchoice::AllergiaVizsgalat(gyogyunit::RxItemKind, allergy, CurrentItem());
}

void TGyogyvalDlg::Allgyogyba() {
  QSqlRecord row = CurrentItem();
  if (gyogyunit::RxItemKind == itemkind::ItemKind::Drug) {
    // The grid reads only what it shows; the dose columns come with the whole master row.
    const QSqlRecord full = drugchoice::FullDrugRow(adatok->Torzs(), row.value(QStringLiteral("OEP_TTT")));
    if (!full.isEmpty()) row = full;
  }
  const drugchoice::PermanentRow item = drugchoice::PermanentRowFor(gyogyunit::RxItemKind, row);
  if (item.fajta == 0) return;
  drugchoice::InsertPermanentRow(adatok->Adat(), currentpatient::Get().CurrentPatientId, item);
  platform::ui::MessageBox(drugchoice::kAddedToListText, QString(), platform::ui::Icon::Information,
                           platform::ui::Buttons::Ok);
}

void TGyogyvalDlg::Kgyigazolasba() { drugchoice::WriteKgyPick(ActivePage(), CurrentItem()); }

void TGyogyvalDlg::Magiprint(QTextEdit* Rpmemo) {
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

void TGyogyvalDlg::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TGyogyvalDlg::FormClose() {
  if (closed_) return;
  closed_ = true;
  GyDBGrid->SaveLayout(QStringLiteral("GYDBGrid"));
  AllgyGrid->SaveLayout(QStringLiteral("AllgyGrid"));
  KeepBathQuantities();
}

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
  drugSql_ = statement;
  qGyogy()->SetPagedSource(
      [statement](int offset, int rows) { return druglists::ReadPage(adatok->Torzs(), statement, offset, rows); },
      druglists::kPageRows);
  GyDBGrid->SetCurrentRow(0);
  DrugRowChanged(GyDBGrid->CurrentRow());
}

void TGyogyvalDlg::OpenFormulas(const BoundSql& statement) {
  qTapszer()->SetPagedSource(
      [statement](int offset, int rows) { return druglists::ReadPage(adatok->Torzs(), statement, offset, rows); },
      druglists::kPageRows);
  TapszerGrid->SetCurrentRow(0);
}

void TGyogyvalDlg::OpenRawMaterials(const BoundSql& statement) {
  qAlapanyag()->SetPagedSource(
      [statement](int offset, int rows) { return druglists::ReadPage(adatok->Torzs(), statement, offset, rows); },
      druglists::kPageRows);
  AlapanyagGrid->SetCurrentRow(0);
}

void TGyogyvalDlg::OpenMedicalAids(const BoundSql& statement) {
  qGyse()->SetRows(druglists::ReadAll(adatok->Torzs(), statement));
  GyseGrid->SetCurrentRow(0);
}

QSqlRecord TGyogyvalDlg::CurrentDrug() const {
  const int row = GyDBGrid->CurrentRow();
  return row >= 0 ? qGyogy()->Record(row) : QSqlRecord();
}

void TGyogyvalDlg::GoToDrug(const QVariant& oepTtt) {
  if (oepTtt.isNull()) return;
  const int row = qGyogy()->FindFetching(QStringLiteral("OEP_TTT"), oepTtt);
  if (row >= 0) GyDBGrid->SetCurrentRow(row);
}

void TGyogyvalDlg::DrugRowChanged(int row) {
  const QSqlRecord r = row >= 0 && row < qGyogy()->RowCount() ? qGyogy()->Record(row) : QSqlRecord();
  HatoanyagText->setText(r.value(QStringLiteral("HATOANYAG")).toString());
  if (gyogyadat) gyogyadat->qGyogyAfterScroll(r);
}

QLabel* TGyogyvalDlg::SearchLabel() const { return RadioNevre->isChecked() ? Keresomezo : HatokeresMezo; }

void TGyogyvalDlg::GyDBGridKeyPress(QChar key) {
  const bool byName = RadioNevre->isChecked();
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
    const QString typed = byName ? Keresomezo->text() : HatokeresMezo->text();
    OpenDrugs(druglists::DrugSearch(HideOutOfCirculation(), typed, !byName));
  } else if (page == drugselect::pgFormulas) {
    OpenFormulas(druglists::FormulaSearch(Keresomezo->text()));
  } else if (page == drugselect::pgRawMaterials) {
    OpenRawMaterials(druglists::RawMaterialSearch(Keresomezo->text()));
  }
}

void TGyogyvalDlg::MagiGridKeyPress(QChar key) {
  QString text = Keresomezo->text();
  const platform::ui::LocateResult r = platform::ui::LocateKey(text, key, *qMagi(), QStringLiteral("MAGINEVE"));
  Keresomezo->setText(text);
  if (r.row >= 0) MagiGrid->SetCurrentRow(r.row);
  if (r.beep) platform::ui::Beep();
}

void TGyogyvalDlg::GyseGridKeyPress(QChar key) {
  QString text = Keresomezo->text();
  const platform::ui::LocateResult r = platform::ui::LocateKey(text, key, *qGyse(), QStringLiteral("OEP_NEV"));
  Keresomezo->setText(text);
  if (r.row >= 0) GyseGrid->SetCurrentRow(r.row);
  if (r.beep) platform::ui::Beep();
}

bool TGyogyvalDlg::GyDBGridKeyDown(QKeyEvent* event) {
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
  EgyenidLbl->hide();
  const QSqlRecord drug = CurrentDrug();
  const QVariant remembered = drug.value(QStringLiteral("OEP_TTT"));
  switch (SzuresIndex()) {
    case 0:
      OpenDrugs(druglists::DrugSearch(HideOutOfCirculation(), {}, false));
      FejlecColor(QStringLiteral("GYNEV"));
      GoToDrug(remembered);
      ATClabel->hide();
      break;
    case 1: {
      const QString atc = drug.value(QStringLiteral("OEP_ATC")).toString();
      OpenDrugs(druglists::AtcGroupList(HideOutOfCirculation(), atc));
      FejlecColor(QStringLiteral("NTK"));
      GoToDrug(remembered);
      ATClabel->setText(druglists::AtcLabelText(adatok->Torzs(), atc));
      QPalette pal = ATClabel->palette();
      pal.setColor(QPalette::Window, drug.value(QStringLiteral("NORM_MIHAI")).toInt() != 0
                                         ? QColor(Qt::yellow)
                                         : palette().color(QPalette::Button));
      ATClabel->setPalette(pal);
      ATClabel->show();
      Keresomezo->clear();
      HatokeresMezo->clear();
      break;
    }
    case 2:
      KoltseghatSqlfilter();
      GoToDrug(remembered);
      ATClabel->hide();
      Keresomezo->clear();
      HatokeresMezo->clear();
      break;
  }
  GyDBGrid->setFocus();
}

void TGyogyvalDlg::KoltseghatSqlfilter() {
  if (SzuresIndex() != 2) return;
  EgyenidLbl->hide();
  const QSqlRecord drug = CurrentDrug();
  if (drug.isEmpty()) return;
  const druglists::CostFilter f = druglists::CostEffectiveness(HideOutOfCirculation(), JogcimCombo->currentIndex(), drug);
  OpenDrugs(f.statement);
  FejlecColor(f.sortKey);
  if (f.equivalence) EgyenidLbl->show();
}

void TGyogyvalDlg::JogcimComboChange() {
  const QVariant remembered = CurrentDrug().value(QStringLiteral("OEP_TTT"));
  const druglists::EntitlementColumns& e = druglists::Entitlement(JogcimCombo->currentIndex());
  qGyogy()->SetColumnField(drugselect::dcSupport, QLatin1String(e.supportColumn));
  qGyogy()->SetColumnField(drugselect::dcCopayment, QLatin1String(e.copaymentColumn));
  KoltseghatSqlfilter();
  GoToDrug(remembered);
  DrugRowChanged(GyDBGrid->CurrentRow());
  GyDBGrid->viewport()->update();
  GyDBGrid->setFocus();
}

void TGyogyvalDlg::ForgrejtChkClick() {
  if (!shown_) return;
  platform::IniFile ini(LocalSetsPath());
  if (ini.Exists()) ini.WriteBool(QStringLiteral("Other"), QStringLiteral("noforg_rejt"), ForgrejtChk->isChecked());
  platform::BusyCursor busy;
  PageControl1Change();
  GyDBGrid->viewport()->update();
}

void TGyogyvalDlg::CsoportComboChange() {
  const int i = CsoportCombo->currentIndex();
  OpenMedicalAids(druglists::MedicalAidList(i > 0 && i < isoCodes_.size() ? isoCodes_[i] : QString()));
  ISOEdit->clear();
  Keresomezo->clear();
  HatokeresMezo->clear();
  GyseGrid->setFocus();
}

void TGyogyvalDlg::ISOSzurBtnClick() {
  OpenMedicalAids(druglists::MedicalAidList(ISOEdit->text().trimmed()));
  Keresomezo->clear();
  GyseGrid->setFocus();
}

void TGyogyvalDlg::FejlecColor(const QString& orderKey) {
  qGyogy()->ResetTitleColors();
  qGyogy()->SetTitleColor(drugselect::SortTitleColumn(orderKey), drugselect::kSortTitleColor);
}

// ---- Permanent-drug tab ----------------------------------------------------------------------------

void TGyogyvalDlg::LoadPermanentList() {
  const int betegId = currentpatient::Get().CurrentPatientId;
  qAllgyogy()->SetRows(permanenttab::ReadSelectionList(betegId));
  if (qAllgyogy()->RowCount() == 0) return;
  QVector<QSqlRecord> rows;
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) rows << qAllgyogy()->Record(r);
  permanenttab::Ellatva_feltolt(rows, betegId);
  qAllgyogy()->SetRows(permanenttab::ReadSelectionList(betegId));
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

void TGyogyvalDlg::HoldPermanentList(bool hold) { AllgyGrid->setUpdatesEnabled(!hold); }

void TGyogyvalDlg::PermanentBatchDone(bool recordOnly) {
  LoadPermanentList();
  chkNemnyomtat->setChecked(recordOnly);
  MindChk->setChecked(false);
  MindChkClick();
  AllgyGrid->viewport()->update();
}

void TGyogyvalDlg::MindChkClick() {
  AllgyGrid->setEnabled(false);
  const int ticked = MindChk->isChecked() ? 1 : 0;
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) qAllgyogy()->SetValue(r, QStringLiteral("PRINTELNI"), ticked);
  AllgyGrid->setEnabled(true);
  AllgyGrid->viewport()->update();
}

void TGyogyvalDlg::Menny_Set() {
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) {
    qAllgyogy()->SetValue(r, QStringLiteral("PRINTMENNY"), qAllgyogy()->Value(r, QStringLiteral("MENNY")));
    qAllgyogy()->SetValue(r, QStringLiteral("PRINTHAVI"), qAllgyogy()->Value(r, QStringLiteral("HANYHAVI")));
  }
}

void ShowGyogyvalDlg() {
  modal::Run<TGyogyvalDlg>(GyogyvalDlg, [] { return new TGyogyvalDlg; },
                           {.show = [](TGyogyvalDlg& f) { return f.FormShow(); }});
}

std::optional<QSqlRecord> OpenSelectionItem() {
  if (!GyogyvalDlg) return std::nullopt;
  return GyogyvalDlg->CurrentItem();
}

void ReloadOpenPermanentTab() {
  if (GyogyvalDlg)
    GyogyvalDlg->qAllgyogy()->SetRows(permanenttab::ReadSelectionList(currentpatient::Get().CurrentPatientId));
}
