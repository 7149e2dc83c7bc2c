/*
 * Lets the user choose a year and an age group, recounts the disease statistics for them and
 * prints the prepared report. The constructor builds the two-button group and connects the
 * buttons. FormShow must run before the dialog is shown to set the year range and the default
 * group. Showbet_statDlg runs the dialog modally through the global bet_statDlg pointer, which the
 * destructor clears.
 */
#include "reports/statistics/bet_statdlg.h"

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
#include "platform/ui/workwindow.h"
#include "reports/statistics/diseasestatistics.h"
#include "ui_bet_statdlg.h"

Tbet_statDlg::Tbet_statDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Tbet_statDlg>()) {
  ui_->setupUi(this);
  // Two buttons: id 0 stands for children and any other id for adults, as PrintBtClick reads them.
  KorcsopGroup = radiogroup::Make(this, QStringLiteral("KorcsopGroup"), 2);
  merkunit::GiveAccelerators({ui_->PrintBt, ui_->BitBtn1});
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tbet_statDlg::~Tbet_statDlg() {
  // The global is cleared only when it still points at this dialog, so a newer dialog stays
  // reachable.
  if (bet_statDlg == this) bet_statDlg = nullptr;
}

void Tbet_statDlg::FormShow(const QDate& today) {
  ui_->Evszam->setRange(1900, today.year());
  ui_->Evszam->setValue(today.year() - 1);
  // In the "PR" edition the adults' button is shown and chosen (id 1); in any other edition it is
  // hidden and children (id 0) are chosen.
  const bool generalPractice = merkunit::EditionCode == QStringLiteral("PR");
  ui_->KorcsopGroup1->setVisible(generalPractice);
  radiogroup::Choose(KorcsopGroup, generalPractice ? 1 : 0);
  merkunit::ScaleFormToScreen(this);
  ui_->Evszam->setFocus();
}

void Tbet_statDlg::PrintBtClick() {
  const auto group = KorcsopGroup->checkedId() == 0 ? diseasestatistics::AgeGroup::Children
                                                    : diseasestatistics::AgeGroup::Adults;
  const int year = ui_->Evszam->value();
  // Disabled so that a second click cannot start another run; it is re-enabled after the block,
  // once the busy cursor has been restored.
  ui_->PrintBt->setEnabled(false);
  {
    platform::BusyCursor busy;
    std::vector<diseasestatistics::Row> rows;
    // Guarded returns false when the recount fails; then nothing is printed.
    if (platform::ui::Guarded([&] { rows = diseasestatistics::Recount(adatok->Adat(), adatok->Torzs(), group, year); }))
      platform::report::Print(diseasestatistics::PrepareReport(rows, group, year),
                              printplace::PrintOptionsFor(printplace::Printout::List));
  }
  ui_->PrintBt->setEnabled(true);
}

void Showbet_statDlg() {
  // The show callback returns true so that the dialog opens after FormShow.
  modal::Run<Tbet_statDlg>(bet_statDlg, [] { return new Tbet_statDlg(platform::ui::WorkWindow()); },
                           {.show = [](Tbet_statDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
