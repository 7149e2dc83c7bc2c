/*
 * Runs the weekly sick-pay report dialog. Calendar clicks choose a whole week into week_, which
 * the year and week fields mirror. JelentesBtnClick runs weeklyreport::Run for that week and the
 * disk number. If the file was written, it then offers to copy it to the chosen drive and to print
 * the list. The dialog accepts only when the file was written.
 */
#include "sickpay/weekly/tappjeldlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCharFormat>

#include "core/adatok.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/records/drivecopy.h"
#include "core/records/fixedrecord.h"
#include "core/routines/forms.h"
#include "core/routines/system.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_tappjeldlg.h"

TTappjelDlg::TTappjelDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTappjelDlg>()) {
  ui_->setupUi(this);
  // Either click chooses the whole week, so the records, the file name and the header always
  // cover the week shown.
  connect(ui_->MonthCalendar1, &QCalendarWidget::clicked, this, &TTappjelDlg::ChooseDay);
  connect(ui_->MonthCalendar1, &QCalendarWidget::activated, this, &TTappjelDlg::ChooseDay);
  // Guarded keeps written false on any error, so the dialog then stays open.
  connect(ui_->JelentesBtn, &QPushButton::clicked, this, [this] {
    bool written = false;
    platform::ui::Guarded([&] { written = JelentesBtnClick(); });
    if (written) accept();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->JelentesBtn, ui_->BitBtn1, ui_->SugoBtn});
  modal::WireHelp(this, tappjeldlg::kHelpContext);
}

TTappjelDlg::~TTappjelDlg() {
  if (TappjelDlg == this) TappjelDlg = nullptr;
}

void TTappjelDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  // The dialog opens on the previous week.
  ChooseDay(weeklyreport::PreviousWeek(QDate::currentDate()).monday);
  ui_->LemezNo->setValue(0);
  merkunit::FillDriveCombo(ui_->DriveComboBox1);
  merkunit::CollectCdDriveLetters(ui_->DriveComboBox1);
  // The drive list is built first, then CD and network drives are taken out of it.
  merkunit::RemoveCdAndNetworkDrives(ui_->DriveComboBox1);
}

void TTappjelDlg::ChooseDay(const QDate& day) {
  // A null date clears every date's format, so the previous week's highlight goes.
  ui_->MonthCalendar1->setDateTextFormat(QDate(), QTextCharFormat());
  week_ = weeklyreport::WeekOf(day);
  QTextCharFormat chosen;
  chosen.setBackground(ui_->MonthCalendar1->palette().highlight());
  chosen.setForeground(ui_->MonthCalendar1->palette().highlightedText());
  // Highlights the seven days from Monday, the week the report covers.
  for (int i = 0; i < 7; ++i) ui_->MonthCalendar1->setDateTextFormat(week_.monday.addDays(i), chosen);
  const QSignalBlocker quiet(ui_->MonthCalendar1);
  ui_->MonthCalendar1->setSelectedDate(week_.monday);
  // Year and number come from WeekOf, so they describe the week as a whole, even when its days
  // span two calendar years.
  ui_->EvEdit->setText(QString::number(week_.year));
  ui_->HetEdit->setText(QString::number(week_.number));
}

bool TTappjelDlg::JelentesBtnClick() {
  const QDate today = QDate::currentDate();
  const QString caption = QString::fromUtf8(weeklyreport::kCaption);
  weeklyreport::Result result;
  try {
    result = weeklyreport::Run(adatok->Adat(), ui_->LemezNo->value(), week_, today);
  } catch (const records::FieldWidthError& e) {
    platform::ui::ShowError(e.Message(), caption);
    return false;
  }
  // When the file was not written, the error names the path, and false keeps the dialog open.
  if (!result.written) {
    platform::ui::ShowError(
        platform::files::NotWrittenText(QString::fromUtf8(weeklyreport::kWriteFailed) + result.path, result.path),
        caption);
    return false;
  }
  bool copied = false;
  if (platform::ui::MessageBox(QString::fromUtf8(weeklyreport::kInsertMedium), caption, platform::ui::Icon::Warning,
                               platform::ui::Buttons::YesNo, platform::ui::Answer::Yes) == platform::ui::Answer::Yes) {
    const QString root = merkunit::DriveRoot(ui_->DriveComboBox1, ui_->DriveComboBox1->currentIndex());
    // An empty drive root counts as a failed copy without trying.
    copied = !root.isEmpty() && records::CopyToDrive(result.path, root);
    if (!copied)
      platform::ui::ShowError(QString::fromUtf8(weeklyreport::kCopyFailed) +
                                  (root.isEmpty() ? result.path : records::DriveTarget(result.path, root)),
                              caption);
  }
  // Printing is offered whatever happened with the copy.
  if (platform::ui::MessageBox(QString::fromUtf8(weeklyreport::kPrintQuestion), QString::fromUtf8(weeklyreport::kPrintCaption),
                               platform::ui::Icon::Warning, platform::ui::Buttons::YesNo,
                               platform::ui::Answer::Yes) == platform::ui::Answer::Yes)
    platform::report::Print(weeklyreport::PrepareReport(adatok->Adat(), weeklyreport::ReadPractice(adatok->Adat()), week_, today),
                            printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                        platform::report::PrinterDialog::Never));
  // The closing message shows only when the copy succeeded.
  if (copied) platform::ui::ShowWarning(QString::fromUtf8(weeklyreport::kDone), caption);
  // True once the file is written, even if the copy failed or printing was declined, so the dialog
  // closes.
  return true;
}

void ShowTappjelDlg() {
  modal::Run<TTappjelDlg>(TappjelDlg, [] { return new TTappjelDlg(platform::ui::WorkWindow()); },
                          {.show = [](TTappjelDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
