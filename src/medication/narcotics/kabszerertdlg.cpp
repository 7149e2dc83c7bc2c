#include "medication/narcotics/kabszerertdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "medication/druglist/gylistadlg.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_kabszerertdlg.h"

using kabszer_ert::kEarlierCodes;

namespace kabszerertform {

const QString kPrintFailed = QStringLiteral("Az értesítőt rögzítettük, de nem sikerült kinyomtatni!");

}  // namespace kabszerertform

TKabszerertDlg::TKabszerertDlg(QWidget* parent) : QDialog(parent) {
  Ui::TKabszerertDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);

  QFont bold = BetegnevLbl->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  BetegnevLbl->setFont(bold);
  BetujelEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), BetujelEdit));
  connect(BetujelEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text != text.toUpper()) BetujelEdit->setText(text.toUpper());
  });
  // Room for a serial from 100 on: cut to two digits it would be stored wrong and offered again.
  SorszamEdit->setMaxLength(kabszer_ert::kSerialLength);
  const int charWidth = BetegkodEdit->fontMetrics().averageCharWidth();
  BetegkodEdit->setFixedWidth(charWidth * 8);
  for (QLineEdit* e : {BetujelEdit, EvEdit, SorszamEdit}) e->setFixedWidth(charWidth * 5);
  for (QLineEdit* e : KorabbiEdit) e->setMinimumWidth(charWidth * 16);

  ReceptGrid->Model()->SetColumns({{QStringLiteral("GYSZNEV"), QStringLiteral("Felírt vények"), 240}});
  ReceptGrid->ApplyColumnWidths();
  ReceptGrid->horizontalHeader()->setStretchLastSection(true);
  merkunit::GiveAccelerators({GylistaBtn, ValasztBtn, PrintBt, MegsemBtn});

  connect(ValasztBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ValasztBtnClick(); }); });
  connect(GylistaBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  connect(PrintBt, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TKabszerertDlg::PrintBtClick));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TKabszerertDlg::TakeWidgets(const Ui::TKabszerertDlg& ui) {
  BetegnevLbl = ui.BetegnevLbl;
  BetegkodEdit = ui.BetegkodEdit;
  BetujelEdit = ui.BetujelEdit;
  EvEdit = ui.EvEdit;
  SorszamEdit = ui.SorszamEdit;
  ElsovenyDatum = ui.ElsovenyDatum;
  SzerneveEdit = ui.SzerneveEdit;
  GylistaBtn = ui.GylistaBtn;
  AdagolasEdit = ui.AdagolasEdit;
  GyakorisagEdit = ui.GyakorisagEdit;
  MennyEdit = ui.MennyEdit;
  PatikaEdit = ui.PatikaEdit;
  ReceptGrid = ui.ReceptGrid;
  ValasztBtn = ui.ValasztBtn;
  PrintBt = ui.PrintBt;
  MegsemBtn = ui.MegsemBtn;
  // Each earlier notice's two choices answer as one group, the ids being kabszer_ert::Validity.
  const std::array<std::array<QRadioButton*, 2>, kEarlierCodes> radios = {{
      {ui.RadioGroup1_0, ui.RadioGroup1_1}, {ui.RadioGroup2_0, ui.RadioGroup2_1}, {ui.RadioGroup3_0, ui.RadioGroup3_1},
      {ui.RadioGroup4_0, ui.RadioGroup4_1}, {ui.RadioGroup5_0, ui.RadioGroup5_1}, {ui.RadioGroup6_0, ui.RadioGroup6_1}}};
  KorabbiEdit = {ui.Korabbi1Edit, ui.Korabbi2Edit, ui.Korabbi3Edit, ui.Korabbi4Edit, ui.Korabbi5Edit, ui.Korabbi6Edit};
  for (int i = 0; i < kEarlierCodes; ++i) {
    RadioGroup[i] = new QButtonGroup(this);
    RadioGroup[i]->setObjectName(QStringLiteral("RadioGroup%1").arg(i + 1));
    for (int item = 0; item < int(radios[i].size()); ++item) RadioGroup[i]->addButton(radios[i][item], item);
  }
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

  start_ = kabszer_ert::ReadNoticeStart(db, patient, QDate::currentDate());

  BetegnevLbl->setText(currentpatient::Get().CurrentPatientName);
  BetegkodEdit->setText(kabszer_ert::CardCode(karton));
  BetujelEdit->setText(QStringLiteral("A"));
  EvEdit->setText(start_.yearText);
  SorszamEdit->setText(QString::number(start_.nextSerial));
  ElsovenyDatum->setDate(QDate::currentDate());
  for (int i = 0; i < kEarlierCodes; ++i) KorabbiEdit[i]->setText(start_.earlier[i]);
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
  const std::optional<gylista::Picked> drug = ShowGylistaDlg(gylista::Mode::Narcotic);
  if (drug && !drug->name.isEmpty()) SzerneveEdit->setText(drug->name);
}

kabszer_ert::Notice TKabszerertDlg::CurrentNotice() const {
  kabszer_ert::Notice n;
  n.betegId = currentpatient::Get().CurrentPatientId;
  n.taj = currentpatient::Get().CurrentPatientTaj;
  n.cardCode = BetegkodEdit->text();
  n.letter = BetujelEdit->text();
  n.yearText = EvEdit->text();
  n.serialText = SorszamEdit->text();
  n.offeredSerial = start_.nextSerial;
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
                               {.printerIndex = printplace::PrinterFor(printplace::Printout::List),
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
