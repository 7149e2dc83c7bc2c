#include "certificates/disability/frmkorabbisf.h"

#include <QApplication>
#include <QPushButton>

#include "certificates/disability/disabilitycertificate.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_frmkorabbisf.h"

TfrmKorabbiSF::TfrmKorabbiSF(int betegId, QWidget* parent) : QDialog(parent), betegId_(betegId) {
  Ui::TfrmKorabbiSF ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SMDBGrid1->Model()->SetColumns({{QStringLiteral("RogzDatum"), QStringLiteral("Dátum"), 120}});
  SMDBGrid1->ApplyColumnWidths();

  connect(btnMegnez, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnMegnezClick(); }); });
  connect(btnKitolt, &QPushButton::clicked, this, [this] { btnKitoltClick(); });
  connect(TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnMegnez, btnKitolt, TorlesBtn, btnKilep});
}

void TfrmKorabbiSF::TakeWidgets(const Ui::TfrmKorabbiSF& ui) {
  SMDBGrid1 = ui.SMDBGrid1;
  btnMegnez = ui.btnMegnez;
  btnKitolt = ui.btnKitolt;
  TorlesBtn = ui.TorlesBtn;
  btnKilep = ui.btnKilep;
}

TfrmKorabbiSF::~TfrmKorabbiSF() {
  if (frmKorabbiSF == this) frmKorabbiSF = nullptr;
}

void TfrmKorabbiSF::FormShow() {
  Reload();
  SMDBGrid1->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmKorabbiSF::Reload() {
  QSqlQuery q = disabilitystore::SelectPatientCertificates(adatok->Adat(), betegId_);
  SMDBGrid1->Model()->Load(q);
  const int rows = SMDBGrid1->Model()->RowCount();
  for (QPushButton* b : {btnMegnez, btnKitolt, TorlesBtn}) b->setEnabled(rows > 0);
  if (rows > 0) SMDBGrid1->SetCurrentRow(rows - 1);
}

std::optional<disabilitystore::Certificate> TfrmKorabbiSF::CurrentCertificate() const {
  const int row = SMDBGrid1->CurrentRow();
  if (row < 0 || row >= SMDBGrid1->Model()->RowCount()) return std::nullopt;
  return disabilitystore::FromRecord(SMDBGrid1->Model()->Record(row));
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
  Reload();
}

std::optional<disabilitystore::Certificate> ShowfrmKorabbiSF(int betegId) {
  std::optional<disabilitystore::Certificate> chosen;
  modal::Run<TfrmKorabbiSF>(frmKorabbiSF, [betegId] { return new TfrmKorabbiSF(betegId, QApplication::activeWindow()); },
                            {.show =
                                 [](TfrmKorabbiSF& f) {
                                   f.FormShow();
                                   return true;
                                 },
                             .done =
                                 [&chosen](TfrmKorabbiSF& f, int result) {
                                   if (result == QDialog::Accepted) chosen = f.Chosen();
                                 }});
  return chosen;
}
