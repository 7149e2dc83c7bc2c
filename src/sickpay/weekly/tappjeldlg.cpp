#include "sickpay/weekly/tappjeldlg.h"

#include <QApplication>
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
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_tappjeldlg.h"

TTappjelDlg::TTappjelDlg(QWidget* parent) : QDialog(parent) {
  Ui::TTappjelDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // Either click chooses the whole week, so the records, the file name and the header always
  // cover the week shown.
  connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TTappjelDlg::ChooseDay);
  connect(MonthCalendar1, &QCalendarWidget::activated, this, &TTappjelDlg::ChooseDay);
  connect(JelentesBtn, &QPushButton::clicked, this, [this] {
    bool written = false;
    platform::ui::Guarded([&] { written = JelentesBtnClick(); });
    if (written) accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({JelentesBtn, BitBtn1, HelpBtn});
  modal::WireHelp(this, tappjeldlg::kHelpContext);
}

TTappjelDlg::~TTappjelDlg() {
  if (TappjelDlg == this) TappjelDlg = nullptr;
}

void TTappjelDlg::TakeWidgets(const Ui::TTappjelDlg& ui) {
  MonthCalendar1 = ui.MonthCalendar1;
  EvEdit = ui.EvEdit;
  HetEdit = ui.HetEdit;
  LemezNo = ui.LemezNo;
  DriveComboBox1 = ui.DriveComboBox1;
  JelentesBtn = ui.JelentesBtn;
  BitBtn1 = ui.BitBtn1;
  HelpBtn = ui.SugoBtn;
}

void TTappjelDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  ChooseDay(weeklyreport::PreviousWeek(QDate::currentDate()).monday);
  LemezNo->setValue(0);
  merkunit::FillDriveCombo(DriveComboBox1);
  merkunit::CollectCdDriveLetters(DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(DriveComboBox1);
}

void TTappjelDlg::ChooseDay(const QDate& day) {
  MonthCalendar1->setDateTextFormat(QDate(), QTextCharFormat());
  week_ = weeklyreport::WeekOf(day);
  QTextCharFormat chosen;
  chosen.setBackground(MonthCalendar1->palette().highlight());
  chosen.setForeground(MonthCalendar1->palette().highlightedText());
  for (int i = 0; i < 7; ++i) MonthCalendar1->setDateTextFormat(week_.monday.addDays(i), chosen);
  const QSignalBlocker quiet(MonthCalendar1);
  MonthCalendar1->setSelectedDate(week_.monday);
  EvEdit->setText(QString::number(week_.year));
  HetEdit->setText(QString::number(week_.number));
}

bool TTappjelDlg::JelentesBtnClick() {
  const QDate today = QDate::currentDate();
  const QString caption = QString::fromUtf8(weeklyreport::kCaption);
  weeklyreport::Result result;
  try {
    result = weeklyreport::Run(adatok->Adat(), LemezNo->value(), week_, today);
  } catch (const records::FieldWidthError& e) {
    platform::ui::ShowError(e.Message(), caption);
    return false;
  }
  if (!result.written) {
    platform::ui::ShowError(QString::fromUtf8(weeklyreport::kWriteFailed) + result.path, caption);
    return false;
  }
  bool copied = false;
  if (platform::ui::MessageBox(QString::fromUtf8(weeklyreport::kInsertMedium), caption, platform::ui::Icon::Warning,
                               platform::ui::Buttons::YesNo, platform::ui::Answer::Yes) == platform::ui::Answer::Yes) {
    const QString root = merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex());
    copied = !root.isEmpty() && records::CopyToDrive(result.path, root);
    if (!copied)
      platform::ui::ShowError(QString::fromUtf8(weeklyreport::kCopyFailed) +
                                  (root.isEmpty() ? result.path : records::DriveTarget(result.path, root)),
                              caption);
  }
  if (platform::ui::MessageBox(QString::fromUtf8(weeklyreport::kPrintQuestion), QString::fromUtf8(weeklyreport::kPrintCaption),
                               platform::ui::Icon::Warning, platform::ui::Buttons::YesNo,
                               platform::ui::Answer::Yes) == platform::ui::Answer::Yes)
    platform::report::Print(weeklyreport::PrepareReport(adatok->Adat(), weeklyreport::ReadPractice(adatok->Adat()), week_, today),
                            printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                        platform::report::PrinterDialog::Never));
  if (copied) platform::ui::ShowWarning(QString::fromUtf8(weeklyreport::kDone), caption);
  return true;
}

void ShowTappjelDlg() {
  modal::Run<TTappjelDlg>(TappjelDlg, [] { return new TTappjelDlg(QApplication::activeWindow()); },
                          {.show = [](TTappjelDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
