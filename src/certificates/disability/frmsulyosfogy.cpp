/*
 * Edits one severe-disability certificate for a patient, records it and prints it. FormShow reads
 * the patient's row into patient_, which supplies the name label and the printout. It also sets
 * the three date fields to today and enables them by the chosen condition. The tax number is
 * checked when focus leaves its field, through eventFilter, and again in PrintBtClick before
 * anything is stored. An earlier certificate picked through ShowfrmKorabbiSF prefills the form
 * through Fill. PrintBtClick builds a Certificate from the form, stores it, keeps the returned id
 * and then prints it.
 */
#include "certificates/disability/frmsulyosfogy.h"

#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "certificates/disability/disabilitycertificate.h"
#include "certificates/disability/frmkorabbisf.h"
#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmsulyosfogy.h"

namespace {
// The columns' width.
constexpr int kTextLength = 250;

// Keeps a memo within the column's width.
void LimitLength(QPlainTextEdit* memo) {
  // The cut happens after the change: a 260-character paste is trimmed to its first 250 characters
  // and the cursor goes to the end.
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
    const QString text = memo->toPlainText();
    if (text.size() <= kTextLength) return;
    // Blocking signals stops setPlainText from emitting textChanged back into this same handler.
    const QSignalBlocker quiet(memo);
    memo->setPlainText(text.left(kTextLength));
    memo->moveCursor(QTextCursor::End);
  });
}
}  // namespace

TfrmSulyosFogy::TfrmSulyosFogy(int betegId, QWidget* parent)
    : QDialog(parent), betegId_(betegId), ui_(std::make_unique<Ui::TfrmSulyosFogy>()) {
  ui_->setupUi(this);
  for (QPlainTextEdit* memo : {ui_->memAnam, ui_->memStatusz, ui_->memKorisme}) LimitLength(memo);
  // Leaving the tax-number field is caught in eventFilter rather than through a signal of the line
  // edit.
  ui_->edAdoazon->installEventFilter(this);

  // toggled fires for the button being unchecked as well as the one being checked, so EnableDates
  // may run twice; it only reads both buttons, so the result is the same.
  connect(ui_->raVegl, &QRadioButton::toggled, this, [this] { raVeglClick(); });
  connect(ui_->raIdeigl, &QRadioButton::toggled, this, [this] { raIdeiglClick(); });
  connect(ui_->btnKorabbiSF, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { btnKorabbiSFClick(); }); });
  connect(ui_->PrintBt, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TfrmSulyosFogy::PrintBtClick));
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnKorabbiSF, ui_->PrintBt, ui_->btnKilep});
}

TfrmSulyosFogy::~TfrmSulyosFogy() {
  if (frmSulyosFogy == this) frmSulyosFogy = nullptr;
}

bool TfrmSulyosFogy::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the field, not the window: the message box itself takes the focus away too.
  if (watched == ui_->edAdoazon && event->type() == QEvent::FocusOut && !checking_) {
    if (controls::LeavesTheField(event)) {
      checking_ = true;
      edAdoazonExit();
      checking_ = false;
    }
  }
  // The event is always passed on, so the field loses focus normally whether or not it was
  // checked.
  return QDialog::eventFilter(watched, event);
}

