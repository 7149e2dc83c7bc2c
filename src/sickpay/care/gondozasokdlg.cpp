/*
 * Lists the current patient's open care programmes and hands either a request for a new programme
 * or the chosen row to the care dialog. FormShow refuses to open without an open visit sheet.
 * Otherwise Refresh loads the rows from carestore::OpenProgrammes for the current patient and
 * selects the first. After each ShowGondozasDlg call the list is read again, whatever that dialog
 * returned, so a started or ended programme shows at once.
 */
#include "sickpay/care/gondozasokdlg.h"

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
#include "platform/ui/workwindow.h"
#include "sickpay/care/carestore.h"
#include "sickpay/care/gondozasdlg.h"
#include "ui_gondozasokdlg.h"

TGondozasokDlg::TGondozasokDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TGondozasokDlg>()) {
  ui_->setupUi(this);
  ui_->GondGrid->Model()->SetColumns({{QStringLiteral("KEZDETE"), QStringLiteral("Gond. kezdete"), 90},
                                      {QStringLiteral("BNO"), QStringLiteral("BNO"), 60},
                                      {QStringLiteral("bnonev"), QStringLiteral("Dg."), 340},
                                      {QStringLiteral("gondcsoport"), QStringLiteral("Oka"), 160},
                                      {QStringLiteral("Miota"), QStringLiteral("Betegség kezdete"), 200}});
  ui_->GondGrid->ApplyColumnWidths();
  ui_->GondGrid->horizontalHeader()->setStretchLastSection(true);
  merkunit::GiveAccelerators({ui_->UjBtn, ui_->ValasztBtn, ui_->SugoBtn, ui_->KilepBtn});
  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
  connect(ui_->ValasztBtn, &QPushButton::clicked, this, [this] { ValasztBtnClick(); });
  // A double-click does nothing while Kiválaszt is disabled, that is while the list is empty.
  connect(ui_->GondGrid, &QAbstractItemView::doubleClicked, this, [this] {
    if (ui_->ValasztBtn->isEnabled()) ValasztBtnClick();
  });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, gondozasokdlg::kHelpContext);
}

TGondozasokDlg::~TGondozasokDlg() {
  // The shared pointer is cleared only while it still refers to this dialog, so another instance
  // stored there is left alone.
  if (GondozasokDlg == this) GondozasokDlg = nullptr;
}

bool TGondozasokDlg::FormShow() {
  if (!openvisit::SheetOpen()) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasokdlg::kNoOpenVisit), QStringLiteral("Figyelem!"));
    return false;
  }
  Refresh();
  merkunit::ScaleFormToScreen(this);
  ui_->GondGrid->setFocus();
  return true;
}

void TGondozasokDlg::Refresh() {
  ui_->GondGrid->Model()->SetRows(carestore::OpenProgrammes(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  // Selecting row 0 and enabling Kiválaszt only when there are rows keeps the end path from
  // starting on an empty grid.
  if (ui_->GondGrid->Model()->RowCount() > 0) ui_->GondGrid->SetCurrentRow(0);
  ui_->ValasztBtn->setEnabled(ui_->GondGrid->Model()->RowCount() > 0);
}

void TGondozasokDlg::UjBtnClick() {
  ShowGondozasDlg(gondozasdlg::Mode::Start);
  // The list is read again even when the care dialog stored nothing, because its return value is
  // not checked.
  platform::ui::Guarded([this] { Refresh(); });
}

void TGondozasokDlg::ValasztBtnClick() {
  const int row = ui_->GondGrid->CurrentRow();
  // The grid may have no current row (-1), or a row index past the model after a refresh, so both
  // bounds are checked before a record is taken.
  if (row < 0 || row >= ui_->GondGrid->Model()->RowCount()) return;
  ShowGondozasDlg(gondozasdlg::Mode::End, ui_->GondGrid->Model()->Record(row));
  platform::ui::Guarded([this] { Refresh(); });
}

void ShowGondozasokDlg() {
  // The dialog is parented to the work window, and FormShow's result, false when no visit sheet is
  // open, is the show step's result.
  modal::Run<TGondozasokDlg>(GondozasokDlg, [] { return new TGondozasokDlg(platform::ui::WorkWindow()); },
                             {.show = [](TGondozasokDlg& f) { return f.FormShow(); }});
}
