/*
 * Implements the log window: a grid of the cases from sickpaylog::LogRows, sorted by log number or
 * admission date and narrowed by typing a TAJ prefix. The delete, re-send and correct buttons act
 * on the current row, then reload the list from the database and reselect the case by ID where it
 * should stay shown. Rows are coloured by their FLAG, and the status bar gives the current row's
 * reporting state. order_ and search_ carry over between reloads; FormShow resets both.
 */
#include "sickpay/log/tpnaplodlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/adatok.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/log/reportingstate.h"
#include "sickpay/log/tpmodositdlg.h"
#include "ui_tpnaplodlg.h"

namespace tpnaplodlg {

// Grid indexes of the two sortable columns, matching their places in SetColumns: 0 is TNAPLOSZAM,
// 5 is TVDATUM.
enum Column { kNaplo = 0, kTpKezdet = 5 };

// kTitleBlue marks the sort column's title; kCream is the alternate row colour.
const QColor kTitleBlue(0, 0, 255);
const QColor kCream(255, 251, 240);

namespace {

// An empty record gives 0, which Reload treats as no case to find.
int IdOf(const QSqlRecord& row) { return row.value(QStringLiteral("ID")).toInt(); }

reportingstate::Flag FlagOfRow(const QSqlRecord& row) { return reportingstate::FlagOf(row.value(QStringLiteral("FLAG"))); }

// The default answer is No, so pressing Enter on the question does nothing.
bool Ask(const QString& text, const QString& caption) {
  return platform::ui::MessageBox(text, caption, platform::ui::Icon::Warning, platform::ui::Buttons::YesNo,
                                  platform::ui::Answer::No) == platform::ui::Answer::Yes;
}

}  // namespace
}  // namespace tpnaplodlg

using namespace tpnaplodlg;

TTpnaploDlg::TTpnaploDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTpnaploDlg>()) {
  ui_->setupUi(this);
  // This column order fixes kNaplo and kTpKezdet: inserting a column before TVDATUM must move
  // kTpKezdet too.
  ui_->TPgrid->Model()->SetColumns({{QStringLiteral("TNAPLOSZAM"), QStringLiteral("Napló"), 50},
                                    {QStringLiteral("TNEV"), QStringLiteral("Táppénzes"), 150},
                                    {QStringLiteral("TPTAJ"), QStringLiteral("Tp. TAJ"), 80},
                                    {QStringLiteral("nev"), QStringLiteral("Beteg neve"), 150},
                                    {QStringLiteral("TDG"), QStringLiteral("BNO"), 50},
                                    {QStringLiteral("TVDATUM"), QStringLiteral("Tp. kezdet"), 80},
                                    {QStringLiteral("TPJELLEGE"), QStringLiteral("Jelleg"), 45},
                                    {QStringLiteral("F_JELENTVE"), QStringLiteral("Felv. jel."), 65, true},
                                    {QStringLiteral("TKIDATUM"), QStringLiteral("K. képes"), 80},
                                    {QStringLiteral("KIIRMODJA"), QStringLiteral("Mód"), 40},
                                    {QStringLiteral("M_JELENTVE"), QStringLiteral("Kiír. jel."), 65, true}});
  ui_->TPgrid->ApplyColumnWidths();
  ui_->TPgrid->verticalHeader()->hide();
  ui_->TPgrid->horizontalHeader()->setStretchLastSection(true);
  // Alternating cream and white rows; a deleted case in red while its deletion is owed, in grey
  // once reported.
  ui_->TPgrid->setAlternatingRowColors(true);
  QPalette palette = ui_->TPgrid->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, kCream);
  ui_->TPgrid->setPalette(palette);
  ui_->TPgrid->Model()->SetCellStyler([](const QSqlRecord& row, int, bool) {
    platform::ui::CellStyle style;
    const reportingstate::Flag flag = FlagOfRow(row);
    if (flag == reportingstate::Flag::DeletionOwed) style.foreground = Qt::red;
    if (flag == reportingstate::Flag::DeletionReported) style.foreground = Qt::gray;
    return style;
  });
  // Type search and title clicks run inside Guarded; RowChanged is called directly.
  ui_->TPgrid->onTypeSearch = [this](QChar key) { platform::ui::Guarded([&] { TypeSearch(key); }); };
  ui_->TPgrid->onTitleClick = [this](int) { platform::ui::Guarded([&] { TitleClick(); }); };
  ui_->TPgrid->onRowChanged = [this](int) { RowChanged(); };

  connect(ui_->TorlesBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpnaploDlg::TorlesBtnClick));
  connect(ui_->UjraBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpnaploDlg::UjraBtnClick));
  connect(ui_->ModositBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpnaploDlg::ModositBtnClick));
  connect(ui_->TPNyomtatBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpnaploDlg::TPNyomtat2));
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators(
      {ui_->TorlesBtn, ui_->UjraBtn, ui_->ModositBtn, ui_->TPNyomtatBtn, ui_->SugoBtn, ui_->btnKilep});
  modal::WireHelp(this, tpnaplodlg::kHelpContext);
}

