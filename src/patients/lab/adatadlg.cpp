/*
 * Lets the user pick lab result files for the current patient from the lab import folder and store
 * them among the findings. FormShow lists the folder's files through labstore, keeping the items
 * in list order and disabling those already stored. BemasolBtnClick imports the ticked ones and
 * has the open findings dialog reload its list. ShowAdataDlg runs it only while a findings dialog
 * is open, as that dialog's child.
 */
#include "patients/lab/adatadlg.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/findings/openfinding.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_adatadlg.h"

TAdataDlg::TAdataDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAdataDlg>()) {
  ui_->setupUi(this);
  // The captions are padded to line up.
  ui_->LeletList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  connect(ui_->BemasolBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { BemasolBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->BemasolBtn, ui_->KilepBtn});
}

TAdataDlg::~TAdataDlg() = default;

void TAdataDlg::FormShow() {
  // Each show starts hidden and empty; the list and its buttons appear only when there is
  // something to list.
  ui_->LeletList->hide();
  ui_->JelolesLabel->hide();
  ui_->BemasolBtn->hide();
  ui_->LeletList->clear();
  items_.clear();
  const QString folder = merkunit::LabImportDir;
  // A blank or missing folder gives only the message, with no listing.
  if (folder.trimmed().isEmpty() || !QDir(folder).exists()) {
    ui_->CimLabel->setText(QString::fromUtf8(adatadlg::kNoFolder));
  } else {
    QStringList skipped;
    items_ = labstore::ListAdata(adatok->Torzs(), adatok->Adat(), folder, currentpatient::Get().CurrentPatientTaj,
                                 currentpatient::Get().CurrentPatientId, &skipped);
    ui_->CimLabel->setText(QString::fromUtf8(items_.empty() ? adatadlg::kNothingFound : adatadlg::kFound));
    // Files that could not be read are named in one warning, one per line, and the listing still
    // goes on.
    if (!skipped.isEmpty())
      platform::ui::ShowWarning(QString::fromUtf8(adatadlg::kSkipped) + skipped.join(u'\r'), QStringLiteral("Figyelem"));
  }
  for (const labstore::AdataItem& item : items_) {
    auto* row = new QListWidgetItem(
        item.caption + (item.stored ? QString::fromUtf8(adatadlg::kAlreadyStored) : QString()), ui_->LeletList);
    row->setData(Qt::UserRole, item.fileName);
    // A result already among the findings cannot be ticked again.
    row->setFlags(item.stored ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    row->setCheckState(Qt::Unchecked);
  }
  if (!items_.empty()) {
    ui_->LeletList->show();
    ui_->JelolesLabel->show();
    ui_->BemasolBtn->show();
    ui_->LeletList->setCurrentRow(0);
  }
  merkunit::ScaleFormToScreen(this);
  ui_->LeletList->setFocus();
}

bool TAdataDlg::BemasolBtnClick() {
  // The list's rows are the items in order.
  std::vector<labstore::AdataItem> ticked;
  // Row i matches items_[i]; the bound on both sizes guards against a list out of step with the
  // items.
  for (int i = 0; i < ui_->LeletList->count() && i < static_cast<int>(items_.size()); ++i)
    if (ui_->LeletList->item(i)->checkState() == Qt::Checked) ticked.push_back(items_[static_cast<std::size_t>(i)]);
  int stored = 0;
  const QStringList problems = labstore::ImportAdata(adatok->Torzs(), adatok->Adat(), merkunit::LabImportDir, ticked,
                                                     currentpatient::Get().CurrentPatientId, &stored);
  // Any problem leaves the dialog open with the reasons listed, even if some files were stored.
  if (!problems.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(adatadlg::kNotStored) + problems.join(u'\r'), QStringLiteral("Hiba"));
    return false;
  }
  // The findings list is read again only when at least one result was stored.
  if (stored > 0) openfinding::ReloadList();
  accept();
  return true;
}

void ShowAdataDlg() {
  // Without an open findings dialog there is nowhere to store results, so nothing opens.
  if (!openfinding::IsOpen()) return;
  modal::Run<TAdataDlg>(AdataDlg, [] { return new TAdataDlg(openfinding::Window()); },
                        {.show = [](TAdataDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
