#include "medication/narcotics/kabszernyilvdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "medication/narcotics/narcoticnotice.h"
#include "medication/narcotics/narcoticregister.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"

TKabszernyilvDlg::TKabszernyilvDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KabszernyilvDlg"));
  setWindowTitle(QStringLiteral("Ellenőrzött szerrel kezelt betegnyilvántartó karton"));
  KabszerGrid = new platform::ui::DataGrid(this);
  KabszerGrid->setObjectName(QStringLiteral("KabszerGrid"));
  KabszerGrid->Model()->SetColumns(kabszer_nyilv::RegisterColumns());
  KabszerGrid->ApplyColumnWidths();
  KabszerGrid->horizontalHeader()->setStretchLastSection(true);
  KabszerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  PrintBtn = new QPushButton(QStringLiteral("Nyomtat"), this);
  PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
  PrintBtn->setAutoDefault(false);
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  KilepBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(PrintBtn);
  buttons->addWidget(KilepBtn);
  auto* root = new QVBoxLayout(this);
  root->addWidget(KabszerGrid, 1);
  root->addLayout(buttons);
  merkunit::GiveAccelerators({PrintBtn, KilepBtn});
  connect(PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  resize(990, 560);  // every column title whole on a 1280 x 1024 screen
}

TKabszernyilvDlg::~TKabszernyilvDlg() {
  if (KabszernyilvDlg == this) KabszernyilvDlg = nullptr;
}

void TKabszernyilvDlg::FormShow() {
  KabszerGrid->Model()->SetRows(kabszer_nyilv::ReadRegister(adatok->Adat()));
  if (KabszerGrid->Model()->RowCount() > 0) KabszerGrid->SetCurrentRow(KabszerGrid->Model()->RowCount() - 1);
  merkunit::ScaleFormToScreen(this);
  KabszerGrid->setFocus();
}

bool TKabszernyilvDlg::PrintBtnClick() {
  QVector<QSqlRecord> rows;
  for (int r = 0; r < KabszerGrid->Model()->RowCount(); ++r) rows << KabszerGrid->Model()->Record(r);
  return platform::report::Print(
      kabszer_nyilv::PrepareKabszernyilv(rows, merkunit::OperatorName,
                                         kabszer_ert::PracticeAddressLine(merkunit::OperatorAddress, merkunit::OperatorPhone)),
      printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowKabszernyilvDlg() {
  modal::Run<TKabszernyilvDlg>(KabszernyilvDlg, [] { return new TKabszernyilvDlg(QApplication::activeWindow()); },
                               {.show = [](TKabszernyilvDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