TTpnaploDlg::~TTpnaploDlg() {
  if (TpnaploDlg == this) TpnaploDlg = nullptr;
}

void TTpnaploDlg::FormShow() {
  // Each showing starts in log-number order with no search text. With no valid current cell,
  // TitleClick falls back to kNaplo and loads the list.
  order_ = sickpaylog::Order::LogNumber;
  search_.clear();
  ui_->Keresomezo->clear();
  merkunit::ScaleFormToScreen(this);
  TitleClick();
  ui_->TPgrid->setFocus();
}

void TTpnaploDlg::Reload(int id) {
  // Rows come fresh from the database each time, filtered by search_ and ordered by order_.
  ui_->TPgrid->Model()->SetRows(sickpaylog::LogRows(adatok->Adat(), search_, order_));
  ui_->TPgrid->Model()->ResetTitleTexts(Qt::black);
  // All titles turn black, then the sort column's title turns blue.
  ui_->TPgrid->Model()->SetTitleText(order_ == sickpaylog::Order::LogNumber ? kNaplo : kTpKezdet, kTitleBlue, true);
  const int found = id > 0 ? ui_->TPgrid->Model()->Find(QStringLiteral("ID"), id) : -1;
  // The case with the given ID is selected when it is listed; otherwise, or with id 0, the last
  // row is.
  ui_->TPgrid->SetCurrentRow(found >= 0 ? found : ui_->TPgrid->Model()->RowCount() - 1);
  RowChanged();
}

void TTpnaploDlg::RowChanged() {
  ui_->TPStatusBar->clearMessage();
  const int row = ui_->TPgrid->CurrentRow();
  // An empty grid or an out-of-range row just leaves the status bar cleared.
  if (row < 0 || row >= ui_->TPgrid->Model()->RowCount()) return;
  const QString text = reportingstate::StatusText(FlagOfRow(ui_->TPgrid->Model()->Record(row)));
  if (!text.isEmpty()) ui_->TPStatusBar->showMessage(text);
}

QSqlRecord TTpnaploDlg::CurrentCase() const {
  const int row = ui_->TPgrid->CurrentRow();
  // Outside the grid's rows an empty record is returned, which every button treats as no case.
  return row >= 0 && row < ui_->TPgrid->Model()->RowCount() ? ui_->TPgrid->Model()->Record(row) : QSqlRecord();
}

int TTpnaploDlg::CurrentId() const { return IdOf(CurrentCase()); }

void TTpnaploDlg::TypeSearch(QChar key) {
  // A false result leaves the list and the search field as they are.
  if (!platform::ui::ApplySearchKey(search_, key)) return;
  ui_->Keresomezo->setText(search_);
  Reload();
}

void TTpnaploDlg::TitleClick() {
  // The current cell's column decides the order; with no current cell the log-number column is
  // taken.
  const int column = ui_->TPgrid->currentIndex().isValid() ? ui_->TPgrid->currentIndex().column() : kNaplo;
  if (column == kNaplo || column == kTpKezdet) {
    order_ = column == kNaplo ? sickpaylog::Order::LogNumber : sickpaylog::Order::AdmissionDate;
    // Sorting shows the whole log again.
    search_.clear();
    ui_->Keresomezo->clear();
    Reload();
  } else {
    // Any other current column keeps the order and only moves to the last row.
    ui_->TPgrid->SetCurrentRow(ui_->TPgrid->Model()->RowCount() - 1);
  }
}

