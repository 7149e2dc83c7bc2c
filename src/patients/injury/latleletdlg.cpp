#include "patients/injury/latleletdlg.h"

#include <QApplication>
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
#include "ui_latleletdlg.h"


TLatleletDlg::TLatleletDlg(QWidget* parent) : QDialog(parent) {
  Ui::TLatleletDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // The memos show three lines of the form's font; the days take about eight characters.
  for (QPlainTextEdit* m : ScrollBox1->widget()->findChildren<QPlainTextEdit*>())
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 12);
  NapEdit->setMaximumWidth(NapEdit->fontMetrics().averageCharWidth() * 8);
  Modja = new QButtonGroup(this);
  Modja->setObjectName(QStringLiteral("Modja"));
  for (int i = 0; i < latlelet::kArrivalModes.size(); ++i)
    Modja->addButton(findChild<QRadioButton*>(QStringLiteral("Modja%1").arg(i)), i);
  Gyogytartam = new QButtonGroup(this);
  Gyogytartam->setObjectName(QStringLiteral("Gyogytartam"));
  for (int i = 0; i < latlelet::kHealingTimes.size(); ++i)
    Gyogytartam->addButton(findChild<QRadioButton*>(QStringLiteral("Gyogytartam%1").arg(i)), i);

  connect(PrintBt, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtClick(); });
    if (printed) accept();
  });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, latleletdlg::kHelpContext);
  // Every wheel turn over the dialog moves the whole form, not the memo under the mouse.
  wheel_ = new TWheelScroll(this, ScrollBox1, latleletdlg::kWheelStep);
}

void TLatleletDlg::TakeWidgets(const Ui::TLatleletDlg& ui) {
  ScrollBox1 = ui.ScrollBox1;
  NevLbl = ui.NevLbl;
  SzulLbl = ui.SzulLbl;
  AnyjaEdit = ui.AnyjaEdit;
  CimLbl = ui.CimLbl;
  SzigEdit = ui.SzigEdit;
  FoglalkEdit = ui.FoglalkEdit;
  MunkaltatoEdit = ui.MunkaltatoEdit;
  Datum = ui.Datum;
  Ora = ui.Ora;
  Perc = ui.Perc;
  ModjaEdit = ui.ModjaEdit;
  KiseroEdit = ui.KiseroEdit;
  Elozmenymemo = ui.Elozmenymemo;
  Panaszokmemo = ui.Panaszokmemo;
  Statuszmemo = ui.Statuszmemo;
  RREdit = ui.RREdit;
  PulzusEdit = ui.PulzusEdit;
  Idegrszmemo = ui.Idegrszmemo;
  Alkoholmemo = ui.Alkoholmemo;
  Sebekmemo = ui.Sebekmemo;
  Leletekmemo = ui.Leletekmemo;
  Ellatasmemo = ui.Ellatasmemo;
  Dgmemo = ui.Dgmemo;
  NapEdit = ui.NapEdit;
  Megjegyzesmemo = ui.Megjegyzesmemo;
  Kesz_datum = ui.Kesz_datum;
  PrintBt = ui.PrintBt;
  MegsemBtn = ui.MegsemBtn;
  HelpBtn = ui.SugoBtn;
}

TLatleletDlg::~TLatleletDlg() {
  if (LatleletDlg == this) LatleletDlg = nullptr;
}

void TLatleletDlg::FormShow() {
  AnyjaEdit->setText(betegsql::MotherMaidenName(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  NevLbl->setText(currentpatient::Get().CurrentPatientName);
  SzulLbl->setText(currentpatient::Get().BirthDateText());
  CimLbl->setText(currentpatient::Get().CurrentPatientAddress);
  const QDateTime now = QDateTime::currentDateTime();
  // Opened from the main menu it reads no visit sheet, even one left open: the arrival is today.
  const openvisit::DocumentDay day = merkunit::OpenedFromMainMenu ? openvisit::DocumentDay{.date = now.date()}
                                                                  : openvisit::ForDocument(now.date());
  Datum->setDate(day.date);
  Kesz_datum->setDate(now.date());
  Ora->setValue(now.time().hour());
  Perc->setValue(now.time().minute());
  if (day.ofVisit) {
    const openvisit::Visit& visit = openvisit::Current();
    Ora->setValue(visit.time.hour());
    Perc->setValue(visit.time.minute());
    Elozmenymemo->setPlainText(visit.complaint);
    Statuszmemo->setPlainText(visit.status);
    QStringList names;
    for (const visitdiagnoses::Diagnosis& d : visit.diagnoses) names << d.BNoSzoveg;
    Dgmemo->setPlainText(latlelet::DiagnosisText(names));
    Ellatasmemo->setPlainText(visit.therapy);
  }
  merkunit::ScaleFormToScreen(this);
}

bool TLatleletDlg::PrintBtClick() {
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
  c.nev = NevLbl->text();
  c.szul = SzulLbl->text();
  c.anyja = AnyjaEdit->text();
  c.lakcim = CimLbl->text();
  c.szig = SzigEdit->text();
  c.foglalk = FoglalkEdit->text();
  c.munkaltato = MunkaltatoEdit->text();
  c.datumido = latlelet::DateTimeText(Datum->date(), Ora->value(), Perc->value());
  c.modja = latlelet::ArrivalText(Modja->checkedId(), ModjaEdit->text());
  c.kisero = KiseroEdit->text();
  c.elozmeny = Elozmenymemo->toPlainText();
  c.panasz = Panaszokmemo->toPlainText();
  c.statusz = Statuszmemo->toPlainText();
  c.RR = RREdit->text();
  c.pulzus = PulzusEdit->text();
  c.idegrsz = Idegrszmemo->toPlainText();
  c.alkohol = Alkoholmemo->toPlainText();
  c.sebek = Sebekmemo->toPlainText();
  c.leletek = Leletekmemo->toPlainText();
  c.ellatas = Ellatasmemo->toPlainText();
  c.dg = Dgmemo->toPlainText();
  c.gyogytartam = latlelet::HealingText(Gyogytartam->checkedId(), NapEdit->text());
  c.megjegyzes = Megjegyzesmemo->toPlainText();
  c.keszdatum = Kesz_datum->date().toString(QStringLiteral("yyyy.MM.dd"));
  c.ceg = merkunit::OperatorName;
  c.cegcim = merkunit::OperatorAddress;
  c.orvosneve = merkunit::CurrentDoctorName;
  return platform::report::Print(latlelet::PrepareLatlelet(c),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void TLatleletDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowLatleletDlg() {
  modal::Run<TLatleletDlg>(LatleletDlg, [] { return new TLatleletDlg(QApplication::activeWindow()); },
                           {.show = [](TLatleletDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
