#include "medication/narcotics/kabszerertdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "medication/druglist/gylistadlg.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

using kabszer_ert::kEarlierCodes;

namespace kabszerertform {

QLineEdit* Edit(QWidget* parent, const QString& name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaxLength(maxLength);
  return e;
}

QLabel* Caption(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

// Clears the picker's mode flag however the picker ends.
struct NarcoticPickMode {
  NarcoticPickMode() { kabszer_ert::NarcoticPick = true; }
  ~NarcoticPickMode() { kabszer_ert::NarcoticPick = false; }
};

const QString kPrintFailed = QStringLiteral("Az értesítőt rögzítettük, de nem sikerült kinyomtatni!");

}  // namespace kabszerertform

using kabszerertform::Caption;
using kabszerertform::Edit;

TKabszerertDlg::TKabszerertDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KabszerertDlg"));
  setWindowTitle(QStringLiteral("Értesítő a gyógyszertár részére ellenőrzött szer rendeléséről"));

  BetegnevLbl = new QLabel(this);
  BetegnevLbl->setObjectName(QStringLiteral("BetegnevLbl"));
  QFont bold = BetegnevLbl->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  BetegnevLbl->setFont(bold);

  BetegkodEdit = Edit(this, QStringLiteral("BetegkodEdit"), 4);
  BetegkodEdit->setReadOnly(true);
  BetujelEdit = Edit(this, QStringLiteral("BetujelEdit"), 1);
  BetujelEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), BetujelEdit));
  connect(BetujelEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text != text.toUpper()) BetujelEdit->setText(text.toUpper());
  });
  EvEdit = Edit(this, QStringLiteral("EvEdit"), 2);
  // Room for a serial from 100 on: cut to two digits it would be stored wrong and offered again.
  SorszamEdit = Edit(this, QStringLiteral("SorszamEdit"), kabszer_ert::kSerialLength);
  const int charWidth = BetegkodEdit->fontMetrics().averageCharWidth();
  BetegkodEdit->setFixedWidth(charWidth * 8);
  for (QLineEdit* e : {BetujelEdit, EvEdit, SorszamEdit}) e->setFixedWidth(charWidth * 5);
  auto* code = new QHBoxLayout;
  code->addWidget(BetegkodEdit);
  for (QLineEdit* e : {BetujelEdit, EvEdit, SorszamEdit}) {
    code->addWidget(new QLabel(QStringLiteral("-"), this));
    code->addWidget(e);
  }
  code->addStretch(1);

  ElsovenyDatum = new QDateEdit(this);
  ElsovenyDatum->setObjectName(QStringLiteral("ElsovenyDatum"));
  ElsovenyDatum->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  ElsovenyDatum->setCalendarPopup(true);

  SzerneveEdit = Edit(this, QStringLiteral("SzerneveEdit"), 100);
  GylistaBtn = new QPushButton(QStringLiteral("Gyógyszer lista"), this);
  GylistaBtn->setObjectName(QStringLiteral("GylistaBtn"));
  GylistaBtn->setAutoDefault(false);
  auto* drug = new QHBoxLayout;
  drug->addWidget(SzerneveEdit, 1);
  drug->addWidget(GylistaBtn);
  AdagolasEdit = Edit(this, QStringLiteral("AdagolasEdit"), 80);
  GyakorisagEdit = Edit(this, QStringLiteral("GyakorisagEdit"), 80);
  MennyEdit = Edit(this, QStringLiteral("MennyEdit"), 80);
  PatikaEdit = Edit(this, QStringLiteral("PatikaEdit"), 80);

  auto* form = new QVBoxLayout;
  form->addWidget(BetegnevLbl);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(new QLabel(QStringLiteral("Az értesítő kódja:"), this));
  codeRow->addLayout(code, 1);
  form->addLayout(codeRow);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(Caption(this, QStringLiteral("Az első vény háziorvos általi kiállításának dátuma:")), 1);
  dateRow->addWidget(ElsovenyDatum);
  form->addLayout(dateRow);
  form->addWidget(Caption(
      this, QStringLiteral("Rendelt ellenőrzött szer neve, hatáserőssége (gyógyszerazonosító betűjel A-Z-ig):")));
  form->addLayout(drug);
  form->addWidget(Caption(this, QStringLiteral("Adagolása:")));
  form->addWidget(AdagolasEdit);
  form->addWidget(Caption(this, QStringLiteral("Gyógyszertárból történő kiadás várható gyakorisága (max. 30 nap):")));
  form->addWidget(GyakorisagEdit);
  form->addWidget(Caption(this, QStringLiteral("Egy alkalommal rendelt mennyiség:")));
  form->addWidget(MennyEdit);
  form->addWidget(Caption(this, QStringLiteral("Az ellenőrzött szer kiadására a beteg által megjelölt gyógyszertár:")));
  form->addWidget(PatikaEdit);

  auto* earlier = new QGroupBox(
      QStringLiteral("Rendelkezés a korábbi, azonos vagy más ellenőrzött szerre vonatkozó Értesítő(k)ről:"), this);
  auto* earlierGrid = new QGridLayout(earlier);
  for (int i = 0; i < kEarlierCodes; ++i) {
    earlierGrid->addWidget(new QLabel(QStringLiteral("A korábbi értesítő kódszáma"), earlier), i, 0);
    KorabbiEdit[i] = Edit(earlier, QStringLiteral("Korabbi%1Edit").arg(i + 1), 14);
    KorabbiEdit[i]->setMinimumWidth(charWidth * 16);
    earlierGrid->addWidget(KorabbiEdit[i], i, 1);
    RadioGroup[i] = new QButtonGroup(this);
    RadioGroup[i]->setObjectName(QStringLiteral("RadioGroup%1").arg(i + 1));
    for (int item = 0; item < kabszer_ert::kValidityItems.size(); ++item) {
      auto* radio = new QRadioButton(kabszer_ert::kValidityItems[item], earlier);
      radio->setObjectName(QStringLiteral("RadioGroup%1_%2").arg(i + 1).arg(item));
      RadioGroup[i]->addButton(radio, item);
      earlierGrid->addWidget(radio, i, 2 + item);
    }
  }
  earlierGrid->setColumnStretch(4, 1);
  form->addWidget(earlier);
  form->addStretch(1);

  ReceptGrid = new platform::ui::DataGrid(this);
  ReceptGrid->setObjectName(QStringLiteral("ReceptGrid"));
  ReceptGrid->Model()->SetColumns({{QStringLiteral("GYSZNEV"), QStringLiteral("Felírt vények"), 240}});
  ReceptGrid->ApplyColumnWidths();
  ReceptGrid->horizontalHeader()->setStretchLastSection(true);
  ReceptGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ReceptGrid->setMinimumWidth(260);
  ValasztBtn = new QPushButton(QStringLiteral("Ezt"), this);
  ValasztBtn->setObjectName(QStringLiteral("ValasztBtn"));
  ValasztBtn->setAutoDefault(false);
  auto* prescriptions = new QVBoxLayout;
  prescriptions->addWidget(ReceptGrid, 1);
  prescriptions->addWidget(ValasztBtn);

  PrintBt = new QPushButton(QStringLiteral("Mentés és nyomtatás"), this);
  PrintBt->setObjectName(QStringLiteral("PrintBt"));
  PrintBt->setAutoDefault(false);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  MegsemBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(PrintBt);
  buttons->addWidget(MegsemBtn);

  auto* body = new QHBoxLayout;
  body->addLayout(form, 3);
  body->addLayout(prescriptions, 1);
  auto* root = new QVBoxLayout(this);
  root->addLayout(body, 1);
  root->addLayout(buttons);
  merkunit::GiveAccelerators({GylistaBtn, ValasztBtn, PrintBt, MegsemBtn});

  connect(ValasztBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ValasztBtnClick(); }); });
  connect(GylistaBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  connect(PrintBt, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TKabszerertDlg::PrintBtClick));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 680);
}

