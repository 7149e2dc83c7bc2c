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
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/uiform.h"
#include "ui_alapbealldlg.h"

// The widgets the form keeps from its .ui (uiform.h).
#define ALAPBEALLDLG_WIDGETS(X) X(DriveComboBox1) X(ScanDirEdit) X(ScanTallozBtn) X(LabDirEdit) X(LabTallozBtn) \
  X(AntszEmailEdit) X(OjoteCheck) X(GondBnoCheck) X(TajBnoCheck) X(BeutEszkozCombo) X(StartTimePicker) \
  X(EndTimePicker) X(IntervalSpin) X(SignatMemo) X(KorhazMemo) X(SkinCombo) X(OKbt) X(CancelBt) X(SugoBtn)

TAlapbeallDlg::TAlapbeallDlg(QWidget* parent) : QDialog(parent) {
  Ui::TAlapbeallDlg ui;
  ui.setupUi(this);
  ALAPBEALLDLG_WIDGETS(TAKE_UI_WIDGET)

  BeutEszkozCombo->addItems(basicsettings::ReferralDeviceItems());

  connect(OKbt, &QPushButton::clicked, this, [this] {
    if (OKbtClick()) accept();
  });
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  connect(LabTallozBtn, &QPushButton::clicked, this, [this] { TallozClick(LabDirEdit); });
  connect(ScanTallozBtn, &QPushButton::clicked, this, [this] { TallozClick(ScanDirEdit); });
  connect(SkinCombo, &QComboBox::activated, this, [this] { SkinComboChange(); });
  AntszEmailEdit->installEventFilter(this);
  modal::WireHelp(this, alapbealldlg::kHelpContext);
}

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
  OjoteCheck->setChecked(OnlineEligibilityCheck);
  GondBnoCheck->setChecked(AddCareBnosToVisit);
  LabDirEdit->setText(LabImportDir);
  ScanDirEdit->setText(ScanDir);
  BeutEszkozCombo->setCurrentIndex(
      DefaultReferralDevice >= 0 && DefaultReferralDevice < BeutEszkozCombo->count() ? DefaultReferralDevice : 0);

  const QSqlDatabase db = adatok->Adat();
  stored_ = basicsettings::ReadStored(db);
  const basicsettings::TPracticeSettings& practice = stored_.practice;
  AntszEmailEdit->setText(practice.antszEmail);
  StartTimePicker->setTime(practice.calendarStart.isValid() ? practice.calendarStart : QTime(0, 0));
  EndTimePicker->setTime(practice.calendarEnd.isValid() ? practice.calendarEnd : QTime(0, 0));
  IntervalSpin->setValue(practice.calendarInterval);
  PrintTajBnoOnAllPrescriptions = practice.tajBnoPrint;
  TajBnoCheck->setChecked(practice.tajBnoPrint);

  SignatMemo->setPlainText(stored_.signa.join(u'\n'));
  KorhazMemo->setPlainText(stored_.hospitals.join(u'\n'));

  SkinCombo->clear();
  SkinCombo->addItems(basicsettings::StyleNames());
  SkinCombo->setCurrentIndex(SkinCombo->findText(basicsettings::ActiveStyleName(), Qt::MatchFixedString));

  FillDriveCombo(DriveComboBox1);
  RemoveCdAndNetworkDrives(DriveComboBox1);
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (DriveRoot(DriveComboBox1, i) == BackupDrive) DriveComboBox1->setCurrentIndex(i);
}

void TAlapbeallDlg::TallozClick(QLineEdit* folderEdit) {
  // A cancelled picker leaves the folder as it was.
  if (const std::optional<QString> folder = ShowMappaValDlg()) folderEdit->setText(*folder);
}

bool TAlapbeallDlg::AntszEmailExit() {
  if (basicsettings::EmailAcceptable(AntszEmailEdit->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(basicsettings::kBadEmail), QStringLiteral("Hiba!"));
  return false;
}

void TAlapbeallDlg::SkinComboChange() {
  merkunit::SkinChangeInProgress = true;
  // A style that cannot be made leaves the current one, without a message.
  basicsettings::SwitchStyle(SkinCombo->currentText());
}

bool TAlapbeallDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AntszEmailEdit && event->type() == QEvent::FocusOut && isVisible() && controls::LeavesTheField(event) &&
      !AntszEmailExit())
    QTimer::singleShot(0, AntszEmailEdit, [this] { AntszEmailEdit->setFocus(); });
  return QDialog::eventFilter(watched, event);
}

bool TAlapbeallDlg::OKbtClick() {
  // The exit check again: OK may be clicked straight from the e-mail edit.
  if (!AntszEmailExit()) {
    AntszEmailEdit->setFocus();
    return false;
  }
  basicsettings::TPracticeSettings practice;
  practice.antszEmail = AntszEmailEdit->text();
  practice.calendarStart = StartTimePicker->time();
  practice.calendarEnd = EndTimePicker->time();
  practice.calendarInterval = IntervalSpin->value();
  practice.tajBnoPrint = TajBnoCheck->isChecked();
  try {
    basicsettings::SaveToDatabase(adatok->Adat(), stored_, basicsettings::MemoLines(SignatMemo->toPlainText()),
                                  basicsettings::MemoLines(KorhazMemo->toPlainText()), practice);
  } catch (const platform::sql::WriteConflict& conflict) {
    if (platform::ui::OfferReload(conflict)) ReadSettings();
    return false;
  } catch (const std::exception& e) {
    platform::ui::ShowError(platform::ui::DatabaseErrorText(e), QStringLiteral("Hiba!"));
    return false;
  }
  basicsettings::TWorkstationSettings s;
  s.backupDrive = DriveComboBox1->currentIndex() >= 0 ? merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex())
                                                      : merkunit::BackupDrive;
  s.onlineCheck = OjoteCheck->isChecked();
  s.careBnos = GondBnoCheck->isChecked();
  s.skin = SkinCombo->currentText();
  s.labDir = LabDirEdit->text();
  s.scanDir = ScanDirEdit->text();
  s.referralDevice = BeutEszkozCombo->currentIndex();
  basicsettings::ApplyToState(s, practice.tajBnoPrint);
  // A missing or unwritable settings file has shown its message; the database and the program
  // state keep the new values.
  basicsettings::WriteLocalSettings(s);
  return true;
}

void ShowAlapbeallDlg() {
  modal::Run<TAlapbeallDlg>(AlapbeallDlg, [] { return new TAlapbeallDlg; },
                            {.show = [](TAlapbeallDlg& form) { return form.FormShow(); }});
}
