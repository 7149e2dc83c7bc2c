/*
 * Runs the GPC import dialog. ShowGPCImportDlg checks the lab folder first, then FormShow scans it
 * through labstore::ScanGpc and keeps the scan in scan_. The importable results fill LeletList,
 * and the refused files with their reasons fill KihagyottList. BemasolBtnClick hands the kept
 * items to labstore::ImportGpc, which reads each file again before storing it.
 */
#include "patients/lab/gpcimportdlg.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_gpcimportdlg.h"

TGPCImportDlg::TGPCImportDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TGPCImportDlg>()) {
  ui_->setupUi(this);
  connect(ui_->BemasolBtn, &QPushButton::clicked, this,
          platform::ui::GuardedSlot(this, &TGPCImportDlg::BemasolBtnClick));
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->BemasolBtn, ui_->KilepBtn});
}

TGPCImportDlg::~TGPCImportDlg() = default;

void TGPCImportDlg::FormShow() {
  // The button is hidden again on every show, so a rescan that finds nothing leaves no way to
  // import a list from an earlier show.
  ui_->BemasolBtn->hide();
  ui_->LeletList->clear();
  ui_->KihagyottList->clear();
  scan_ = labstore::ScanGpc(adatok->Adat(), merkunit::LabImportDir);
  for (const labstore::GpcItem& item : scan_.items) ui_->LeletList->addItem(item.caption);
  ui_->KihagyottList->addItems(scan_.skipped);
  ui_->KihagyottLabel->setVisible(!scan_.skipped.isEmpty());
  ui_->KihagyottList->setVisible(!scan_.skipped.isEmpty());
  if (!scan_.items.empty()) ui_->BemasolBtn->show();
  merkunit::ScaleFormToScreen(this);
  if (scan_.items.empty()) platform::ui::MessageBox(QString::fromUtf8(gpcimportdlg::kNothingNew), {}, platform::ui::Icon::Information, platform::ui::Buttons::Ok);
}

void TGPCImportDlg::BemasolBtnClick() {
  // The count that ImportGpc returns is not shown; the dialog closes with accept either way.
  labstore::ImportGpc(adatok->Adat(), merkunit::LabImportDir, scan_.items);
  accept();
}

void ShowGPCImportDlg() {
  const QString folder = merkunit::LabImportDir;
  // A blank or whitespace-only folder setting counts as missing, since a QDir of an empty path
  // would name the working directory.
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
