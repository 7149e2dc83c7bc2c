#include "patients/lab/gpcimportdlg.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TGPCImportDlg::TGPCImportDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GPCImportDlg"));
  setWindowTitle(QStringLiteral("GPC labor leletek átemelése"));
  LeletList = new QListWidget(this);
  LeletList->setObjectName(QStringLiteral("LeletList"));
  KihagyottLabel = new QLabel(QString::fromUtf8(gpcimportdlg::kSkippedTitle), this);
  KihagyottLabel->setObjectName(QStringLiteral("KihagyottLabel"));
  KihagyottList = new QListWidget(this);
  KihagyottList->setObjectName(QStringLiteral("KihagyottList"));
  BemasolBtn = new QPushButton(QStringLiteral("Bemásol"), this);
  BemasolBtn->setObjectName(QStringLiteral("BemasolBtn"));
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BemasolBtn);
  buttons->addWidget(KilepBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LeletList, 3);
  layout->addWidget(KihagyottLabel);
  layout->addWidget(KihagyottList, 1);
  layout->addLayout(buttons);
  resize(640, 480);
  connect(BemasolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BemasolBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({BemasolBtn, KilepBtn});
}

void TGPCImportDlg::FormShow() {
  BemasolBtn->hide();
  LeletList->clear();
  KihagyottList->clear();
  scan_ = labstore::ScanGpc(adatok->Adat(), merkunit::LabImportDir);
  for (const labstore::GpcItem& item : scan_.items) LeletList->addItem(item.caption);
  KihagyottList->addItems(scan_.skipped);
  KihagyottLabel->setVisible(!scan_.skipped.isEmpty());
  KihagyottList->setVisible(!scan_.skipped.isEmpty());
  if (!scan_.items.empty()) BemasolBtn->show();
  merkunit::ScaleFormToScreen(this);
  if (scan_.items.empty()) platform::ui::MessageBox(QString::fromUtf8(gpcimportdlg::kNothingNew), {}, platform::ui::Icon::Information, platform::ui::Buttons::Ok);
}

void TGPCImportDlg::BemasolBtnClick() {
  labstore::ImportGpc(adatok->Adat(), merkunit::LabImportDir, scan_.items);
  accept();
}

void ShowGPCImportDlg() {
  const QString folder = merkunit::LabImportDir;
  if (folder.trimmed().isEmpty() || !QDir(folder).exists()) {
    platform::ui::MessageBox(QString::fromUtf8(gpcimportdlg::kNoFolder), QStringLiteral("Hiba"), platform::ui::Icon::Information,
                             platform::ui::Buttons::Ok);
    return;
  }
  modal::Run<TGPCImportDlg>(GPCImportDlg, [] { return new TGPCImportDlg; },
                            {.show = [](TGPCImportDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