void TTpnaploDlg::TorlesBtnClick() {
  const QSqlRecord row = CurrentCase();
  if (row.isEmpty()) return;
  const QString caption = QStringLiteral("Táppénz törlése");
  // The question follows F_JELENTVE as listed. DeleteCase decides again under its lock, so the
  // outcome may differ from what was asked.
  const bool reported = row.value(QStringLiteral("F_JELENTVE")).toBool();
  const QString question =
      reported ? QStringLiteral("Ezt a táppénzt már jelentettük, ezért törlése csak úgy lehetséges, \r"
                                "hogy a legközelebbi jelentésben törlési sort küldünk.\rEzt szeretné tenni?")
               : QStringLiteral("A táppénz még nincs jelentve, így egyszerűen törölhető.\rTöröljük?");
  if (Ask(question, caption)) {
    const sickpaylog::Outcome outcome = sickpaylog::DeleteCase(adatok->Adat(), IdOf(row));
    // A marked case stays listed and selected, shown in red. A removed or gone case leaves the
    // selection on the first row, or on none in an empty list.
    Reload(outcome == sickpaylog::Outcome::MarkedDeleted ? IdOf(row) : 0);
    if (outcome != sickpaylog::Outcome::MarkedDeleted)
      ui_->TPgrid->SetCurrentRow(ui_->TPgrid->Model()->RowCount() > 0 ? 0 : -1);
  }
  ui_->TPgrid->setFocus();
}

void TTpnaploDlg::UjraBtnClick() {
  const QSqlRecord row = CurrentCase();
  if (row.isEmpty()) return;
  if (Ask(QStringLiteral("Módosítás nem történt, csak jelentési hiba miatt \r"
                         "ezt a táppénzt a legközelebbi jelentésben újra elküldjük.\rEzt szeretné tenni?"),
          QStringLiteral("Táppénzes rekord újra elküldése"))) {
    try {
      // On WriteConflict nothing was written. Either way the list is reloaded, so it shows the
      // stored state that kResendRefused refers to.
      sickpaylog::ResendCase(adatok->Adat(), row);
    } catch (const platform::sql::WriteConflict&) {
      platform::ui::ShowWarning(QString::fromUtf8(sickpaylog::kResendRefused), platform::ui::ConflictCaption());
    }
    Reload(IdOf(row));
  }
  ui_->TPgrid->setFocus();
}

void TTpnaploDlg::ModositBtnClick() {
  const QSqlRecord row = CurrentCase();
  if (row.isEmpty()) return;
  // The list is reloaded whether or not a correction was stored, and the case stays selected by
  // its ID.
  ShowTpmodositDlg(row);
  Reload(IdOf(row));
  ui_->TPgrid->setFocus();
}

void TTpnaploDlg::TPNyomtat2() {
  const QSqlRecord row = CurrentCase();
  if (row.isEmpty()) return;
  const certificateprint::CertificateCase certificate = sickpaylog::Certificate(row);
  const bool closed = certificate.closing.isValid();
  // The periods come from the admission date, the closing date when there is one, whether the
  // first form is the large one (from FELVMODJA, asked for the log), and today's date. They are
  // kept in the global vtTphetek and passed on to the form dialog.
  vtTphetek = certificateperiods::Periods(
      {.admission = certificate.admission,
       .closing = closed ? std::optional<QDate>(certificate.closing) : std::nullopt,
       .largeFirst = certificateperiods::LargeFirstForm(row.value(QStringLiteral("FELVMODJA")).toString(),
                                                        certificateperiods::Caller::Log)},
      QDate::currentDate());
  // With no period there is nothing to print, so a warning appears instead of the form dialog.
  if (vtTphetek.empty()) platform::ui::ShowWarning(QString::fromUtf8(certificateperiods::kNoPeriod), QStringLiteral("Figyelem!"));
  else ShowTPhetekDlg(vtTphetek, certificate, closed);
  ui_->TPgrid->setFocus();
}

void ShowTpnaploDlg() {
  // A single instance is kept through the global pointer, and each showing calls FormShow.
  modal::Run<TTpnaploDlg>(TpnaploDlg, [] { return new TTpnaploDlg(platform::ui::WorkWindow()); },
                          {.show = [](TTpnaploDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
