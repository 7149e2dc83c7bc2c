#include "reports/statistics/bet_statdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "reports/statistics/diseasestatistics.h"
#include "ui_bet_statdlg.h"

Tbet_statDlg::Tbet_statDlg(QWidget* parent) : QDialog(parent) {
  Ui::Tbet_statDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  KorcsopGroup = radiogroup::Make(this, QStringLiteral("KorcsopGroup"), 2);
  merkunit::GiveAccelerators({PrintBt, BitBtn1});
  connect(PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void Tbet_statDlg::TakeWidgets(const Ui::Tbet_statDlg& ui) {
  Evszam = ui.Evszam;
  KorcsopGroup1 = ui.KorcsopGroup1;
  PrintBt = ui.PrintBt;
  BitBtn1 = ui.BitBtn1;
}

Tbet_statDlg::~Tbet_statDlg() {
  if (bet_statDlg == this) bet_statDlg = nullptr;
}

void Tbet_statDlg::FormShow(const QDate& today) {
  Evszam->setRange(1900, today.year());
  Evszam->setValue(today.year() - 1);
  const bool generalPractice = merkunit::EditionCode == QStringLiteral("PR");
  KorcsopGroup1->setVisible(generalPractice);
  radiogroup::Choose(KorcsopGroup, generalPractice ? 1 : 0);
  merkunit::ScaleFormToScreen(this);
  Evszam->setFocus();
}

void Tbet_statDlg::PrintBtClick() {
  const auto group = KorcsopGroup->checkedId() == 0 ? diseasestatistics::AgeGroup::Children
                                                    : diseasestatistics::AgeGroup::Adults;
  const int year = Evszam->value();
  PrintBt->setEnabled(false);
  {
    platform::BusyCursor busy;
    std::vector<diseasestatistics::Row> rows;
    if (platform::ui::Guarded([&] { rows = diseasestatistics::Recount(adatok->Adat(), adatok->Torzs(), group, year); }))
      platform::report::Print(diseasestatistics::PrepareReport(rows, group, year),
                              printplace::PrintOptionsFor(printplace::Printout::List));
  }
  PrintBt->setEnabled(true);
}

void Showbet_statDlg() {
  modal::Run<Tbet_statDlg>(bet_statDlg, [] { return new Tbet_statDlg(QApplication::activeWindow()); },
                           {.show = [](Tbet_statDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
