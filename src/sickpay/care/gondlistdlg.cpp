/*
 * Shows every open care programme in a grid with counts per group, and lets the user narrow the
 * grid by group or by BNO prefix and print what it lists. FormShow loads the unfiltered list once
 * and fills the count labels from it. The filters only replace the grid's rows, so the counts keep
 * describing the whole list. Printing reads back the grid's current records, so the printout
 * follows the filter in effect. Each handler runs through platform::ui::Guarded.
 */
#include "sickpay/care/gondlistdlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "sickpay/care/caregroups.h"
#include "sickpay/care/carestore.h"
#include "ui_gondlistdlg.h"

TGondlistDlg::TGondlistDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TGondlistDlg>()) {
  ui_->setupUi(this);
  // Label i shows CountLines()[i], so these nine labels must follow the order of the nine count
  // lines.
  countLabels_ = {
      ui_->ObesitasLabel, ui_->FelnottHypertoniaLabel, ui_->SzivLabel,          ui_->DiabetesLabel, ui_->AsthmaLabel,
      ui_->MozgasLabel,   ui_->DaganatosLabel,         ui_->PszichiatriaiLabel, ui_->EgyebLabel};
  ui_->GondlistGrid->Model()->SetColumns({{QStringLiteral("nev"), QStringLiteral("Név"), 270},
                                          {QStringLiteral("szuldatum"), QStringLiteral("Szül. dátum"), 90},
                                          {QStringLiteral("KEZDETE"), QStringLiteral("Gond. kezdete"), 90},
                                          {QStringLiteral("BNO"), QStringLiteral(" BNO"), 60},
                                          {QStringLiteral("gondcsoport"), QStringLiteral("Gond. csoport"), 150}});
  ui_->GondlistGrid->ApplyColumnWidths();
  ui_->GondlistGrid->horizontalHeader()->setStretchLastSection(true);
  ui_->OkaCombo->addItems(caregroups::FilterItems());
  merkunit::GiveAccelerators({ui_->BnoSzukitBtn, ui_->PrintBt, ui_->KilepBtn});
  connect(ui_->OkaCombo, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { OkaComboChange(); }); });
  connect(ui_->BnoSzukitBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { BnoSzukitBtnClick(); }); });
  connect(ui_->Bnomezo, &QLineEdit::returnPressed, this,
          [this] { platform::ui::Guarded([this] { BnoSzukitBtnClick(); }); });
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TGondlistDlg::~TGondlistDlg() {
  // The global is cleared only while it points to this instance.
  if (GondlistDlg == this) GondlistDlg = nullptr;
}

void TGondlistDlg::FormShow() {
  // Both filters are reset to match the unfiltered list loaded next.
  ui_->OkaCombo->setCurrentIndex(0);
  ui_->Bnomezo->clear();
  const QVector<QSqlRecord> rows = carestore::EveryoneUnderCare(adatok->Adat());
  ui_->GondlistGrid->Model()->SetRows(rows);
  QStringList codes;
  // The counts come from this full list, before any filter narrows the grid.
  for (const QSqlRecord& r : rows) codes << r.value(QStringLiteral("GONDKOD")).toString();
  const caregroups::Counts counts = caregroups::CountGroups(codes);
  ui_->OsszesenLabel->setText(QStringLiteral("Összesen: ") + QString::number(counts.total));
  const std::vector<caregroups::CountLine>& lines = caregroups::CountLines();
  // CountLines has nine lines, one per label, and perLine follows the same order.
  for (int i = 0; i < countLabels_.size(); ++i)
    countLabels_[i]->setText(lines[i].caption + QString::number(counts.perLine[i]));
  merkunit::ScaleFormToScreen(this);
  ui_->GondlistGrid->setFocus();
}

void TGondlistDlg::OkaComboChange() {
  // Choosing a group drops the BNO narrowing, so the field is emptied to match.
  ui_->Bnomezo->clear();
  ui_->GondlistGrid->Model()->SetRows(
      carestore::EveryoneUnderCare(adatok->Adat(), {.groupItem = ui_->OkaCombo->currentIndex()}));
}

void TGondlistDlg::BnoSzukitBtnClick() {
  ui_->GondlistGrid->Model()->SetRows(
      carestore::EveryoneUnderCare(adatok->Adat(), {.bnoPrefix = ui_->Bnomezo->text().trimmed()}));
  // The group filter does not apply to this list: the combo says so rather than show a group.
  const QSignalBlocker block(ui_->OkaCombo);
  ui_->OkaCombo->setCurrentIndex(0);
}

bool TGondlistDlg::PrintBtClick() {
  // The printout takes the grid's records as they are now listed and today's date for its heading.
  return platform::report::Print(carestore::PrepareGondReport(ui_->GondlistGrid->Model()->Records(), QDate::currentDate()),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowGondlistDlg() {
  modal::Run<TGondlistDlg>(GondlistDlg, [] { return new TGondlistDlg(platform::ui::WorkWindow()); },
                           {.show = [](TGondlistDlg& f) {
                             // Each showing of the dialog reloads the list and resets both filters
                             // through FormShow.
                             f.FormShow();
                             return true;
                           }});
}