TKabszerertDlg::~TKabszerertDlg() {
  if (KabszerertDlg == this) KabszerertDlg = nullptr;
}

void TKabszerertDlg::FormShow() {
  const QSqlDatabase db = adatok->Adat();
  const int patient = currentpatient::Get().CurrentPatientId;
  const QVariant karton = kabszer_ert::ReadCardNumber(db, patient);
  ReceptGrid->Model()->SetRows(kabszer_ert::ReadPrescriptions(db, patient));
  if (ReceptGrid->Model()->RowCount() > 0) ReceptGrid->SetCurrentRow(ReceptGrid->Model()->RowCount() - 1);

  kabszer_ert::EarlierCodes.fill(QString());
  kabszer_ert::YearText = kabszer_ert::YearTextOf(QDate::currentDate());
  kabszer_ert::NextSerial = kabszer_ert::ReadNextSerial(db, kabszer_ert::YearText);
  const QStringList earlier = kabszer_ert::ReadEarlierCodes(db, patient);
  for (int i = 0; i < earlier.size() && i < kEarlierCodes; ++i) kabszer_ert::EarlierCodes[i] = earlier[i];

  BetegnevLbl->setText(currentpatient::Get().CurrentPatientName);
  BetegkodEdit->setText(kabszer_ert::CardCode(karton));
  BetujelEdit->setText(QStringLiteral("A"));
  EvEdit->setText(kabszer_ert::YearText);
  SorszamEdit->setText(QString::number(kabszer_ert::NextSerial));
  ElsovenyDatum->setDate(QDate::currentDate());
  for (int i = 0; i < kEarlierCodes; ++i) KorabbiEdit[i]->setText(kabszer_ert::EarlierCodes[i]);
  merkunit::ScaleFormToScreen(this);
  SzerneveEdit->setFocus();
}

