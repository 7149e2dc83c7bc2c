/*
 * Shows a patient's stored documents by date, with the current one's text below the list. A valid
 * date lists everything issued that day, to read only; a null date lists the certificates and
 * offers the fill button. FormShow loads the rows, ShowCurrent follows every row change, and the
 * fill button puts the current text into chosen_ before accepting. ShowKorabbiIgazolasDlg runs the
 * dialog modally and returns that choice.
 */
#include "certificates/templates/korabbiigazolasdlg.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/workwindow.h"
#include "ui_korabbiigazolasdlg.h"

TKorabbiIgazolasDlg::TKorabbiIgazolasDlg(const QDate& certificateListDate, QWidget* parent)
    : QDialog(parent), certificateListDate_(certificateListDate), ui_(std::make_unique<Ui::TKorabbiIgazolasDlg>()) {
  ui_->setupUi(this);
  // Only the date column goes into the grid; the text is shown in the memo.
  ui_->SMDBGrid1->Model()->SetColumns(
      {platform::ui::GridColumn{QStringLiteral("datum"), QStringLiteral("Dátum"), 100}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  ui_->SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  ui_->SMDBGrid1->onRowChanged = [this](int) { ShowCurrent(); };
  connect(ui_->KitoltBtn, &QPushButton::clicked, this, [this] {
    // The dialog closes only when a text was chosen; otherwise it stays open.
    if (KitoltBtnClick()) accept();
  });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->KitoltBtn, ui_->KilepBtn});
}

TKorabbiIgazolasDlg::~TKorabbiIgazolasDlg() {
  if (KorabbiIgazolasDlg == this) KorabbiIgazolasDlg = nullptr;
}

void TKorabbiIgazolasDlg::FormShow() {
  const int betegId = currentpatient::Get().CurrentPatientId;
  const bool ofDay = certificateListDate_.isValid();
  // rows_ and the grid rows share indexes, and ShowCurrent and KitoltBtnClick rely on that.
  rows_ = ofDay ? issueddocuments::IssuedOn(adatok->Adat(), betegId, certificateListDate_)
                : issueddocuments::Certificates(adatok->Adat(), betegId);
  QVector<QSqlRecord> records;
  for (const issueddocuments::Issued& d : rows_) {
    QSqlRecord r;
    // Each date becomes a text field formatted by FormatDateHu, the only value a grid row carries.
    QSqlField f(QStringLiteral("datum"), QMetaType(QMetaType::QString));
    f.setValue(merkunit::FormatDateHu(d.date));
    r.append(f);
    records.push_back(r);
  }
  ui_->SMDBGrid1->Model()->SetRows(records);
  ui_->SMDBGrid1->SetCurrentRow(0);
  // With no rows, ShowCurrent's range check leaves the memo empty.
  ShowCurrent();
  // A day's documents are only read; the certificates can fill the one being written.
  ui_->KitoltBtn->setVisible(!ofDay);
  // With no rows there is nothing to fill from.
  ui_->KitoltBtn->setEnabled(!rows_.empty());
  merkunit::ScaleFormToScreen(this);
  ui_->SMDBGrid1->setFocus();
}

void TKorabbiIgazolasDlg::ShowCurrent() {
  const int row = ui_->SMDBGrid1->CurrentRow();
  // An out-of-range row, such as -1 when nothing is current, shows an empty text.
  ui_->DBMemo1->setPlainText(row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].szoveg : QString());
}

bool TKorabbiIgazolasDlg::KitoltBtnClick() {
  const int row = ui_->SMDBGrid1->CurrentRow();
  // A day's listing never yields a choice, even if the button were pressed.
  if (certificateListDate_.isValid() || row < 0 || row >= int(rows_.size())) return false;
  chosen_ = rows_[std::size_t(row)].szoveg;
  return true;
}

std::optional<QString> ShowKorabbiIgazolasDlg(const QDate& datum) {
  return modal::Choose<TKorabbiIgazolasDlg>(
      KorabbiIgazolasDlg, [datum] { return new TKorabbiIgazolasDlg(datum, platform::ui::WorkWindow()); },
      &TKorabbiIgazolasDlg::Chosen, {.show = modal::FormShow<TKorabbiIgazolasDlg>});
}
