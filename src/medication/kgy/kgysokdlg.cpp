/*
 * Shows a read-only grid of the patients whose public-healthcare card the query from
 * kgycards::SelectValidCards finds valid against today's date. ShowKgysokDlg runs the dialog
 * through modal::Run and keeps the instance in the global KgysokDlg. FormShow loads the grid and
 * scales the form before it is shown, and the destructor clears the global.
 */
#include "medication/kgy/kgysokdlg.h"

#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/kgy/kgycards.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/workwindow.h"
#include "ui_kgysokdlg.h"

TKgysokDlg::TKgysokDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKgysokDlg>()) {
  ui_->setupUi(this);
  qKgysok()->SetColumns({{QStringLiteral("NEV"), QStringLiteral("Név"), 220, false, false, true},
                         {QStringLiteral("SZULDATUM"), QStringLiteral("Szül.dátum"), 90},
                         {QStringLiteral("CIM"), QStringLiteral("Lakcím"), 300, false, false, true},
                         {QStringLiteral("KGYIG"), QStringLiteral("Kgy. ig."), 125},
                         {QStringLiteral("KGYERV"), QStringLiteral("Kgy.érv."), 90}});
  ui_->DBGrid1->ApplyColumnWidths();
  merkunit::GiveAccelerators({ui_->KilepBtn});
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TKgysokDlg::~TKgysokDlg() {
  // The global is cleared only while it still points at this dialog, so a pointer to another
  // instance is left alone.
  if (KgysokDlg == this) KgysokDlg = nullptr;
}

platform::ui::GridModel* TKgysokDlg::qKgysok() const { return ui_->DBGrid1->Model(); }

bool TKgysokDlg::FormShow() {
  QSqlQuery q = kgycards::SelectValidCards(adatok->Adat(), QDate::currentDate());
  qKgysok()->Load(q);
  // The first row is selected only when the query returned rows; an empty list leaves no current
  // row.
  if (qKgysok()->RowCount() > 0) ui_->DBGrid1->SetCurrentRow(0);
  merkunit::ScaleFormToScreen(this);
  return true;
}

void ShowKgysokDlg() {
  modal::Run<TKgysokDlg>(KgysokDlg, [] { return new TKgysokDlg(platform::ui::WorkWindow()); },
                         {.show = [](TKgysokDlg& f) { return f.FormShow(); }});
}
