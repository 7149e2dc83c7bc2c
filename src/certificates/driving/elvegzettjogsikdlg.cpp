#include "certificates/driving/elvegzettjogsikdlg.h"

#include <QApplication>
#include <QPushButton>

#include "certificates/driving/boatsign.h"
#include "certificates/driving/drivinglists.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "ui_elvegzettjogsikdlg.h"

namespace {
enum ElvegzettColumn { kElvHajo, kElvDatum, kElvNev, kElvKor };
}

TElvegzettJogsikDlg::TElvegzettJogsikDlg(QWidget* parent) : QDialog(parent) {
  Ui::TElvegzettJogsikDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  JogsikGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  JogsikGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  JogsikGrid->Model()->SetColumns({{QStringLiteral("hajo"), QStringLiteral("="), 40},
                                   {QStringLiteral("datum"), QStringLiteral("Dátum"), 90},
                                   {QStringLiteral("nev"), QStringLiteral("Név"), 240},
                                   {QStringLiteral("kor"), QStringLiteral("Kor (év)"), 70}});
  JogsikGrid->ApplyColumnWidths();
  boatsign::ShowIn(JogsikGrid, kElvHajo);
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({KilepBtn});
}

void TElvegzettJogsikDlg::TakeWidgets(const Ui::TElvegzettJogsikDlg& ui) {
  JogsikGrid = ui.JogsikGrid;
  KilepBtn = ui.KilepBtn;
}

TElvegzettJogsikDlg::~TElvegzettJogsikDlg() {
  if (ElvegzettJogsikDlg == this) ElvegzettJogsikDlg = nullptr;
}

void TElvegzettJogsikDlg::FormShow() {
  QSqlQuery q = drivinglists::ExaminationsDone(adatok->Adat(), QDate::currentDate());
  JogsikGrid->Model()->Load(q);
  // The newest examination is the last row.
  if (const int rows = JogsikGrid->Model()->RowCount(); rows > 0) JogsikGrid->SetCurrentRow(rows - 1);
  merkunit::ScaleFormToScreen(this);
}

void ShowElvegzettJogsikDlg() {
  modal::Run<TElvegzettJogsikDlg>(ElvegzettJogsikDlg,
                                  [] { return new TElvegzettJogsikDlg(QApplication::activeWindow()); },
                                  {.show = [](TElvegzettJogsikDlg& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
