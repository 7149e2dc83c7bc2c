#include "core/templates/frmsablonszerk.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/templates/frmsablonman.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace frmsablonszerk {
QString LabormentCaption(const QString& sablonnev) {
  return QStringLiteral("Vizsgálatok mentése a ") + sablonnev + QStringLiteral(" sablonhoz");
}
}  // namespace frmsablonszerk

namespace {
const QColor kTickedBackground(192, 220, 192);  // money green

QTableWidget* MakeGrid(QWidget* parent, const QString& name, const QStringList& titles) {
  auto* g = new QTableWidget(0, int(titles.size()), parent);
  g->setObjectName(name);
  g->setHorizontalHeaderLabels(titles);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

QWidget* Page(QTableWidget* grid) {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  l->addWidget(grid);
  return page;
}
}  // namespace

TfrmSablonszerk::TfrmSablonszerk(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSablonszerk"));
  setWindowTitle(QStringLiteral("Sablonok szerkesztése"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The active tab stands out in aqua.
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: aqua; color: black; }"));
  const QStringList textTitle{QStringLiteral("Sablonszöveg")};
  PanaszGrid = MakeGrid(this, QStringLiteral("PanaszGrid"), textTitle);
  StatuszGrid = MakeGrid(this, QStringLiteral("StatuszGrid"), textTitle);
  TerapiaGrid = MakeGrid(this, QStringLiteral("TerapiaGrid"), textTitle);
  LabornevGrid = MakeGrid(this, QStringLiteral("LabornevGrid"), {QStringLiteral("Sablon név")});
  LaborGrid = MakeGrid(this, QStringLiteral("LaborGrid"), {QStringLiteral("Kérem"), QStringLiteral("Vizsgálat")});
  LaborGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  LaborGrid->setStyleSheet(QStringLiteral("QTableWidget::item:focus { background: blue; color: white; }"));
  LaborGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  PageControl1->addTab(Page(PanaszGrid), QStringLiteral("   Panasz   "));
  PageControl1->addTab(Page(StatuszGrid), QStringLiteral("   Státusz   "));
  PageControl1->addTab(Page(TerapiaGrid), QStringLiteral("  Terápia  "));
  auto* labPage = new QWidget;
  auto* labLayout = new QHBoxLayout(labPage);
  labLayout->addWidget(LabornevGrid, 2);
  auto* tests = new QVBoxLayout;
  tests->addWidget(LaborGrid);
  tests->addWidget(LabormentBtn = new QPushButton(labPage));  // its caption grows with the name
  labLayout->addLayout(tests, 3);
  PageControl1->addTab(labPage, QStringLiteral(" Labor sablonok "));

  UjBtn = new QPushButton(QStringLiteral("Új bejegyzés"), this);
  UjBtn->setObjectName(QStringLiteral("UjBtn"));
  UjBtn->setToolTip(QStringLiteral("Új sablonszöveg beszúrása"));
  TorlesBtn = new QPushButton(QStringLiteral("Bejegyzés törlése"), this);
  TorlesBtn->setObjectName(QStringLiteral("TorlesBtn"));
  TorlesBtn->setToolTip(QStringLiteral("A kijelölt sablonszöveg törlése"));
  ModBtn = new QPushButton(QStringLiteral("Módosítás"), this);
  ModBtn->setObjectName(QStringLiteral("ModBtn"));
  LabormentBtn->setObjectName(QStringLiteral("LabormentBtn"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(UjBtn);
  buttons->addWidget(TorlesBtn);
  buttons->addWidget(ModBtn);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(HelpBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(PageControl1);
  main->addLayout(buttons);
  resize(760, 560);

  auto guarded = [](auto f) { return [f] { platform::ui::Guarded(f); }; };
  connect(UjBtn, &QPushButton::clicked, this, guarded([this] { UjBtnClick(); }));
  connect(ModBtn, &QPushButton::clicked, this, guarded([this] { ModBtnClick(); }));
  connect(TorlesBtn, &QPushButton::clicked, this, guarded([this] { TorlesBtnClick(); }));
  connect(LabormentBtn, &QPushButton::clicked, this, guarded([this] { LabormentBtnClick(); }));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(PageControl1, &QTabWidget::currentChanged, this, guarded([this] {
            if (!filling_) PageControl1Change();
          }));
  for (QTableWidget* g : {PanaszGrid, StatuszGrid, TerapiaGrid, LabornevGrid})
    connect(g, &QTableWidget::currentCellChanged, this, [this] {
      if (!filling_) CurrentRowChanged();
    });
  connect(LaborGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() != 0) return;
    SetTicked(item->row(), item->checkState() == Qt::Checked);
  });
  // The rename and lab-save buttons change their captions with the page, so they keep none.
  merkunit::GiveAccelerators({OKBtn, HelpBtn, UjBtn, TorlesBtn});
  modal::WireHelp(this, frmsablonszerk::kHelpContext);
}

TfrmSablonszerk::~TfrmSablonszerk() {
  if (frmSablonszerk == this) frmSablonszerk = nullptr;
}

QString TfrmSablonszerk::ActiveKind() const {
  const int page = std::clamp(PageControl1->currentIndex(), 0, 3);
  return sablonstore::kPageKinds[page];
}

QTableWidget* TfrmSablonszerk::ActiveGrid() const {
  switch (PageControl1->currentIndex()) {
    case frmsablonszerk::kStatuszPage: return StatuszGrid;
    case frmsablonszerk::kTerapiaPage: return TerapiaGrid;
    case frmsablonszerk::kLaborPage: return LabornevGrid;
    default: return PanaszGrid;
  }
}

const sablonstore::Row* TfrmSablonszerk::CurrentRow() const {
  const int r = ActiveGrid()->currentRow();
  if (r < 0 || r >= int(rows_.size())) return nullptr;
  return &rows_[std::size_t(r)];
}

void TfrmSablonszerk::SelectRow(int id) {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) {
      ActiveGrid()->setCurrentCell(int(i), 0);
      return;
    }
}

void TfrmSablonszerk::FormShow() {
  filling_ = true;
  PageControl1->setCurrentIndex(frmsablonszerk::kPanaszPage);
  filling_ = false;
  labRows_ = labtests::Read(adatok->Torzs());
  FillLabGrid();
  Refresh();
  LabormentBtn->hide();
  merkunit::ScaleFormToScreen(this);
  PanaszGrid->setFocus();
}

void TfrmSablonszerk::Refresh(int selectId) {
  const int keep = selectId ? selectId : (CurrentRow() ? CurrentRow()->id : 0);
  rows_ = sablonstore::List(adatok->Adat(), ActiveKind());
  FillGrid();
  if (keep) SelectRow(keep);
  CurrentRowChanged();
  btnVis();
}

void TfrmSablonszerk::FillGrid() {
  filling_ = true;
  QTableWidget* grid = ActiveGrid();
  const bool lab = ActiveKind() == sablonstore::kLab;
  grid->setRowCount(int(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i)
    grid->setItem(int(i), 0, new QTableWidgetItem(lab ? rows_[i].sablonnev : rows_[i].szoveg));
  if (!rows_.empty()) grid->setCurrentCell(0, 0);
  filling_ = false;
}

void TfrmSablonszerk::FillLabGrid() {
  filling_ = true;
  LaborGrid->clearSpans();
  LaborGrid->setRowCount(int(labRows_.size()));
  QFont bold = LaborGrid->font();
  bold.setBold(true);
  for (std::size_t i = 0; i < labRows_.size(); ++i) {
    const labtests::TLaborRow& r = labRows_[i];
    const int row = int(i);
    if (r.flag == labtests::kHeaderFlag) {
      auto* header = new QTableWidgetItem(labtests::GroupHeader(r.csoport));
      header->setFont(bold);
      header->setFlags(Qt::ItemIsEnabled);
      LaborGrid->setItem(row, 0, header);
      LaborGrid->setItem(row, 1, new QTableWidgetItem);
      LaborGrid->setSpan(row, 0, 1, 2);
      continue;
    }
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(r.Jel ? Qt::Checked : Qt::Unchecked);
    auto* name = new QTableWidgetItem(r.Vizsgalat);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (QTableWidgetItem* item : {tick, name}) item->setBackground(r.Jel ? QBrush(kTickedBackground) : QBrush());
    LaborGrid->setItem(row, 0, tick);
    LaborGrid->setItem(row, 1, name);
  }
  filling_ = false;
}

void TfrmSablonszerk::SetTicked(int labRow, bool ticked) {
  if (labRow < 0 || labRow >= int(labRows_.size())) return;
  labtests::TLaborRow& r = labRows_[std::size_t(labRow)];
  if (r.flag != labtests::kTestFlag) return;
  r.Jel = ticked;
  filling_ = true;
  for (int c = 0; c < 2; ++c)
    if (QTableWidgetItem* item = LaborGrid->item(labRow, c)) {
      item->setBackground(ticked ? QBrush(kTickedBackground) : QBrush());
      if (c == 0) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
  filling_ = false;
}

void TfrmSablonszerk::btnVis() {
  const bool any = !rows_.empty();
  ModBtn->setEnabled(any);
  TorlesBtn->setEnabled(any);
  LabormentBtn->setVisible(any && ActiveKind() == sablonstore::kLab);
}

void TfrmSablonszerk::CurrentRowChanged() {
  if (ActiveKind() == sablonstore::kLab) LablistUpdate();
}

void TfrmSablonszerk::LablistUpdate() {
  const sablonstore::Row* row = CurrentRow();
  labtests::ApplyTicks(labRows_, row ? row->szoveg : QString());
  LabormentBtn->setText(frmsablonszerk::LabormentCaption(row ? row->sablonnev : QString()));
  LabormentBtn->setMinimumWidth(LabormentBtn->sizeHint().width());  // the whole caption, the form grows
  FillLabGrid();
}

void TfrmSablonszerk::PageControl1Change() {
  const bool lab = ActiveKind() == sablonstore::kLab;
  ModBtn->setText(lab ? QStringLiteral("Név módosítása") : QStringLiteral("Módosítás"));
  LabormentBtn->setVisible(lab);
  rows_.clear();
  Refresh();
}

void TfrmSablonszerk::UjBtnClick() {
  ShowfrmSablonManNew();
  btnVis();
}

void TfrmSablonszerk::ModBtnClick() {
  if (!CurrentRow()) return;
  ShowfrmSablonManEdit();
  btnVis();
}

void TfrmSablonszerk::TorlesBtnClick() {
  const sablonstore::Row* row = CurrentRow();
  if (!row) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Töröljük ezt a bejegyzést?"), QStringLiteral("Törlés"),
                              platform::ui::Icon::Warning))
    return;
  try {
    sablonstore::Delete(adatok->Adat(), row->id);
  } catch (const platform::sql::SqlError&) {
    // A row that cannot be deleted simply stays in the refreshed list.
  }
  rows_.clear();  // the deleted row's selection is not kept
  Refresh();
}

void TfrmSablonszerk::LabormentBtnClick() {
  const sablonstore::Row* row = CurrentRow();
  if (ActiveKind() != sablonstore::kLab || !row) return;
  const int testRow = LaborGrid->currentRow();
  const int id = row->id;
  sablonstore::SaveLabTests(adatok->Adat(), id, labtests::TickedIds(labRows_));
  Refresh(id);
  if (testRow >= 0) LaborGrid->setCurrentCell(testRow, 1);
}

void TfrmSablonszerk::FormClose() { sablonstore::RemoveEmpty(adatok->Adat()); }

void TfrmSablonszerk::done(int result) {
  platform::ui::Guarded([this] { FormClose(); });
  QDialog::done(result);
}

void ShowfrmSablonszerk() {
  modal::Run<TfrmSablonszerk>(frmSablonszerk, [] { return new TfrmSablonszerk(QApplication::activeWindow()); },
                              {.show = [](TfrmSablonszerk& f) {
                                f.FormShow();
                                return true;
                              }});
}
