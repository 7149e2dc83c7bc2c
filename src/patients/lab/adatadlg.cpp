#include "patients/lab/adatadlg.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/findings/openfinding.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TAdataDlg::TAdataDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AdataDlg"));
  setWindowTitle(QStringLiteral("Adata leletek"));
  CimLabel = new QLabel(this);
  CimLabel->setObjectName(QStringLiteral("CimLabel"));
  LeletList = new QListWidget(this);
  LeletList->setObjectName(QStringLiteral("LeletList"));
  // The captions are padded to line up.
  LeletList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  JelolesLabel = new QLabel(QString::fromUtf8(adatadlg::kTickThem), this);
  JelolesLabel->setObjectName(QStringLiteral("JelolesLabel"));
  BemasolBtn = new QPushButton(QStringLiteral("Bemásol"), this);
  BemasolBtn->setObjectName(QStringLiteral("BemasolBtn"));
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(JelolesLabel, 1);
  buttons->addWidget(BemasolBtn);
  buttons->addWidget(KilepBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CimLabel);
  layout->addWidget(LeletList, 1);
  layout->addLayout(buttons);
  resize(560, 380);
  connect(BemasolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BemasolBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({BemasolBtn, KilepBtn});
}

void TAdataDlg::FormShow() {
  LeletList->hide();
  JelolesLabel->hide();
  BemasolBtn->hide();
  LeletList->clear();
  items_.clear();
  const QString folder = merkunit::LabImportDir;
  if (folder.trimmed().isEmpty() || !QDir(folder).exists()) {
    CimLabel->setText(QString::fromUtf8(adatadlg::kNoFolder));
  } else {
    QStringList skipped;
    items_ = labstore::ListAdata(adatok->Torzs(), adatok->Adat(), folder, currentpatient::Get().CurrentPatientTaj,
                                 currentpatient::Get().CurrentPatientId, &skipped);
    CimLabel->setText(QString::fromUtf8(items_.empty() ? adatadlg::kNothingFound : adatadlg::kFound));
    if (!skipped.isEmpty())
      platform::ui::ShowWarning(QString::fromUtf8(adatadlg::kSkipped) + skipped.join(u'\r'), QStringLiteral("Figyelem"));
  }
  for (const labstore::AdataItem& item : items_) {
    auto* row = new QListWidgetItem(item.caption + (item.stored ? QString::fromUtf8(adatadlg::kAlreadyStored) : QString()), LeletList);
    row->setData(Qt::UserRole, item.fileName);
    // A result already among the findings cannot be ticked again.
    row->setFlags(item.stored ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    row->setCheckState(Qt::Unchecked);
  }
  if (!items_.empty()) {
    LeletList->show();
    JelolesLabel->show();
    BemasolBtn->show();
    LeletList->setCurrentRow(0);
  }
  merkunit::ScaleFormToScreen(this);
  LeletList->setFocus();
}

bool TAdataDlg::BemasolBtnClick() {
  // The list's rows are the items in order.
  std::vector<labstore::AdataItem> ticked;
  for (int i = 0; i < LeletList->count() && i < static_cast<int>(items_.size()); ++i)
    if (LeletList->item(i)->checkState() == Qt::Checked) ticked.push_back(items_[static_cast<std::size_t>(i)]);
  int stored = 0;
  const QStringList problems = labstore::ImportAdata(adatok->Torzs(), adatok->Adat(), merkunit::LabImportDir, ticked,
                                                     currentpatient::Get().CurrentPatientId, &stored);
  if (!problems.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(adatadlg::kNotStored) + problems.join(u'\r'), QStringLiteral("Hiba"));
    return false;
  }
  if (stored > 0) openfinding::ReloadList();
  accept();
  return true;
}

void ShowAdataDlg() {
  if (!openfinding::IsOpen()) return;
  modal::Run<TAdataDlg>(AdataDlg, [] { return new TAdataDlg(openfinding::Window()); },
                        {.show = [](TAdataDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
