/*
 * Lists the free vaccinations of a fixed period for one product chosen on a radio group, and for
 * some products shows one usage summary beside the list. ShowInflulistDlg creates the dialog
 * through modal::Run, which keeps the instance in InflulistDlg, and its show step calls FormShow.
 * FormShow picks the first product and calls FluRadioClick. FluRadioClick fills rows_, ageGroups_
 * and doses_ and records the product in item_. The print, CSV and summary buttons work only from
 * these stored values, so they always reflect the last product clicked, never a fresh read.
 */
#include "vaccination/usage/influlistdlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QPushButton>
#include <QTabWidget>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/exports/csvexport.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/settings/beallitprintdlg.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_influlistdlg.h"

namespace {

using platform::ui::CellStyle;
using platform::ui::GridColumn;

// Both summaries: the "Összesen" row on silver, the focused cell blue with cream text.
CellStyle SummaryCellStyle(const QSqlRecord& row, int, bool focused) {
  // A focused cell takes precedence over the total row, so the focused total cell is also blue.
  // Other rows get a default CellStyle.
  CellStyle style;
  if (focused) {
    style.background = QColor(Qt::blue);
    style.foreground = QColor(255, 251, 240);
  } else if (row.value(QStringLiteral("Csoport")).toString() == QString::fromUtf8(freevaccinations::kTotal)) {
    style.background = QColor(0xC0, 0xC0, 0xC0);
  }
  return style;
}

// Used for all three grids: cells are selected one at a time and never edited. The list grid
// switches to row selection afterwards.
void ReadOnlyRows(platform::ui::DataGrid* grid, QVector<GridColumn> columns) {
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->Model()->SetColumns(std::move(columns));
  grid->ApplyColumnWidths();
}

}  // namespace

TInflulistDlg::TInflulistDlg(const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent), from_(from), to_(to), ui_(std::make_unique<Ui::TInflulistDlg>()) {
  ui_->setupUi(this);
  // The buttons' ids are used as product indexes for ProductAt, so there is one button for each of
  // the kProductCount products.
  FluRadio = radiogroup::Make(this, QStringLiteral("FluRadio"), freevaccinations::kProductCount);
  // Only four list fields get columns here; "cim" and "gyariszam" are in the records but reach
  // only the printout and the CSV file.
  ReadOnlyRows(ui_->SMDBGrid1, {{QStringLiteral("datum"), QStringLiteral("Dátum"), 90},
                                {QStringLiteral("nev"), QStringLiteral("Név"), 240},
                                {QStringLiteral("szuldatum"), QStringLiteral("Szül.dátum"), 90},
                                {QStringLiteral("taj"), QStringLiteral("TAJ"), 100}});
  // This must come after ReadOnlyRows, because that sets per-cell selection.
  ui_->SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ReadOnlyRows(ui_->OsszABgrid, {{QStringLiteral("Csoport"), QStringLiteral("Csoport"), 260},
                                 {QStringLiteral("Kor65feletti"), QStringLiteral("65 év feletti"), 90},
                                 {QStringLiteral("Kor60_64"), QStringLiteral("60-64 éves"), 80},
                                 {QStringLiteral("Kor19_59"), QStringLiteral("19-59 éves"), 80},
                                 {QStringLiteral("Kor3_18"), QStringLiteral("3-18 éves"), 80},
                                 {QStringLiteral("SorOsszeg"), QStringLiteral("Összesen"), 80}});
  ReadOnlyRows(ui_->SMDBGrid2, {{QStringLiteral("Csoport"), QStringLiteral("Csoport"), 260},
                                {QStringLiteral("Oltas1"), QStringLiteral("1. oltás"), 80},
                                {QStringLiteral("Oltas2"), QStringLiteral("2. oltás"), 80},
                                {QStringLiteral("SorOsszeg"), QStringLiteral("Összesen"), 80}});
  ui_->OsszABgrid->Model()->SetCellStyler(SummaryCellStyle);
  ui_->SMDBGrid2->Model()->SetCellStyler(SummaryCellStyle);
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(Printbeall, &QAction::triggered, this, [] { ShowBeallitPrintDlg(); });
  // idClicked passes an id, but FluRadioClick ignores it and reads checkedId itself.
  connect(FluRadio, &QButtonGroup::idClicked, this, platform::ui::GuardedSlot(this, &TInflulistDlg::FluRadioClick));
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
  connect(ui_->XlsBtn, &QPushButton::clicked, this, [this] { XlsBtnClick(); });
  connect(ui_->OsszPrintBtn, &QPushButton::clicked, this, [this] { OsszPrintBtnClick(); });
  connect(ui_->VaxiOsszPrintBtn, &QPushButton::clicked, this, [this] { VaxiOsszPrintBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->PrintBtn, ui_->XlsBtn, ui_->OsszPrintBtn, ui_->VaxiOsszPrintBtn, ui_->KilepBtn});
}

