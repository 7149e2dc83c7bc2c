/*
 * Dialog for the current patient's prescription history. Refresh reads the patient's recept rows,
 * sorts them by order_, loads them into the grid and selects the last row. A title click re-sorts
 * the rows already in the grid without reading them again. Delete asks first, removes the row by
 * ID and reads again; repeat passes the selected record to RepeatPrescription and then reads
 * again. Repeat is offered only when the dialog was not opened from the main menu and departed
 * patients are not being browsed; delete is hidden while departed patients are browsed.
 */
#include "medication/history/irtgyszdlg.h"

#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "medication/history/historyreaders.h"
#include "medication/history/prescriptionrepeat.h"
#include "platform/ui/guarded.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_irtgyszdlg.h"

using platform::ui::GridColumn;

namespace irtgyszdlg_detail {

// Dates in the program's own form, whatever the workstation's short format.
class HistoryDateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only QDate values get the program's own date form; every other value is shown as the default
  // delegate shows it.
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    if (value.metaType().id() == QMetaType::QDate) return merkunit::DisplayDateHu(value.toDate());
    return QStyledItemDelegate::displayText(value, locale);
  }
};

}  // namespace irtgyszdlg_detail

TIrtgyszDlg::TIrtgyszDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TIrtgyszDlg>()) {
  ui_->setupUi(this);
  ui_->IrtgyGrid->Model()->SetColumns({
      GridColumn{QStringLiteral("RPDATUM"), QStringLiteral("Dátum"), 90},
      GridColumn{QStringLiteral("GYSZNEV"), QStringLiteral("Gyógyszer (segédeszköz) neve"), 330},
      GridColumn{QStringLiteral("GYSZMENNY"), QStringLiteral("Menny."), 55},
      GridColumn{QStringLiteral("JOGCIMtext"), QStringLiteral("Jogcím"), 90},
      GridColumn{QStringLiteral("GY_BNO"), QStringLiteral("BNO"), 60},
      GridColumn{QStringLiteral("RPORVOS"), QStringLiteral("Orvos"), 70},
  });
  ui_->IrtgyGrid->ApplyColumnWidths();
  // Column 0 is RPDATUM, the only date column, so the delegate is set for it alone.
  ui_->IrtgyGrid->setItemDelegateForColumn(0, new irtgyszdlg_detail::HistoryDateDelegate(ui_->IrtgyGrid));
  merkunit::GiveAccelerators({ui_->RpprintBtn, ui_->TorlesBtn, ui_->BitBtn1, ui_->SugoBtn});
  modal::WireHelp(this, irtgyszdlg::kHelpContext);
  connect(ui_->RpprintBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { RpprintBtnClick(); }); });
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->IrtgyGrid, &QTableView::doubleClicked, this,
          [this](const QModelIndex&) { platform::ui::Guarded([this] { IrtgyGridDblClick(); }); });
  // The grid calls this with the clicked column index.
  ui_->IrtgyGrid->onTitleClick = [this](int column) { IrtgyGridTitleClick(column); };
}

TIrtgyszDlg::~TIrtgyszDlg() {
  if (IrtgyszDlg == this) IrtgyszDlg = nullptr;
}

// Both flags must be off; these are the same flags FormShow uses to set the buttons' visibility.
bool TIrtgyszDlg::CanRepeat() const { return !merkunit::OpenedFromMainMenu && !merkunit::BrowsingDepartedPatients; }

void TIrtgyszDlg::Refresh() {
  QVector<QSqlRecord> rows = irtgysz::ReadPatientPrescriptions(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  irtgysz::SortHistory(rows, order_);
  ui_->IrtgyGrid->Model()->SetRows(std::move(rows));
  // In date order the newest row is last, so it is selected; an empty grid gives -1.
  ui_->IrtgyGrid->SetCurrentRow(ui_->IrtgyGrid->Model()->RowCount() - 1);
}

void TIrtgyszDlg::FormShow() {
  setWindowTitle(QStringLiteral("Felírt gyógyszerek:  ") + currentpatient::Get().CurrentPatientName);
  // Each showing starts again in date order, whatever order was used last time.
  order_ = irtgysz::Order::ByDate;
  Refresh();
  const QColor button = palette().color(QPalette::Button);
  ui_->IrtgyGrid->Model()->SetTitleColor(0, irtgyszdlg::kSortedTitle);
  ui_->IrtgyGrid->Model()->SetTitleColor(1, button);
  // No visit is open to write a repeat into.
  ui_->RpprintBtn->setVisible(CanRepeat());
  ui_->TorlesBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  merkunit::ScaleFormToScreen(this, -1, -1);
  ui_->IrtgyGrid->setFocus();
}

void TIrtgyszDlg::IrtgyGridTitleClick(int column) {
  // Only the date and name columns sort; clicks on every other title are ignored.
  if (column != 0 && column != 1) return;
  order_ = column == 0 ? irtgysz::Order::ByDate : irtgysz::Order::ByName;
  // The rows already loaded are re-sorted, so a sort never re-reads the database.
  QVector<QSqlRecord> rows = ui_->IrtgyGrid->Model()->Records();
  irtgysz::SortHistory(rows, order_);
  ui_->IrtgyGrid->Model()->SetRows(std::move(rows));
  const QColor button = palette().color(QPalette::Button);
  ui_->IrtgyGrid->Model()->SetTitleColor(column, irtgyszdlg::kSortedTitle);
  // With the column limited to 0 or 1, 1 - column is the other sortable title, which goes back to
  // the button colour.
  ui_->IrtgyGrid->Model()->SetTitleColor(1 - column, button);
  ui_->IrtgyGrid->SetCurrentRow(0);
}

void TIrtgyszDlg::TorlesBtnClick() {
  // CurrentRow is -1 when nothing is selected, and then no question is asked.
  const int row = ui_->IrtgyGrid->CurrentRow();
  if (row >= 0 && platform::ui::AskYesNo(irtgyszdlg::kDeleteQuestion, irtgyszdlg::kDeleteCaption,
                                         platform::ui::Icon::Question)) {
    // The row is found by the ID column of the grid record; the deleted count is not used.
    irtgysz::DeletePrescription(adatok->Adat(), ui_->IrtgyGrid->Model()->Value(row, QStringLiteral("ID")).toInt());
    // Reading again also resets the order to order_ and selects the last row.
    Refresh();
  }
  ui_->IrtgyGrid->setFocus();
}

void TIrtgyszDlg::RpprintBtnClick() {
  const int row = ui_->IrtgyGrid->CurrentRow();
  if (row >= 0) {
    irtgysz::RepeatPrescription(ui_->IrtgyGrid->Model()->Record(row));
    // Reading again shows the recept table as it stands after the repeat.
    Refresh();
  }
  ui_->IrtgyGrid->setFocus();
}

void TIrtgyszDlg::IrtgyGridDblClick() {
  // When repeating is not allowed, a double click does nothing, in line with the hidden button.
  if (CanRepeat()) RpprintBtnClick();
}

void ShowIrtgyszDlg() {
  // Runs the dialog through modal::Run, whose show step calls FormShow and returns true.
  modal::Run<TIrtgyszDlg>(IrtgyszDlg, [] { return new TIrtgyszDlg(platform::ui::WorkWindow()); },
                          {.show = [](TIrtgyszDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
