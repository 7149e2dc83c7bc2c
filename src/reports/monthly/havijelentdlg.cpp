/*
 * Runs the month's insurer reports from one dialog. FormShow proposes the previous month, lists
 * local drives, reads the practice and sets the international box, which changing the month or
 * year queries again. JelentesBtnClick fixes the period and runs WriteFiles with both buttons
 * disabled. WriteFiles calls the ticked writers in a fixed order and records each written path in
 * files_. Deliver then sends those paths to a drive or to the CD staging folder, PrintCoverSheets
 * prints a sheet per file, and the itemised counts end as a summary. A failed writer stops the run
 * before anything is delivered.
 */
#include "reports/monthly/havijelentdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/system.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "reports/monthly/coversheets.h"
#include "reports/monthly/frmcdirasprogress.h"
#include "reports/registerfiles/registerfiles.h"
#include "ui_havijelentdlg.h"

namespace {
// The message constants are UTF-8 byte strings; every one shown goes through here.
QString Utf8(const char* text) { return QString::fromUtf8(text); }
}  // namespace

THavijelentDlg::THavijelentDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::THavijelentDlg>()) {
  ui_->setupUi(this);
  // Two choices: id 0 delivers to the chosen drive and id 1 stages for a CD, as Deliver reads it.
  RadioJelhelye = radiogroup::Make(this, QStringLiteral("RadioJelhelye"), 2);
  merkunit::GiveAccelerators({ui_->JelentesBtn, ui_->MegsemBtn, ui_->SugoBtn});
  modal::WireHelp(this, kHelpContext);
  // Runs through Guarded because the query behind SetNemzetkozi can throw platform::sql::SqlError.
  connect(ui_->HonapCombo, &QComboBox::currentIndexChanged, this,
          [this] { platform::ui::Guarded([this] { SetNemzetkozi(); }); });
  connect(ui_->EvEdit, &QSpinBox::valueChanged, this, [this] { platform::ui::Guarded([this] { SetNemzetkozi(); }); });
  // Only a true result closes the dialog; after a failed write it stays open for another try.
  connect(ui_->JelentesBtn, &QPushButton::clicked, this, [this] {
    if (JelentesBtnClick()) accept();
  });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

THavijelentDlg::~THavijelentDlg() {
  if (HavijelentDlg == this) HavijelentDlg = nullptr;
}

void THavijelentDlg::FormShow(const QDate& today) {
  ui_->Gauge1->hide();
  const reportmonth::Period proposed = monthlyrun::ProposedMonth(today);
  {
    // Blocked so that setting the year and then the month does not query twice, once with a mixed
    // year and month; SetNemzetkozi runs once, after the practice is read.
    const QSignalBlocker year(ui_->EvEdit), month(ui_->HonapCombo);
    ui_->EvEdit->setValue(proposed.year);
    // The combo lists months from index 0: month 12 is index 11.
    ui_->HonapCombo->setCurrentIndex(proposed.month - 1);
  }
  merkunit::ScaleFormToScreen(this);
  // Local drives only: a CD is written through the CD delivery, a network drive is no medium.
  merkunit::FillDriveCombo(ui_->DriveComboBox1);
  // The CD drive letters are taken while the combo still lists them; the next call removes those
  // entries.
  merkunit::CollectCdDriveLetters(ui_->DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(ui_->DriveComboBox1);
  radiogroup::Choose(RadioJelhelye, 0);
  practice_ = reportmonth::ReadPractice(adatok->Adat());
  // Published for other windows: the OSAP form prefills its codes and file name from
  // merkunit::ProviderCode.
  merkunit::ProviderCode = practice_.providerCode;
  SetNemzetkozi();
  ui_->HonapCombo->setFocus();
}

void THavijelentDlg::SetNemzetkozi() {
  platform::BusyCursor busy;
  // Month from the combo index plus one, as in JelentesBtnClick.
  ui_->chkNemzetkozi->setChecked(
      monthlyrun::HasEuCardVisits(adatok->Adat(), ui_->EvEdit->value(), ui_->HonapCombo->currentIndex() + 1));
}

// True when the step ran. A records::FieldWidthError that gets this far is shown with its own
// message and counts as a failed step.
bool THavijelentDlg::Guard(const std::function<void()>& step) {
  try {
    return platform::ui::Guarded(step);
  } catch (const records::FieldWidthError& e) {
    platform::ui::ShowError(e.Message(), QStringLiteral("Hiba!"));
    return false;
  }
}

bool THavijelentDlg::WriteFiles() {
  // Reset each run, so paths and counts of an earlier run are never delivered, printed or summed
  // again.
  files_ = {};
  counts_ = {};
  // Returns false so that each writer can end WriteFiles with return failed(path).
  auto failed = [](const QString& path) {
    platform::ui::ShowError(
        platform::files::NotWrittenText(Utf8(monthlyrun::kWriteFailed) + QDir::toNativeSeparators(path), path),
        QStringLiteral("Hiba!"));
    return false;
  };
  const QSqlDatabase db = adatok->Adat();
  platform::BusyCursor busy;
  // Lets the busy cursor appear before a long writer holds the thread.
  QCoreApplication::processEvents();
  if (ui_->TetCheck->isChecked()) {
    itemised::Written w;
    ui_->Gauge1->setValue(0);
    ui_->Gauge1->show();
    const bool ran = Guard([&] {
      // The writer reports progress; events are pumped every 50 records (at done = 50, 100, ...)
      // so the window repaints. JelentesBtnClick has disabled the buttons, so a pumped click
      // cannot start a second run.
      w = itemised::TetjelMake2(db, practice_, period_, QDateTime::currentDateTime(), [this](int done, int total) {
        ui_->Gauge1->setMaximum(total);
        ui_->Gauge1->setValue(done);
        if (done % 50 == 0) QCoreApplication::processEvents();
      });
    });
    // Hidden before the result is checked, so the gauge also goes away after a failure.
    ui_->Gauge1->hide();
    if (!ran) return false;
    // The writer ran but could not create its file: the path is named to the user.
    if (!w.written) return failed(w.path);
    files_.itemised = w.path;
    // The counts come from the itemised writer alone; the summary is shown only when that file was
    // written.
    counts_ = w.counts;
  }
  if (ui_->ValtjelCheck->isChecked()) {
    registerfiles::Written w;
    if (!Guard([&] { w = registerfiles::Valtozasjelentes2(db, practice_, period_); })) return false;
    if (!w.written) return failed(w.path);
    files_.registerChange = w.path;
    enrolled_ = w.enrolled;
    departed_ = w.departed;
  }
  if (ui_->AmbjelCheck->isChecked()) {
    registerfiles::Written w;
    if (!Guard([&] { w = registerfiles::Ambjelentes(db, practice_, period_); })) return false;
    if (!w.written) return failed(w.path);
    files_.ambulant = w.path;
  }
  if (ui_->chkNemzetkozi->isChecked()) {
    registerfiles::Written w;
    if (!Guard([&] { w = registerfiles::Nemzetkozi(db, practice_, period_); })) return false;
    if (!w.written) return failed(w.path);
    files_.international = w.path;
  }
  QCoreApplication::processEvents();
  return true;
}

void THavijelentDlg::Deliver() {
  // Register change, ambulant, itemised, international, with the unticked ones left out.
  const QStringList paths = files_.InDeliveryOrder();
  const QString caption = Utf8(monthlyrun::kCaption);
  if (RadioJelhelye->checkedId() == 1) {
    // Declining the prompt abandons delivery silently; the cover sheets are still offered
    // afterwards.
    if (!platform::ui::AskYesNo(Utf8(monthlyrun::kInsertCd), caption, platform::ui::Icon::Warning)) return;
    // Empty on success; otherwise the text to show, which names the folder or files.
    const QString failed = monthlyrun::StageForCd(paths);
    if (!failed.isEmpty()) {
      platform::ui::ShowError(failed, caption);
      return;
    }
    // The CD dialog tells the outcome itself, so its result is not used here.
    ShowfrmCdirasProgress(monthlyrun::StagingFolder());
    return;
  }
  if (!platform::ui::AskYesNo(Utf8(monthlyrun::kInsertMedium), caption, platform::ui::Icon::Warning)) return;
  QStringList failed;
  {
    platform::BusyCursor busy;
    failed =
        monthlyrun::CopyToDrive(paths, merkunit::DriveRoot(ui_->DriveComboBox1, ui_->DriveComboBox1->currentIndex()));
  }
  // Success is said only when every file reached the medium.
  if (!failed.isEmpty()) {
    // One failed target per line.
    platform::ui::ShowError(Utf8(monthlyrun::kCopyFailed) + failed.join(u'\r'), caption);
    return;
  }
  platform::ui::ShowWarning(Utf8(monthlyrun::kDone), caption);
}

void THavijelentDlg::PrintCoverSheets(const QDate& today) {
  // A no here skips every sheet.
  if (!platform::ui::AskYesNo(Utf8(monthlyrun::kCoverQuestion), Utf8(monthlyrun::kCoverCaption),
                              platform::ui::Icon::Warning))
    return;
  // The month is named as the combo shows it.
  const coversheets::Heading heading{period_, ui_->HonapCombo->currentText(), practice_, today};
  // The sheet names the files on this run's medium: an ambulant file of an earlier run is not.
  const QString ambulantName = files_.ambulant.isEmpty() ? QString() : QFileInfo(files_.ambulant).fileName();
  // Sheets go in delivery order. A Print that fails has already told the user and stops the later
  // sheets.
  if (!files_.registerChange.isEmpty() &&
      !coversheets::Print(coversheets::PrepareValtjel(heading, QFileInfo(files_.registerChange).fileName(),
                                                      ambulantName, enrolled_, departed_,
                                                      coversheets::FileLines(files_.registerChange))))
    return;
  if (!files_.ambulant.isEmpty() &&
      !coversheets::Print(coversheets::PrepareAmbjel(heading, QFileInfo(files_.ambulant).fileName(),
                                                     coversheets::FileLines(files_.ambulant))))
    return;
  if (!files_.itemised.isEmpty())
    coversheets::Print(coversheets::PrepareTetjel(heading, QFileInfo(files_.itemised).fileName()));
}

bool THavijelentDlg::JelentesBtnClick(const QDate& today) {
  // The period is fixed here and used by every writer and by the cover sheets.
  period_ = reportmonth::MakePeriod(ui_->EvEdit->value(), ui_->HonapCombo->currentIndex() + 1);
  // The writers keep events flowing: no second run may start meanwhile.
  ui_->JelentesBtn->setEnabled(false);
  ui_->MegsemBtn->setEnabled(false);
  const bool written = WriteFiles();
  // Re-enabled before the result is checked, so the buttons work again after a failure.
  ui_->JelentesBtn->setEnabled(true);
  ui_->MegsemBtn->setEnabled(true);
  if (!written) return false;
  // Nothing ticked means nothing to deliver; the dialog still closes.
  if (files_.InDeliveryOrder().isEmpty()) return true;
  Deliver();
  PrintCoverSheets(today);
  if (!files_.itemised.isEmpty())
    platform::ui::ShowInfo(monthlyrun::SummaryText(counts_), Utf8(monthlyrun::kSummaryCaption));
  return true;
}

void ShowHavijelentDlg() {
  // FormShow reads the database, so it runs guarded, and its result decides whether the dialog is
  // shown.
  modal::Run<THavijelentDlg>(HavijelentDlg, [] { return new THavijelentDlg(platform::ui::WorkWindow()); },
                             {.show = [](THavijelentDlg& f) {
                               return platform::ui::Guarded([&] { f.FormShow(); });
                             }});
}
