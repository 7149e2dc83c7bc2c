#include "sickpay/care/gondozasokdlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "sickpay/care/carestore.h"
#include "sickpay/care/gondozasdlg.h"
#include "ui_gondozasokdlg.h"

TGondozasokDlg::TGondozasokDlg(QWidget* parent) : QDialog(parent) {
  Ui::TGondozasokDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  GondGrid->Model()->SetColumns({{QStringLiteral("KEZDETE"), QStringLiteral("Gond. kezdete"), 90},
                                 {QStringLiteral("BNO"), QStringLiteral("BNO"), 60},
                                 {QStringLiteral("bnonev"), QStringLiteral("Dg."), 340},
                                 {QStringLiteral("gondcsoport"), QStringLiteral("Oka"), 160},
                                 {QStringLiteral("Miota"), QStringLiteral("Betegség kezdete"), 200}});
  GondGrid->ApplyColumnWidths();
  GondGrid->horizontalHeader()->setStretchLastSection(true);
  merkunit::GiveAccelerators({UjBtn, ValasztBtn, HelpBtn, KilepBtn});
  connect(UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
  connect(ValasztBtn, &QPushButton::clicked, this, [this] { ValasztBtnClick(); });
  connect(GondGrid, &QAbstractItemView::doubleClicked, this, [this] {
    if (ValasztBtn->isEnabled()) ValasztBtnClick();
  });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, gondozasokdlg::kHelpContext);
}

void TGondozasokDlg::TakeWidgets(const Ui::TGondozasokDlg& ui) {
  GondGrid = ui.GondGrid;
  UjBtn = ui.UjBtn;
  ValasztBtn = ui.ValasztBtn;
  HelpBtn = ui.SugoBtn;
  KilepBtn = ui.KilepBtn;
}

TGondozasokDlg::~TGondozasokDlg() {
  if (GondozasokDlg == this) GondozasokDlg = nullptr;
}

bool TGondozasokDlg::FormShow() {
  if (!openvisit::SheetOpen()) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasokdlg::kNoOpenVisit), QStringLiteral("Figyelem!"));
    return false;
  }
  Refresh();
  merkunit::ScaleFormToScreen(this);
  GondGrid->setFocus();
  return true;
}

void TGondozasokDlg::Refresh() {
  GondGrid->Model()->SetRows(carestore::OpenProgrammes(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  if (GondGrid->Model()->RowCount() > 0) GondGrid->SetCurrentRow(0);
  ValasztBtn->setEnabled(GondGrid->Model()->RowCount() > 0);
}

void TGondozasokDlg::UjBtnClick() {
  ShowGondozasDlg(gondozasdlg::Mode::Start);
  platform::ui::Guarded([this] { Refresh(); });
}

void TGondozasokDlg::ValasztBtnClick() {
  const int row = GondGrid->CurrentRow();
  if (row < 0 || row >= GondGrid->Model()->RowCount()) return;
  ShowGondozasDlg(gondozasdlg::Mode::End, GondGrid->Model()->Record(row));
  platform::ui::Guarded([this] { Refresh(); });
}

void ShowGondozasokDlg() {
  modal::Run<TGondozasokDlg>(GondozasokDlg, [] { return new TGondozasokDlg(QApplication::activeWindow()); },
                             {.show = [](TGondozasokDlg& f) { return f.FormShow(); }});
}
