/*
 * Shows and stores the basic settings dialog. ReadSettings fills the widgets from program globals
 * and from the database, and keeps what it read in stored_. OKbtClick checks the e-mail, then
 * writes the practice row and lists to the database against that read copy. Only after the
 * database write succeeds does it apply the workstation values to program state and the local
 * settings file. A style switch shows the dialog again, and SkinChangeInProgress makes FormShow
 * skip re-reading so the typed values survive.
 */
#include "core/settings/alapbealldlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <optional>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/pickers/mappavaldlg.h"
#include "core/settings/basicsettings.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_alapbealldlg.h"

// The referral-device items are added once here; ReadSettings only selects among them by the
// stored index.
TAlapbeallDlg::TAlapbeallDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAlapbeallDlg>()) {
  ui_->setupUi(this);
  ui_->BeutEszkozCombo->addItems(basicsettings::ReferralDeviceItems());

  // accept runs only when OKbtClick returns true, so a failed check or store keeps the dialog open
  // with the typed values.
  connect(ui_->OKbt, &QPushButton::clicked, this, [this] {
    if (OKbtClick()) accept();
  });
  connect(ui_->CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->LabTallozBtn, &QPushButton::clicked, this, [this] { TallozClick(ui_->LabDirEdit); });
  connect(ui_->ScanTallozBtn, &QPushButton::clicked, this, [this] { TallozClick(ui_->ScanDirEdit); });
  // activated fires only on a user's choice, so the programmatic selection in ReadSettings does
  // not switch the style.
  connect(ui_->SkinCombo, &QComboBox::activated, this, [this] { SkinComboChange(); });
  // The filter watches the e-mail edit's focus loss (see eventFilter).
  ui_->AntszEmailEdit->installEventFilter(this);
  modal::WireHelp(this, alapbealldlg::kHelpContext);
}

// Clears the style-switch flag so the next dialog reads the settings afresh, and clears the global
// pointer only if it still names this dialog.
TAlapbeallDlg::~TAlapbeallDlg() {
  merkunit::SkinChangeInProgress = false;
  if (AlapbeallDlg == this) AlapbeallDlg = nullptr;
}

bool TAlapbeallDlg::FormShow() {
  // A style switch shows the dialog again; what was typed stays.
  if (merkunit::SkinChangeInProgress) return true;
  ReadSettings();
  merkunit::ScaleFormToScreen(this, -1, -1);
  return true;
}

void TAlapbeallDlg::ReadSettings() {
  using namespace merkunit;
  ui_->OjoteCheck->setChecked(OnlineEligibilityCheck);
  ui_->GondBnoCheck->setChecked(AddCareBnosToVisit);
  ui_->LabDirEdit->setText(LabImportDir);
  ui_->ScanDirEdit->setText(ScanDir);
  // A stored index outside the list falls back to item 0, the no-default entry; e.g. 7 with six
  // items selects 0.
  ui_->BeutEszkozCombo->setCurrentIndex(
      DefaultReferralDevice >= 0 && DefaultReferralDevice < ui_->BeutEszkozCombo->count() ? DefaultReferralDevice : 0);

  const QSqlDatabase db = adatok->Adat();
  stored_ = basicsettings::ReadStored(db);
  const basicsettings::TPracticeSettings& practice = stored_.practice;
  ui_->AntszEmailEdit->setText(practice.antszEmail);
  // An invalid stored time shows as 00:00.
  ui_->StartTimePicker->setTime(practice.calendarStart.isValid() ? practice.calendarStart : QTime(0, 0));
  ui_->EndTimePicker->setTime(practice.calendarEnd.isValid() ? practice.calendarEnd : QTime(0, 0));
  ui_->IntervalSpin->setValue(practice.calendarInterval);
  PrintTajBnoOnAllPrescriptions = practice.tajBnoPrint;
  ui_->TajBnoCheck->setChecked(practice.tajBnoPrint);

  ui_->SignatMemo->setPlainText(stored_.signa.join(u'\n'));
  ui_->KorhazMemo->setPlainText(stored_.hospitals.join(u'\n'));

  ui_->SkinCombo->clear();
  ui_->SkinCombo->addItems(basicsettings::StyleNames());
  // findText ignores case here; a style name not in the list leaves the index at -1, with nothing
  // selected.
  ui_->SkinCombo->setCurrentIndex(ui_->SkinCombo->findText(basicsettings::ActiveStyleName(), Qt::MatchFixedString));

  FillDriveCombo(ui_->DriveComboBox1);
  RemoveCdAndNetworkDrives(ui_->DriveComboBox1);
  // Selects the item whose root equals BackupDrive (the last one if several match); with no match
  // the selection RemoveCdAndNetworkDrives made stays.
  for (int i = 0; i < ui_->DriveComboBox1->count(); ++i)
    if (DriveRoot(ui_->DriveComboBox1, i) == BackupDrive) ui_->DriveComboBox1->setCurrentIndex(i);
}

