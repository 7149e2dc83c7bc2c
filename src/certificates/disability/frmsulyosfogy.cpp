#include "certificates/disability/frmsulyosfogy.h"

#include <QApplication>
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
#include "ui_frmsulyosfogy.h"

namespace {
// The columns' width.
constexpr int kTextLength = 250;

// Keeps a memo within the column's width.
void LimitLength(QPlainTextEdit* memo) {
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
    const QString text = memo->toPlainText();
    if (text.size() <= kTextLength) return;
    const QSignalBlocker quiet(memo);
    memo->setPlainText(text.left(kTextLength));
    memo->moveCursor(QTextCursor::End);
  });
}
}  // namespace

TfrmSulyosFogy::TfrmSulyosFogy(int betegId, QWidget* parent) : QDialog(parent), betegId_(betegId) {
  Ui::TfrmSulyosFogy ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  for (QPlainTextEdit* memo : {memAnam, memStatusz, memKorisme}) LimitLength(memo);
  edAdoazon->installEventFilter(this);

  connect(raVegl, &QRadioButton::toggled, this, [this] { raVeglClick(); });
  connect(raIdeigl, &QRadioButton::toggled, this, [this] { raIdeiglClick(); });
  connect(btnKorabbiSF, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnKorabbiSFClick(); }); });
  connect(PrintBt, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TfrmSulyosFogy::PrintBtClick));
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnKorabbiSF, PrintBt, btnKilep});
}

void TfrmSulyosFogy::TakeWidgets(const Ui::TfrmSulyosFogy& ui) {
  lblBeteg = ui.lblBeteg;
  edAdoazon = ui.edAdoazon;
  memAnam = ui.memAnam;
  memStatusz = ui.memStatusz;
  memKorisme = ui.memKorisme;
  raVegl = ui.raVegl;
  raIdeigl = ui.raIdeigl;
  dtpVegl = ui.dtpVegl;
  dtpIdeiglTol = ui.dtpIdeiglTol;
  dtpIdeiglIg = ui.dtpIdeiglIg;
  btnKorabbiSF = ui.btnKorabbiSF;
  PrintBt = ui.PrintBt;
  btnKilep = ui.btnKilep;
}

TfrmSulyosFogy::~TfrmSulyosFogy() {
  if (frmSulyosFogy == this) frmSulyosFogy = nullptr;
}

bool TfrmSulyosFogy::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the field, not the window: the message box itself takes the focus away too.
  if (watched == edAdoazon && event->type() == QEvent::FocusOut && !checking_) {
    if (controls::LeavesTheField(event)) {
      checking_ = true;
      edAdoazonExit();
      checking_ = false;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmSulyosFogy::FormShow() {
  patient_ = visitreaders::PatientRow(adatok->Adat(), betegId_);
  lblBeteg->setText(patient_.value(QStringLiteral("Nev")).toString());
  const QDate today = QDate::currentDate();
  for (QDateEdit* d : {dtpVegl, dtpIdeiglTol, dtpIdeiglIg}) d->setDate(today);
  EnableDates();
  edAdoazon->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TfrmSulyosFogy::EnableDates() {
  dtpVegl->setEnabled(raVegl->isChecked());
  dtpIdeiglTol->setEnabled(raIdeigl->isChecked());
  dtpIdeiglIg->setEnabled(raIdeigl->isChecked());
}

void TfrmSulyosFogy::raVeglClick() { EnableDates(); }
void TfrmSulyosFogy::raIdeiglClick() { EnableDates(); }

bool TfrmSulyosFogy::edAdoazonExit() {
  if (disabilitycertificate::TaxNumberAccepted(edAdoazon->text())) return true;
  edAdoazon->setFocus();
  platform::ui::ShowWarning(QString::fromUtf8(disabilitycertificate::kTaxNumberRefused), QStringLiteral("Hiba"));
  return false;
}

void TfrmSulyosFogy::btnKorabbiSFClick() {
  if (const auto c = ShowfrmKorabbiSF(betegId_)) Fill(*c);
}

void TfrmSulyosFogy::Fill(const disabilitystore::Certificate& c) {
  edAdoazon->setText(c.adoazon);
  memAnam->setPlainText(c.anamnezis);
  memStatusz->setPlainText(c.statusz);
  memKorisme->setPlainText(c.korisme);
  if (c.temporary) {
    raIdeigl->setChecked(true);
    if (c.ideiglTol.isValid()) dtpIdeiglTol->setDate(c.ideiglTol);
    if (c.ideiglIg.isValid()) dtpIdeiglIg->setDate(c.ideiglIg);
  } else {
    raVegl->setChecked(true);
    if (c.datumVegl.isValid()) dtpVegl->setDate(c.datumVegl);
  }
}

bool TfrmSulyosFogy::PrintBtClick() {
  if (!raVegl->isChecked() && !raIdeigl->isChecked()) {
    platform::ui::ShowWarning(QStringLiteral("Válasszon az állapotok közül!"), QStringLiteral("Figyelem"));
    return false;
  }
  // The button may be pressed without leaving the field first: a refused number is never stored.
  if (!edAdoazonExit()) return false;
  const QDate today = QDate::currentDate();
  disabilitystore::Certificate c;
  c.betegId = betegId_;
  c.adoazon = edAdoazon->text();
  c.anamnezis = memAnam->toPlainText();
  c.statusz = memStatusz->toPlainText();
  c.korisme = memKorisme->toPlainText();
  c.temporary = raIdeigl->isChecked();
  c.datumVegl = dtpVegl->date();
  c.ideiglTol = dtpIdeiglTol->date();
  c.ideiglIg = dtpIdeiglIg->date();
  c.rogzDatum = today;
  c.id = disabilitystore::StoreCertificate(adatok->Adat(), c);
  disabilitycertificate::PrintNew(c, patient_, today);
  return true;
}

void ShowfrmSulyosFogy(int betegId) {
  modal::Run<TfrmSulyosFogy>(frmSulyosFogy,
                             [betegId] { return new TfrmSulyosFogy(betegId, QApplication::activeWindow()); },
                             {.show = [](TfrmSulyosFogy& f) {
                               f.FormShow();
                               return true;
                             }});
}
