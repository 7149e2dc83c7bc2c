/*
 * Collects, checks, stores and prints a controlled-substance notice for the current patient.
 * FormShow fills the form from the database: the card code, the patient's prescriptions, the year,
 * the next serial offered and the earlier codes. The prescription grid or the drug-list picker
 * then fills the drug fields. PrintBtClick turns the form into a kabszer_ert::Notice through
 * CurrentNotice and validates it with kabszer_ert::Check. It then stores the notice with
 * StoreNotice, and prints only after that store succeeds. The serial offered at show time, kept in
 * start_, travels in the notice next to the serial typed in the field.
 */
#include "medication/narcotics/kabszerertdlg.h"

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
#include "platform/ui/workwindow.h"
#include "ui_kabszerertdlg.h"

using kabszer_ert::kEarlierCodes;

namespace kabszerertform {

// Warned when the printout fails after the notice has already been stored.
const QString kPrintFailed = QStringLiteral("Az értesítőt rögzítettük, de nem sikerült kinyomtatni!");

}  // namespace kabszerertform

TKabszerertDlg::TKabszerertDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKabszerertDlg>()) {
  ui_->setupUi(this);
  // Each inner pair holds the two buttons of one earlier code; their positions 0 and 1 become the
  // button ids that CurrentNotice reads back as that code's validity.
  const std::array<std::array<QRadioButton*, 2>, kEarlierCodes> radios = {{
      {ui_->RadioGroup1_0, ui_->RadioGroup1_1}, {ui_->RadioGroup2_0, ui_->RadioGroup2_1},
      {ui_->RadioGroup3_0, ui_->RadioGroup3_1}, {ui_->RadioGroup4_0, ui_->RadioGroup4_1},
      {ui_->RadioGroup5_0, ui_->RadioGroup5_1}, {ui_->RadioGroup6_0, ui_->RadioGroup6_1}}};
  KorabbiEdit = {ui_->Korabbi1Edit, ui_->Korabbi2Edit, ui_->Korabbi3Edit,
                 ui_->Korabbi4Edit, ui_->Korabbi5Edit, ui_->Korabbi6Edit};
  for (int i = 0; i < kEarlierCodes; ++i) {
    // The groups are parented to the dialog, so Qt deletes them with it.
    RadioGroup[i] = new QButtonGroup(this);
    RadioGroup[i]->setObjectName(QStringLiteral("RadioGroup%1").arg(i + 1));
    for (int item = 0; item < int(radios[i].size()); ++item) RadioGroup[i]->addButton(radios[i][item], item);
  };

  QFont bold = ui_->BetegnevLbl->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  ui_->BetegnevLbl->setFont(bold);
  // Accepts an empty field or a single Latin letter; the textEdited handler below upper-cases it,
  // so typing 'b' leaves 'B'.
  ui_->BetujelEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), ui_->BetujelEdit));
  connect(ui_->BetujelEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The text is rewritten only when it differs, and setText does not emit textEdited, so this
    // cannot loop.
    if (text != text.toUpper()) ui_->BetujelEdit->setText(text.toUpper());
  });
  // Room for a serial from 100 on: cut to two digits it would be stored wrong and offered again.
  ui_->SorszamEdit->setMaxLength(kabszer_ert::kSerialLength);
  // Widths are counted in average characters of the current font: 8 for the card code, 5 each for
  // letter, year and serial, and at least 16 for each earlier code.
  const int charWidth = ui_->BetegkodEdit->fontMetrics().averageCharWidth();
  ui_->BetegkodEdit->setFixedWidth(charWidth * 8);
  for (QLineEdit* e : {ui_->BetujelEdit, ui_->EvEdit, ui_->SorszamEdit}) e->setFixedWidth(charWidth * 5);
  for (QLineEdit* e : KorabbiEdit) e->setMinimumWidth(charWidth * 16);

  ui_->ReceptGrid->Model()->SetColumns({{QStringLiteral("GYSZNEV"), QStringLiteral("Felírt vények"), 240}});
  ui_->ReceptGrid->ApplyColumnWidths();
  ui_->ReceptGrid->horizontalHeader()->setStretchLastSection(true);
  merkunit::GiveAccelerators({ui_->GylistaBtn, ui_->ValasztBtn, ui_->PrintBt, ui_->MegsemBtn});

  connect(ui_->ValasztBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { ValasztBtnClick(); }); });
  connect(ui_->GylistaBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  // GuardedAccept runs PrintBtClick and closes the dialog with OK on a true result; the other
  // buttons only run their handler inside Guarded.
  connect(ui_->PrintBt, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TKabszerertDlg::PrintBtClick));
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TKabszerertDlg::~TKabszerertDlg() {
  if (KabszerertDlg == this) KabszerertDlg = nullptr;
}

