#include "core/settings/alapbealldlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/pickers/mappavaldlg.h"
#include "core/settings/basicsettings.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace {

// Focus moved to another control of the dialog; switching windows or a context menu does not
// leave the field.
bool EmailFieldLeft(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QPushButton* SettingsDlgButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

TAlapbeallDlg::TAlapbeallDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AlapbeallDlg"));
  setWindowTitle(QStringLiteral("Alapbeállítások"));

  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ScanDirEdit = new QLineEdit(this);
  ScanDirEdit->setObjectName(QStringLiteral("ScanDirEdit"));
  LabDirEdit = new QLineEdit(this);
  LabDirEdit->setObjectName(QStringLiteral("LabDirEdit"));
  LabTallozBtn = SettingsDlgButton(this, "LabTallozBtn", "Tallóz");
  ScanTallozBtn = SettingsDlgButton(this, "ScanTallozBtn", "Tallóz");
  AntszEmailEdit = new QLineEdit(this);
  AntszEmailEdit->setObjectName(QStringLiteral("AntszEmailEdit"));
  OjoteCheck = new QCheckBox(QStringLiteral("Online jogviszony ellenőrzés"), this);
  OjoteCheck->setObjectName(QStringLiteral("OjoteCheck"));
  GondBnoCheck = new QCheckBox(QStringLiteral("gondozási BNO-k automatikus hozzáadása a rendelési lapra"), this);
  GondBnoCheck->setObjectName(QStringLiteral("GondBnoCheck"));
  TajBnoCheck = new QCheckBox(QStringLiteral("nem TB támogatott vényekre is nyomtassunk TAJ-t, BNO-t"), this);
  TajBnoCheck->setObjectName(QStringLiteral("TajBnoCheck"));
  auto* tajBnoNote =
      new QLabel(QStringLiteral("tudomásul veszem, hogy ez ellentétes az eü-i adatvédelmi törvénnyel"), this);
  BeutEszkozCombo = new QComboBox(this);
  BeutEszkozCombo->setObjectName(QStringLiteral("BeutEszkozCombo"));
  BeutEszkozCombo->addItems(basicsettings::ReferralDeviceItems());
  StartTimePicker = new QTimeEdit(this);
  StartTimePicker->setObjectName(QStringLiteral("StartTimePicker"));
  StartTimePicker->setDisplayFormat(QStringLiteral("HH:mm"));
  EndTimePicker = new QTimeEdit(this);
  EndTimePicker->setObjectName(QStringLiteral("EndTimePicker"));
  EndTimePicker->setDisplayFormat(QStringLiteral("HH:mm"));
  IntervalSpin = new QSpinBox(this);
  IntervalSpin->setObjectName(QStringLiteral("IntervalSpin"));
  IntervalSpin->setRange(5, 60);
  IntervalSpin->setSingleStep(5);
  SignatMemo = new QPlainTextEdit(this);
  SignatMemo->setObjectName(QStringLiteral("SignatMemo"));
  SignatMemo->setToolTip(QStringLiteral("A vényíráskor megjelenő signatura legördülő lista elemei"));
  SignatMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  KorhazMemo = new QPlainTextEdit(this);
  KorhazMemo->setObjectName(QStringLiteral("KorhazMemo"));
  KorhazMemo->setToolTip(QStringLiteral("A megjelenő legördülő lista elemei"));
  KorhazMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  SkinCombo = new QComboBox(this);
  SkinCombo->setObjectName(QStringLiteral("SkinCombo"));
  OKbt = SettingsDlgButton(this, "OKbt", "&OK", "Módosítások rögzítése");
  OKbt->setDefault(true);
  CancelBt = SettingsDlgButton(this, "CancelBt", "&Mégsem", "Kilépés módosítás nélkül");
  SugoBtn = SettingsDlgButton(this, "SugoBtn", "Súgó");

  // Left: the workstation and practice settings; right: the two pick lists.
  auto* folders = new QGridLayout;
  folders->addWidget(new QLabel(QStringLiteral("Mentés helye: "), this), 0, 0);
  folders->addWidget(DriveComboBox1, 0, 1, 1, 2, Qt::AlignLeft);
  folders->addWidget(new QLabel(QStringLiteral("Szkennelt leletek helye: "), this), 1, 0);
  folders->addWidget(ScanDirEdit, 1, 1);
  folders->addWidget(ScanTallozBtn, 1, 2);
  folders->addWidget(new QLabel(QStringLiteral("Labor leletek helye: "), this), 2, 0);
  folders->addWidget(LabDirEdit, 2, 1);
  folders->addWidget(LabTallozBtn, 2, 2);
  folders->addWidget(new QLabel(QStringLiteral("ÁNTSZ e-mail címe:"), this), 3, 0);
  folders->addWidget(AntszEmailEdit, 3, 1, 1, 2);
  folders->setColumnStretch(1, 1);

  auto* tajBno = new QVBoxLayout;
  tajBno->setSpacing(0);
  tajBno->addWidget(TajBnoCheck);
  tajBnoNote->setContentsMargins(20, 0, 0, 0);
  tajBno->addWidget(tajBnoNote);

  auto* device = new QVBoxLayout;
  device->addWidget(new QLabel(QStringLiteral("Alapértelmezett beutalás eszköze:"), this));
  device->addWidget(BeutEszkozCombo);

  auto* calendar = new QGroupBox(QStringLiteral("Naptár beállítások"), this);
  auto* calendarGrid = new QGridLayout(calendar);
  calendarGrid->addWidget(new QLabel(QStringLiteral("Kezdő időpont:"), this), 0, 0);
  calendarGrid->addWidget(StartTimePicker, 0, 1);
  calendarGrid->addWidget(new QLabel(QStringLiteral("Utolsó időpont:"), this), 1, 0);
  calendarGrid->addWidget(EndTimePicker, 1, 1);
  calendarGrid->addWidget(new QLabel(QStringLiteral("Intervallum:"), this), 2, 0);
  calendarGrid->addWidget(IntervalSpin, 2, 1);
  calendarGrid->addWidget(new QLabel(QStringLiteral("perc"), this), 2, 2);
  calendarGrid->setColumnStretch(3, 1);

  auto* style = new QGroupBox(QStringLiteral("Megjelenés stílusa"), this);
  auto* styleLayout = new QVBoxLayout(style);
  styleLayout->addWidget(SkinCombo);

  auto* left = new QVBoxLayout;
  left->addLayout(folders);
  left->addWidget(OjoteCheck);
  left->addWidget(GondBnoCheck);
  left->addLayout(tajBno);
  left->addLayout(device);
  auto* groups = new QHBoxLayout;
  groups->addWidget(calendar);
  groups->addWidget(style, 0, Qt::AlignTop);
  left->addLayout(groups);
  left->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Signatura sablonok:"), this));
  right->addWidget(SignatMemo, 1);
  auto* hospitalsLabel =
      new QLabel(QStringLiteral("A kórházi kezelések rögzítésekor választható intézmények:"), this);
  right->addWidget(hospitalsLabel);
  right->addWidget(KorhazMemo, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKbt);
  buttons->addWidget(CancelBt);
  buttons->addWidget(SugoBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);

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
  const basicsettings::TPracticeSettings practice = basicsettings::ReadPracticeSettings(db);
  AntszEmailEdit->setText(practice.antszEmail);
  StartTimePicker->setTime(practice.calendarStart.isValid() ? practice.calendarStart : QTime(0, 0));
  EndTimePicker->setTime(practice.calendarEnd.isValid() ? practice.calendarEnd : QTime(0, 0));
  IntervalSpin->setValue(practice.calendarInterval);
  PrintTajBnoOnAllPrescriptions = practice.tajBnoPrint;
  TajBnoCheck->setChecked(practice.tajBnoPrint);

  SignatMemo->setPlainText(basicsettings::ReadSigna(db).join(u'\n'));
  KorhazMemo->setPlainText(basicsettings::ReadHospitals(db).join(u'\n'));

  SkinCombo->clear();
  SkinCombo->addItems(basicsettings::StyleNames());
  SkinCombo->setCurrentIndex(SkinCombo->findText(basicsettings::ActiveStyleName(), Qt::MatchFixedString));

  FillDriveCombo(DriveComboBox1);
  RemoveCdAndNetworkDrives(DriveComboBox1);
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (DriveRoot(DriveComboBox1, i) == BackupDrive) DriveComboBox1->setCurrentIndex(i);
}

void TAlapbeallDlg::TallozClick(QLineEdit* folderEdit) {
  // The picker writes the edit only when a folder is chosen.
  ShowMappaValDlg(folderEdit);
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
  if (watched == AntszEmailEdit && event->type() == QEvent::FocusOut && isVisible() && EmailFieldLeft(event) &&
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
    basicsettings::SaveToDatabase(adatok->Adat(), basicsettings::MemoLines(SignatMemo->toPlainText()),
                                  basicsettings::MemoLines(KorhazMemo->toPlainText()), practice);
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
