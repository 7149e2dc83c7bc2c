/*
 * Provides the dialog behind ShowGylistaDlg: tabbed grids from drug selection's page control, one
 * for each gylista::Page, filled and judged by the gylista rules. The constructor sets up the
 * columns and wires keys, double-clicks and buttons. FormShow then shows the mode's tabs, opens
 * their lists and sets shown_, which lets tab changes clear the search text. OK stores the choice
 * in chosen_ for Chosen, and done clears every grid's model once through FormClose.
 */
#include "medication/druglist/gylistadlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/selection/druglists.h"
#include "medication/selection/drugtabs.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"
#include "ui_gylistadlg.h"

using platform::ui::DataGrid;

TGylistaDlg::TGylistaDlg(gylista::Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), ui_(std::make_unique<Ui::TGylistaDlg>()) {
  ui_->setupUi(this);
  // Drug selection's lists in the picker's order, named only: no filters, no permanent items.
  ui_->PageControl1->Arrange(gylista::Sheets());
  ui_->PageControl1->ShowMedicalAidFilter(false);
  for (int p = 0; p < gylista::kPageCount; ++p) {
    DataGrid* grid = Grid(p);
    grid->Model()->SetColumns({gylista::PageColumn(p)});
    grid->ApplyColumnWidths();
    grid->horizontalHeader()->setStretchLastSection(true);
    // p is captured by value, so each grid reports its own page to GridKeyPress.
    grid->onTypeSearch = [this, p](QChar k) { platform::ui::Guarded([this, p, k] { GridKeyPress(p, k); }); };
    // A double-click chooses exactly as OK does, from the active page's current row.
    connect(grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { platform::ui::Guarded([this] { OKbtClick(); }); });
  }
  merkunit::GiveAccelerators({ui_->OKbt, ui_->MegsemBtn});

  connect(ui_->OKbt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OKbtClick(); }); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  // shown_ is still false while FormShow sets the first page, so that change does not clear and
  // refocus.
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (shown_) PageControl1Change();
  });
}

TGylistaDlg::~TGylistaDlg() = default;

DataGrid* TGylistaDlg::Grid(int page) const { return ui_->PageControl1->Grid(page); }

int TGylistaDlg::ActivePage() const { return ui_->PageControl1->currentIndex(); }

void TGylistaDlg::SetActivePage(int page) { ui_->PageControl1->setCurrentIndex(page); }

bool TGylistaDlg::IsTabShown(int page) const { return ui_->PageControl1->isTabVisible(page); }

QVector<int> TGylistaDlg::VisibleTabPages() const { return ui_->PageControl1->ShownTabs(); }

void TGylistaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown without its entry routine (tests, screenshots): load as the entry routine would.
  if (!shown_) FormShow();
}

bool TGylistaDlg::FormShow() {
  platform::BusyCursor busy;
  ui_->Keresomezo->clear();
  const QVector<bool> visible = gylista::VisiblePages(mode_);
  ui_->PageControl1->ShowTabs(visible);
  SetActivePage(gylista::FirstPage(mode_));
  for (int p : gylista::OpenOrder()) {
    // Hidden pages are never opened.
    if (!visible[p]) continue;
    const gyogyadat_sql::BoundSql sql = gylista::PageSql(p);
    // The magistral page is read in full from the practice database; the other pages are opened as
    // master lists.
    if (gylista::OnPracticeDatabase(p))
      ui_->PageControl1->ShowRows(p, druglists::ReadAll(adatok->Adat(), sql));
    else
      ui_->PageControl1->OpenMasterList(p, sql);
  }
  merkunit::ScaleFormToScreen(this);
  shown_ = true;
  // Focus goes to the first page's grid so that typing searches it straight away.
  Grid(ActivePage())->setFocus();
  return true;
}

void TGylistaDlg::PageControl1Change() {
  ui_->Keresomezo->clear();
  Grid(ActivePage())->setFocus();
}

void TGylistaDlg::GridKeyPress(int page, QChar key) {
  // One Keresomezo serves every page, and it is cleared on each page change, so a text never
  // carries over to another page's field.
  QString text = ui_->Keresomezo->text();
  DataGrid* grid = Grid(page);
  const platform::ui::LocateResult r = gylista::LocateKey(text, key, *grid->Model(), gylista::SearchField(page));
  // The text is written back even on a miss, because LocateKey has already restored the earlier
  // characters.
  ui_->Keresomezo->setText(text);
  ui_->PageControl1->ShowLocated(page, r);
}

void TGylistaDlg::OKbtClick() {
  const int page = ActivePage();
  // chosen_ can be none when the mode has no result for this page; the dialog still accepts.
  chosen_ = gylista::ChoiceOf(mode_, page, ui_->PageControl1->CurrentRecord(page));
  accept();
}

void TGylistaDlg::done(int result) {
  // FormClose runs before the base done, and closed_ makes repeated calls clear the models only
  // once.
  FormClose();
  QDialog::done(result);
}

void TGylistaDlg::FormClose() {
  if (closed_) return;
  closed_ = true;
  for (int p = 0; p < gylista::kPageCount; ++p) Grid(p)->Model()->Clear();
}

std::optional<gylista::Picked> ShowGylistaDlg(gylista::Mode mode) {
  // The new dialog gets the caller's mode; FormShow is handed in as its show step and Chosen as
  // its result.
  return modal::Choose<TGylistaDlg>(GylistaDlg, [mode] { return new TGylistaDlg(mode); }, &TGylistaDlg::Chosen,
                           {.show = [](TGylistaDlg& f) { return f.FormShow(); }});
}
