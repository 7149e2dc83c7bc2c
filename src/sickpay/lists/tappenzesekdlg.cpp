#include "sickpay/lists/tappenzesekdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/forms.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "sickpay/lists/sickpaylists.h"
#include "ui_tappenzesekdlg.h"

namespace tappenzesekdlg {
enum Column { kListNaplo = 0, kListTpKezdete = 3, kListPrevious = 10 };
const QColor kListTitleBlue(0, 0, 255);
}  // namespace tappenzesekdlg

using namespace tappenzesekdlg;

TTappenzesekDlg::TTappenzesekDlg(QWidget* parent) : QDialog(parent) {
  Ui::TTappenzesekDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->Model()->SetColumns({{QStringLiteral("tnaploszam"), QStringLiteral("Napló"), 50},
                                  {QStringLiteral("tnev"), QStringLiteral("Táppénzes"), 170},
                                  {QStringLiteral("nev"), QStringLiteral("Beteg neve"), 170},
                                  {QStringLiteral("tvdatum"), QStringLiteral("Tp. kezdete"), 85},
                                  {QStringLiteral("tptaj"), QStringLiteral("TAJ"), 85},
                                  {QStringLiteral("tdg"), QStringLiteral("BNO"), 50},
                                  {QStringLiteral("felvmodja"), QStringLiteral("Felv."), 40},
                                  {QStringLiteral("tnapokeddig"), QStringLiteral("Napok"), 50},
                                  {QStringLiteral("enaplo"), QStringLiteral("Előző napló"), 75},
                                  {QStringLiteral("ossznap"), QStringLiteral("Össz nap"), 65},
                                  {QStringLiteral("elozmeny"), QStringLiteral(">"), 25}});
  SMDBGrid1->ApplyColumnWidths();
  SMDBGrid1->onTitleClick = [this](int) { TitleClick(); };
  connect(SMDBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == kListPrevious) platform::ui::Guarded([&] { PreviousVisits(index.row()); });
  });
  connect(RegiekChk, &QCheckBox::clicked, this, [this] { RegiekChkClick(); });
  connect(MentPrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { MentPrintBtnClick(); }); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({MentPrintBtn, HelpBtn, btnKilep});
  modal::WireHelp(this, tappenzesekdlg::kHelpContext);
}

TTappenzesekDlg::~TTappenzesekDlg() {
  if (TappenzesekDlg == this) TappenzesekDlg = nullptr;
}

void TTappenzesekDlg::TakeWidgets(const Ui::TTappenzesekDlg& ui) {
  SMDBGrid1 = ui.SMDBGrid1;
  RegiekChk = ui.RegiekChk;
  MentPrintBtn = ui.MentPrintBtn;
  HelpBtn = ui.SugoBtn;
  btnKilep = ui.btnKilep;
}

void TTappenzesekDlg::FormShow() {
  all_ = sickpaylists::OpenCases(adatok->Adat(), QDate::currentDate());
  RegiekChk->setChecked(false);
  ShowRows();
  SMDBGrid1->Model()->ResetTitleTexts(Qt::black);
  SMDBGrid1->Model()->SetTitleText(kListNaplo, kListTitleBlue);
  merkunit::ScaleFormToScreen(this);
  SMDBGrid1->setFocus();
}

void TTappenzesekDlg::ShowRows() {
  QVector<QSqlRecord> shown;
  for (const QSqlRecord& r : all_)
    if (!RegiekChk->isChecked() || sickpaylists::LongerThan30Days(r)) shown << r;
  SMDBGrid1->Model()->SetRows(shown);
  setWindowTitle(sickpaylists::Caption(int(shown.size())));
  if (!shown.isEmpty()) SMDBGrid1->SetCurrentRow(0);
}

void TTappenzesekDlg::RegiekChkClick() { ShowRows(); }

void TTappenzesekDlg::TitleClick() {
  const int column = SMDBGrid1->currentIndex().isValid() ? SMDBGrid1->currentIndex().column() : -1;
  if (column != kListNaplo && column != kListTpKezdete) return;
  // The rows arrive by year and log number; the sort keeps that order among equal days.
  if (column == kListNaplo) {
    ShowRows();
  } else {
    SMDBGrid1->Model()->SortBy(kListTpKezdete, QColor());
  }
  SMDBGrid1->Model()->ResetTitleTexts(Qt::black);
  SMDBGrid1->Model()->SetTitleText(column, kListTitleBlue);
}

void TTappenzesekDlg::PreviousVisits(int row) {
  if (row < 0 || row >= SMDBGrid1->Model()->RowCount()) return;
  const int patient = SMDBGrid1->Model()->Value(row, QStringLiteral("betegid")).toInt();
  // The whole patient of the row is current meanwhile (its own sex and flags too), and the one in
  // hand comes back however the window ends.
  currentpatient::Keep keep;
  if (!currentpatient::LoadFromRow(adatok->Adat(), patient)) return;
  services::Run(servicekeys::action::kPreviousVisits);
}

bool TTappenzesekDlg::MentPrintBtnClick() {
  QVector<QSqlRecord> rows;
  for (int r = 0; r < SMDBGrid1->Model()->RowCount(); ++r) rows << SMDBGrid1->Model()->Record(r);
  return platform::report::Print(sickpaylists::PrepareTappenz(rows, QDate::currentDate()),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

void ShowTappenzesekDlg() {
  modal::Run<TTappenzesekDlg>(TappenzesekDlg, [] { return new TTappenzesekDlg(QApplication::activeWindow()); },
                              {.show = [](TTappenzesekDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
