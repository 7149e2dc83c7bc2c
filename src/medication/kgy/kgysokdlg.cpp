#include "medication/kgy/kgysokdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/kgy/kgycards.h"

TKgysokDlg::TKgysokDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KgysokDlg"));
  setWindowTitle(QStringLiteral("Közgyógyellátott praxisbeli betegek"));
  DBGrid1 = new platform::ui::DataGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->Model()->SetColumns({{QStringLiteral("NEV"), QStringLiteral("Név"), 220, false, false, true},
                                {QStringLiteral("SZULDATUM"), QStringLiteral("Szül.dátum"), 90},
                                {QStringLiteral("CIM"), QStringLiteral("Lakcím"), 300, false, false, true},
                                {QStringLiteral("KGYIG"), QStringLiteral("Kgy. ig."), 125},
                                {QStringLiteral("KGYERV"), QStringLiteral("Kgy.érv."), 90}});
  DBGrid1->ApplyColumnWidths();
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  auto* main = new QVBoxLayout(this);
  main->addWidget(DBGrid1, 1);
  main->addLayout(merkunit::ButtonRow({KilepBtn}));
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  resize(860, 560);
}

TKgysokDlg::~TKgysokDlg() {
  if (KgysokDlg == this) KgysokDlg = nullptr;
}

bool TKgysokDlg::FormShow() {
  QSqlQuery q = kgycards::SelectValidCards(adatok->Adat(), QDate::currentDate());
  qKgysok()->Load(q);
  if (qKgysok()->RowCount() > 0) DBGrid1->SetCurrentRow(0);
  merkunit::ScaleFormToScreen(this);
  return true;
}

void ShowKgysokDlg() {
  modal::Run<TKgysokDlg>(KgysokDlg, [] { return new TKgysokDlg(QApplication::activeWindow()); },
                         {.show = [](TKgysokDlg& f) { return f.FormShow(); }});
}
