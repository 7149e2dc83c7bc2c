/*
 * Lists the current patient's stored referrals by date in a one-column grid. The user can preview
 * one, take it as the start of a new referral, or take it to be continued. ShowfrmKorabbiORSZI
 * opens the dialog, FormShow loads the rows, and the two take buttons fill chosen_ and accept the
 * dialog; the caller then reads Chosen(). Every button re-reads the selected row through Selected,
 * so a row deleted elsewhere since the list was loaded is reported and nothing is taken.
 */
#include "certificates/expert/frmkorabbiorszi.h"

#include <QPushButton>

#include "certificates/expert/expertprintout.h"
#include "certificates/expert/expertstore.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmkorabbiorszi.h"

namespace {
// Shown by Selected when the listed row no longer exists at the moment a button is pressed.
const char* const kGone = "A kiválasztott beutaló időközben törlődött.";
}

TfrmKorabbiORSZI::TfrmKorabbiORSZI(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmKorabbiORSZI>()) {
  ui_->setupUi(this);
  // A dialog frame without the title bar's buttons: "Kilép" or Esc closes it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->dgKorabbi->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->dgKorabbi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only Datum is shown, but Selected still reads the row's IDorszi through the model.
  ui_->dgKorabbi->Model()->SetColumns({{QStringLiteral("Datum"), QStringLiteral("Dátum"), 120}});
  ui_->dgKorabbi->ApplyColumnWidths();
  connect(ui_->btnMegnez, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnMegnezClick(); }); });
  connect(ui_->btnKitolt, &QPushButton::clicked, this, [this] {
    // taken stays false unless the click handler returns true, so accept() runs only once chosen_
    // is set. A gone row leaves the dialog open.
    bool taken = false;
    platform::ui::Guarded([&] { taken = btnKitoltClick(); });
    if (taken) accept();
  });
  connect(ui_->FolytatBtn, &QPushButton::clicked, this, [this] {
    bool taken = false;
    platform::ui::Guarded([&] { taken = FolytatBtnClick(); });
    if (taken) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnMegnez, ui_->btnKitolt, ui_->FolytatBtn, ui_->btnKilep});
}

TfrmKorabbiORSZI::~TfrmKorabbiORSZI() {
  // The global is cleared only while it still points to this instance, so a newer dialog's pointer
  // is never dropped.
  if (frmKorabbiORSZI == this) frmKorabbiORSZI = nullptr;
}

void TfrmKorabbiORSZI::FormShow() {
  QSqlQuery q = expertstore::EarlierReferrals(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  ui_->dgKorabbi->Model()->Load(q);
  const int rows = ui_->dgKorabbi->Model()->RowCount();
  // The query lists the referrals oldest first, so the last row is the newest.
  if (rows > 0) ui_->dgKorabbi->SetCurrentRow(rows - 1);  // the newest
  // With no rows, all three action buttons are disabled, leaving only Kilép.
  for (QPushButton* b : {ui_->btnMegnez, ui_->btnKitolt, ui_->FolytatBtn}) b->setEnabled(rows > 0);
  merkunit::ScaleFormToScreen(this);
}

std::optional<expertreferral::Referral> TfrmKorabbiORSZI::Selected() {
  const int row = ui_->dgKorabbi->CurrentRow();
  // No current row gives nullopt without a warning.
  if (row < 0) return std::nullopt;
  // The row is read at click time rather than when the list was loaded, so the taken referral
  // holds the row's present values.
  auto referral =
      expertstore::ReadReferral(adatok->Adat(), ui_->dgKorabbi->Model()->Value(row, QStringLiteral("IDorszi")).toInt());
  if (!referral) platform::ui::ShowWarning(QString::fromUtf8(kGone), QStringLiteral("Figyelem!"));
  return referral;
}

void TfrmKorabbiORSZI::btnMegnezClick() {
  const std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return;
  const expertstore::PatientRow patient =
      expertstore::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Printed from the preview on the default printer.
  platform::report::Preview(expertprintout::PrepareReferral(*referral, expertprintout::StoredHeading(*referral, patient),
                                                            expertprintout::Source::Stored),
                            {.printButton = true, .printerIndex = -1});
}

bool TfrmKorabbiORSZI::btnKitoltClick() {
  std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return false;
  // With continued false, the form clears its continued id and compare base, so the next save
  // creates a new row.
  chosen_ = expertreferral::Taken{std::move(*referral), false};
  return true;
}

bool TfrmKorabbiORSZI::FolytatBtnClick() {
  std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return false;
  // With continued true, the form saves into this referral's id and writes only the fields typed
  // differently from it.
  chosen_ = expertreferral::Taken{std::move(*referral), true};
  return true;
}

std::optional<expertreferral::Taken> ShowfrmKorabbiORSZI() {
  // The dialog is built over the work window and filled by FormShow, and its Chosen() value is
  // returned.
  return modal::Choose<TfrmKorabbiORSZI>(frmKorabbiORSZI,
                                         [] { return new TfrmKorabbiORSZI(platform::ui::WorkWindow()); },
                                         &TfrmKorabbiORSZI::Chosen, {.show = modal::FormShow<TfrmKorabbiORSZI>});
}
