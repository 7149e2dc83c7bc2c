/*
 * Lists one patient's stored disability certificates in a one-column grid by recording date, and
 * lets the user preview one, delete one or pick one. ShowfrmKorabbiSF runs the dialog modally
 * through modal::Run and calls FormShow, which loads the grid. Reload refills the grid after each
 * deletion and enables the three row buttons only when there are rows. Each button handler goes
 * through CurrentCertificate, which turns the grid's current row into a Certificate or into
 * nothing. Picking stores the choice in chosen_ and accepts the dialog; the done callback copies
 * it out only on Accepted, so cancelling returns nothing.
 */
#include "certificates/disability/frmkorabbisf.h"

#include <QPushButton>

#include "certificates/disability/disabilitycertificate.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmkorabbisf.h"

TfrmKorabbiSF::TfrmKorabbiSF(int betegId, QWidget* parent)
    : QDialog(parent), betegId_(betegId), ui_(std::make_unique<Ui::TfrmKorabbiSF>()) {
  ui_->setupUi(this);
  ui_->SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("RogzDatum"), QStringLiteral("Dátum"), 120}});
  ui_->SMDBGrid1->ApplyColumnWidths();

  connect(ui_->btnMegnez, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnMegnezClick(); }); });
  connect(ui_->btnKitolt, &QPushButton::clicked, this, [this] { btnKitoltClick(); });
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnMegnez, ui_->btnKitolt, ui_->TorlesBtn, ui_->btnKilep});
}

TfrmKorabbiSF::~TfrmKorabbiSF() {
  // The global is cleared only while it still points at this dialog, so a newer instance's pointer
  // is left alone.
  if (frmKorabbiSF == this) frmKorabbiSF = nullptr;
}

void TfrmKorabbiSF::FormShow() {
  Reload();
  ui_->SMDBGrid1->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmKorabbiSF::Reload() {
  QSqlQuery q = disabilitystore::SelectPatientCertificates(adatok->Adat(), betegId_);
  ui_->SMDBGrid1->Model()->Load(q);
  const int rows = ui_->SMDBGrid1->Model()->RowCount();
  // With no certificates all three row buttons are disabled and Kilép stays usable; the handlers'
  // own checks on CurrentCertificate are a second guard.
  for (QPushButton* b : {ui_->btnMegnez, ui_->btnKitolt, ui_->TorlesBtn}) b->setEnabled(rows > 0);
  // Making the last row current gives the buttons a valid row right after a load or a deletion.
  if (rows > 0) ui_->SMDBGrid1->SetCurrentRow(rows - 1);
}

std::optional<disabilitystore::Certificate> TfrmKorabbiSF::CurrentCertificate() const {
  const int row = ui_->SMDBGrid1->CurrentRow();
  // A row of -1 (nothing current) or a row past the model's end yields nothing instead of reading
  // a missing record.
  if (row < 0 || row >= ui_->SMDBGrid1->Model()->RowCount()) return std::nullopt;
  return disabilitystore::FromRecord(ui_->SMDBGrid1->Model()->Record(row));
}

void TfrmKorabbiSF::btnMegnezClick() {
  const auto c = CurrentCertificate();
  if (!c) return;
  disabilitycertificate::PreviewStored(*c, visitreaders::PatientRow(adatok->Adat(), betegId_));
}

void TfrmKorabbiSF::btnKitoltClick() {
  chosen_ = CurrentCertificate();
  if (chosen_) accept();
}

void TfrmKorabbiSF::TorlesBtnClick() {
  const auto c = CurrentCertificate();
  if (!c) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Biztosan törölni szeretné a kijelölt igazolást?"),
                              QStringLiteral("Törlés")))
    return;
  disabilitystore::DeleteCertificate(adatok->Adat(), c->id);
  // The reload after deleting refreshes the buttons too: deleting the only certificate leaves all
  // three disabled.
  Reload();
}

std::optional<disabilitystore::Certificate> ShowfrmKorabbiSF(int betegId) {
  std::optional<disabilitystore::Certificate> chosen;
  modal::Run<TfrmKorabbiSF>(frmKorabbiSF, [betegId] { return new TfrmKorabbiSF(betegId, platform::ui::WorkWindow()); },
                            {.show =
                                 [](TfrmKorabbiSF& f) {
                                   f.FormShow();
                                   return true;
                                 },
                             .done =
                                 [&chosen](TfrmKorabbiSF& f, int result) {
                                   // On any other result, such as Kilép or closing the window,
                                   // chosen stays empty and the caller fills nothing.
                                   if (result == QDialog::Accepted) chosen = f.Chosen();
                                 }});
  return chosen;
}
