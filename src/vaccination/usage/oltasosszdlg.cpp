/*
 * Sums up the mandatory vaccinations of a date range per vaccine and batch, and prints the result.
 * FormShow sets the range to the last 30 days. OsszesitBtnClick reads the range from the two date
 * editors, stores it with the rows, and fills the grid. ListaPrintClick prints the stored rows
 * with the stored range. Editing the dates without summing again therefore changes neither what is
 * printed nor the period on the printout.
 */
#include "vaccination/usage/oltasosszdlg.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_oltasosszdlg.h"

TOltasosszDlg::TOltasosszDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOltasosszDlg>()) {
  ui_->setupUi(this);
  ui_->SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag"), 200},
                                       {QStringLiteral("gyariszam"), QStringLiteral("Gyári szám"), 140},
                                       {QStringLiteral("ossz"), QStringLiteral("Összesen"), 80}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  connect(ui_->OsszesitBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { OsszesitBtnClick(); }); });
  connect(ui_->ListaPrint, &QPushButton::clicked, this, [this] { ListaPrintClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->OsszesitBtn, ui_->ListaPrint, ui_->KilepBtn});
}

TOltasosszDlg::~TOltasosszDlg() {
  if (OltasosszDlg == this) OltasosszDlg = nullptr;
}

void TOltasosszDlg::FormShow() {
  // The start date is 30 days before today and the end date is today. from_ and to_ are set to
  // match, so a print before the first summary has a period to show.
  ui_->DateTimePicker1->setDate(QDate::currentDate().addDays(-30));
  ui_->DateTimePicker2->setDate(QDate::currentDate());
  from_ = ui_->DateTimePicker1->date();
  to_ = ui_->DateTimePicker2->date();
  merkunit::ScaleFormToScreen(this);
}

void TOltasosszDlg::OsszesitBtnClick() {
  // The range is captured together with the rows so that the printout's period always matches the
  // counts it prints.
  from_ = ui_->DateTimePicker1->date();
  to_ = ui_->DateTimePicker2->date();
  rows_ = vaccineusage::ReadUsage(adatok->Adat(), from_, to_);
  QVector<QSqlRecord> records;
  for (const vaccineusage::Usage& u : rows_) {
    QSqlRecord r;
    // Each Usage becomes a record with the field names that the grid columns ask for.
    for (const auto& [name, value] : {std::pair{"oltoanyag", QVariant(u.oltoanyag)},
                                      std::pair{"gyariszam", QVariant(u.gyariszam)}, std::pair{"ossz", QVariant(u.ossz)}}) {
      // The field's type comes from the value, so "ossz" is an int field and the two names are
      // string fields.
      QSqlField f(QString::fromLatin1(name), value.metaType());
      f.setValue(value);
      r.append(f);
    }
    records.push_back(r);
  }
  ui_->SMDBGrid1->Model()->SetRows(records);
}

bool TOltasosszDlg::ListaPrintClick() {
  return platform::report::Print(vaccineusage::PrepareOltOssz(rows_, from_, to_),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowOltasosszDlg() {
  modal::Run<TOltasosszDlg>(OltasosszDlg, [] { return new TOltasosszDlg(platform::ui::WorkWindow()); },
                            {.show = [](TOltasosszDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}