TInflulistDlg::~TInflulistDlg() {
  // The pointer is cleared only if it still names this dialog, so a newer instance held there is
  // left untouched.
  if (InflulistDlg == this) InflulistDlg = nullptr;
}

void TInflulistDlg::FormShow() {
  setWindowTitle(QStringLiteral("Ingyenes oltások     ") + freevaccinations::PeriodText(from_, to_));
  // FluRadioClick is called directly so that the first product's data is loaded even if choosing
  // the button emits no click signal.
  radiogroup::Choose(FluRadio, 0);
  FluRadioClick();
  ui_->PageControl1->setCurrentIndex(0);
  merkunit::ScaleFormToScreen(this);
}

void TInflulistDlg::FluRadioClick() {
  // If no button is checked, checkedId is -1, and the first product is used.
  item_ = FluRadio->checkedId() < 0 ? 0 : FluRadio->checkedId();
  rows_ = freevaccinations::ReadList(adatok->Adat(), item_, from_, to_);
  ui_->SMDBGrid1->Model()->SetRows(freevaccinations::ListRecords(rows_));
  const freevaccinations::Summary summary = freevaccinations::ProductAt(item_).summary;
  // Each summary tab is visible only for products of its kind. Products with Summary::None show
  // the list page alone.
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->OsszABLap),
                                   summary == freevaccinations::Summary::AgeGroups);
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->VaxiOsszLap),
                                   summary == freevaccinations::Summary::Doses);
  // If the page in view has just been hidden, the list page is shown instead. For example, a user
  // on the age-group page who clicks a dose product moves to page 0.
  if (!ui_->PageControl1->isTabVisible(ui_->PageControl1->currentIndex())) ui_->PageControl1->setCurrentIndex(0);
  // A summary the product has not is emptied, so no earlier product's counts can be printed.
  ageGroups_.clear();
  doses_.clear();
  // Only the summary that matches the product is read. The other vector stays empty, and both
  // grids are refilled, so a hidden grid holds no rows.
  if (summary == freevaccinations::Summary::AgeGroups) FluvalABOsszesit();
  if (summary == freevaccinations::Summary::Doses) VaxigripOsszesit();
  ui_->OsszABgrid->Model()->SetRows(freevaccinations::SummaryRecords(ageGroups_, freevaccinations::Summary::AgeGroups));
  ui_->SMDBGrid2->Model()->SetRows(freevaccinations::SummaryRecords(doses_, freevaccinations::Summary::Doses));
}

void TInflulistDlg::FluvalABOsszesit() {
  // The age-group statement counts the product's exact summaryProduct name, not the list's
  // starts-with pattern.
  ageGroups_ = freevaccinations::AgeGroupSummary(
      adatok->Adat(), QString::fromUtf8(freevaccinations::ProductAt(item_).summaryProduct), from_, to_);
}

void TInflulistDlg::VaxigripOsszesit() { doses_ = freevaccinations::DoseSummary(adatok->Adat(), from_, to_); }

bool TInflulistDlg::PrintBtnClick() {
  // The list printout keeps its title, unlike the CSV file, and it uses the list printer's default
  // options.
  return platform::report::Print(freevaccinations::PrepareList(rows_, item_, from_, to_, true),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

bool TInflulistDlg::XlsBtnClick() {
  // The default path is the product's CSV file. The writer writes the stored rows of the current
  // product to whatever path it is given.
  return csvexport::Export(rows_.size(), freevaccinations::CsvPath(item_), [this](const QString& path) {
    return freevaccinations::ExportList(rows_, item_, from_, to_, path);
  });
}

bool TInflulistDlg::OsszPrintBtnClick() {
  // Summaries go straight to the list printer without the printer dialog. The list printout does
  // not force this.
  return platform::report::Print(freevaccinations::PrepareAgeGroupSummary(ageGroups_, from_, to_),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

bool TInflulistDlg::VaxiOsszPrintBtnClick() {
  return platform::report::Print(freevaccinations::PrepareDoseSummary(doses_, from_, to_),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

void ShowInflulistDlg(const pickers::Period& period) {
  // The period's dates are copied into the dialog by the constructor, so the dialog never refers
  // back to `period`.
  modal::Run<TInflulistDlg>(
      InflulistDlg, [&period] { return new TInflulistDlg(period.from, period.to, platform::ui::WorkWindow()); },
      {.show = [](TInflulistDlg& f) {
        f.FormShow();
        return true;
      }});
}
