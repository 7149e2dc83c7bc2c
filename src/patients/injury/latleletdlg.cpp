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
#include <QScrollBar>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/injury/latlelet.h"
#include "patients/visit/openvisit.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace latleletform {

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setTabChangesFocus(true);
  m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 12);
  return m;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(QString::fromLatin1(name));
  d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  d->setCalendarPopup(true);
  return d;
}

}  // namespace latleletform

using latleletform::Memo;
using latleletform::Edit;

TLatleletDlg::TLatleletDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LatleletDlg"));
  setWindowTitle(QStringLiteral("Orvosi látlelet és vélemény"));
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidgetResizable(true);
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  int row = 0;
  // A caption on the left and its control across the rest of the row.
  auto line = [&](const QString& caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, box), row, 0, Qt::AlignTop);
    grid->addWidget(w, row++, 1);
  };
  // A caption on a line of its own above a memo.
  auto above = [&](const QString& caption, QWidget* w) {
    auto* l = new QLabel(caption, box);
    l->setWordWrap(true);
    grid->addWidget(l, row++, 0, 1, 2);
    grid->addWidget(w, row++, 0, 1, 2);
  };

  NevLbl = new QLabel(box);
  NevLbl->setObjectName(QStringLiteral("NevLbl"));
  QFont bold = NevLbl->font();
  bold.setBold(true);
  NevLbl->setFont(bold);
  SzulLbl = new QLabel(box);
  SzulLbl->setObjectName(QStringLiteral("SzulLbl"));
  CimLbl = new QLabel(box);
  CimLbl->setObjectName(QStringLiteral("CimLbl"));
  AnyjaEdit = Edit(box, "AnyjaEdit");
  SzigEdit = Edit(box, "SzigEdit");
  FoglalkEdit = Edit(box, "FoglalkEdit");
  MunkaltatoEdit = Edit(box, "MunkaltatoEdit");
  line(QStringLiteral("A sérült neve:"), NevLbl);
  line(QStringLiteral("Szül. hely, idő:"), SzulLbl);
  line(QStringLiteral("Anyja neve:"), AnyjaEdit);
  line(QStringLiteral("Lakcím:"), CimLbl);
  line(QStringLiteral("Szem.ig. szám:"), SzigEdit);
  line(QStringLiteral("Foglalkozása:"), FoglalkEdit);
  line(QStringLiteral("Munkáltatója neve és címe:"), MunkaltatoEdit);

  Datum = latleletform::DateEdit(box, "Datum");
  Ora = new QSpinBox(box);
  Ora->setObjectName(QStringLiteral("Ora"));
  Ora->setRange(0, 23);
  Perc = new QSpinBox(box);
  Perc->setObjectName(QStringLiteral("Perc"));
  Perc->setRange(0, 59);
  auto* when = new QWidget(box);
  auto* whenRow = new QHBoxLayout(when);
  whenRow->setContentsMargins(0, 0, 0, 0);
  whenRow->addWidget(Datum);
  whenRow->addWidget(Ora);
  whenRow->addWidget(new QLabel(QStringLiteral("óra"), when));
  whenRow->addWidget(Perc);
  whenRow->addWidget(new QLabel(QStringLiteral("perc"), when));
  whenRow->addStretch(1);
  line(QStringLiteral("Az orvosi ellátásra jelentkezés ideje:"), when);

  Modja = new QButtonGroup(this);
  auto* how = new QWidget(box);
  auto* howRow = new QHBoxLayout(how);
  howRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < latlelet::kArrivalModes.size(); ++i) {
    auto* r = new QRadioButton(latlelet::kArrivalModes[i], how);
    r->setObjectName(QStringLiteral("Modja%1").arg(i));
    Modja->addButton(r, i);
    howRow->addWidget(r);
  }
  ModjaEdit = Edit(how, "ModjaEdit");
  howRow->addWidget(ModjaEdit, 1);
  line(QStringLiteral("Módja:"), how);
  KiseroEdit = Edit(box, "KiseroEdit");
  line(QStringLiteral("A kísérő neve és lakáscíme:"), KiseroEdit);

  Elozmenymemo = Memo(box, "Elozmenymemo");
  above(QStringLiteral("Előzmények (a sérülés ideje, helye, körülményei, eszméletvesztés, fogyasztott alkohol):"),
        Elozmenymemo);
  Panaszokmemo = Memo(box, "Panaszokmemo");
  above(QStringLiteral("A sérüléssel összefüggő panaszok:"), Panaszokmemo);
  Statuszmemo = Memo(box, "Statuszmemo");
  above(QStringLiteral("Jelen állapot (általános fizikális, belgyógyászati állapot):"), Statuszmemo);
  RREdit = Edit(box, "RREdit");
  PulzusEdit = Edit(box, "PulzusEdit");
  auto* vital = new QWidget(box);
  auto* vitalRow = new QHBoxLayout(vital);
  vitalRow->setContentsMargins(0, 0, 0, 0);
  vitalRow->addWidget(RREdit);
  vitalRow->addWidget(new QLabel(QStringLiteral("Hgmm"), vital));
  vitalRow->addSpacing(24);
  vitalRow->addWidget(new QLabel(QStringLiteral("P:"), vital));
  vitalRow->addWidget(PulzusEdit);
  vitalRow->addWidget(new QLabel(QStringLiteral("/min"), vital));
  vitalRow->addStretch(1);
  line(QStringLiteral("RR:"), vital);
  Idegrszmemo = Memo(box, "Idegrszmemo");
  above(QStringLiteral("Idegrendszer (reflexek, Romberg-tünet, pupillák, agyrázkódás jelei):"), Idegrszmemo);
  Alkoholmemo = Memo(box, "Alkoholmemo");
  above(QStringLiteral("Alkoholos befolyásoltság testi és pszichés jelei:"), Alkoholmemo);
  Sebekmemo = Memo(box, "Sebekmemo");
  above(QStringLiteral("A sérülések (minden seb helye, alakja, nagysága, széle, környezete):"), Sebekmemo);
  Leletekmemo = Memo(box, "Leletekmemo");
  above(QStringLiteral("A szakorvosi leletek (rtg. stb.) részletes feltüntetése:"), Leletekmemo);
  Ellatasmemo = Memo(box, "Ellatasmemo");
  above(QStringLiteral("Az ellátás (kezelés, kötözés, műtét, beutalás):"), Ellatasmemo);
  Dgmemo = Memo(box, "Dgmemo");
  above(QStringLiteral("A kórisme (magyarul és latinul):"), Dgmemo);

  Gyogytartam = new QButtonGroup(this);
  auto* heal = new QWidget(box);
  auto* healRow = new QHBoxLayout(heal);
  healRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < latlelet::kHealingTimes.size(); ++i) {
    auto* r = new QRadioButton(latlelet::kHealingTimes[i], heal);
    r->setObjectName(QStringLiteral("Gyogytartam%1").arg(i));
    Gyogytartam->addButton(r, i);
    healRow->addWidget(r);
  }
  healRow->addWidget(new QLabel(QStringLiteral("kb:"), heal));
  NapEdit = Edit(heal, "NapEdit");
  NapEdit->setMaximumWidth(NapEdit->fontMetrics().averageCharWidth() * 8);
  healRow->addWidget(NapEdit);
  healRow->addWidget(new QLabel(QStringLiteral("nap"), heal));
  healRow->addStretch(1);
  above(QStringLiteral("Vélemény: A gyógytartam szövődménymentes gyógyulás esetén előreláthatólag "), heal);
  Megjegyzesmemo = Memo(box, "Megjegyzesmemo");
  above(QStringLiteral("Megjegyzés (maradandó fogyatékosság vagy súlyos egészségromlás):"), Megjegyzesmemo);
  Kesz_datum = latleletform::DateEdit(box, "Kesz_datum");
  auto* done = new QWidget(box);
  auto* doneRow = new QHBoxLayout(done);
  doneRow->setContentsMargins(0, 0, 0, 0);
  doneRow->addWidget(Kesz_datum);
  doneRow->addStretch(1);
  line(QStringLiteral("Dátum:"), done);
  grid->setColumnStretch(1, 1);
  ScrollBox1->setWidget(box);

  PrintBt = new QPushButton(QStringLiteral("  Nyomtat"), this);
  PrintBt->setObjectName(QStringLiteral("PrintBt"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {PrintBt, MegsemBtn, HelpBtn}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(ScrollBox1, 1);
  main->addLayout(buttons);

  connect(PrintBt, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtClick(); });
    if (printed) accept();
  });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({PrintBt, MegsemBtn, HelpBtn});
  modal::WireHelp(this, latleletdlg::kHelpContext);
  qApp->installEventFilter(this);
  // The form scrolls; its window stays well inside the smallest screen once scaled.
  resize(860, 700);
}

