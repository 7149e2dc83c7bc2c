/*
 * The injury certificate dialog. The constructor sizes the memos, groups the radio buttons and
 * wires the buttons and wheel. FormShow fills the patient's data and, unless opened from the main
 * menu, the open visit's time, complaint, status, diagnoses and therapy. PrintBtClick checks both
 * choices, gathers every field into a Certificate and prints it; only a successful print closes
 * the dialog. ShowLatleletDlg runs it modally under the work window, tracked by LatleletDlg.
 */
#include "patients/injury/latleletdlg.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "patients/betegsql.h"
#include "patients/injury/latlelet.h"
#include "patients/visit/openvisit.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_latleletdlg.h"

TLatleletDlg::TLatleletDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TLatleletDlg>()) {
  ui_->setupUi(this);
  // The memos show three lines of the form's font; the days take about eight characters.
  for (QPlainTextEdit* m : ui_->ScrollBox1->widget()->findChildren<QPlainTextEdit*>())
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 12);
  ui_->NapEdit->setMaximumWidth(ui_->NapEdit->fontMetrics().averageCharWidth() * 8);
  Modja = new QButtonGroup(this);
  Modja->setObjectName(QStringLiteral("Modja"));
  // Radio buttons are found by object name (Modja0, Modja1, and so on); the id is the index into
  // kArrivalModes.
  for (int i = 0; i < latlelet::kArrivalModes.size(); ++i)
    Modja->addButton(findChild<QRadioButton*>(QStringLiteral("Modja%1").arg(i)), i);
  Gyogytartam = new QButtonGroup(this);
  Gyogytartam->setObjectName(QStringLiteral("Gyogytartam"));
  for (int i = 0; i < latlelet::kHealingTimes.size(); ++i)
    Gyogytartam->addButton(findChild<QRadioButton*>(QStringLiteral("Gyogytartam%1").arg(i)), i);

  // Guarded catches what printing throws; the dialog stays open unless the print succeeded.
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtClick(); });
    if (printed) accept();
  });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, latleletdlg::kHelpContext);
  // Every wheel turn over the dialog moves the whole form, not the memo under the mouse.
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, latleletdlg::kWheelStep);
}

TLatleletDlg::~TLatleletDlg() {
  // Clears the shared pointer only when it still refers to this dialog.
  if (LatleletDlg == this) LatleletDlg = nullptr;
}

void TLatleletDlg::FormShow() {
  // The mother's name is read from the database for the current patient and stays editable.
  ui_->AnyjaEdit->setText(betegsql::MotherMaidenName(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  ui_->NevLbl->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzulLbl->setText(currentpatient::Get().BirthDateText());
  ui_->CimLbl->setText(currentpatient::Get().CurrentPatientAddress);
  const QDateTime now = QDateTime::currentDateTime();
  // Opened from the main menu it reads no visit sheet, even one left open: the arrival is today.
  const openvisit::DocumentDay day = merkunit::OpenedFromMainMenu ? openvisit::DocumentDay{.date = now.date()}
                                                                  : openvisit::ForDocument(now.date());
  ui_->Datum->setDate(day.date);
  ui_->Kesz_datum->setDate(now.date());
  ui_->Ora->setValue(now.time().hour());
  ui_->Perc->setValue(now.time().minute());
  // A visit sheet's day overrides the current time with the visit's time, and fills the clinical
  // memos. The other memos stay empty.
  if (day.ofVisit) {
    const openvisit::Visit& visit = openvisit::Current();
    ui_->Ora->setValue(visit.time.hour());
    ui_->Perc->setValue(visit.time.minute());
    ui_->Elozmenymemo->setPlainText(visit.complaint);
    ui_->Statuszmemo->setPlainText(visit.status);
    QStringList names;
    for (const visitdiagnoses::Diagnosis& d : visit.diagnoses) names << d.BNoSzoveg;
    ui_->Dgmemo->setPlainText(latlelet::DiagnosisText(names));
    ui_->Ellatasmemo->setPlainText(visit.therapy);
  }
  merkunit::ScaleFormToScreen(this);
}

bool TLatleletDlg::PrintBtClick() {
  // An unset group has checkedId -1. The warning moves focus to the group's first button and
  // nothing is printed.
  if (Modja->checkedId() < 0) {
    platform::ui::ShowWarning(QString::fromUtf8(latlelet::kNoArrivalMode), QStringLiteral("Hiba"));
    Modja->button(0)->setFocus();
    return false;
  }
  if (Gyogytartam->checkedId() < 0) {
    platform::ui::ShowWarning(QString::fromUtf8(latlelet::kNoHealingTime), QStringLiteral("Hiba"));
    Gyogytartam->button(0)->setFocus();
    return false;
  }
  latlelet::Certificate c;
  c.nev = ui_->NevLbl->text();
  c.szul = ui_->SzulLbl->text();
  c.anyja = ui_->AnyjaEdit->text();
  c.lakcim = ui_->CimLbl->text();
  c.szig = ui_->SzigEdit->text();
  c.foglalk = ui_->FoglalkEdit->text();
  c.munkaltato = ui_->MunkaltatoEdit->text();
  c.datumido = latlelet::DateTimeText(ui_->Datum->date(), ui_->Ora->value(), ui_->Perc->value());
  // The arrival and healing texts come from the checked ids, which the checks above guarantee are
  // set.
  c.modja = latlelet::ArrivalText(Modja->checkedId(), ui_->ModjaEdit->text());
  c.kisero = ui_->KiseroEdit->text();
  c.elozmeny = ui_->Elozmenymemo->toPlainText();
  c.panasz = ui_->Panaszokmemo->toPlainText();
  c.statusz = ui_->Statuszmemo->toPlainText();
  c.RR = ui_->RREdit->text();
  c.pulzus = ui_->PulzusEdit->text();
  c.idegrsz = ui_->Idegrszmemo->toPlainText();
  c.alkohol = ui_->Alkoholmemo->toPlainText();
  c.sebek = ui_->Sebekmemo->toPlainText();
  c.leletek = ui_->Leletekmemo->toPlainText();
  c.ellatas = ui_->Ellatasmemo->toPlainText();
  c.dg = ui_->Dgmemo->toPlainText();
  c.gyogytartam = latlelet::HealingText(Gyogytartam->checkedId(), ui_->NapEdit->text());
  c.megjegyzes = ui_->Megjegyzesmemo->toPlainText();
  c.keszdatum = ui_->Kesz_datum->date().toString(QStringLiteral("yyyy.MM.dd"));
  // The operator's name and address and the current doctor come from the program's settings, not
  // from the form.
  c.ceg = merkunit::OperatorName;
  c.cegcim = merkunit::OperatorAddress;
  c.orvosneve = merkunit::CurrentDoctorName;
  // The result of the list printer's print decides whether the dialog closes.
  return platform::report::Print(latlelet::PrepareLatlelet(c),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

// Wheel messages are forwarded to the scroll helper, which moves the whole scroll box kWheelStep
// pixels each time.
void TLatleletDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowLatleletDlg() {
  modal::Run<TLatleletDlg>(LatleletDlg, [] { return new TLatleletDlg(platform::ui::WorkWindow()); },
                           {.show = [](TLatleletDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
