#include "vaccination/influenza/influjelentdlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "ui_influjelentdlg.h"
#include "vaccination/influenza/influenzacount.h"

TInflujelentDlg::TInflujelentDlg(QWidget* parent) : QDialog(parent) {
  Ui::TInflujelentDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  AntszGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  AntszGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AntszGrid->Model()->SetColumns(
      {{QStringLiteral("korcsop"), QStringLiteral("Korcsoport"), 160}, {QStringLiteral("fo"), QStringLiteral("Fő"), 80}});
  AntszGrid->ApplyColumnWidths();
  connect(SzamlalBtn, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::ui::Guarded([this] { SzamlalBtnClick(); });
    QApplication::restoreOverrideCursor();
  });
  connect(ListaPrint, &QPushButton::clicked, this, [this] { ListaPrintClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, influjelentdlg::kHelpContext);
  merkunit::GiveAccelerators({SzamlalBtn, ListaPrint, HelpBtn, BitBtn1});
}

void TInflujelentDlg::TakeWidgets(const Ui::TInflujelentDlg& ui) {
  DateTimePicker1 = ui.DateTimePicker1;
  DateTimePicker2 = ui.DateTimePicker2;
  SzamlalBtn = ui.SzamlalBtn;
  AntszGrid = ui.AntszGrid;
  Osszbeteg = ui.Osszbeteg;
  ListaPrint = ui.ListaPrint;
  HelpBtn = ui.SugoBtn;
  BitBtn1 = ui.BitBtn1;
}

TInflujelentDlg::~TInflujelentDlg() {
  if (InflujelentDlg == this) InflujelentDlg = nullptr;
}

void TInflujelentDlg::FormShow() {
  const influenzacount::Period week = influenzacount::DefaultWeek(QDate::currentDate());
  DateTimePicker1->setDate(week.from);
  DateTimePicker2->setDate(week.to);
  bands_ = publichealthbands::FromCounts({});
  ShowBands();
  merkunit::ScaleFormToScreen(this);
}

void TInflujelentDlg::ShowBands() { AntszGrid->Model()->SetRows(publichealthbands::Records(bands_)); }

void TInflujelentDlg::SzamlalBtnClick() {
  const influenzacount::Period period{DateTimePicker1->date(), DateTimePicker2->date()};
  bands_ = influenzacount::CountCases(adatok->Adat(), period, QDate::currentDate());
  ShowBands();
  Osszbeteg->setText(QString::number(influenzacount::CountVisits(adatok->Adat(), period)));
}

bool TInflujelentDlg::ListaPrintClick() {
  return platform::report::Print(
      influenzacount::PrepareInflu(bands_, {DateTimePicker1->date(), DateTimePicker2->date()}, Osszbeteg->text()),
      printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowInflujelentDlg() {
  modal::Run<TInflujelentDlg>(InflujelentDlg, [] { return new TInflujelentDlg(QApplication::activeWindow()); },
                              {.show = [](TInflujelentDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
