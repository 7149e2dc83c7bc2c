/*
 * Runs the lab-value entry dialog over two grids, the blood count and the test list. FormShow
 * reads both lists from the templates database, and FillRows draws them with each group band
 * spanning all three columns. Typing in the test grid's name column goes through the event filter
 * to labentry::SearchKey. On Bemásol, Lines copies the lists, reads the typed values and units
 * back from the grids, and appends the resulting lines to the open finding.
 */
#include "patients/lab/laborbeviteldlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/findings/openfinding.h"
#include "platform/ui/datagrid.h"
#include "ui_laborbeviteldlg.h"

using labentry::LabValue;

namespace laborbevitelgrids {
void SizeColumns(QTableWidget* grid) {
  grid->setColumnWidth(0, 220);
  grid->setColumnWidth(1, 110);
}

QTableWidgetItem* Fixed(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Without ItemIsEditable the name and band cells cannot be edited, while the value and unit
  // cells keep the default flags and can.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

void FillRows(QTableWidget* grid, const std::vector<LabValue>& rows) {
  // Old spans are cleared first, so a band span from an earlier fill does not cover a test row
  // that now sits at that index.
  grid->clearSpans();
  grid->setRowCount(int(rows.size()));
  QFont bold = grid->font();
  bold.setBold(true);
  for (int r = 0; r < int(rows.size()); ++r) {
    const LabValue& v = rows[std::size_t(r)];
    if (v.Flag == labentry::kBandFlag) {
      QTableWidgetItem* band = Fixed(labentry::BandTitle(v.Csoport));
      band->setFont(bold);
      band->setBackground(QColor(192, 192, 192));
      band->setTextAlignment(Qt::AlignCenter);
      grid->setItem(r, 0, band);
      grid->setItem(r, 1, Fixed({}));
      grid->setItem(r, 2, Fixed({}));
      // Grid row and vector index stay equal for bands too, and ReadValues relies on this to match
      // rows by number.
      grid->setSpan(r, 0, 1, 3);
      continue;
    }
    grid->setItem(r, 0, Fixed(v.Vizsgalat));
    auto* value = new QTableWidgetItem(v.Ertek);
    grid->setItem(r, 1, value);
    grid->setItem(r, 2, new QTableWidgetItem(v.Egyseg));  // a unit the laboratory gave otherwise
  }
}

// The values and units as typed in the grid (bands keep theirs).
void ReadValues(const QTableWidget* grid, std::vector<LabValue>& rows) {
  for (int r = 0; r < int(rows.size()) && r < grid->rowCount(); ++r) {
    if (rows[std::size_t(r)].Flag == labentry::kBandFlag) continue;
    if (const QTableWidgetItem* item = grid->item(r, 1)) rows[std::size_t(r)].Ertek = item->text();
    if (const QTableWidgetItem* item = grid->item(r, 2)) rows[std::size_t(r)].Egyseg = item->text();
  }
}
}  // namespace laborbevitelgrids

using namespace laborbevitelgrids;

TLaborbevitelDlg::TLaborbevitelDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TLaborbevitelDlg>()) {
  ui_->setupUi(this);
  // The .ui gives each list half the width: its name, value and unit columns whole on a 1280 x 1024 screen.
  SizeColumns(ui_->VerkepGrid);
  SizeColumns(ui_->LaborbevitelGrid);
  ui_->LaborbevitelGrid->installEventFilter(this);

  connect(ui_->BemasolBtn, &QPushButton::clicked, this, [this] { BemasolBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->LaborbevitelGrid, &QTableWidget::currentCellChanged, this, [this](int, int column) {
    // column_ remembers the last column, so only a real column change clears the search, not a
    // move to another row.
    if (column != column_) {
      column_ = column;
      LaborbevitelGridColEnter();
    }
  });
  merkunit::GiveAccelerators({ui_->BemasolBtn, ui_->MegsemBtn});
}

TLaborbevitelDlg::~TLaborbevitelDlg() = default;

void TLaborbevitelDlg::FormShow() {
  vtLabor_ = labentry::ReadLabor(adatok->Torzs());
  vtVerkep_ = labentry::ReadVerkep(adatok->Torzs());
  FillGrids();
  merkunit::ScaleFormToScreen(this);
  ui_->Keresomezo->setFixedHeight(ui_->LaborbevitelGrid->horizontalHeader()->sizeHint().height());
  ui_->LaborbevitelGrid->setFocus();
}

void TLaborbevitelDlg::FillGrids() {
  FillRows(ui_->VerkepGrid, vtVerkep_);
  FillRows(ui_->LaborbevitelGrid, vtLabor_);
  // The blood count starts in its value column, and the test grid starts in its name column, where
  // typing searches.
  if (!vtVerkep_.empty()) ui_->VerkepGrid->setCurrentCell(0, 1);
  if (!vtLabor_.empty()) ui_->LaborbevitelGrid->setCurrentCell(0, 0);
  column_ = 0;
}

void TLaborbevitelDlg::LaborbevitelGridColEnter() {
  search_.clear();
  ui_->Keresomezo->clear();
}

void TLaborbevitelDlg::LaborbevitelGridKeyPress(QChar key) {
  const labentry::SearchStep step = labentry::SearchKey(search_, key, vtLabor_);
  ui_->Keresomezo->setText(search_);
  if (step.row >= 0) {
    const QSignalBlocker block(ui_->LaborbevitelGrid);  // moving is not entering another column
    ui_->LaborbevitelGrid->setCurrentCell(step.row, 0);
  }
  if (step.beep) platform::ui::Beep();
}

bool TLaborbevitelDlg::eventFilter(QObject* watched, QEvent* event) {
  // Only the test grid's name column searches; in the value and unit columns, keys reach the grid
  // as usual.
  if (watched == ui_->LaborbevitelGrid && event->type() == QEvent::KeyPress &&
      ui_->LaborbevitelGrid->currentColumn() == 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace) {
      LaborbevitelGridKeyPress(u'\b');
      // Returning true swallows the key, so the grid neither starts editing the cell nor runs a
      // keyboard search of its own.
      return true;
    }
    // Typed letters search in the name column; the arrows and Tab move as usual.
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      LaborbevitelGridKeyPress(text[0]);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QStringList TLaborbevitelDlg::Lines() const {
  // Copies are filled, so the dialog's own lists keep their empty values and Lines can be called
  // more than once.
  std::vector<LabValue> labor = vtLabor_, verkep = vtVerkep_;
  ReadValues(ui_->VerkepGrid, verkep);
  ReadValues(ui_->LaborbevitelGrid, labor);
  return labentry::EntryLines(verkep, labor);
}

void TLaborbevitelDlg::BemasolBtnClick() {
  // A value still being typed counts.
  for (QTableWidget* g : {ui_->VerkepGrid, ui_->LaborbevitelGrid})
    if (QWidget* editor = g->focusWidget(); editor && editor != g) g->setFocus();
  const QStringList lines = Lines();
  openfinding::AppendLines(lines);
  accept();
}

void ShowLaborbevitelDlg() {
  if (!openfinding::IsOpen()) return;
  modal::Run<TLaborbevitelDlg>(LaborbevitelDlg, [] { return new TLaborbevitelDlg(openfinding::Window()); },
                               {.show = [](TLaborbevitelDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
