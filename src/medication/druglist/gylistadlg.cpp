#include "medication/druglist/gylistadlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/selection/druglists.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"

using platform::ui::DataGrid;

QString TGylistaTabBar::Caption(int i) const { return gylista::PageCaption(i); }

namespace {

class TGylistaPageControl : public QTabWidget {
 public:
  explicit TGylistaPageControl(QWidget* parent) : QTabWidget(parent), bar(new TGylistaTabBar(this)) { setTabBar(bar); }
  TGylistaTabBar* bar;
};

}  // namespace

TGylistaDlg::TGylistaDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GylistaDlg"));
  setWindowTitle(QStringLiteral("Gyógyszerlista"));
  resize(520, 560);

  auto* pageControl = new TGylistaPageControl(this);
  PageControl1 = pageControl;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabBar = pageControl->bar;
  static const char* const kGridNames[gylista::kPageCount] = {"GyDBGrid", "TapszerGrid", "MagiGrid", "GyseGrid",
                                                              "AlapanyagGrid"};
  DataGrid* grids[gylista::kPageCount];
  for (int p = 0; p < gylista::kPageCount; ++p) {
    Pages[p] = new QWidget;
    auto* l = new QVBoxLayout(Pages[p]);
    l->setContentsMargins(2, 2, 2, 2);
    grids[p] = new DataGrid(Pages[p]);
    grids[p]->setObjectName(QLatin1String(kGridNames[p]));
    grids[p]->Model()->SetColumns({gylista::PageColumn(p)});
    grids[p]->ApplyColumnWidths();
    grids[p]->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grids[p]);
    PageControl1->addTab(Pages[p], gylista::PageCaption(p));
    grids[p]->onTypeSearch = [this, p](QChar k) { platform::ui::Guarded([this, p, k] { GridKeyPress(p, k); }); };
    connect(grids[p], &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { platform::ui::Guarded([this] { OKbtClick(); }); });
  }
  GyDBGrid = grids[gylista::pgDrugs];
  TapszerGrid = grids[gylista::pgFormulas];
  MagiGrid = grids[gylista::pgMagistral];
  GyseGrid = grids[gylista::pgMedicalAids];
  AlapanyagGrid = grids[gylista::pgRawMaterials];

  auto* searchLabel = new QLabel(QStringLiteral("Keresés: "), this);
  Keresomezo = new QLabel(this);
  Keresomezo->setObjectName(QStringLiteral("Keresomezo"));
  Keresomezo->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font-weight: bold;"));
  OKbt = new QPushButton(QStringLiteral("OK"), this);
  OKbt->setObjectName(QStringLiteral("OKbt"));
  OKbt->setToolTip(QStringLiteral("A kijelölt gyógyszer kiválasztása"));
  OKbt->setDefault(true);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  MegsemBtn->setAutoDefault(false);
  merkunit::GiveAccelerators({OKbt, MegsemBtn});

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(searchLabel);
  bottom->addWidget(Keresomezo, 1);
  bottom->addWidget(OKbt);
  bottom->addWidget(MegsemBtn);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->addWidget(PageControl1, 1);
  root->addLayout(bottom);

  connect(OKbt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OKbtClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (shown_) PageControl1Change();
  });
}

DataGrid* TGylistaDlg::Grid(int page) const {
  switch (page) {
    case gylista::pgFormulas: return TapszerGrid;
    case gylista::pgMagistral: return MagiGrid;
    case gylista::pgMedicalAids: return GyseGrid;
    case gylista::pgRawMaterials: return AlapanyagGrid;
    default: return GyDBGrid;
  }
}

void TGylistaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown without its entry routine (tests, screenshots): load as the entry routine would.
  if (!shown_) FormShow();
}

bool TGylistaDlg::FormShow() {
  platform::BusyCursor busy;
  Keresomezo->clear();
  mode_ = gylista::CurrentMode();
  const QVector<bool> visible = gylista::VisiblePages(mode_);
  for (int p = 0; p < gylista::kPageCount; ++p) PageControl1->setTabVisible(p, visible[p]);
  SetActivePage(gylista::FirstPage(mode_));
  for (int p : gylista::OpenOrder()) {
    if (!visible[p]) continue;
    const gyogyadat_sql::BoundSql sql = gylista::PageSql(p);
    platform::ui::GridModel* model = Grid(p)->Model();
    if (gylista::OnPracticeDatabase(p)) {
      model->SetRows(druglists::ReadAll(adatok->Adat(), sql));
    } else {
      // The master lists are long: read a page at a time, the rest when scrolled or searched.
      model->SetPagedSource([sql](int offset, int rows) { return druglists::ReadPage(adatok->Torzs(), sql, offset, rows); },
                            druglists::kPageRows);
    }
    Grid(p)->SetCurrentRow(0);
  }
  gylista::VisibleTabPages.clear();
  for (int p = 0; p < gylista::kPageCount; ++p)
    if (visible[p]) gylista::VisibleTabPages << p;
  merkunit::ScaleFormToScreen(this);
  shown_ = true;
  Grid(ActivePage())->setFocus();
  return true;
}

void TGylistaDlg::PageControl1Change() {
  Keresomezo->clear();
  Grid(ActivePage())->setFocus();
}

void TGylistaDlg::GridKeyPress(int page, QChar key) {
  QString text = Keresomezo->text();
  DataGrid* grid = Grid(page);
  const platform::ui::LocateResult r = gylista::LocateKey(text, key, *grid->Model(), gylista::SearchField(page));
  Keresomezo->setText(text);
  if (r.row >= 0) grid->SetCurrentRow(r.row);
  if (r.beep) platform::ui::Beep();
}

void TGylistaDlg::OKbtClick() {
  const int page = ActivePage();
  DataGrid* grid = Grid(page);
  const int row = grid->CurrentRow();
  const QSqlRecord record =
      row >= 0 && row < grid->Model()->RowCount() ? grid->Model()->Record(row) : QSqlRecord();
  gylista::WriteChoice(mode_, page, record);
  accept();
}

void TGylistaDlg::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TGylistaDlg::FormClose() {
  if (closed_) return;
  closed_ = true;
  for (int p = 0; p < gylista::kPageCount; ++p) Grid(p)->Model()->Clear();
}

void ShowGylistaDlg() {
  modal::Run<TGylistaDlg>(GylistaDlg, [] { return new TGylistaDlg; },
                          {.show = [](TGylistaDlg& f) { return f.FormShow(); }});
}