void TfrmSulyosFogy::FormShow() {
  patient_ = visitreaders::PatientRow(adatok->Adat(), betegId_);
  ui_->lblBeteg->setText(patient_.value(QStringLiteral("Nev")).toString());
  const QDate today = QDate::currentDate();
  // All three dates start at today; Fill later replaces only the dates a stored certificate holds
  // as valid.
  for (QDateEdit* d : {ui_->dtpVegl, ui_->dtpIdeiglTol, ui_->dtpIdeiglIg}) d->setDate(today);
  // Run before the window shows, so the date fields match the radio buttons' starting state.
  EnableDates();
  ui_->edAdoazon->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmSulyosFogy::EnableDates() {
  // Each date is enabled only with its own condition: dtpVegl with raVegl, and both interval
  // fields with raIdeigl.
  ui_->dtpVegl->setEnabled(ui_->raVegl->isChecked());
  ui_->dtpIdeiglTol->setEnabled(ui_->raIdeigl->isChecked());
  ui_->dtpIdeiglIg->setEnabled(ui_->raIdeigl->isChecked());
}

void TfrmSulyosFogy::raVeglClick() { EnableDates(); }
void TfrmSulyosFogy::raIdeiglClick() { EnableDates(); }

bool TfrmSulyosFogy::edAdoazonExit() {
  if (disabilitycertificate::TaxNumberAccepted(ui_->edAdoazon->text())) return true;
  // The focus goes back to the field before the warning appears.
  ui_->edAdoazon->setFocus();
  platform::ui::ShowWarning(QString::fromUtf8(disabilitycertificate::kTaxNumberRefused), QStringLiteral("Hiba"));
  return false;
}

void TfrmSulyosFogy::btnKorabbiSFClick() {
  // Closing the earlier-certificates list without a choice leaves the form unchanged.
  if (const auto c = ShowfrmKorabbiSF(betegId_)) Fill(*c);
}

void TfrmSulyosFogy::Fill(const disabilitystore::Certificate& c) {
  ui_->edAdoazon->setText(c.adoazon);
  ui_->memAnam->setPlainText(c.anamnezis);
  ui_->memStatusz->setPlainText(c.statusz);
  ui_->memKorisme->setPlainText(c.korisme);
  // A temporary certificate checks raIdeigl and sets its from and to dates; otherwise raVegl and
  // its single date are set. An invalid stored date leaves that field at its current value, which
  // is today after FormShow.
  if (c.temporary) {
    ui_->raIdeigl->setChecked(true);
    if (c.ideiglTol.isValid()) ui_->dtpIdeiglTol->setDate(c.ideiglTol);
    if (c.ideiglIg.isValid()) ui_->dtpIdeiglIg->setDate(c.ideiglIg);
  } else {
    ui_->raVegl->setChecked(true);
    if (c.datumVegl.isValid()) ui_->dtpVegl->setDate(c.datumVegl);
  }
}

bool TfrmSulyosFogy::PrintBtClick() {
  // With neither condition chosen, printing stops before the tax number is checked.
  if (!ui_->raVegl->isChecked() && !ui_->raIdeigl->isChecked()) {
    platform::ui::ShowWarning(QStringLiteral("Válasszon az állapotok közül!"), QStringLiteral("Figyelem"));
    return false;
  }
  // The button may be pressed without leaving the field first: a refused number is never stored.
  if (!edAdoazonExit()) return false;
  const QDate today = QDate::currentDate();
  disabilitystore::Certificate c;
  c.betegId = betegId_;
  c.adoazon = ui_->edAdoazon->text();
  c.anamnezis = ui_->memAnam->toPlainText();
  c.statusz = ui_->memStatusz->toPlainText();
  c.korisme = ui_->memKorisme->toPlainText();
  c.temporary = ui_->raIdeigl->isChecked();
  // All three dates are stored whatever the condition; c.temporary tells which of them apply.
  c.datumVegl = ui_->dtpVegl->date();
  c.ideiglTol = ui_->dtpIdeiglTol->date();
  c.ideiglIg = ui_->dtpIdeiglIg->date();
  c.rogzDatum = today;
  // The id the store returns goes into c before PrintNew receives it, and printing happens only
  // after the store has succeeded.
  c.id = disabilitystore::StoreCertificate(adatok->Adat(), c);
  disabilitycertificate::PrintNew(c, patient_, today);
  return true;
}

void ShowfrmSulyosFogy(int betegId) {
  modal::Run<TfrmSulyosFogy>(frmSulyosFogy,
                             [betegId] { return new TfrmSulyosFogy(betegId, platform::ui::WorkWindow()); },
                             {.show = [](TfrmSulyosFogy& f) {
                               f.FormShow();
                               return true;
                             }});
}
