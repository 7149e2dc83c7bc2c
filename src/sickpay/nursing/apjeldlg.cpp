/*
 * Runs the "Ápolási jelentés" dialog. FormShow fills the year and month from the default period
 * for the given day and lists the nurses. "Megnéz" and "Nyomtat" both go through BuildReport,
 * which reads the chosen year, month item and nurse and builds the report. The dialog then
 * previews or prints that report and closes. If the year is refused, an error is shown, nothing is
 * built and the dialog stays open. ShowApjelDlg runs the dialog modally through the shared
 * ApjelDlg pointer, which the destructor clears.
 */
#include "sickpay/nursing/apjeldlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/controls/numberfield.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_apjeldlg.h"

TApjelDlg::TApjelDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TApjelDlg>()) {
  ui_->setupUi(this);
  ui_->HonapCombo->addItems(nursingreport::MonthItems());
  numberfield::TakeWhole(ui_->EvEdit, 1900, 9999);
  merkunit::GiveAccelerators({ui_->MegnezBtn, ui_->PrintBt, ui_->MegsemBtn});
  // accept() follows only a handler that returned true. A refused year, or a handler that did not
  // finish inside Guarded, leaves `built` false and keeps the dialog open for correction.
  connect(ui_->MegnezBtn, &QPushButton::clicked, this, [this] {
    bool built = false;
    platform::ui::Guarded([&] { built = MegnezBtnClick(); });
    if (built) accept();
  });
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] {
    bool built = false;
    platform::ui::Guarded([&] { built = PrintBtClick(); });
    if (built) accept();
  });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TApjelDlg::~TApjelDlg() {
  // The shared pointer is cleared only while it still names this dialog, so another instance
  // stored there is not lost.
  if (ApjelDlg == this) ApjelDlg = nullptr;
}

void TApjelDlg::FormShow(const QDate& today) {
  const nursingreport::Period period = nursingreport::DefaultPeriod(today);
  ui_->EvEdit->setText(QString::number(period.year));
  ui_->HonapCombo->setCurrentIndex(period.monthItem);
  nurses_ = nursingstore::Nurses(adatok->Adat());
  ui_->DBLookupComboBox1->clear();
  for (const nursingstore::Nurse& n : nurses_) ui_->DBLookupComboBox1->addItem(n.nev);
  // With no nurses the combo stands on no item (-1), and BuildReport turns that into an id that
  // matches no visit.
  ui_->DBLookupComboBox1->setCurrentIndex(nurses_.empty() ? -1 : 0);
  merkunit::ScaleFormToScreen(this);
  ui_->EvEdit->setFocus();
}

std::optional<platform::report::PreparedReport> TApjelDlg::BuildReport() {
  bool ok = false;
  // The text may still be empty or out of range when the button is pressed. For example, an empty
  // field gives ok == false, shows the error and puts the cursor back in the year field.
  const int year = ui_->EvEdit->text().trimmed().toInt(&ok);
  if (!ok || year < 1900 || year > 9999) {
    platform::ui::ShowError(QString::fromUtf8(apjeldlg::kBadYear), QString::fromUtf8(apjeldlg::kBadYearCaption));
    ui_->EvEdit->setFocus();
    return std::nullopt;
  }
  const int monthItem = ui_->HonapCombo->currentIndex();
  const int nurse = ui_->DBLookupComboBox1->currentIndex();
  // Without a nurse chosen no visit is anybody's: -1 matches no nurse, not even a doctor's 0.
  const nursingstore::Nurse chosen = nurse >= 0 && nurse < static_cast<int>(nurses_.size())
                                         ? nurses_[nurse]
                                         : nursingstore::Nurse{.apid = -1, .nev = {}};
  // The combo index is passed on as the month item. kWholeYearItem marks the whole-year choice,
  // which is also sent on to PrepareApjel below.
  const nursingreport::Summary summary = nursingreport::Build(adatok->Adat(), {year, monthItem}, chosen.apid);
  // The title reads the trimmed year text, then " év ", then the month item's text. For example,
  // "2023" gives "2023 év " followed by the month.
  const nursingreport::Heading heading{
      merkunit::OperatorName, merkunit::OperatorAddress, chosen.nev,
      ui_->EvEdit->text().trimmed() + QStringLiteral(" év ") + ui_->HonapCombo->currentText()};
  return nursingreport::PrepareApjel(summary, heading, monthItem == nursingreport::kWholeYearItem,
                                     QDate::currentDate());
}

bool TApjelDlg::MegnezBtnClick() {
  const auto report = BuildReport();
  if (!report) return false;
  platform::report::Preview(*report, printplace::PreviewFor(printplace::Printout::List));
  return true;
}

bool TApjelDlg::PrintBtClick() {
  const auto report = BuildReport();
  if (!report) return false;
  // The report prints with the list printout's settings and no printer dialog is offered.
  platform::report::Print(*report, printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                              platform::report::PrinterDialog::Never));
  return true;
}

void ShowApjelDlg() {
  // The dialog is created on the work window; the show step fills the form for the current date.
  modal::Run<TApjelDlg>(ApjelDlg, [] { return new TApjelDlg(platform::ui::WorkWindow()); },
                        {.show = [](TApjelDlg& f) {
                          f.FormShow(QDate::currentDate());
                          return true;
                        }});
}
