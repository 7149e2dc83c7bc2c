/*
 * Keeps the place choice in a QButtonGroup with ids 0 (local) and 1 (online). Every click and
 * every SetIndex goes through Click, which unticks the scan box and disables it and the drive list
 * while online is chosen. The drive list is filled from merkunit's drive helpers and read back as
 * a root path.
 */
#include "core/backup/backupplace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "core/routines/system.h"
#include "ui_backupplace.h"

TBackupPlace::TBackupPlace(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::TBackupPlace>()) {
  ui_->setupUi(this);
  HelyButtons = new QButtonGroup(this);
  HelyButtons->addButton(ui_->HelyiRadio, 0);
  HelyButtons->addButton(ui_->InternetRadio, 1);
  connect(HelyButtons, &QButtonGroup::idClicked, this, [this] { Click(); });
}

TBackupPlace::~TBackupPlace() = default;

int TBackupPlace::Index() const { return HelyButtons->checkedId(); }

void TBackupPlace::SetIndex(int index) {
  (index == 1 ? ui_->InternetRadio : ui_->HelyiRadio)->setChecked(true);
  Click();
}

void TBackupPlace::Click() {
  const bool online = Index() == 1;
  if (online) ui_->Scantis->setChecked(false);
  ui_->Scantis->setEnabled(!online);
  ui_->DriveComboBox1->setEnabled(!online);
}

void TBackupPlace::OfferOnline(bool available) { ui_->InternetRadio->setEnabled(available); }

void TBackupPlace::FillDrives(const QString& preferred) {
  merkunit::FillDriveCombo(ui_->DriveComboBox1);
  merkunit::CollectCdDriveLetters(ui_->DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(ui_->DriveComboBox1);
  for (int i = 0; i < ui_->DriveComboBox1->count(); ++i)
    if (merkunit::DriveRoot(ui_->DriveComboBox1, i) == preferred) ui_->DriveComboBox1->setCurrentIndex(i);
}

QString TBackupPlace::Drive() const {
  return merkunit::DriveRoot(ui_->DriveComboBox1, ui_->DriveComboBox1->currentIndex());
}

bool TBackupPlace::WithScans() const { return ui_->Scantis->isChecked(); }
