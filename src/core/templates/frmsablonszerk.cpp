/*
 * Lists the practice's template texts on four pages: complaint, status and therapy texts, plus
 * named lab templates. Only the active page's rows are held in rows_, and grid row i is rows_[i].
 * On the lab page LaborGrid shows every test read from Torzs, grouped under bold header rows. The
 * selected template's ticks are applied to it, and changes stay in labRows_ until
 * LabormentBtnClick saves them. The filling_ flag silences the grid and tab handlers while the
 * code itself fills or selects. Closing by any path removes rows without text.
 */
#include "core/templates/frmsablonszerk.h"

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
#include "platform/ui/workwindow.h"
#include "ui_frmsablonszerk.h"

namespace frmsablonszerk {
QString LabormentCaption(const QString& sablonnev) {
  // For a name "X" this reads "Vizsgálatok mentése a X sablonhoz".
  return QStringLiteral("Vizsgálatok mentése a ") + sablonnev + QStringLiteral(" sablonhoz");
}
}  // namespace frmsablonszerk

namespace {
const QColor kTickedBackground(192, 220, 192);  // money green

// The grid's columns by their titles; the row numbers hidden, the last column to the edge.
void SetUpGrid(QTableWidget* g, const QStringList& titles) {
  g->setHorizontalHeaderLabels(titles);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
}
}  // namespace

TfrmSablonszerk::TfrmSablonszerk(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmSablonszerk>()) {
  ui_->setupUi(this);
  const QStringList textTitle{QStringLiteral("Sablonszöveg")};
  for (QTableWidget* g : {ui_->PanaszGrid, ui_->StatuszGrid, ui_->TerapiaGrid}) SetUpGrid(g, textTitle);
  SetUpGrid(ui_->LabornevGrid, {QStringLiteral("Sablon név")});
  SetUpGrid(ui_->LaborGrid, {QStringLiteral("Kérem"), QStringLiteral("Vizsgálat")});
  // The tick column is kept only as wide as its check box, and the test names take the rest.
  ui_->LaborGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

  // Wraps a handler so it runs through platform::ui::Guarded.
  auto guarded = [](auto f) { return [f] { platform::ui::Guarded(f); }; };
  connect(ui_->UjBtn, &QPushButton::clicked, this, guarded([this] { UjBtnClick(); }));
  connect(ui_->ModBtn, &QPushButton::clicked, this, guarded([this] { ModBtnClick(); }));
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, guarded([this] { TorlesBtnClick(); }));
  connect(ui_->LabormentBtn, &QPushButton::clicked, this, guarded([this] { LabormentBtnClick(); }));
  connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, guarded([this] {
            // Skipped while FormShow sets the first page, so no list is read before labRows_ is
            // loaded.
            if (!filling_) PageControl1Change();
          }));
  for (QTableWidget* g : {ui_->PanaszGrid, ui_->StatuszGrid, ui_->TerapiaGrid, ui_->LabornevGrid})
    connect(g, &QTableWidget::currentCellChanged, this, [this] {
      if (!filling_) CurrentRowChanged();
    });
  connect(ui_->LaborGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only the tick column counts, and ticks set by the code itself (under filling_) are ignored.
    if (filling_ || item->column() != 0) return;
    SetTicked(item->row(), item->checkState() == Qt::Checked);
  });
  modal::WireHelp(this, frmsablonszerk::kHelpContext);
}

TfrmSablonszerk::~TfrmSablonszerk() {
  if (frmSablonszerk == this) frmSablonszerk = nullptr;
}

QString TfrmSablonszerk::ActiveKind() const {
  // No tab (-1) reads as page 0 and anything past 3 as page 3; kPageKinds is indexed in the Page
  // enum's order.
  const int page = std::clamp(ui_->PageControl1->currentIndex(), 0, 3);
  return sablonstore::kPageKinds[page];
}

