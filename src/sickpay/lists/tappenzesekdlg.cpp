/*
 * Lists everyone on sick pay today. FormShow reads all open cases once into all_, and ShowRows
 * copies either all of them or only those over 30 days into the grid model. A title click reorders
 * the rows: "Napló" by rebuilding from all_ in query order, "Tp. kezdete" by sorting the model. A
 * click in the ">" column makes that row's patient current and runs the previous-visits service.
 * Printing takes the model's records as they are shown.
 */
#include "sickpay/lists/tappenzesekdlg.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/forms.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "sickpay/lists/sickpaylists.h"
#include "ui_tappenzesekdlg.h"

namespace tappenzesekdlg {
// These indexes must match the SetColumns order below: tnaploszam 0, tvdatum 3, elozmeny 10.
enum Column { kListNaplo = 0, kListTpKezdete = 3, kListPrevious = 10 };
const QColor kListTitleBlue(0, 0, 255);
}  // namespace tappenzesekdlg

using namespace tappenzesekdlg;

TTappenzesekDlg::TTappenzesekDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTappenzesekDlg>()) {
  ui_->setupUi(this);
  // The field names are the ones OpenCases writes; the third value of each entry is the column
  // width.
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("tnaploszam"), QStringLiteral("Napló"), 50},
                                       {QStringLiteral("tnev"), QStringLiteral("Táppénzes"), 170},
                                       {QStringLiteral("nev"), QStringLiteral("Beteg neve"), 170},
                                       {QStringLiteral("tvdatum"), QStringLiteral("Tp. kezdete"), 85},
                                       {QStringLiteral("tptaj"), QStringLiteral("TAJ"), 85},
                                       {QStringLiteral("tdg"), QStringLiteral("BNO"), 50},
                                       {QStringLiteral("felvmodja"), QStringLiteral("Felv."), 40},
                                       {QStringLiteral("tnapokeddig"), QStringLiteral("Napok"), 50},
                                       {QStringLiteral("enaplo"), QStringLiteral("Előző napló"), 75},
                                       {QStringLiteral("ossznap"), QStringLiteral("Össz nap"), 65},
                                       {QStringLiteral("elozmeny"), QStringLiteral(">"), 25}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  ui_->SMDBGrid1->onTitleClick = [this](int) { TitleClick(); };
  connect(ui_->SMDBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == kListPrevious) platform::ui::Guarded([&] { PreviousVisits(index.row()); });
  });
  connect(ui_->RegiekChk, &QCheckBox::clicked, this, [this] { RegiekChkClick(); });
  connect(ui_->MentPrintBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { MentPrintBtnClick(); }); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->MentPrintBtn, ui_->SugoBtn, ui_->btnKilep});
  modal::WireHelp(this, tappenzesekdlg::kHelpContext);
}

TTappenzesekDlg::~TTappenzesekDlg() {
  if (TappenzesekDlg == this) TappenzesekDlg = nullptr;
}

void TTappenzesekDlg::FormShow() {
  // The database is read only here; ticking the filter only reruns ShowRows, so later changes
  // appear at the next show.
  all_ = sickpaylists::OpenCases(adatok->Adat(), QDate::currentDate());
  // The tick is cleared on every show, so all open cases are listed first.
  ui_->RegiekChk->setChecked(false);
  ShowRows();
  ui_->SMDBGrid1->Model()->ResetTitleTexts(Qt::black);
  ui_->SMDBGrid1->Model()->SetTitleText(kListNaplo, kListTitleBlue);
  merkunit::ScaleFormToScreen(this);
  ui_->SMDBGrid1->setFocus();
}

void TTappenzesekDlg::ShowRows() {
  QVector<QSqlRecord> shown;
  for (const QSqlRecord& r : all_)
    if (!ui_->RegiekChk->isChecked() || sickpaylists::LongerThan30Days(r)) shown << r;
  ui_->SMDBGrid1->Model()->SetRows(shown);
  // The caption counts shown rows: 12 open cases, 4 of them over 30 days, give "(4 beteg)" with
  // the tick set.
  setWindowTitle(sickpaylists::Caption(int(shown.size())));
  if (!shown.isEmpty()) ui_->SMDBGrid1->SetCurrentRow(0);
}

void TTappenzesekDlg::RegiekChkClick() { ShowRows(); }

void TTappenzesekDlg::TitleClick() {
  // Without a current cell the column is -1 and the click does nothing.
  const int column = ui_->SMDBGrid1->currentIndex().isValid() ? ui_->SMDBGrid1->currentIndex().column() : -1;
  if (column != kListNaplo && column != kListTpKezdete) return;
  // The rows arrive by year and log number; the sort keeps that order among equal days.
  if (column == kListNaplo) {
    // Rebuilding from all_ restores the query's year and log-number order, which undoes an earlier
    // date sort.
    ShowRows();
  } else {
    ui_->SMDBGrid1->Model()->SortBy(kListTpKezdete, QColor());
  }
  ui_->SMDBGrid1->Model()->ResetTitleTexts(Qt::black);
  // Only the column just used for ordering keeps the blue title.
  ui_->SMDBGrid1->Model()->SetTitleText(column, kListTitleBlue);
}

void TTappenzesekDlg::PreviousVisits(int row) {
  // Rows are checked against the model, which holds only the filtered rows, not all_.
  if (row < 0 || row >= ui_->SMDBGrid1->Model()->RowCount()) return;
  const int patient = ui_->SMDBGrid1->Model()->Value(row, QStringLiteral("betegid")).toInt();
  // The whole patient of the row is current meanwhile (its own sex and flags too), and the one in
  // hand comes back however the window ends.
  currentpatient::Keep keep;
  // If the row's patient cannot be loaded, the service is not run; the kept patient still comes
  // back.
  if (!currentpatient::LoadFromRow(adatok->Adat(), patient)) return;
  services::Run(servicekeys::action::kPreviousVisits);
}

bool TTappenzesekDlg::MentPrintBtnClick() {
  // Prints exactly what the grid shows, in its current filter and order.
  return platform::report::Print(sickpaylists::PrepareTappenz(ui_->SMDBGrid1->Model()->Records(), QDate::currentDate()),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

void ShowTappenzesekDlg() {
  modal::Run<TTappenzesekDlg>(TappenzesekDlg, [] { return new TTappenzesekDlg(platform::ui::WorkWindow()); },
                              {.show = [](TTappenzesekDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