void TKabszerertDlg::ValasztBtnClick() {
  const int row = ReceptGrid->CurrentRow();
  if (row < 0 || row >= ReceptGrid->Model()->RowCount()) return;
  const QSqlRecord prescription = ReceptGrid->Model()->Record(row);
  const std::optional<QSqlRecord> drug =
      kabszer_ert::ReadDrug(adatok->Torzs(), prescription.value(QStringLiteral("ttt")).toString());
  if (!drug) return;
  SzerneveEdit->setText(drug->value(QStringLiteral("gynev")).toString());
  AdagolasEdit->setText(drug->value(QStringLiteral("adagolas")).toString());
  MennyEdit->setText(QString::number(prescription.value(QStringLiteral("gyszmenny")).toInt()));
}

void TKabszerertDlg::GylistaBtnClick() {
  kabszer_ert::NarcoticDrugName.clear();
  {
    kabszerertform::NarcoticPickMode mode;
    ShowGylistaDlg();
  }
  if (!kabszer_ert::NarcoticDrugName.isEmpty()) SzerneveEdit->setText(kabszer_ert::NarcoticDrugName);
}

kabszer_ert::Notice TKabszerertDlg::CurrentNotice() const {
  kabszer_ert::Notice n;
  n.betegId = currentpatient::Get().CurrentPatientId;
  n.taj = currentpatient::Get().CurrentPatientTaj;
  n.cardCode = BetegkodEdit->text();
  n.letter = BetujelEdit->text();
  n.yearText = EvEdit->text();
  n.serialText = SorszamEdit->text();
  n.offeredSerial = kabszer_ert::NextSerial;
  n.firstPrescription = ElsovenyDatum->date();
  n.drug = SzerneveEdit->text();
  n.dosage = AdagolasEdit->text();
  n.frequency = GyakorisagEdit->text();
  n.quantity = MennyEdit->text();
  n.pharmacy = PatikaEdit->text();
  for (int i = 0; i < kEarlierCodes; ++i) {
    n.earlier[i] = KorabbiEdit[i]->text();
    n.validity[i] = RadioGroup[i]->checkedId();
  }
  return n;
}

bool TKabszerertDlg::PrintBtClick() {
  kabszer_ert::Notice notice = CurrentNotice();
  if (const auto failure = kabszer_ert::Check(notice)) {
    platform::ui::ShowWarning(failure->text, failure->caption);
    using kabszer_ert::Field;
    QWidget* const focus[] = {nullptr,     BetujelEdit,    EvEdit,    SorszamEdit, SzerneveEdit,
                              AdagolasEdit, GyakorisagEdit, MennyEdit, PatikaEdit,  nullptr};
    if (QWidget* w = focus[static_cast<int>(failure->field)]) w->setFocus();
    return false;
  }
  if (!kabszer_ert::StoreNotice(adatok->Adat(), notice)) {
    platform::ui::ShowWarning(kabszer_ert::SerialTakenText(notice.serialText), QStringLiteral("Hibás adat!"));
    SorszamEdit->setFocus();
    return false;
  }
  // Another workstation may have stored the serial offered meanwhile: the form shows the one
  // stored, as the printout does.
  SorszamEdit->setText(notice.serialText);
  const kabszer_ert::Printout printout{BetegnevLbl->text(),
                                       merkunit::OperatorName,
                                       kabszer_ert::PracticeAddressLine(merkunit::OperatorAddress, merkunit::OperatorPhone),
                                       currentpatient::Get().BirthDateText(),
                                       currentpatient::Get().CurrentPatientTaj,
                                       currentpatient::Get().CurrentPatientAddress};
  // The notice is stored: a failed printout is said, and the dialog still closes so that it is
  // not stored twice.
  if (!platform::report::Print(kabszer_ert::PrepareErtesito(notice, printout),
                               {.printerIndex = merkunit::ListPrinterIndex,
                                .dialog = platform::report::PrinterDialog::WhenCtrlHeld,
                                .callerSaysFailure = true}))
    platform::ui::ShowWarning(kabszerertform::kPrintFailed, QStringLiteral("Figyelem!"));
  return true;
}

void ShowKabszerertDlg() {
  modal::Run<TKabszerertDlg>(KabszerertDlg, [] { return new TKabszerertDlg(QApplication::activeWindow()); },
                             {.show = [](TKabszerertDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
