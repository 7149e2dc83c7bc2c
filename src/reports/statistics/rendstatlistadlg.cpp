/*
 * Shows a finished consultation listing in a read-only grid and prints it. The dialog owns its
 * copy of the Listing, which the by-value constructor parameter is moved into. FormShow derives
 * the grid's columns from the first row's field names and the caption from the row count.
 * OsszPrintBtnClick hands the same listing to consultationstats::Print.
 */
#include "reports/statistics/rendstatlistadlg.h"

#include <QPushButton>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/workwindow.h"
#include "reports/statistics/consultationstats.h"
#include "ui_rendstatlistadlg.h"

TRendStatlistaDlg::TRendStatlistaDlg(consultationstats::Listing listing, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)), ui_(std::make_unique<Ui::TRendStatlistaDlg>()) {
  ui_->setupUi(this);
  // Whole rows are selected, and cells cannot be edited.
  ui_->StatGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->StatGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  merkunit::GiveAccelerators({ui_->OsszPrintBtn, ui_->KilepBtn});
  connect(ui_->OsszPrintBtn, &QPushButton::clicked, this, [this] { OsszPrintBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TRendStatlistaDlg::~TRendStatlistaDlg() {
  if (RendStatlistaDlg == this) RendStatlistaDlg = nullptr;
}

void TRendStatlistaDlg::FormShow() {
  const consultationstats::Listing& listing = listing_;
  // The columns are the listing's own, headed by their names.
  QVector<platform::ui::GridColumn> columns;
  // Columns come from the first record's field names, so an empty listing gets no columns. The
  // first column is 200 wide and the rest 100: three fields give 200, 100 and 100.
  if (!listing.rows.isEmpty()) {
    const QSqlRecord& first = listing.rows.first();
    for (int i = 0; i < first.count(); ++i) columns.push_back({first.fieldName(i), first.fieldName(i), i == 0 ? 200 : 100});
  }
  // Per-diagnosis listings narrow the first column to 80 and widen the second to 450. The size
  // check keeps a one-column result from indexing past the end.
  if (listing.mode == consultationstats::Mode::PerDiagnosis && columns.size() >= 2) {
    columns[0].width = 80;
    columns[1].width = 450;
  }
  ui_->StatGrid->Model()->SetColumns(columns);
  ui_->StatGrid->Model()->SetRows(listing.rows);
  ui_->StatGrid->ApplyColumnWidths();
  // A current row is set only when there is at least one row.
  if (!listing.rows.isEmpty()) ui_->StatGrid->SetCurrentRow(0);
  setWindowTitle(consultationstats::ResultCaption(static_cast<int>(listing.rows.size())));
  merkunit::ScaleFormToScreen(this);
  ui_->StatGrid->setFocus();
}

void TRendStatlistaDlg::OsszPrintBtnClick() {
  // The grid and the button stay disabled while Print runs and are enabled again once it returns.
  ui_->StatGrid->setEnabled(false);
  ui_->OsszPrintBtn->setEnabled(false);
  consultationstats::Print(listing_);
  ui_->OsszPrintBtn->setEnabled(true);
  ui_->StatGrid->setEnabled(true);
}

void ShowRendStatlistaDlg(const consultationstats::Listing& listing) {
  modal::Run<TRendStatlistaDlg>(RendStatlistaDlg,
                                [&listing] { return new TRendStatlistaDlg(listing, platform::ui::WorkWindow()); },
                                {.show = [](TRendStatlistaDlg& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