TLatleletDlg::~TLatleletDlg() {
  qApp->removeEventFilter(this);
  if (LatleletDlg == this) LatleletDlg = nullptr;
}

void TLatleletDlg::FormShow() {
  AnyjaEdit->setText(platform::sql::Scalar(adatok->Adat(),
                                           QStringLiteral("SELECT ANYALANYN FROM beteg WHERE BetegId=?"),
                                           {currentpatient::Get().CurrentPatientId})
                         .toString());
  NevLbl->setText(currentpatient::Get().CurrentPatientName);
  SzulLbl->setText(currentpatient::Get().BirthDateText());
  CimLbl->setText(currentpatient::Get().CurrentPatientAddress);
  const QDateTime now = QDateTime::currentDateTime();
  Datum->setDate(now.date());
  Kesz_datum->setDate(now.date());
  Ora->setValue(now.time().hour());
  Perc->setValue(now.time().minute());
  if (!merkunit::OpenedFromMainMenu && openvisit::SheetOpen()) {
    const openvisit::Visit& visit = openvisit::Current();
    Datum->setDate(visit.date);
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
                                 {merkunit::ListPrinterIndex, platform::report::PrinterDialog::WhenCtrlHeld, 0});
}

void TLatleletDlg::ApplicationEvents1Message(int angleDelta) {
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  bar->setValue(bar->value() + (angleDelta > 0 ? -latleletdlg::kWheelStep : latleletdlg::kWheelStep));
}

bool TLatleletDlg::eventFilter(QObject* watched, QEvent* event) {
  // Every wheel turn over the dialog moves the whole form, not the memo under the mouse.
  if (event->type() == QEvent::Wheel && isActiveWindow()) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == this || isAncestorOf(w))) {
      ApplicationEvents1Message(static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowLatleletDlg() {
  modal::Run<TLatleletDlg>(LatleletDlg, [] { return new TLatleletDlg(QApplication::activeWindow()); },
                           {.show = [](TLatleletDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