QTableWidget* TfrmSablonszerk::ActiveGrid() const {
  switch (ui_->PageControl1->currentIndex()) {
    case frmsablonszerk::kStatuszPage: return ui_->StatuszGrid;
    case frmsablonszerk::kTerapiaPage: return ui_->TerapiaGrid;
    case frmsablonszerk::kLaborPage: return ui_->LabornevGrid;
    // Also covers index -1.
    default: return ui_->PanaszGrid;
  }
}

const sablonstore::Row* TfrmSablonszerk::CurrentRow() const {
  const int r = ActiveGrid()->currentRow();
  // The grid's row and rows_ can disagree while they are rebuilt, so out-of-range rows give
  // nullptr.
  if (r < 0 || r >= int(rows_.size())) return nullptr;
  return &rows_[std::size_t(r)];
}

void TfrmSablonszerk::SelectRow(int id) {
  // An id not in the list leaves the selection as FillGrid set it.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) {
      ActiveGrid()->setCurrentCell(int(i), 0);
      return;
    }
}

void TfrmSablonszerk::FormShow() {
  // Guarded so the tab change does not trigger PageControl1Change; Refresh below reads the rows
  // once.
  filling_ = true;
  ui_->PageControl1->setCurrentIndex(frmsablonszerk::kPanaszPage);
  filling_ = false;
  // The test list is read once per showing; later template changes only re-tick it.
  labRows_ = labtests::Read(adatok->Torzs());
  FillLabGrid();
  Refresh();
  // Hidden outright because the first page is not the lab page.
  ui_->LabormentBtn->hide();
  merkunit::ScaleFormToScreen(this);
  ui_->PanaszGrid->setFocus();
}

void TfrmSablonszerk::Refresh(int selectId) {
  // Either the requested id or the selected row's id, read before rows_ is replaced; 0 means none.
  // For example, with row id 7 selected and selectId 0, row 7 stays selected if it is still
  // listed.
  const int keep = selectId ? selectId : (CurrentRow() ? CurrentRow()->id : 0);
  rows_ = sablonstore::List(adatok->Adat(), ActiveKind());
  FillGrid();
  // Otherwise the first row that FillGrid selected stays.
  if (keep) SelectRow(keep);
  // Called explicitly because FillGrid selected its row under filling_, so the handler did not
  // run.
  CurrentRowChanged();
  btnVis();
}

