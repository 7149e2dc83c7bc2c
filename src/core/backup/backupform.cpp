#include "core/backup/backupform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "core/adatok.h"
#include "core/backup/backupplace.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/busy.h"
#include "platform/ui/inputblock.h"

TBackupForm::TBackupForm(QWidget* parent, const QString& objectName, const QString& caption) : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  Helygroup = new TBackupPlace(this);
  Feladatlbl = new QLabel(this);
  Feladatlbl->setObjectName(QStringLiteral("Feladatlbl"));
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QHBoxLayout* TBackupForm::ButtonRow(QPushButton* action) {
  QHBoxLayout* buttons = merkunit::ButtonRow({action, MegsemBtn, HelpBtn});
  // The form's own button is made after the shared ones; Tab still reaches it first.
  QWidget::setTabOrder(action, MegsemBtn);
  QWidget::setTabOrder(MegsemBtn, HelpBtn);
  return buttons;
}

int TBackupForm::HelygroupIndex() const { return Helygroup->Index(); }

void TBackupForm::SetHelygroupIndex(int index) { Helygroup->SetIndex(index); }

void TBackupForm::HelygroupClick() { Helygroup->Click(); }

void TBackupForm::PrepareShow(const QString& captionPrefix) {
  Feladatlbl->hide();
  setWindowTitle(captionPrefix + merkunit::OperatorName);
  names_ = backupnames::Derive(adatok->Adat().databaseName());
  password_ = backupnames::ArchivePassword(names_.db);
  Gauge1->setValue(0);
  Gauge1->hide();
  SetHelygroupIndex(0);
  // Without a network connection only the local storage can be chosen.
  Helygroup->OfferOnline(backupnames::InternetAvailable());
  merkunit::ScaleFormToScreen(this);
  Helygroup->FillDrives(merkunit::BackupDrive);
}

QLabel* TBackupForm::Line(const char* text) { return new QLabel(QString::fromUtf8(text), this); }

void TBackupForm::Feedback(const QString& text) {
  Feladatlbl->setText(text);
  Feladatlbl->show();
}

void TBackupForm::SetGauge(qint64 position, qint64 maximum) {
  const int max = 1000;
  Gauge1->setMaximum(max);
  Gauge1->setValue(maximum > 0 ? static_cast<int>(std::min(position, maximum) * max / maximum) : 0);
}

backupjob::TFeedback TBackupForm::Progress() {
  backupjob::TFeedback feedback;
  feedback.step = [this](const QString& text) { Feedback(text); };
  feedback.gauge = [this](qint64 position, qint64 maximum) { SetGauge(position, maximum); };
  return feedback;
}

void TBackupForm::RunWork(const std::function<std::optional<int>()>& work) {
  std::optional<int> result;
  {
    platform::BusyCursor busy;
    const platform::ui::InputBlock block(this);
    result = work();
  }
  if (result) done(*result);
}
