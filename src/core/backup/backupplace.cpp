#include "core/backup/backupplace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/routines/system.h"

TBackupPlace::TBackupPlace(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("Helygroup"));
  HelyiRadio = new QRadioButton(QStringLiteral("helyi tároló:"), this);
  HelyiRadio->setObjectName(QStringLiteral("HelyiRadio"));
  InternetRadio = new QRadioButton(QStringLiteral("internetes tárhely"), this);
  InternetRadio->setObjectName(QStringLiteral("InternetRadio"));
  HelyButtons = new QButtonGroup(this);
  HelyButtons->addButton(HelyiRadio, 0);
  HelyButtons->addButton(InternetRadio, 1);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setMinimumWidth(220);
  Scantis = new QCheckBox(QStringLiteral("a szkennelt leleteket is"), this);
  Scantis->setObjectName(QStringLiteral("Scantis"));
  auto* place = new QVBoxLayout(this);
  auto* local = new QHBoxLayout;
  local->addWidget(HelyiRadio);
  local->addWidget(DriveComboBox1, 1);
  place->addLayout(local);
  place->addWidget(Scantis);
  place->addWidget(InternetRadio);
  connect(HelyButtons, &QButtonGroup::idClicked, this, [this] { Click(); });
}

int TBackupPlace::Index() const { return HelyButtons->checkedId(); }

void TBackupPlace::SetIndex(int index) {
  (index == 1 ? InternetRadio : HelyiRadio)->setChecked(true);
  Click();
}

void TBackupPlace::Click() {
  const bool online = Index() == 1;
  if (online) Scantis->setChecked(false);
  Scantis->setEnabled(!online);
  DriveComboBox1->setEnabled(!online);
}

void TBackupPlace::OfferOnline(bool available) { InternetRadio->setEnabled(available); }

void TBackupPlace::FillDrives(const QString& preferred) {
  merkunit::FillDriveCombo(DriveComboBox1);
  merkunit::CollectCdDriveLetters(DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(DriveComboBox1);
  for (int i = 0; i < DriveComboBox1->count(); ++i)
    if (merkunit::DriveRoot(DriveComboBox1, i) == preferred) DriveComboBox1->setCurrentIndex(i);
}

QString TBackupPlace::Drive() const { return merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex()); }

bool TBackupPlace::WithScans() const { return Scantis->isChecked(); }