void TKabszerertDlg::FormShow() {
  const QSqlDatabase db = adatok->Adat();
  const int patient = currentpatient::Get().CurrentPatientId;
  const QVariant karton = kabszer_ert::ReadCardNumber(db, patient);
  // The last row read is selected, so ValasztBtn works without a click; an empty list leaves no
  // row selected.
  ui_->ReceptGrid->Model()->SetRows(kabszer_ert::ReadPrescriptions(db, patient));
  if (ui_->ReceptGrid->Model()->RowCount() > 0)
    ui_->ReceptGrid->SetCurrentRow(ui_->ReceptGrid->Model()->RowCount() - 1);

  // Kept for CurrentNotice, which copies nextSerial into the notice as offeredSerial beside the
  // serial actually in the field.
  start_ = kabszer_ert::ReadNoticeStart(db, patient, QDate::currentDate());

  ui_->BetegnevLbl->setText(currentpatient::Get().CurrentPatientName);
  ui_->BetegkodEdit->setText(kabszer_ert::CardCode(karton));
  // Each notice starts with letter A and today's date as the first prescription; both stay
  // editable.
  ui_->BetujelEdit->setText(QStringLiteral("A"));
  ui_->EvEdit->setText(start_.yearText);
  ui_->SorszamEdit->setText(QString::number(start_.nextSerial));
  ui_->ElsovenyDatum->setDate(QDate::currentDate());
  for (int i = 0; i < kEarlierCodes; ++i) KorabbiEdit[i]->setText(start_.earlier[i]);
  merkunit::ScaleFormToScreen(this);
  ui_->SzerneveEdit->setFocus();
}

void TKabszerertDlg::ValasztBtnClick() {
  const int row = ui_->ReceptGrid->CurrentRow();
  // Guards against no current row (-1) and an index past the rows loaded.
  if (row < 0 || row >= ui_->ReceptGrid->Model()->RowCount()) return;
  const QSqlRecord prescription = ui_->ReceptGrid->Model()->Record(row);
  // Name and dosage come from the master data (adatok->Torzs()) by the prescription's ttt code; an
  // unknown code changes nothing.
  const std::optional<QSqlRecord> drug =
      kabszer_ert::ReadDrug(adatok->Torzs(), prescription.value(QStringLiteral("ttt")).toString());
  if (!drug) return;
  ui_->SzerneveEdit->setText(drug->value(QStringLiteral("gynev")).toString());
  ui_->AdagolasEdit->setText(drug->value(QStringLiteral("adagolas")).toString());
  // The quantity goes through toInt, so a null or non-numeric value shows as 0.
  ui_->MennyEdit->setText(QString::number(prescription.value(QStringLiteral("gyszmenny")).toInt()));
}

void TKabszerertDlg::GylistaBtnClick() {
  const std::optional<gylista::Picked> drug = ShowGylistaDlg(gylista::Mode::Narcotic);
  // A cancelled picker or an empty name leaves the field as it was.
  if (drug && !drug->name.isEmpty()) ui_->SzerneveEdit->setText(drug->name);
}

