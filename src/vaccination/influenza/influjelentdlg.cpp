/*
 * Dialog for the influenza surveillance count. On show it presets last week and an empty band
 * list. The count button reads the pickers, fills the grid with the bands and the total-visits
 * label, and keeps the bands in bands_. The print button passes those bands, the pickers' dates
 * and the label's text to PrepareInflu.
 */
#include "vaccination/influenza/influjelentdlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_influjelentdlg.h"
#include "vaccination/influenza/influenzacount.h"

TInflujelentDlg::TInflujelentDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TInflujelentDlg>()) {
  ui_->setupUi(this);
  ui_->AntszGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->AntszGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The column keys korcsop and fo match the fields that publichealthbands::Records fills.
  ui_->AntszGrid->Model()->SetColumns(
      {{QStringLiteral("korcsop"), QStringLiteral("Korcsoport"), 160}, {QStringLiteral("fo"), QStringLiteral("Fő"), 80}});
  ui_->AntszGrid->ApplyColumnWidths();
  connect(ui_->SzamlalBtn, &QPushButton::clicked, this, [this] {
    // The wait cursor is set before the count runs inside Guarded and restored after Guarded
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::ui::Guarded([this] { SzamlalBtnClick(); });
    QApplication::restoreOverrideCursor();
  });
  connect(ui_->ListaPrint, &QPushButton::clicked, this, [this] { ListaPrintClick(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, influjelentdlg::kHelpContext);
  merkunit::GiveAccelerators({ui_->SzamlalBtn, ui_->ListaPrint, ui_->SugoBtn, ui_->BitBtn1});
}

TInflujelentDlg::~TInflujelentDlg() {
  // The shared pointer is cleared only when it still points at this dialog, so a newer instance
  // stays registered.
  if (InflujelentDlg == this) InflujelentDlg = nullptr;
}

void TInflujelentDlg::FormShow() {
  const influenzacount::Period week = influenzacount::DefaultWeek(QDate::currentDate());
  ui_->DateTimePicker1->setDate(week.from);
  ui_->DateTimePicker2->setDate(week.to);
  // An empty count list still gives every band, each without a count, so the grid shows the bands
  // before any count has run.
  bands_ = publichealthbands::FromCounts({});
  ShowBands();
  merkunit::ScaleFormToScreen(this);
}

void TInflujelentDlg::ShowBands() { ui_->AntszGrid->Model()->SetRows(publichealthbands::Records(bands_)); }

void TInflujelentDlg::SzamlalBtnClick() {
  const influenzacount::Period period{ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date()};
  // Age bands are worked out as of today, not as of the period's days.
  bands_ = influenzacount::CountCases(adatok->Adat(), period, QDate::currentDate());
  ShowBands();
  ui_->Osszbeteg->setText(QString::number(influenzacount::CountVisits(adatok->Adat(), period)));
}

// The bands are those of the last count; the period printed is read from the pickers when
// printing, and the total is the label's current text.
bool TInflujelentDlg::ListaPrintClick() {
  return platform::report::Print(
      influenzacount::PrepareInflu(bands_, {ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date()},
                                   ui_->Osszbeteg->text()),
      printplace::PrintOptionsFor(printplace::Printout::List));
}

// modal::Run is given the shared pointer, a factory that parents the dialog to the work window,
// and a show step that presets the dialog and returns true.
void ShowInflujelentDlg() {
  modal::Run<TInflujelentDlg>(InflujelentDlg, [] { return new TInflujelentDlg(platform::ui::WorkWindow()); },
                              {.show = [](TInflujelentDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
