#include "certificates/firearms/frmosszeslofegyver.h"

#include <QApplication>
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
#include "ui_frmosszeslofegyver.h"

TfrmOsszesLofegyver::TfrmOsszesLofegyver(QWidget* parent) : QDialog(parent) {
  Ui::TfrmOsszesLofegyver ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  smCegek->setSelectionBehavior(QAbstractItemView::SelectRows);
  smCegek->setEditTriggers(QAbstractItemView::NoEditTriggers);
  smCegek->Model()->SetColumns({{QStringLiteral("Datum"), QStringLiteral("Dátum"), 120}});
  smCegek->ApplyColumnWidths();

  connect(UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(btnNezet, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnNezetClick(); }); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtnClick(); });
    if (printed) accept();
  });
  connect(TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({UjBtn, btnNezet, PrintBtn, TorolBtn, btnKilep});
}

void TfrmOsszesLofegyver::TakeWidgets(const Ui::TfrmOsszesLofegyver& ui) {
  smCegek = ui.smCegek;
  UjBtn = ui.UjBtn;
  btnNezet = ui.btnNezet;
  PrintBtn = ui.PrintBtn;
  TorolBtn = ui.TorolBtn;
  btnKilep = ui.btnKilep;
}

TfrmOsszesLofegyver::~TfrmOsszesLofegyver() {
  if (frmOsszesLofegyver == this) frmOsszesLofegyver = nullptr;
}

void TfrmOsszesLofegyver::FormShow() {
  birthPlace_ = firearmsstore::BirthPlace(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  Listaz();
  smCegek->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmOsszesLofegyver::Listaz() {
  QSqlQuery q = firearmsstore::SelectPatientExaminations(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  smCegek->Model()->Load(q);
  const int rows = smCegek->Model()->RowCount();
  for (QPushButton* b : {btnNezet, PrintBtn, TorolBtn}) b->setEnabled(rows > 0);
  if (rows > 0) smCegek->SetCurrentRow(rows - 1);
}

std::optional<firearmsstore::Examination> TfrmOsszesLofegyver::CurrentExamination() const {
  const int row = smCegek->CurrentRow();
  if (row < 0 || row >= smCegek->Model()->RowCount()) return std::nullopt;
  return firearmsstore::FromRecord(smCegek->Model()->Record(row));
}

void TfrmOsszesLofegyver::UjBtnClick() {
  if (!birthplace::Recorded(birthPlace_)) return;
  if (ShowfrmLofegyver(birthPlace_)) Listaz();
}

void TfrmOsszesLofegyver::btnNezetClick() {
  if (const auto e = CurrentExamination()) ShowfrmLofegyverView(*e, birthPlace_);
}

bool TfrmOsszesLofegyver::PrintBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return false;
  return firearmsopinion::PrintOpinion(firearmsopinion::CurrentHeader(birthPlace_), *e,
                                       platform::report::PrinterDialog::WhenCtrlHeld);
}

void TfrmOsszesLofegyver::TorolBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"),
                              QStringLiteral("Törlés?")))
    return;
  firearmsstore::DeleteExamination(adatok->Adat(), e->id);
  Listaz();
}

void ShowfrmOsszesLofegyver() {
  modal::Run<TfrmOsszesLofegyver>(frmOsszesLofegyver,
                                  [] { return new TfrmOsszesLofegyver(QApplication::activeWindow()); },
                                  {.show = [](TfrmOsszesLofegyver& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
