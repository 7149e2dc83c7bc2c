#include "sickpay/nursing/apoltakdlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/services.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "sickpay/nursing/aplapdlg.h"
#include "sickpay/nursing/nursingstore.h"
#include "ui_apoltakdlg.h"

TApoltakDlg::TApoltakDlg(QWidget* parent) : QDialog(parent) {
  Ui::TApoltakDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->Model()->SetColumns(
      {{QStringLiteral("NEV"), QStringLiteral("Név"), 300}, {QStringLiteral("VEGE"), QStringLiteral("Ápolás vége"), 150}});
  SMDBGrid1->ApplyColumnWidths();
  SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  SMDBGrid1->onTypeSearch = [this](QChar key) { platform::ui::Guarded([this, key] { GridKeyPress(key); }); };
  merkunit::GiveAccelerators({UjBtn, AplapBtn, OKBtn, HelpBtn});
  connect(UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(AplapBtn, &QPushButton::clicked, this, [this] { AplapBtnClick(); });
  connect(SMDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { AplapBtnClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  modal::WireHelp(this, apoltakdlg::kHelpContext);
}

void TApoltakDlg::TakeWidgets(const Ui::TApoltakDlg& ui) {
  SMDBGrid1 = ui.SMDBGrid1;
  Keresomezo = ui.Keresomezo;
  UjBtn = ui.UjBtn;
  AplapBtn = ui.AplapBtn;
  OKBtn = ui.OKBtn;
  HelpBtn = ui.SugoBtn;
}

TApoltakDlg::~TApoltakDlg() {
  if (ApoltakDlg == this) ApoltakDlg = nullptr;
}

void TApoltakDlg::FormShow() {
  Keresomezo->clear();
  Reload();
  merkunit::ScaleFormToScreen(this);
  SMDBGrid1->setFocus();
}

void TApoltakDlg::Reload() {
  SMDBGrid1->Model()->SetRows(nursingstore::NursedPatients(adatok->Adat(), Keresomezo->text()));
  const int rows = SMDBGrid1->Model()->RowCount();
  if (rows > 0) SMDBGrid1->SetCurrentRow(rows - 1);
  AplapBtn->setEnabled(rows > 0);
}

void TApoltakDlg::GridKeyPress(QChar key) {
  QString text = Keresomezo->text();
  if (!platform::ui::ApplySearchKey(text, key)) return;
  Keresomezo->setText(text);
  Reload();
}

void TApoltakDlg::UjBtnClick() {
  if (!services::ShowBetegvalDlg) return;
  // The visit sheet's later prescriptions and referrals belong to its own patient.
  std::optional<currentpatient::Keep> keep;
  if (openvisit::SheetOpen()) keep.emplace();
  if (!services::ShowBetegvalDlg(merkunit::paPickOnly)) return;
  const currentpatient::Patient& chosen = currentpatient::Get();
  const int apid = nursingstore::AddNursedPatient(adatok->Adat(), chosen.CurrentPatientId, chosen.CurrentPatientName,
                                                  chosen.CurrentPatientTaj);
  Keresomezo->clear();
  Reload();
  const int row = SMDBGrid1->Model()->Find(QStringLiteral("APID"), apid);
  if (row >= 0) SMDBGrid1->SetCurrentRow(row);
  SMDBGrid1->setFocus();
}

void TApoltakDlg::AplapBtnClick() {
  const int row = SMDBGrid1->CurrentRow();
  if (row < 0 || row >= SMDBGrid1->Model()->RowCount()) return;
  ShowAplapDlg(SMDBGrid1->Model()->Record(row));
  // The sheet may have changed the end of nursing the list shows.
  platform::ui::Guarded([this, row] {
    Reload();
    if (row < SMDBGrid1->Model()->RowCount()) SMDBGrid1->SetCurrentRow(row);
  });
  SMDBGrid1->setFocus();
}

void ShowApoltakDlg() {
  modal::Run<TApoltakDlg>(ApoltakDlg, [] { return new TApoltakDlg(QApplication::activeWindow()); },
                          {.show = [](TApoltakDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
