#include "reports/statistics/rendstatlistadlg.h"

#include <QApplication>
#include <QPushButton>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "reports/statistics/consultationstats.h"
#include "ui_rendstatlistadlg.h"

TRendStatlistaDlg::TRendStatlistaDlg(consultationstats::Listing listing, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)) {
  Ui::TRendStatlistaDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  StatGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  StatGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  merkunit::GiveAccelerators({OsszPrintBtn, KilepBtn});
  connect(OsszPrintBtn, &QPushButton::clicked, this, [this] { OsszPrintBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TRendStatlistaDlg::TakeWidgets(const Ui::TRendStatlistaDlg& ui) {
  StatGrid = ui.StatGrid;
  OsszPrintBtn = ui.OsszPrintBtn;
  KilepBtn = ui.KilepBtn;
}

TRendStatlistaDlg::~TRendStatlistaDlg() {
  if (RendStatlistaDlg == this) RendStatlistaDlg = nullptr;
}

void TRendStatlistaDlg::FormShow() {
  const consultationstats::Listing& listing = listing_;
  // The columns are the listing's own, headed by their names.
  QVector<platform::ui::GridColumn> columns;
  if (!listing.rows.isEmpty()) {
    const QSqlRecord& first = listing.rows.first();
    for (int i = 0; i < first.count(); ++i) columns.push_back({first.fieldName(i), first.fieldName(i), i == 0 ? 200 : 100});
  }
  if (listing.mode == consultationstats::Mode::PerDiagnosis && columns.size() >= 2) {
    columns[0].width = 80;
    columns[1].width = 450;
  }
  StatGrid->Model()->SetColumns(columns);
  StatGrid->Model()->SetRows(listing.rows);
  StatGrid->ApplyColumnWidths();
  if (!listing.rows.isEmpty()) StatGrid->SetCurrentRow(0);
  setWindowTitle(consultationstats::ResultCaption(static_cast<int>(listing.rows.size())));
  merkunit::ScaleFormToScreen(this);
  StatGrid->setFocus();
}

void TRendStatlistaDlg::OsszPrintBtnClick() {
  StatGrid->setEnabled(false);
  OsszPrintBtn->setEnabled(false);
  consultationstats::Print(listing_);
  OsszPrintBtn->setEnabled(true);
  StatGrid->setEnabled(true);
}

void ShowRendStatlistaDlg(const consultationstats::Listing& listing) {
  modal::Run<TRendStatlistaDlg>(RendStatlistaDlg,
                                [&listing] { return new TRendStatlistaDlg(listing, QApplication::activeWindow()); },
                                {.show = [](TRendStatlistaDlg& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
