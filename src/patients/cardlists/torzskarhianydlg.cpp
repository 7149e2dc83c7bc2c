/*
 * A dialog that lists enrolled patients whose master card is missing or due, using the rules in
 * cardrules. FormShow fixes today_, selects the Missing choice and computes the list. Every change
 * of the choice recomputes into rows_ and the four-column model, and rows_ feeds both the card
 * button and the printout. The window title doubles as the printed caption.
 */
#include "patients/cardlists/torzskarhianydlg.h"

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
#include "platform/ui/workwindow.h"
#include "ui_torzskarhianydlg.h"

TTorzskarhianyDlg::TTorzskarhianyDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TTorzskarhianyDlg>()) {
  ui_->setupUi(this);
  // The item order must match Kind, because ValasztasChange and FormShow compare the combo index
  // with the enum values.
  ui_->Valasztas->addItems({QString::fromUtf8(cardrules::kMissingChoice), QString::fromUtf8(cardrules::kDueChoice)});
  // The model is parented to the dialog, so Qt deletes it with the dialog.
  model_ = new QStandardItemModel(0, 4, this);
  model_->setHorizontalHeaderLabels(
      {QStringLiteral("Név"), QStringLiteral("Szül.dátum"), QStringLiteral("Lakcím"), QStringLiteral("TAJ")});
  ui_->DBGrid1->setModel(model_);
  ui_->DBGrid1->setColumnWidth(0, 220);
  ui_->DBGrid1->setColumnWidth(1, 90);
  ui_->DBGrid1->setColumnWidth(2, 300);

  merkunit::GiveAccelerators({ui_->TorzskartonBtn, ui_->NyomtatBtn, ui_->BezarBtn});
  connect(ui_->Valasztas, &QComboBox::currentIndexChanged, this, [this] { ValasztasChange(); });
  connect(ui_->TorzskartonBtn, &QPushButton::clicked, this, [this] { TorzskartonBtnClick(); });
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this, [this] { NyomtatBtnClick(); });
  connect(ui_->BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
  // A double-click does the same as the card button, on the row that becomes current.
  connect(ui_->DBGrid1, &QTableView::doubleClicked, this, [this] { TorzskartonBtnClick(); });
}

TTorzskarhianyDlg::~TTorzskarhianyDlg() {
  // The global is reset only while it still names this instance.
  if (TorzskarhianyDlg == this) TorzskarhianyDlg = nullptr;
}

void TTorzskarhianyDlg::FormShow() {
  // Captured once per showing, so switching the choice later does not move the day that the
  // windows count from.
  today_ = QDate::currentDate();
  {
    // Signals are blocked so the index change does not trigger a computation. The explicit call
    // below then runs exactly one, even if the index was already 0 and no signal would have fired.
    const QSignalBlocker quiet(ui_->Valasztas);
    ui_->Valasztas->setCurrentIndex(int(cardrules::Kind::Missing));
  }
  ValasztasChange();
  merkunit::ScaleFormToScreen(this);
}

void TTorzskarhianyDlg::ValasztasChange() {
  if (ui_->Valasztas->currentIndex() == int(cardrules::Kind::Due))
    Torzskaresedekes();
  else
    Torzskarhiany();
}

void TTorzskarhianyDlg::Torzskarhiany() { Compute(cardrules::Kind::Missing); }
void TTorzskarhianyDlg::Torzskaresedekes() { Compute(cardrules::Kind::Due); }

void TTorzskarhianyDlg::Compute(cardrules::Kind kind) {
  {
    platform::BusyCursor busy;
    ui_->Valasztas->setEnabled(false);
    ui_->DBGrid1->hide();
    ui_->Panel1->show();
    // The query blocks the event loop, so the "working" panel is repainted now or it would never
    // appear.
    ui_->Panel1->repaint();
    std::vector<cardrules::Row> listed;
    const bool read = platform::ui::Guarded([&] {
      listed = cardrules::Select(cardrules::ReadCandidates(adatok->Adat(), today_), kind, today_);
    });
    // A failed read leaves an empty list rather than the previous choice's rows, so the grid and
    // the title agree.
    if (read) rows_ = std::move(listed);
    else rows_.clear();
    // The grid is rebuilt from rows_ in order, so grid row i is always rows_[i].
    model_->removeRows(0, model_->rowCount());
    for (const cardrules::Row& r : rows_)
      model_->appendRow({new QStandardItem(r.nev), new QStandardItem(merkunit::DisplayDateHu(r.szuldatum)),
                         new QStandardItem(r.cim), new QStandardItem(r.taj)});
    ui_->Panel1->hide();
    ui_->DBGrid1->show();
    ui_->Valasztas->setEnabled(true);
  }
  // Example: 12 missing patients give "Hiányzó törzskartonok (összesen: 12)". NyomtatBtnClick
  // later prints this title.
  setWindowTitle(cardrules::Caption(kind, int(rows_.size())));
  if (!rows_.empty()) ui_->DBGrid1->setCurrentIndex(model_->index(0, 0));
  ui_->DBGrid1->setFocus();
}

void TTorzskarhianyDlg::TorzskartonBtnClick() {
  const QModelIndex current = ui_->DBGrid1->currentIndex();
  // Nothing is selected when the list is empty, and the bounds check guards against a current
  // index left beyond rows_.
  if (!current.isValid() || current.row() >= int(rows_.size())) return;
  const int id = rows_[current.row()].betegId;
  platform::ui::Guarded([&] {
    // Every current-patient value, so the cards and whatever they open see the whole patient.
    if (currentpatient::LoadFromRow(adatok->Adat(), id)) ShowTorzskarvalDlg();
  });
  ui_->DBGrid1->setFocus();
}

void TTorzskarhianyDlg::NyomtatBtnClick() {
  // The printout takes the same rows and caption as the screen, with the printer options for
  // lists.
  platform::report::Print(cardrules::PrepareList(rows_, windowTitle()),
                          printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowTorzskarhianyDlg() {
  modal::Run<TTorzskarhianyDlg>(TorzskarhianyDlg,
                                [] { return new TTorzskarhianyDlg(platform::ui::WorkWindow()); },
                                {.show = [](TTorzskarhianyDlg& f) {
                                   f.FormShow();
                                   return true;
                                 }});
}