kabszer_ert::Notice TKabszerertDlg::CurrentNotice() const {
  kabszer_ert::Notice n;
  n.betegId = currentpatient::Get().CurrentPatientId;
  n.taj = currentpatient::Get().CurrentPatientTaj;
  n.cardCode = ui_->BetegkodEdit->text();
  n.letter = ui_->BetujelEdit->text();
  n.yearText = ui_->EvEdit->text();
  n.serialText = ui_->SorszamEdit->text();
  n.offeredSerial = start_.nextSerial;
  n.firstPrescription = ui_->ElsovenyDatum->date();
  n.drug = ui_->SzerneveEdit->text();
  n.dosage = ui_->AdagolasEdit->text();
  n.frequency = ui_->GyakorisagEdit->text();
  n.quantity = ui_->MennyEdit->text();
  n.pharmacy = ui_->PatikaEdit->text();
  for (int i = 0; i < kEarlierCodes; ++i) {
    n.earlier[i] = KorabbiEdit[i]->text();
    // checkedId is -1 when neither button of the pair is checked, otherwise 0 or 1 from the
    // constructor's ids.
    n.validity[i] = RadioGroup[i]->checkedId();
  }
  return n;
}

bool TKabszerertDlg::PrintBtClick() {
  kabszer_ert::Notice notice = CurrentNotice();
  if (const auto failure = kabszer_ert::Check(notice)) {
    platform::ui::ShowWarning(failure->text, failure->caption);
    using kabszer_ert::Field;
    // Entries follow the enumerators of kabszer_ert::Field in order; the first and last entries
    // are null, and a failure on those fields moves no focus.
    QWidget* const focus[] = {
        nullptr,           ui_->BetujelEdit,    ui_->EvEdit,    ui_->SorszamEdit, ui_->SzerneveEdit,
        ui_->AdagolasEdit, ui_->GyakorisagEdit, ui_->MennyEdit, ui_->PatikaEdit,  nullptr};
    if (QWidget* w = focus[static_cast<int>(failure->field)]) w->setFocus();
    return false;
  }
  // A failed store is reported as the serial being taken: focus returns to the serial field and
  // the dialog stays open.
  if (!kabszer_ert::StoreNotice(adatok->Adat(), notice)) {
    platform::ui::ShowWarning(kabszer_ert::SerialTakenText(notice.serialText), QStringLiteral("Hibás adat!"));
    ui_->SorszamEdit->setFocus();
    return false;
  }
  // Another workstation may have stored the serial offered meanwhile: the form shows the one
  // stored, as the printout does.
  ui_->SorszamEdit->setText(notice.serialText);
  // Patient and practice details for the printout; the patient name is taken from the label
  // FormShow filled.
  const kabszer_ert::Printout printout{ui_->BetegnevLbl->text(),
                                       merkunit::OperatorName,
                                       kabszer_ert::PracticeAddressLine(merkunit::OperatorAddress, merkunit::OperatorPhone),
                                       currentpatient::Get().BirthDateText(),
                                       currentpatient::Get().CurrentPatientTaj,
                                       currentpatient::Get().CurrentPatientAddress};
  // The notice is stored: a failed printout is said, and the dialog still closes so that it is
  // not stored twice.
  platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List);
  // The failure is reported here with kPrintFailed, not left to the print call.
  options.callerSaysFailure = true;
  if (!platform::report::Print(kabszer_ert::PrepareErtesito(notice, printout), options))
    platform::ui::ShowWarning(kabszerertform::kPrintFailed, QStringLiteral("Figyelem!"));
  return true;
}

void ShowKabszerertDlg() {
  modal::Run<TKabszerertDlg>(KabszerertDlg, [] { return new TKabszerertDlg(platform::ui::WorkWindow()); },
                             {.show = [](TKabszerertDlg& f) {
                               // FormShow reports nothing back, so the show step always returns
                               // true.
                               f.FormShow();
                               return true;
                             }});
}
