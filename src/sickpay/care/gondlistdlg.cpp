#include "sickpay/care/gondlistdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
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
#include "sickpay/care/caregroups.h"
#include "sickpay/care/carestore.h"
#include "ui_gondlistdlg.h"

TGondlistDlg::TGondlistDlg(QWidget* parent) : QDialog(parent) {
  Ui::TGondlistDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  GondlistGrid->Model()->SetColumns({{QStringLiteral("nev"), QStringLiteral("Név"), 270},
                                     {QStringLiteral("szuldatum"), QStringLiteral("Szül. dátum"), 90},
                                     {QStringLiteral("KEZDETE"), QStringLiteral("Gond. kezdete"), 90},
                                     {QStringLiteral("BNO"), QStringLiteral(" BNO"), 60},
                                     {QStringLiteral("gondcsoport"), QStringLiteral("Gond. csoport"), 150}});
  GondlistGrid->ApplyColumnWidths();
  GondlistGrid->horizontalHeader()->setStretchLastSection(true);
  OkaCombo->addItems(caregroups::FilterItems());
  merkunit::GiveAccelerators({BnoSzukitBtn, PrintBt, KilepBtn});
  connect(OkaCombo, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { OkaComboChange(); }); });
  connect(BnoSzukitBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { BnoSzukitBtnClick(); }); });
  connect(Bnomezo, &QLineEdit::returnPressed, this, [this] { platform::ui::Guarded([this] { BnoSzukitBtnClick(); }); });
  connect(PrintBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TGondlistDlg::TakeWidgets(const Ui::TGondlistDlg& ui) {
  GondlistGrid = ui.GondlistGrid;
  Bnomezo = ui.Bnomezo;
  BnoSzukitBtn = ui.BnoSzukitBtn;
  GroupBox1 = ui.GroupBox1;
  countLabels_ = {ui.ObesitasLabel, ui.FelnottHypertoniaLabel, ui.SzivLabel,          ui.DiabetesLabel, ui.AsthmaLabel,
                  ui.MozgasLabel,   ui.DaganatosLabel,         ui.PszichiatriaiLabel, ui.EgyebLabel};
  OkaCombo = ui.OkaCombo;
  PrintBt = ui.PrintBt;
  KilepBtn = ui.KilepBtn;
}

TGondlistDlg::~TGondlistDlg() {
  if (GondlistDlg == this) GondlistDlg = nullptr;
}

void TGondlistDlg::FormShow() {
  OkaCombo->setCurrentIndex(0);
  Bnomezo->clear();
  const QVector<QSqlRecord> rows = carestore::EveryoneUnderCare(adatok->Adat());
  GondlistGrid->Model()->SetRows(rows);
  QStringList codes;
  for (const QSqlRecord& r : rows) codes << r.value(QStringLiteral("GONDKOD")).toString();
  const caregroups::Counts counts = caregroups::CountGroups(codes);
  GroupBox1->setTitle(QStringLiteral("Összesen: ") + QString::number(counts.total));
  const std::vector<caregroups::CountLine>& lines = caregroups::CountLines();
  for (int i = 0; i < countLabels_.size(); ++i)
    countLabels_[i]->setText(lines[i].caption + QString::number(counts.perLine[i]));
  merkunit::ScaleFormToScreen(this);
  GondlistGrid->setFocus();
}

void TGondlistDlg::OkaComboChange() {
  Bnomezo->clear();
  GondlistGrid->Model()->SetRows(carestore::EveryoneUnderCare(adatok->Adat(), {.groupItem = OkaCombo->currentIndex()}));
}

void TGondlistDlg::BnoSzukitBtnClick() {
  GondlistGrid->Model()->SetRows(
      carestore::EveryoneUnderCare(adatok->Adat(), {.bnoPrefix = Bnomezo->text().trimmed()}));
  // The group filter does not apply to this list: the combo says so rather than show a group.
  const QSignalBlocker block(OkaCombo);
  OkaCombo->setCurrentIndex(0);
}

bool TGondlistDlg::PrintBtClick() {
  QVector<QSqlRecord> rows;
  for (int r = 0; r < GondlistGrid->Model()->RowCount(); ++r) rows << GondlistGrid->Model()->Record(r);
  return platform::report::Print(carestore::PrepareGondReport(rows, QDate::currentDate()),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowGondlistDlg() {
  modal::Run<TGondlistDlg>(GondlistDlg, [] { return new TGondlistDlg(QApplication::activeWindow()); },
                           {.show = [](TGondlistDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
