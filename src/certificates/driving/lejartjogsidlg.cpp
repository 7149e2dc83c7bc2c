/*
 * Shows the licence-expiry list. The constructor sets up a read-only, row-selecting grid with five
 * columns. FormShow reads today's date once, installs a styler that colours the validity column
 * against that date, and then loads the expiring licences for the same date. The rows and their
 * colours therefore refer to one day even if midnight passes while the list is loading.
 */
#include "certificates/driving/lejartjogsidlg.h"

#include <QLabel>
#include <QPushButton>

#include "certificates/driving/drivinglists.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/workwindow.h"
#include "ui_lejartjogsidlg.h"

namespace {
// The positions follow the order given to SetColumns; ColErv is the JOGSIERV column.
enum LejartColumn { ColNev, ColSzul, ColCim, ColTel, ColErv };
}

TLejartJogsiDlg::TLejartJogsiDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TLejartJogsiDlg>()) {
  ui_->setupUi(this);
  ui_->SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("NEV"), QStringLiteral("Név"), 200},
                                       {QStringLiteral("SZULDATUM"), QStringLiteral("Szül.dátum"), 90},
                                       {QStringLiteral("CIM"), QStringLiteral("Lakcím"), 220},
                                       {QStringLiteral("TEL"), QStringLiteral("Telefon"), 100},
                                       {QStringLiteral("JOGSIERV"), QStringLiteral("Érvényesség"), 90}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->KilepBtn});
}

TLejartJogsiDlg::~TLejartJogsiDlg() {
  if (LejartJogsiDlg == this) LejartJogsiDlg = nullptr;
}

void TLejartJogsiDlg::FormShow() {
  // Captured by value, the same date is used for every styled cell and for the query.
  const QDate today = QDate::currentDate();
  // Only the validity cell is coloured, and only when it holds a date.
  ui_->SMDBGrid1->Model()->SetCellStyler([today](const QSqlRecord& row, int column, bool) {
    platform::ui::CellStyle style;
    if (column == ColErv)
      style.background = drivinglists::ExpiryColour(
          drivinglists::ExpiryOf(row.value(QStringLiteral("JOGSIERV")).toDate(), today));
    return style;
  });
  QSqlQuery q = drivinglists::ExpiringLicences(adatok->Adat(), today);
  ui_->SMDBGrid1->Model()->Load(q);
  // The first row is chosen when there are rows; an empty list leaves no row current.
  if (ui_->SMDBGrid1->Model()->RowCount() > 0) ui_->SMDBGrid1->SetCurrentRow(0);
  merkunit::ScaleFormToScreen(this);
}

void ShowLejartJogsiDlg() {
  // Run is given the global pointer, which the destructor clears only while it still points at
  // this dialog.
  modal::Run<TLejartJogsiDlg>(LejartJogsiDlg, [] { return new TLejartJogsiDlg(platform::ui::WorkWindow()); },
                              {.show = [](TLejartJogsiDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
