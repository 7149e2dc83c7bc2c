#include "certificates/templates/korabbiigazolasdlg.h"

#include <QApplication>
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
#include "ui_korabbiigazolasdlg.h"

TKorabbiIgazolasDlg::TKorabbiIgazolasDlg(const QDate& certificateListDate, QWidget* parent)
    : QDialog(parent), certificateListDate_(certificateListDate) {
  Ui::TKorabbiIgazolasDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->Model()->SetColumns({platform::ui::GridColumn{QStringLiteral("datum"), QStringLiteral("Dátum"), 100}});
  SMDBGrid1->ApplyColumnWidths();
  SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  SMDBGrid1->onRowChanged = [this](int) { ShowCurrent(); };
  connect(KitoltBtn, &QPushButton::clicked, this, [this] {
    if (KitoltBtnClick()) accept();
  });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({KitoltBtn, KilepBtn});
}

TKorabbiIgazolasDlg::~TKorabbiIgazolasDlg() {
  if (KorabbiIgazolasDlg == this) KorabbiIgazolasDlg = nullptr;
}

void TKorabbiIgazolasDlg::TakeWidgets(const Ui::TKorabbiIgazolasDlg& ui) {
  SMDBGrid1 = ui.SMDBGrid1;
  DBMemo1 = ui.DBMemo1;
  KitoltBtn = ui.KitoltBtn;
  KilepBtn = ui.KilepBtn;
}

void TKorabbiIgazolasDlg::FormShow() {
  const int betegId = currentpatient::Get().CurrentPatientId;
  const bool ofDay = certificateListDate_.isValid();
  rows_ = ofDay ? issueddocuments::IssuedOn(adatok->Adat(), betegId, certificateListDate_)
                : issueddocuments::Certificates(adatok->Adat(), betegId);
  QVector<QSqlRecord> records;
  for (const issueddocuments::Issued& d : rows_) {
    QSqlRecord r;
    QSqlField f(QStringLiteral("datum"), QMetaType(QMetaType::QString));
    f.setValue(merkunit::FormatDateHu(d.date));
    r.append(f);
    records.push_back(r);
  }
  SMDBGrid1->Model()->SetRows(records);
  SMDBGrid1->SetCurrentRow(0);
  ShowCurrent();
  // A day's documents are only read; the certificates can fill the one being written.
  KitoltBtn->setVisible(!ofDay);
  KitoltBtn->setEnabled(!rows_.empty());
  merkunit::ScaleFormToScreen(this);
  SMDBGrid1->setFocus();
}

void TKorabbiIgazolasDlg::ShowCurrent() {
  const int row = SMDBGrid1->CurrentRow();
  DBMemo1->setPlainText(row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].szoveg : QString());
}

bool TKorabbiIgazolasDlg::KitoltBtnClick() {
  const int row = SMDBGrid1->CurrentRow();
  if (certificateListDate_.isValid() || row < 0 || row >= int(rows_.size())) return false;
  chosen_ = rows_[std::size_t(row)].szoveg;
  return true;
}

std::optional<QString> ShowKorabbiIgazolasDlg(const QDate& datum) {
  return modal::Choose<TKorabbiIgazolasDlg>(
      KorabbiIgazolasDlg, [datum] { return new TKorabbiIgazolasDlg(datum, QApplication::activeWindow()); },
      &TKorabbiIgazolasDlg::Chosen, {.show = modal::FormShow<TKorabbiIgazolasDlg>});
}
