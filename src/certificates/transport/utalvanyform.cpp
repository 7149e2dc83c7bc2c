/*
 * Holds the widgets and behaviour the two carriage orders share. A subclass first hands over its
 * layout's widgets with TakeCommon, then WireCommon builds the urgency, mode and escort groups and
 * connects the buttons. ShowCommon fills in the patient and the current date and time at each
 * opening. Printing collects an Order through the virtual Collect, stops at the first failed check
 * and focuses its field through FocusOf, then prepares and prints the layout.
 */
#include "certificates/transport/utalvanyform.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTime>

#include "core/bno/frmbno.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

using transportorder::Kind;

namespace {
// Pixels the scroll box moves for each wheel step.
constexpr int kWheelStep = 25;
constexpr int kHelpContext = 0;
}  // namespace

TUtalvanyForm::TUtalvanyForm(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {}

TUtalvanyForm::~TUtalvanyForm() = default;

void TUtalvanyForm::WireCommon(int modes, int escorts) {
  // Three urgency buttons fit both kinds, since both urgency lists have three items.
  Surgosseg = radiogroup::Make(this, QStringLiteral("Surgosseg"), 3);
  Modja = radiogroup::Make(this, QStringLiteral("Modja"), modes);
  Kiseret = radiogroup::Make(this, QStringLiteral("Kiseret"), escorts);
  for (QSpinBox* hour : {IdoreOra, Ora}) hour->setRange(0, transportorder::kLastHour);
  // Minutes run from 0 to 55. The step of 5 applies to the arrows only, so a typed value such as 7
  // is still accepted.
  for (QSpinBox* minute : {IdorePerc, Perc}) {
    minute->setRange(0, transportorder::kLastMinute);
    minute->setSingleStep(transportorder::kMinuteStep);
  }
  new TWheelScroll(this, ScrollBox1, kWheelStep);
  connect(BnoBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BnoBtnClick(); }); });
  connect(BnoEdit, &QLineEdit::editingFinished, this, [this] { platform::ui::Guarded([this] { BnoEditExit(); }); });
  // The dialog closes only when PrintBtClick reports a print. A failed check or a cancelled or
  // failed print leaves it open.
  connect(PrintBt, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtClick(); });
    if (printed) accept();
  });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({PrintBt, btnKilep});
  modal::WireHelp(this, kHelpContext);
}

void TUtalvanyForm::ShowCommon() {
  const currentpatient::Patient& p = currentpatient::Get();
  NevLbl->setText(p.CurrentPatientName);
  SzulLbl->setText(p.BirthDateText());
  TajLbl->setText(merkunit::FormatTaj(p.CurrentPatientTaj));
  CimLbl->setText(p.CurrentPatientAddress);
  // "Honnan" starts as the patient's address but can be edited; the address label itself stays as
  // shown.
  HonnanEdit->setText(p.CurrentPatientAddress);
  // The order is made now, wherever the form was opened from.
  const QDate today = QDate::currentDate();
  const QTime now = QTime::currentTime();
  Datum->setDate(today);
  Idoredatum->setDate(today);
  Ora->setValue(now.hour());
  Perc->setValue(now.minute());
  // Requested time starts disabled; each subclass's control turns it on.
  EnableRequestedTime(false);
}

void TUtalvanyForm::EnableRequestedTime(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Idoredatum, IdoreOra, IdorePerc}) w->setEnabled(on);
}

void TUtalvanyForm::BnoBtnClick() {
  // A cancelled look-up leaves both fields untouched.
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BnoEdit->setText(bno->code);
  DgEdit->setText(bno->name);
}

void TUtalvanyForm::BnoEditExit() {
  // Normalises the typed code, so " a09 " becomes "A09" before the look-up.
  const QString code = BnoEdit->text().trimmed().toUpper();
  if (code.isEmpty()) {
    DgEdit->clear();
    return;
  }
  BnoEdit->setText(code);
  const QString name = merkunit::LookupBno(code, false);
  // An unknown code leaves no name behind, not the previous code's.
  if (name == QStringLiteral("-")) {
    DgEdit->clear();
    BnoEdit->setFocus();
    return;
  }
  DgEdit->setText(name);
}

transportorder::Order TUtalvanyForm::Collect() const {
  transportorder::Order o;
  o.kind = kind_;
  o.name = NevLbl->text();
  o.birthDate = SzulLbl->text();
  o.taj = TajLbl->text();
  o.address = CimLbl->text();
  o.bno = BnoEdit->text();
  o.diagnosis = DgEdit->text();
  o.from = HonnanEdit->text();
  o.to = HovaEdit->text();
  o.place = HelybiztEdit->text();
  o.urgency = Surgosseg->checkedId();
  o.mode = Modja->checkedId();
  o.escort = Kiseret->checkedId();
  o.requestedDate = Idoredatum->date();
  o.requestedHour = IdoreOra->value();
  o.requestedMinute = IdorePerc->value();
  o.orderDate = Datum->date();
  o.orderHour = Ora->value();
  o.orderMinute = Perc->value();
  o.doctorStamp = merkunit::CurrentDoctorStamp;
  o.doctorName = merkunit::CurrentDoctorName;
  o.operatorName = merkunit::OperatorName;
  return o;
}

QWidget* TUtalvanyForm::FocusOf(transportorder::Field field) const {
  // Any field other than Urgency or Mode maps to Kiseret, including Mode2 unless a subclass
  // handles it.
  const QButtonGroup* group = field == transportorder::Field::Urgency ? Surgosseg : field == transportorder::Field::Mode ? Modja : Kiseret;
  // An empty group gives no widget, and the caller then moves no focus.
  return group->buttons().isEmpty() ? nullptr : group->buttons().first();
}

bool TUtalvanyForm::PrintBtClick() {
  const transportorder::Order order = Collect();
  if (const auto failure = transportorder::Check(order)) {
    platform::ui::ShowWarning(failure->message, QString::fromUtf8(transportorder::kCheckCaption));
    if (QWidget* w = FocusOf(failure->field)) w->setFocus();
    return false;
  }
  // Only an order that passed every check reaches Prepare.
  return transportorder::PrintOnListPrinter(transportorder::Prepare(order));
}
