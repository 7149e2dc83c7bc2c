#include "certificates/driving/lejartjogsidlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "certificates/driving/drivinglists.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "ui_lejartjogsidlg.h"

namespace {
enum LejartColumn { ColNev, ColSzul, ColCim, ColTel, ColErv };
}

TLejartJogsiDlg::TLejartJogsiDlg(QWidget* parent) : QDialog(parent) {
  Ui::TLejartJogsiDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SMDBGrid1->Model()->SetColumns({{QStringLiteral("NEV"), QStringLiteral("Név"), 200},
                                  {QStringLiteral("SZULDATUM"), QStringLiteral("Szül.dátum"), 90},
                                  {QStringLiteral("CIM"), QStringLiteral("Lakcím"), 220},
                                  {QStringLiteral("TEL"), QStringLiteral("Telefon"), 100},
                                  {QStringLiteral("JOGSIERV"), QStringLiteral("Érvényesség"), 90}});
  SMDBGrid1->ApplyColumnWidths();
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({KilepBtn});
}

void TLejartJogsiDlg::TakeWidgets(const Ui::TLejartJogsiDlg& ui) {
  SMDBGrid1 = ui.SMDBGrid1;
  Panel1 = ui.Panel1;
  Panel2 = ui.Panel2;
  KilepBtn = ui.KilepBtn;
}

TLejartJogsiDlg::~TLejartJogsiDlg() {
  if (LejartJogsiDlg == this) LejartJogsiDlg = nullptr;
}

void TLejartJogsiDlg::FormShow() {
  const QDate today = QDate::currentDate();
  // Only the validity cell is coloured, and only when it holds a date.
  SMDBGrid1->Model()->SetCellStyler([today](const QSqlRecord& row, int column, bool) {
    platform::ui::CellStyle style;
    if (column == ColErv)
      style.background = drivinglists::ExpiryColour(
          drivinglists::ExpiryOf(row.value(QStringLiteral("JOGSIERV")).toDate(), today));
    return style;
  });
  QSqlQuery q = drivinglists::ExpiringLicences(adatok->Adat(), today);
  SMDBGrid1->Model()->Load(q);
  if (SMDBGrid1->Model()->RowCount() > 0) SMDBGrid1->SetCurrentRow(0);
  merkunit::ScaleFormToScreen(this);
}

void ShowLejartJogsiDlg() {
  modal::Run<TLejartJogsiDlg>(LejartJogsiDlg, [] { return new TLejartJogsiDlg(QApplication::activeWindow()); },
                              {.show = [](TLejartJogsiDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
