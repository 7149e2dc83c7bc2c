#include "vaccination/usage/oltasosszdlg.h"

#include <QApplication>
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
#include "ui_oltasosszdlg.h"

TOltasosszDlg::TOltasosszDlg(QWidget* parent) : QDialog(parent) {
  Ui::TOltasosszDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SMDBGrid1->Model()->SetColumns({{QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag"), 200},
                                  {QStringLiteral("gyariszam"), QStringLiteral("Gyári szám"), 140},
                                  {QStringLiteral("ossz"), QStringLiteral("Összesen"), 80}});
  SMDBGrid1->ApplyColumnWidths();
  connect(OsszesitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OsszesitBtnClick(); }); });
  connect(ListaPrint, &QPushButton::clicked, this, [this] { ListaPrintClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({OsszesitBtn, ListaPrint, KilepBtn});
}

void TOltasosszDlg::TakeWidgets(const Ui::TOltasosszDlg& ui) {
  DateTimePicker1 = ui.DateTimePicker1;
  DateTimePicker2 = ui.DateTimePicker2;
  OsszesitBtn = ui.OsszesitBtn;
  SMDBGrid1 = ui.SMDBGrid1;
  ListaPrint = ui.ListaPrint;
  KilepBtn = ui.KilepBtn;
}

TOltasosszDlg::~TOltasosszDlg() {
  if (OltasosszDlg == this) OltasosszDlg = nullptr;
}

void TOltasosszDlg::FormShow() {
  DateTimePicker1->setDate(QDate::currentDate().addDays(-30));
  DateTimePicker2->setDate(QDate::currentDate());
  from_ = DateTimePicker1->date();
  to_ = DateTimePicker2->date();
  merkunit::ScaleFormToScreen(this);
}

void TOltasosszDlg::OsszesitBtnClick() {
  from_ = DateTimePicker1->date();
  to_ = DateTimePicker2->date();
  rows_ = vaccineusage::ReadUsage(adatok->Adat(), from_, to_);
  QVector<QSqlRecord> records;
  for (const vaccineusage::Usage& u : rows_) {
    QSqlRecord r;
    for (const auto& [name, value] : {std::pair{"oltoanyag", QVariant(u.oltoanyag)},
                                      std::pair{"gyariszam", QVariant(u.gyariszam)}, std::pair{"ossz", QVariant(u.ossz)}}) {
      QSqlField f(QString::fromLatin1(name), value.metaType());
      f.setValue(value);
      r.append(f);
    }
    records.push_back(r);
  }
  SMDBGrid1->Model()->SetRows(records);
}

bool TOltasosszDlg::ListaPrintClick() {
  return platform::report::Print(vaccineusage::PrepareOltOssz(rows_, from_, to_),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowOltasosszDlg() {
  modal::Run<TOltasosszDlg>(OltasosszDlg, [] { return new TOltasosszDlg(QApplication::activeWindow()); },
                            {.show = [](TOltasosszDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}