void TAlapbeallDlg::TallozClick(QLineEdit* folderEdit) {
  // A cancelled picker leaves the folder as it was.
  if (const std::optional<QString> folder = ShowMappaValDlg()) folderEdit->setText(*folder);
}

// Shows the warning and returns false; callers decide where the focus goes next.
bool TAlapbeallDlg::AntszEmailExit() {
  if (basicsettings::EmailAcceptable(ui_->AntszEmailEdit->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(basicsettings::kBadEmail), QStringLiteral("Hiba!"));
  return false;
}

// The flag stays set until the dialog is destroyed, so FormShow on this instance no longer rereads
// the settings.
void TAlapbeallDlg::SkinComboChange() {
  merkunit::SkinChangeInProgress = true;
  // A style that cannot be made leaves the current one, without a message.
  basicsettings::SwitchStyle(ui_->SkinCombo->currentText());
}

bool TAlapbeallDlg::eventFilter(QObject* watched, QEvent* event) {
  // isVisible skips focus loss while the dialog closes or hides. A failed check puts the focus
  // back through a zero-delay timer, which runs after the focus change in progress has finished; a
  // setFocus during the event would be undone by that change.
  if (watched == ui_->AntszEmailEdit && event->type() == QEvent::FocusOut && isVisible() &&
      controls::LeavesTheField(event) && !AntszEmailExit())
    QTimer::singleShot(0, ui_->AntszEmailEdit, [this] { ui_->AntszEmailEdit->setFocus(); });
  // The event is never consumed, so the edit still receives its focus-out.
  return QDialog::eventFilter(watched, event);
}

bool TAlapbeallDlg::OKbtClick() {
  // The exit check again: OK may be clicked straight from the e-mail edit.
  if (!AntszEmailExit()) {
    ui_->AntszEmailEdit->setFocus();
    return false;
  }
  basicsettings::TPracticeSettings practice;
  practice.antszEmail = ui_->AntszEmailEdit->text();
  practice.calendarStart = ui_->StartTimePicker->time();
  practice.calendarEnd = ui_->EndTimePicker->time();
  practice.calendarInterval = ui_->IntervalSpin->value();
  practice.tajBnoPrint = ui_->TajBnoCheck->isChecked();
  // The database is written first; on any failure the program state and the settings file stay as
  // they were.
  try {
    basicsettings::SaveToDatabase(adatok->Adat(), stored_, basicsettings::MemoLines(ui_->SignatMemo->toPlainText()),
                                  basicsettings::MemoLines(ui_->KorhazMemo->toPlainText()), practice);
  } catch (const platform::sql::WriteConflict& conflict) {
    // If the user accepts the reload, ReadSettings replaces the typed values with the stored ones
    // and takes a new read copy; the dialog stays open either way.
    if (platform::ui::OfferReload(conflict)) ReadSettings();
    return false;
  } catch (const std::exception& e) {
    // A line the list cannot hold is the user's to mend: nothing was stored, the text stays.
    platform::ui::ShowDatabaseError(e, QStringLiteral("Hiba!"));
    return false;
  }
  basicsettings::TWorkstationSettings s;
  // With no drive in the combo (index -1), the current backup drive is kept.
  s.backupDrive = ui_->DriveComboBox1->currentIndex() >= 0
                      ? merkunit::DriveRoot(ui_->DriveComboBox1, ui_->DriveComboBox1->currentIndex())
                      : merkunit::BackupDrive;
  s.onlineCheck = ui_->OjoteCheck->isChecked();
  s.careBnos = ui_->GondBnoCheck->isChecked();
  s.skin = ui_->SkinCombo->currentText();
  s.labDir = ui_->LabDirEdit->text();
  s.scanDir = ui_->ScanDirEdit->text();
  s.referralDevice = ui_->BeutEszkozCombo->currentIndex();
  // The TAJ/BNO print flag comes from the practice values just saved, not from the workstation
  // settings.
  basicsettings::ApplyToState(s, practice.tajBnoPrint);
  // A missing or unwritable settings file has shown its message; the database and the program
  // state keep the new values.
  basicsettings::WriteLocalSettings(s);
  return true;
}

// The global pointer, the factory and a show step that calls FormShow are handed to modal::Run.
void ShowAlapbeallDlg() {
  modal::Run<TAlapbeallDlg>(AlapbeallDlg, [] { return new TAlapbeallDlg; },
                            {.show = [](TAlapbeallDlg& form) { return form.FormShow(); }});
}