void TfrmSablonszerk::FillGrid() {
  filling_ = true;
  QTableWidget* grid = ActiveGrid();
  const bool lab = ActiveKind() == sablonstore::kLab;
  // Each remaining row is rewritten below, so no stale item stays.
  grid->setRowCount(int(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* item = new QTableWidgetItem(lab ? rows_[i].sablonnev : rows_[i].szoveg);
    // A long name is elided in its list; the whole of it is read in its tooltip.
    item->setToolTip(item->text());
    grid->setItem(int(i), 0, item);
  }
  // An empty list leaves no row selected.
  if (!rows_.empty()) grid->setCurrentCell(0, 0);
  filling_ = false;
}

void TfrmSablonszerk::FillLabGrid() {
  filling_ = true;
  // Old spans are removed first, because header rows can fall on other rows after a re-read.
  ui_->LaborGrid->clearSpans();
  ui_->LaborGrid->setRowCount(int(labRows_.size()));
  QFont bold = ui_->LaborGrid->font();
  bold.setBold(true);
  for (std::size_t i = 0; i < labRows_.size(); ++i) {
    const labtests::TLaborRow& r = labRows_[i];
    const int row = int(i);
    if (r.flag == labtests::kHeaderFlag) {
      auto* header = new QTableWidgetItem(labtests::GroupHeader(r.csoport));
      header->setFont(bold);
      // A header row is neither selectable nor checkable.
      header->setFlags(Qt::ItemIsEnabled);
      ui_->LaborGrid->setItem(row, 0, header);
      ui_->LaborGrid->setItem(row, 1, new QTableWidgetItem);
      // The group header runs across both columns.
      ui_->LaborGrid->setSpan(row, 0, 1, 2);
      continue;
    }
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(r.Jel ? Qt::Checked : Qt::Unchecked);
    auto* name = new QTableWidgetItem(r.Vizsgalat);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (QTableWidgetItem* item : {tick, name}) item->setBackground(r.Jel ? QBrush(kTickedBackground) : QBrush());
    ui_->LaborGrid->setItem(row, 0, tick);
    ui_->LaborGrid->setItem(row, 1, name);
  }
  filling_ = false;
}

void TfrmSablonszerk::SetTicked(int labRow, bool ticked) {
  if (labRow < 0 || labRow >= int(labRows_.size())) return;
  labtests::TLaborRow& r = labRows_[std::size_t(labRow)];
  // Header rows cannot be ticked.
  if (r.flag != labtests::kTestFlag) return;
  r.Jel = ticked;
  // setCheckState fires itemChanged, which would call back here; filling_ stops that.
  filling_ = true;
  for (int c = 0; c < 2; ++c)
    if (QTableWidgetItem* item = ui_->LaborGrid->item(labRow, c)) {
      item->setBackground(ticked ? QBrush(kTickedBackground) : QBrush());
      if (c == 0) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
  filling_ = false;
}

void TfrmSablonszerk::btnVis() {
  const bool any = !rows_.empty();
  ui_->ModBtn->setEnabled(any);
  ui_->TorlesBtn->setEnabled(any);
  // The save button appears only on the lab page, and only when a template exists.
  ui_->LabormentBtn->setVisible(any && ActiveKind() == sablonstore::kLab);
}

void TfrmSablonszerk::CurrentRowChanged() {
  if (ActiveKind() == sablonstore::kLab) LablistUpdate();
}

void TfrmSablonszerk::LablistUpdate() {
  const sablonstore::Row* row = CurrentRow();
  // The selected template's szoveg sets the ticks in labRows_; with no template an empty text is
  // passed.
  labtests::ApplyTicks(labRows_, row ? row->szoveg : QString());
  ui_->LabormentBtn->setText(frmsablonszerk::LabormentCaption(row ? row->sablonnev : QString()));
  // The caption carries the template name, so the button is widened to fit it.
  ui_->LabormentBtn->setMinimumWidth(ui_->LabormentBtn->sizeHint().width());  // the whole caption, the form grows
  FillLabGrid();
}

void TfrmSablonszerk::PageControl1Change() {
  const bool lab = ActiveKind() == sablonstore::kLab;
  ui_->ModBtn->setText(lab ? QStringLiteral("Név módosítása") : QStringLiteral("Módosítás"));
  ui_->LabormentBtn->setVisible(lab);
  // Emptied so Refresh keeps no selection from the previous page, whose ids belong to another
  // kind.
  rows_.clear();
  Refresh();
}

void TfrmSablonszerk::UjBtnClick() {
  // The dialog writes and refreshes this list itself; only the button states are updated here.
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
    // row points into rows_, which is still intact, because Refresh only comes after.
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
  // Remembered because the refresh rebuilds LaborGrid; it is reselected below on the name column.
  const int testRow = ui_->LaborGrid->currentRow();
  // Copied because Refresh replaces rows_, which row points into.
  const int id = row->id;
  // When GuardedStore returns false the handler stops here, without reselecting.
  if (!platform::ui::GuardedStore(
          [&] {
            sablonstore::SaveLabTests(adatok->Adat(), *row, labtests::TickedIds(labRows_));
          },
          [this] { Refresh(); }))
    return;
  Refresh(id);
  if (testRow >= 0) ui_->LaborGrid->setCurrentCell(testRow, 1);
}

void TfrmSablonszerk::FormClose() { sablonstore::RemoveEmpty(adatok->Adat()); }

void TfrmSablonszerk::done(int result) {
  // Placed in done so OK, Esc and closing the window all run it, before the dialog closes.
  platform::ui::Guarded([this] { FormClose(); });
  QDialog::done(result);
}

void ShowfrmSablonszerk() {
  // Parented to the work window, not to the active modal widget.
  modal::Run<TfrmSablonszerk>(frmSablonszerk, [] { return new TfrmSablonszerk(platform::ui::WorkWindow()); },
                              {.show = [](TfrmSablonszerk& f) {
                                f.FormShow();
                                return true;
                              }});
}
