/*
 * The current patient's firearms examinations, listed by date, with buttons to add, view, print
 * and delete one. FormShow reads the place of birth once and calls Listaz. Listaz reloads the grid
 * from the select, enables the row buttons only when there are rows, and selects the last one.
 * Each row button works on the selected row through CurrentExamination. A new examination or a
 * deletion lists again, and a successful print closes the list.
 */
#include "certificates/firearms/frmosszeslofegyver.h"

#include <QPushButton>

#include "certificates/birthplace.h"
#include "certificates/firearms/firearmsopinion.h"
#include "certificates/firearms/frmlofegyver.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmosszeslofegyver.h"

TfrmOsszesLofegyver::TfrmOsszesLofegyver(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmOsszesLofegyver>()) {
  ui_->setupUi(this);
  ui_->smCegek->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->smCegek->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only Datum is shown, 120 wide. The model still holds every column of the select, which
  // FromRecord reads.
  ui_->smCegek->Model()->SetColumns({{QStringLiteral("Datum"), QStringLiteral("Dátum"), 120}});
  ui_->smCegek->ApplyColumnWidths();

  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(ui_->btnNezet, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnNezetClick(); }); });
  // The list closes only when printing reported success. An exception caught by Guarded leaves
  // printed false.
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtnClick(); });
    if (printed) accept();
  });
  connect(ui_->TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->UjBtn, ui_->btnNezet, ui_->PrintBtn, ui_->TorolBtn, ui_->btnKilep});
}

TfrmOsszesLofegyver::~TfrmOsszesLofegyver() {
  if (frmOsszesLofegyver == this) frmOsszesLofegyver = nullptr;
}

void TfrmOsszesLofegyver::FormShow() {
  // Read once per opening, and used by adding, viewing and printing alike.
  birthPlace_ = firearmsstore::BirthPlace(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  Listaz();
  ui_->smCegek->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmOsszesLofegyver::Listaz() {
  QSqlQuery q = firearmsstore::SelectPatientExaminations(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  ui_->smCegek->Model()->Load(q);
  const int rows = ui_->smCegek->Model()->RowCount();
  // With no rows, view, print and delete are disabled, so only adding and leaving remain.
  for (QPushButton* b : {ui_->btnNezet, ui_->PrintBtn, ui_->TorolBtn}) b->setEnabled(rows > 0);
  // The select orders by date, so the last row is the latest examination.
  if (rows > 0) ui_->smCegek->SetCurrentRow(rows - 1);
}

std::optional<firearmsstore::Examination> TfrmOsszesLofegyver::CurrentExamination() const {
  const int row = ui_->smCegek->CurrentRow();
  // No selection, or a row past the model's end, yields nothing, and the callers then do nothing.
  if (row < 0 || row >= ui_->smCegek->Model()->RowCount()) return std::nullopt;
  return firearmsstore::FromRecord(ui_->smCegek->Model()->Record(row));
}

void TfrmOsszesLofegyver::UjBtnClick() {
  // When birthplace::Recorded refuses the place of birth, the entry dialog is not opened.
  if (!birthplace::Recorded(birthPlace_)) return;
  // The list is refreshed only when an examination was stored; cancelling leaves it as it was.
  if (ShowfrmLofegyver(birthPlace_)) Listaz();
}

void TfrmOsszesLofegyver::btnNezetClick() {
  if (const auto e = CurrentExamination()) ShowfrmLofegyverView(*e, birthPlace_);
}

bool TfrmOsszesLofegyver::PrintBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return false;
  // The printer dialog is offered when Ctrl is held. The result decides whether the list closes.
  return firearmsopinion::PrintOpinion(firearmsopinion::CurrentHeader(birthPlace_), *e,
                                       platform::report::PrinterDialog::WhenCtrlHeld);
}

void TfrmOsszesLofegyver::TorolBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"),
                              QStringLiteral("Törlés?")))
    return;
  // The grid still shows the deleted row until Listaz reloads it. The selection then moves to the
  // last row.
  firearmsstore::DeleteExamination(adatok->Adat(), e->id);
  Listaz();
}

void ShowfrmOsszesLofegyver() {
  modal::Run<TfrmOsszesLofegyver>(frmOsszesLofegyver,
                                  [] { return new TfrmOsszesLofegyver(platform::ui::WorkWindow()); },
                                  {.show = [](TfrmOsszesLofegyver& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
