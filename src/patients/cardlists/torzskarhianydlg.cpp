#include "patients/cardlists/torzskarhianydlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/currentpatient.h"
#include "core/printplace.h"
#include "patients/mastercard/torzskarvaldlg.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_torzskarhianydlg.h"

TTorzskarhianyDlg::TTorzskarhianyDlg(QWidget* parent) : QDialog(parent) {
  Ui::TTorzskarhianyDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  Valasztas->addItems({QString::fromUtf8(cardrules::kMissingChoice), QString::fromUtf8(cardrules::kDueChoice)});
  model_ = new QStandardItemModel(0, 4, this);
  model_->setHorizontalHeaderLabels(
      {QStringLiteral("Név"), QStringLiteral("Szül.dátum"), QStringLiteral("Lakcím"), QStringLiteral("TAJ")});
  DBGrid1->setModel(model_);
  DBGrid1->setColumnWidth(0, 220);
  DBGrid1->setColumnWidth(1, 90);
  DBGrid1->setColumnWidth(2, 300);

  merkunit::GiveAccelerators({TorzskartonBtn, NyomtatBtn, BezarBtn});
  connect(Valasztas, &QComboBox::currentIndexChanged, this, [this] { ValasztasChange(); });
  connect(TorzskartonBtn, &QPushButton::clicked, this, [this] { TorzskartonBtnClick(); });
  connect(NyomtatBtn, &QPushButton::clicked, this, [this] { NyomtatBtnClick(); });
  connect(BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(DBGrid1, &QTableView::doubleClicked, this, [this] { TorzskartonBtnClick(); });
}

void TTorzskarhianyDlg::TakeWidgets(const Ui::TTorzskarhianyDlg& ui) {
  Valasztas = ui.Valasztas;
  DBGrid1 = ui.DBGrid1;
  Panel1 = ui.Panel1;
  TorzskartonBtn = ui.TorzskartonBtn;
  NyomtatBtn = ui.NyomtatBtn;
  BezarBtn = ui.BezarBtn;
}

TTorzskarhianyDlg::~TTorzskarhianyDlg() {
  if (TorzskarhianyDlg == this) TorzskarhianyDlg = nullptr;
}

void TTorzskarhianyDlg::FormShow() {
  today_ = QDate::currentDate();
  {
    const QSignalBlocker quiet(Valasztas);
    Valasztas->setCurrentIndex(int(cardrules::Kind::Missing));
  }
  ValasztasChange();
  merkunit::ScaleFormToScreen(this);
}

void TTorzskarhianyDlg::ValasztasChange() {
  if (Valasztas->currentIndex() == int(cardrules::Kind::Due))
    Torzskaresedekes();
  else
    Torzskarhiany();
}

void TTorzskarhianyDlg::Torzskarhiany() { Compute(cardrules::Kind::Missing); }
void TTorzskarhianyDlg::Torzskaresedekes() { Compute(cardrules::Kind::Due); }

void TTorzskarhianyDlg::Compute(cardrules::Kind kind) {
  {
    platform::BusyCursor busy;
    Valasztas->setEnabled(false);
    DBGrid1->hide();
    Panel1->show();
    Panel1->repaint();
    std::vector<cardrules::Row> listed;
    const bool read = platform::ui::Guarded([&] {
      listed = cardrules::Select(cardrules::ReadCandidates(adatok->Adat(), today_), kind, today_);
    });
    if (read) rows_ = std::move(listed);
    else rows_.clear();
    model_->removeRows(0, model_->rowCount());
    for (const cardrules::Row& r : rows_)
      model_->appendRow({new QStandardItem(r.nev), new QStandardItem(merkunit::DisplayDateHu(r.szuldatum)),
                         new QStandardItem(r.cim), new QStandardItem(r.taj)});
    Panel1->hide();
    DBGrid1->show();
    Valasztas->setEnabled(true);
  }
  setWindowTitle(cardrules::Caption(kind, int(rows_.size())));
  if (!rows_.empty()) DBGrid1->setCurrentIndex(model_->index(0, 0));
  DBGrid1->setFocus();
}

void TTorzskarhianyDlg::TorzskartonBtnClick() {
  const QModelIndex current = DBGrid1->currentIndex();
  if (!current.isValid() || current.row() >= int(rows_.size())) return;
  const int id = rows_[current.row()].betegId;
  platform::ui::Guarded([&] {
    // Every current-patient value, so the cards and whatever they open see the whole patient.
    if (currentpatient::LoadFromRow(adatok->Adat(), id)) ShowTorzskarvalDlg();
  });
  DBGrid1->setFocus();
}

void TTorzskarhianyDlg::NyomtatBtnClick() {
  platform::report::Print(cardrules::PrepareList(rows_, windowTitle()),
                          printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowTorzskarhianyDlg() {
  modal::Run<TTorzskarhianyDlg>(TorzskarhianyDlg,
                                [] { return new TTorzskarhianyDlg(QApplication::activeWindow()); },
                                {.show = [](TTorzskarhianyDlg& f) {
                                   f.FormShow();
                                   return true;
                                 }});
}
