/*
 * Shows the caller's certificate periods in a three-column grid (tick, stretch, paper) and lets
 * the user pick, move and print them. The grid is always rebuilt from the caller's table, so the
 * table holds the state. A tick written in the grid goes straight back into its Period. A stretch
 * opened in the period editor is changed in place and then redrawn. FormShow must run before use,
 * so that the last period starts ticked. Printing walks the runs that PrintRuns builds from the
 * table, stops at the first failed run and accepts the dialog only when every run printed.
 */
#include "sickpay/forms/tphetekdlg.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "core/modal.h"
#include "core/routines/forms.h"
#include "core/settings/beallitprintdlg.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "sickpay/forms/idoszakmoddlg.h"
#include "ui_tphetekdlg.h"

using certificateperiods::Period;
using certificateperiods::PrintRun;

namespace {
// Grid column indexes: CheckChanged reacts only to kJel, and GridCellClick only to kDatumint.
enum Column { kJel = 0, kDatumint = 1, kTppapir = 2 };
}

TTPhetekDlg::TTPhetekDlg(std::vector<Period>& table, certificateprint::CertificateCase certificate, bool closed,
                         QWidget* parent)
    : QDialog(parent),
      table_(table),
      certificate_(std::move(certificate)),
      closed_(closed),
      ui_(std::make_unique<Ui::TTPhetekDlg>()) {
  ui_->setupUi(this);
  ui_->TPhetekGridGrid->setColumnCount(3);
  ui_->TPhetekGridGrid->setHorizontalHeaderLabels(
      {QStringLiteral("Kérem"), QStringLiteral("Táppénzes időszak"), QStringLiteral("Táppénzes papír")});
  ui_->TPhetekGridGrid->verticalHeader()->hide();
  ui_->TPhetekGridGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ui_->TPhetekGridGrid->horizontalHeader()->setStretchLastSection(true);
  // The print settings action is reached through the dialog's context menu, because
  // ActionsContextMenu lists the widget's own actions. Its parent is the dialog, so it is freed
  // with it.
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(ui_->TPhetekGridGrid, &QTableWidget::cellClicked, this,
          [this](int row, int column) { platform::ui::Guarded([&] { GridCellClick(row, column); }); });
  // cellChanged also fires when items are set in code; FillGrid blocks it, so only a tick the user
  // makes reaches CheckChanged.
  connect(ui_->TPhetekGridGrid, &QTableWidget::cellChanged, this, &TTPhetekDlg::CheckChanged);
  connect(ui_->btnTPNyomt, &QPushButton::clicked, this, [this] {
    // printed stays false unless btnTPNyomtClick returns true, so a failed or interrupted print
    // keeps the dialog open.
    bool printed = false;
    platform::ui::Guarded([&] { printed = btnTPNyomtClick(); });
    if (printed) accept();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Printbeall, &QAction::triggered, this, [this] { PrintbeallClick(); });
  merkunit::GiveAccelerators({ui_->btnTPNyomt, ui_->BitBtn1});
}

TTPhetekDlg::~TTPhetekDlg() {
  // The global is cleared only while it still names this dialog, so a newer instance stored there
  // is not lost.
  if (TPhetekDlg == this) TPhetekDlg = nullptr;
}

void TTPhetekDlg::FormShow() {
  // The last period is ticked on every show, whatever it held before; the other periods keep their
  // Jel.
  if (!table_.empty()) table_.back().Jel = true;
  FillGrid();
  // An empty table gets no current cell, because row 0 would not exist.
  if (!table_.empty()) ui_->TPhetekGridGrid->setCurrentCell(0, kDatumint);
  merkunit::ScaleFormToScreen(this);
  ui_->TPhetekGridGrid->setFocus();
}

void TTPhetekDlg::FillGrid() {
  // Without the blocker, each tick item set below would call CheckChanged and write the shown
  // value back into the table.
  const QSignalBlocker quiet(ui_->TPhetekGridGrid);
  // setItem hands each item to the table, which deletes the item it replaces, so a refill does not
  // pile up old cells.
  ui_->TPhetekGridGrid->setRowCount(int(table_.size()));
  for (int i = 0; i < int(table_.size()); ++i) {
    const Period& p = table_[size_t(i)];
    auto* tick = new QTableWidgetItem;
    // Only the tick is user-checkable, and no cell has ItemIsEditable, so the stretch and paper
    // texts cannot be typed over.
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    tick->setCheckState(p.Jel ? Qt::Checked : Qt::Unchecked);
    ui_->TPhetekGridGrid->setItem(i, kJel, tick);
    auto* stretch = new QTableWidgetItem(p.datumint);
    stretch->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    stretch->setToolTip(p.datumint);
    ui_->TPhetekGridGrid->setItem(i, kDatumint, stretch);
    auto* paper = new QTableWidgetItem(certificateperiods::PaperText(p.tppapir));
    paper->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ui_->TPhetekGridGrid->setItem(i, kTppapir, paper);
  }
}

void TTPhetekDlg::CheckChanged(int row, int column) {
  // Other columns and out-of-range rows are ignored. Every row has a tick item from FillGrid, so
  // item() below is not null.
  if (column != kJel || row < 0 || row >= int(table_.size())) return;
  table_[size_t(row)].Jel = ui_->TPhetekGridGrid->item(row, kJel)->checkState() == Qt::Checked;
}

void TTPhetekDlg::GridCellClick(int row, int column) {
  if (column != kDatumint || row < 0 || row >= int(table_.size())) return;
  // The editor writes into the table entry itself; the grid is then rebuilt from the table and the
  // same cell made current again.
  ShowIdoszakModDlg(table_[size_t(row)]);
  FillGrid();
  ui_->TPhetekGridGrid->setCurrentCell(row, kDatumint);
}

bool TTPhetekDlg::btnTPNyomtClick() {
  using namespace certificateprint;
  // Each run names one of three form layouts and the date bounds of its halves; the switch hands
  // those to the matching print routine.
  for (const PrintRun& run : certificateperiods::PrintRuns(table_, closed_)) {
    bool printed = false;
    switch (run.form) {
      case PrintRun::Form::Large: printed = nyomtNagyAlaku(certificate_, run.kkepes); break;
      case PrintRun::Form::SmallLeft:
        printed = nyomtKisAlaku(certificate_, run.kkepes, true, run.leftFrom, run.leftTo);
        break;
      case PrintRun::Form::SmallBothHalves:
        printed = nyomtKisAlakuKETOLDAL(certificate_, run.kkepes, run.leftFrom, run.leftTo, run.rightFrom, run.rightTo);
        break;
    }
    // The forms after a failed one would land on the wrong paper: the user mends the printer and
    // prints again.
    if (!printed) return false;
  }
  // An empty run list also reaches this line, so the dialog is accepted with nothing printed.
  return true;
}

void TTPhetekDlg::PrintbeallClick() { ShowBeallitPrintDlg(); }

void ShowTPhetekDlg(std::vector<Period>& table, const certificateprint::CertificateCase& certificate, bool closed) {
  // The factory captures table by reference, so the dialog edits the caller's vector, not a copy.
  modal::Run<TTPhetekDlg>(TPhetekDlg,
                          [&] { return new TTPhetekDlg(table, certificate, closed, platform::ui::WorkWindow()); },
                          {.show = [](TTPhetekDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
