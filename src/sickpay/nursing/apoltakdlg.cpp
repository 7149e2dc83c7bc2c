/*
 * Lists the register of nursed patients. Reload fills the grid from NursedPatients, filtered by
 * the search field's text, and stands on the last row. Keys typed in the grid change that text
 * through ApplySearchKey and reload the list. "Új beteg" registers the patient chosen in the
 * picker and stands on the new row. The sheet button or a double-click opens the nursing sheet of
 * the current row, then reloads the list.
 */
#include "sickpay/nursing/apoltakdlg.h"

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
#include "platform/ui/workwindow.h"
#include "sickpay/nursing/aplapdlg.h"
#include "sickpay/nursing/nursingstore.h"
#include "ui_apoltakdlg.h"

TApoltakDlg::TApoltakDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TApoltakDlg>()) {
  ui_->setupUi(this);
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("NEV"), QStringLiteral("Név"), 300},
                                       {QStringLiteral("VEGE"), QStringLiteral("Ápolás vége"), 150}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  ui_->SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  // Typing in the grid is routed to GridKeyPress, inside Guarded.
  ui_->SMDBGrid1->onTypeSearch = [this](QChar key) { platform::ui::Guarded([this, key] { GridKeyPress(key); }); };
  merkunit::GiveAccelerators({ui_->UjBtn, ui_->AplapBtn, ui_->OKBtn, ui_->SugoBtn});
  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  // The button and a double-click on the grid both open the sheet of the current row.
  connect(ui_->AplapBtn, &QPushButton::clicked, this, [this] { AplapBtnClick(); });
  connect(ui_->SMDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { AplapBtnClick(); });
  connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  modal::WireHelp(this, apoltakdlg::kHelpContext);
}

TApoltakDlg::~TApoltakDlg() {
  if (ApoltakDlg == this) ApoltakDlg = nullptr;
}

void TApoltakDlg::FormShow() {
  ui_->Keresomezo->clear();
  Reload();
  merkunit::ScaleFormToScreen(this);
  ui_->SMDBGrid1->setFocus();
}

void TApoltakDlg::Reload() {
  // The search field's text is the filter. For example, "Ko" lists the names beginning with it,
  // and an empty text lists everyone.
  ui_->SMDBGrid1->Model()->SetRows(nursingstore::NursedPatients(adatok->Adat(), ui_->Keresomezo->text()));
  const int rows = ui_->SMDBGrid1->Model()->RowCount();
  if (rows > 0) ui_->SMDBGrid1->SetCurrentRow(rows - 1);
  // With no rows the sheet button is disabled; AplapBtnClick checks the row again anyway.
  ui_->AplapBtn->setEnabled(rows > 0);
}

void TApoltakDlg::GridKeyPress(QChar key) {
  QString text = ui_->Keresomezo->text();
  // When the key leaves the search text unchanged, the list is not read again.
  if (!platform::ui::ApplySearchKey(text, key)) return;
  ui_->Keresomezo->setText(text);
  Reload();
}

void TApoltakDlg::UjBtnClick() {
  // Without a patient picker service there is nothing to choose from, so the button does nothing.
  if (!services::ShowBetegvalDlg) return;
  // The visit sheet's later prescriptions and referrals belong to its own patient.
  std::optional<currentpatient::Keep> keep;
  // The keeper is engaged only while a visit sheet is open, and it is held until the method
  // returns.
  if (openvisit::SheetOpen()) keep.emplace();
  // A cancelled pick returns before any patient is registered.
  if (!services::ShowBetegvalDlg(merkunit::paPickOnly)) return;
  const currentpatient::Patient& chosen = currentpatient::Get();
  const int apid = nursingstore::AddNursedPatient(adatok->Adat(), chosen.CurrentPatientId, chosen.CurrentPatientName,
                                                  chosen.CurrentPatientTaj);
  // The search is cleared so the new patient is sure to be listed. The grid then stands on it by
  // APID, or stays on the last row if it is not found.
  ui_->Keresomezo->clear();
  Reload();
  const int row = ui_->SMDBGrid1->Model()->Find(QStringLiteral("APID"), apid);
  if (row >= 0) ui_->SMDBGrid1->SetCurrentRow(row);
  ui_->SMDBGrid1->setFocus();
}

void TApoltakDlg::AplapBtnClick() {
  const int row = ui_->SMDBGrid1->CurrentRow();
  if (row < 0 || row >= ui_->SMDBGrid1->Model()->RowCount()) return;
  ShowAplapDlg(ui_->SMDBGrid1->Model()->Record(row));
  // The sheet may have changed the end of nursing the list shows.
  platform::ui::Guarded([this, row] {
    Reload();
    if (row < ui_->SMDBGrid1->Model()->RowCount()) ui_->SMDBGrid1->SetCurrentRow(row);
  });
  ui_->SMDBGrid1->setFocus();
}

void ShowApoltakDlg() {
  modal::Run<TApoltakDlg>(ApoltakDlg, [] { return new TApoltakDlg(platform::ui::WorkWindow()); },
                          {.show = [](TApoltakDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
