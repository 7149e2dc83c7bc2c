/*
 * Shows every recorded fitness examination in a read-only grid with four columns: boat sign, date,
 * name and age. The order of SetColumns matches ElvegzettColumn, so kElvHajo, column 0, is the
 * column boatsign draws in. FormShow runs the query with today's date, so each age is counted at
 * today, and then selects the last row. ShowElvegzettJogsikDlg runs the dialog modally through
 * modal::Run.
 */
#include "certificates/driving/elvegzettjogsikdlg.h"

#include <QPushButton>

#include "certificates/driving/boatsign.h"
#include "certificates/driving/drivinglists.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/workwindow.h"
#include "ui_elvegzettjogsikdlg.h"

namespace {
// These indices must follow the order of the columns given to SetColumns.
enum ElvegzettColumn { kElvHajo, kElvDatum, kElvNev, kElvKor };
}

TElvegzettJogsikDlg::TElvegzettJogsikDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TElvegzettJogsikDlg>()) {
  ui_->setupUi(this);
  ui_->JogsikGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->JogsikGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The hajo column, titled "=" and 40 pixels wide, holds only the picture, because the delegate
  // removes its text.
  ui_->JogsikGrid->Model()->SetColumns({{QStringLiteral("hajo"), QStringLiteral("="), 40},
                                        {QStringLiteral("datum"), QStringLiteral("Dátum"), 90},
                                        {QStringLiteral("nev"), QStringLiteral("Név"), 240},
                                        {QStringLiteral("kor"), QStringLiteral("Kor (év)"), 70}});
  ui_->JogsikGrid->ApplyColumnWidths();
  boatsign::ShowIn(ui_->JogsikGrid, kElvHajo);
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->KilepBtn});
}

TElvegzettJogsikDlg::~TElvegzettJogsikDlg() {
  // The global is cleared only while it still points at this dialog.
  if (ElvegzettJogsikDlg == this) ElvegzettJogsikDlg = nullptr;
}

void TElvegzettJogsikDlg::FormShow() {
  // Passing today makes kor each patient's age in whole calendar years at the moment the list
  // opens.
  QSqlQuery q = drivinglists::ExaminationsDone(adatok->Adat(), QDate::currentDate());
  ui_->JogsikGrid->Model()->Load(q);
  // The newest examination is the last row.
  if (const int rows = ui_->JogsikGrid->Model()->RowCount(); rows > 0) ui_->JogsikGrid->SetCurrentRow(rows - 1);
  merkunit::ScaleFormToScreen(this);
}

void ShowElvegzettJogsikDlg() {
  modal::Run<TElvegzettJogsikDlg>(ElvegzettJogsikDlg,
                                  [] { return new TElvegzettJogsikDlg(platform::ui::WorkWindow()); },
                                  {.show = [](TElvegzettJogsikDlg& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
