/*
 * Runs the sick-pay case dialog. FormShow reads the open visit, the limit table and the patient's
 * cases. If a case is open, its fields are loaded; otherwise a new case is set up and the year's
 * next log number is offered. It then locks what is already reported to the insurer. The field
 * handlers keep the log number, the relative's name and TAJ, the kind and the BNO limit in step
 * while the doctor edits. RogzitBtnClick runs the rule checks, builds a CaseRow from the fields
 * and stores it, either as a new case or over the open one, using the columns read at show time.
 * TPNyomtat builds certificate periods from the fields without storing anything.
 */
#include "sickpay/sickcase/tappenzdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <utility>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "core/routines/identifiers.h"
#include "core/routines/lookups.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/sickcase/frmkepmegj.h"
#include "sickpay/sickcase/sickcasereaders.h"
#include "sickpay/sickcase/sickcasestore.h"
#include "ui_tappenzdlg.h"

using namespace sickcaserules;

namespace {

const QString kCaption = QStringLiteral("Táppénz");
// The title used while a case is open, so being on sick pay shows in the title bar.
const QString kOpenCaption = QStringLiteral("Táppénz  -  Táppénzen lévő beteg!");

// Reads a column by its Latin-1 name as text; QSqlRecord gives an invalid value, hence an empty
// string, for a column it lacks.
QString Text(const QSqlRecord& row, const char* field) { return row.value(QString::fromLatin1(field)).toString(); }

}  // namespace

TTappenzDlg::TTappenzDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTappenzDlg>()) {
  ui_->setupUi(this);
  // Combo indexes are used as codes elsewhere (Relative() casts the index to the enum, stored
  // codes are index + 1), so the item order is what the codes rest on.
  ui_->RokonCombo->addItems(Relatives());
  ui_->JellegeCombo->addItems(Kinds());
  ui_->FelvmodCombo->addItems(AdmissionModes());
  ui_->KiirmodComboBox->addItems(ClosingModes());
  // Five columns, one for each cell FillGrid builds per row.
  ui_->TappenzGrid->setColumnCount(5);
  ui_->TappenzGrid->setHorizontalHeaderLabels({QStringLiteral("Napló"), QStringLiteral("Tp-re vétel"),
                                               QStringLiteral("K.képes"), QStringLiteral("Napok"),
                                               QStringLiteral("BNO")});
  ui_->TappenzGrid->verticalHeader()->hide();
  ui_->TappenzGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ui_->TappenzGrid->horizontalHeader()->setStretchLastSection(true);
  // The limit panel stays hidden until ShowLimit finds a table row for the code.
  ui_->pTPlimit->hide();

  // The stored-or-not result of RogzitBtnClick decides whether the dialog accepts; Reload is
  // handed to the wrapper as the way to refill the fields from the database.
  connect(ui_->RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TTappenzDlg::RogzitBtnClick, &TTappenzDlg::Reload));
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  // A new admission date may move the case into another log year, so the log number is proposed
  // again; FormShow blocks this signal while it sets dates itself.
  connect(ui_->TpreDatum, &QDateEdit::dateChanged, this,
          platform::ui::GuardedSlot(this, &TTappenzDlg::TpreDatumChange));
  // activated fires only on a user choice, so the setCurrentIndex calls in FormShow and
  // LoadOpenCase never overwrite name and TAJ through this handler.
  connect(ui_->RokonCombo, &QComboBox::activated, this,
          platform::ui::GuardedSlot(this, &TTappenzDlg::RokonComboChange));
  connect(ui_->JellegeCombo, &QComboBox::activated, this,
          platform::ui::GuardedSlot(this, &TTappenzDlg::JellegeComboChange));
  connect(ui_->TajEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTappenzDlg::TajEditExit));
  connect(ui_->BNOEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTappenzDlg::BNOEditExit));
  sickcaserules::KeepUpperCase(ui_->BNOEdit);
  connect(ui_->DgBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::DgBtnClick));
  connect(ui_->InfoBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::InfoBtnClick));
  connect(ui_->TPNyomtatBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::TPNyomtat));
  // The closing date follows the tick directly; LockParts additionally keeps both off once the
  // closing is reported.
  connect(ui_->KkepesCheck, &QCheckBox::toggled, ui_->KkepesDatum, &QWidget::setEnabled);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->BitBtn1, ui_->TPNyomtatBtn, ui_->SugoBtn, ui_->DgBtn, ui_->InfoBtn});
  modal::WireHelp(this, tappenzdlg::kHelpContext);
}

TTappenzDlg::~TTappenzDlg() {
  // Clears the global pointer only if it still refers to this dialog.
  if (TappenzDlg == this) TappenzDlg = nullptr;
}

void TTappenzDlg::FormShow() {
  const QDate today = QDate::currentDate();
  const currentpatient::Patient& patient = currentpatient::Get();
  const openvisit::Visit& visit = openvisit::Current();
  // The log year comes from the document date of the open visit, not from today.
  visitDate_ = openvisit::ForDocument(today).date;
  birth_ = patient.CurrentPatientBirthDate;
  logYear_ = LogYear(visitDate_);
  // Everything FormShow decides is reset first, so a Reload starts from the database and not from
  // the last state.
  open_ = -1;
  admissionReported_ = closingReported_ = false;
  // Without the master table the limit is only information lost: the error is shown and the
  // case can still be recorded.
  limits_.clear();
  platform::ui::Guarded([this] { limits_ = sickcasereaders::LimitRows(adatok->Torzs()); });

  // The blocker lasts to the end of FormShow, so neither the date set below nor the one in
  // LoadOpenCase runs TpreDatumChange and overwrites the log number and offer chosen here.
  const QSignalBlocker quietDate(ui_->TpreDatum);
  const visitdiagnoses::Diagnosis* diagnosis = visit.CurrentDiagnosis();
  // The visit's diagnosis is preset only while the sheet is open; otherwise the code starts empty.
  ui_->BNOEdit->setText(openvisit::SheetOpen() && diagnosis ? diagnosis->Bno : QString());
  ui_->Napokszama->setText(QStringLiteral("0"));
  patientId_ = patient.CurrentPatientId;
  patient_ = visitreaders::PatientRow(adatok->Adat(), patientId_);

  // For a child, the mother's name and TAJ and the child-care kind are preset, and the status bar
  // shows the allowance left; an adult is preset as their own case.
  if (!IsChild(birth_, today)) {
    ui_->NevEdit->setText(patient.CurrentPatientName);
    ui_->RokonCombo->setCurrentIndex(int(sickcaserules::Relative::Self));
    ui_->TajEdit->setText(patient.CurrentPatientTaj);
    ui_->JellegeCombo->setCurrentIndex(kOtherKind);
  } else {
    ui_->NevEdit->setText(Text(patient_, "ANYANEV"));
    ui_->RokonCombo->setCurrentIndex(int(sickcaserules::Relative::Mother));
    ui_->TajEdit->setText(Text(patient_, "ANYATAJ"));
    ui_->JellegeCombo->setCurrentIndex(kChildCareKind);
    ui_->StatusBar1->showMessage(sickpaylimits::StatusText(
        birth_, today, sickcasereaders::AllowanceCases(adatok->Adat(), patientId_)));
  }
  ui_->FelvmodCombo->setCurrentIndex(0);
  ui_->KiirmodComboBox->setCurrentIndex(0);
  ui_->TpreDatum->setDate(visitDate_);
  ui_->KkepesDatum->setDate(visitDate_.addDays(1));
  ui_->KkepesCheck->setChecked(false);
  ui_->KkepesDatum->setEnabled(false);

  // Read for the visit date's log year before the cases, for the new-case offer below.
  const int highest = sickcasereaders::HighestLogNumber(adatok->Adat(), logYear_);
  rows_.clear();
  shown_.clear();
  // rows_ and shown_ are filled in step, so shown_[i] belongs to rows_[i]; storing the open case
  // relies on that pairing through open_.
  for (sickcasereaders::ReadCase& c : sickcasereaders::PatientCasesRead(adatok->Adat(), patientId_)) {
    rows_.push_back(std::move(c.row));
    shown_.push_back(std::move(c.shown));
  }
  FillGrid();
  // open_ indexes rows_, or is -1 when no case is open.
  open_ = OpenCase(rows_, today);
  // An open case keeps its own number, so the offer stays 0 for it; for a new case the offer is
  // the year's highest plus one, e.g. 41 gives 42.
  offeredLogNumber_ = 0;
  if (open_ >= 0) {
    LoadOpenCase(rows_[size_t(open_)]);
  } else {
    setWindowTitle(kCaption);
    offeredLogNumber_ = highest + 1;
    ui_->NaploszamEdit->setText(QString::number(highest + 1));
    ui_->EnaploszamEdit->clear();
  }
  // Runs after LoadOpenCase, which sets the report flags the locking reads.
  LockParts();
  // Called directly so the preset code gets its name and limit, since no editingFinished fires for
  // it.
  BNOEditExit();
  merkunit::ScaleFormToScreen(this);
}

void TTappenzDlg::Reload() { FormShow(); }

// Overwrites the FormShow defaults with the stored case; the log year becomes the row's ev, not
// the visit date's.
void TTappenzDlg::LoadOpenCase(const caserow::CaseRow& row) {
  const QDate today = QDate::currentDate();
  setWindowTitle(kOpenCaption);
  ui_->NevEdit->setText(row.tnev);
  ui_->RokonCombo->setCurrentIndex(sickcaserules::ItemOfCode(row.tkio, ui_->RokonCombo->count()));
  ui_->TpreDatum->setDate(row.tvdatum);
  logYear_ = row.ev;
  // Days on sick pay so far, e.g. admission 3 days before today shows 3.
  ui_->Napokszama->setText(QString::number(row.tvdatum.daysTo(today)));
  ui_->BNOEdit->setText(row.tdg);
  // Without a stored closing date, the FormShow defaults stay: unticked, with the visit date plus
  // one.
  if (row.tkidatum.isValid()) {
    ui_->KkepesDatum->setDate(row.tkidatum);
    ui_->KkepesCheck->setChecked(true);
    ui_->KkepesDatum->setEnabled(true);
    ui_->KiirmodComboBox->setCurrentIndex(ClosingModeIndex(row.kiirmodja));
  }
  ui_->TajEdit->setText(row.tptaj);
  ui_->JellegeCombo->setCurrentIndex(sickcaserules::ItemOfCode(row.tpjellege, ui_->JellegeCombo->count()));
  ui_->FelvmodCombo->setCurrentIndex(AdmissionModeIndex(row.felvmodja));
  ui_->NaploszamEdit->setText(QString::number(row.tnaploszam));
  // A stored 0 means no previous log number and shows empty; RogzitBtnClick stores an empty field
  // back as 0.
  ui_->EnaploszamEdit->setText(row.enaploszam > 0 ? QString::number(row.enaploszam) : QString());
  // These flags drive LockParts, State and the admissionReported part of the checks.
  admissionReported_ = row.fJelentve;
  closingReported_ = row.mJelentve;
}

void TTappenzDlg::LockParts() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->NevEdit, ui_->TajEdit, ui_->RokonCombo, ui_->TpreDatum, ui_->JellegeCombo,
                                       ui_->FelvmodCombo, ui_->BNOEdit, ui_->NaploszamEdit, ui_->EnaploszamEdit})
    w->setEnabled(!admissionReported_);
  // A reported admission is shown greyed as a whole, so the doctor sees at once what is fixed.
  ui_->FelvetelBox->setAutoFillBackground(admissionReported_);
  QPalette palette = ui_->FelvetelBox->palette();
  palette.setColor(QPalette::Window, admissionReported_ ? QColor(249, 249, 249) : QApplication::palette().color(QPalette::Button));
  ui_->FelvetelBox->setPalette(palette);
  ui_->KkepesCheck->setEnabled(!closingReported_);
  // Editable only while the closing is unreported and ticked, the same rule the toggled connection
  // keeps.
  ui_->KkepesDatum->setEnabled(!closingReported_ && ui_->KkepesCheck->isChecked());
  ui_->KiirmodComboBox->setEnabled(!closingReported_);
  // Once the closing is reported nothing more can be stored.
  ui_->RogzitBtn->setEnabled(!closingReported_);
}

void TTappenzDlg::FillGrid() {
  ui_->TappenzGrid->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    const caserow::CaseRow& r = rows_[size_t(i)];
    const QStringList cells{QString::number(r.tnaploszam), merkunit::DisplayDateHu(r.tvdatum),
                            merkunit::DisplayDateHu(r.tkidatum), QString::number(r.tnapok), r.tdg};
    // A deleted case in red while its deletion is owed to the insurer, in grey once reported.
    QColor colour;
    if (r.flag == QLatin1String("t")) colour = Qt::red;
    if (r.flag == QLatin1String("T")) colour = Qt::gray;
    for (int c = 0; c < cells.size(); ++c) {
      // The table takes ownership of each item and deletes the one it replaces, so a refill leaks
      // none.
      auto* cell = new QTableWidgetItem(cells[c]);
      if (colour.isValid()) cell->setForeground(colour);
      ui_->TappenzGrid->setItem(i, c, cell);
    }
  }
}

// The closing is tested before the admission, so a case with both reported is ClosingReported.
tappenzdlg::CaseState TTappenzDlg::State() const {
  using tappenzdlg::CaseState;
  if (open_ < 0) return CaseState::New;
  if (closingReported_) return CaseState::ClosingReported;
  return admissionReported_ ? CaseState::AdmissionReported : CaseState::Open;
}

std::optional<int> TTappenzDlg::OpenCaseId() const {
  if (open_ < 0) return std::nullopt;
  return rows_[size_t(open_)].id;
}

sickcaserules::Relative TTappenzDlg::Relative() const {
  // max(0, …) turns a combo with no selection (-1) into the first relative.
  return static_cast<sickcaserules::Relative>(std::max(0, ui_->RokonCombo->currentIndex()));
}

void TTappenzDlg::TpreDatumChange() {
  std::optional<StoredLog> stored;
  // Only an open case has a stored year and number for ProposedLogNumber to keep.
  if (open_ >= 0) stored = StoredLog{rows_[size_t(open_)].ev, rows_[size_t(open_)].tnaploszam};
  const QDate admission = ui_->TpreDatum->date();
  logYear_ = LogYear(admission);
  const int proposed = ProposedLogNumber(
      admission, stored, [](int year) { return sickcasereaders::HighestLogNumber(adatok->Adat(), year); });
  // The open case's own number is no offer: it stays the case's whoever else numbers meanwhile.
  offeredLogNumber_ = stored && stored->ev == logYear_ ? 0 : proposed;
  ui_->NaploszamEdit->setText(QString::number(proposed));
}

void TTappenzDlg::RokonComboChange() {
  const currentpatient::Patient& p = currentpatient::Get();
  // ForRelative gets the mother's, the father's and the patient's name and TAJ and picks by the
  // chosen relative; it may also name a kind.
  const RelativeDefaults d = ForRelative(Relative(), {Text(patient_, "ANYANEV"), Text(patient_, "ANYATAJ")},
                                         {Text(patient_, "Apanev"), Text(patient_, "Apataj")},
                                         {p.CurrentPatientName, p.CurrentPatientTaj});
  ui_->NevEdit->setText(d.name);
  ui_->TajEdit->setText(d.taj);
  // The kind changes only when the defaults name one.
  if (d.kind) ui_->JellegeCombo->setCurrentIndex(*d.kind);
}

void TTappenzDlg::JellegeComboChange() {
  // Only child-care kind for a patient who is no longer a child asks; any answer but Yes puts the
  // kind back to other.
  if (ui_->JellegeCombo->currentIndex() != kChildCareKind || IsChild(birth_, QDate::currentDate())) return;
  const platform::ui::Message q = OlderChildQuestion();
  if (platform::ui::MessageBox(q.text, q.caption, q.icon, q.buttons, q.defaultAnswer) != platform::ui::Answer::Yes)
    ui_->JellegeCombo->setCurrentIndex(kOtherKind);
}

// By the time editingFinished fires, the focus has already moved, so a move to Mégsem is seen here
// and the check is skipped.
bool TTappenzDlg::Cancelling() const { return QApplication::focusWidget() == ui_->BitBtn1; }

void TTappenzDlg::TajEditExit() {
  // A valid TAJ or a cancel returns quietly; otherwise the warning shows and the focus goes back
  // to the field.
  if (Cancelling() || merkunit::CheckTaj(ui_->TajEdit->text())) return;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen TAJ szám!"), kWarningCaption);
  ui_->TajEdit->setFocus();
}

void TTappenzDlg::BNOEditExit() {
  if (Cancelling()) return;
  const QString name = merkunit::LookupBno(ui_->BNOEdit->text(), false);
  ui_->BNOText1->setText(name);
  // A name of "-" sends the focus back to the code; the limit is still looked up below.
  if (name == QLatin1String("-")) ui_->BNOEdit->setFocus();
  ShowLimit();
}

void TTappenzDlg::ShowLimit() {
  // A code without a row keeps the row of the last hit, so the picture always belongs to the
  // limit that was last shown.
  const std::optional<sickpaylimits::LimitRow> row = sickpaylimits::LimitOf(limits_, ui_->BNOEdit->text());
  if (row) limitRow_ = row;
  const QString text = sickpaylimits::LimitText(row);
  ui_->lblTPLimit->setText(text);
  // The panel shows only when LimitText returns text, i.e. a row was found.
  ui_->pTPlimit->setVisible(!text.isEmpty());
}

void TTappenzDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  // Nothing changes when the code list is closed without a choice.
  if (!bno) return;
  ui_->BNOEdit->setText(bno->code);
  ui_->BNOText1->setText(bno->name);
  ShowLimit();
}

void TTappenzDlg::InfoBtnClick() {
  // Nothing opens until some code has had a limit row.
  if (limitRow_) ShowfrmKepmegj(sickpaylimits::PictureName(*limitRow_));
}

certificateprint::CertificateCase TTappenzDlg::Certificate() const {
  certificateprint::CertificateCase c;
  c.person = ui_->NevEdit->text();
  c.taj = ui_->TajEdit->text();
  // Kind and relative are printed as one-based codes, e.g. index 0 gives "1".
  c.kind = QString::number(ui_->JellegeCombo->currentIndex() + 1);
  c.relative = QString::number(int(Relative()) + 1);
  c.admission = ui_->TpreDatum->date();
  c.closing = ui_->KkepesDatum->date();
  c.closingMode = ModeLetter(ui_->KiirmodComboBox->currentText());
  c.logNumber = ui_->NaploszamEdit->text();
  certificateprint::TakePatient(c, patient_, QStringLiteral("TAJ"));
  return c;
}

void TTappenzDlg::TPNyomtat() {
  const bool closed = ui_->KkepesCheck->isChecked();
  // Periods from the fields as they stand: the closing date counts only when ticked, and the size
  // of the first form follows the admission mode letter.
  vtTphetek = certificateperiods::Periods(
      {.admission = ui_->TpreDatum->date(),
       .closing = closed ? std::optional<QDate>(ui_->KkepesDatum->date()) : std::nullopt,
       .largeFirst = certificateperiods::LargeFirstForm(ModeLetter(ui_->FelvmodCombo->currentText()),
                                                        certificateperiods::Caller::CaseDialog)},
      QDate::currentDate());
  // With no period, a warning shows and the periods dialog does not open.
  if (vtTphetek.empty()) {
    platform::ui::ShowWarning(QString::fromUtf8(certificateperiods::kNoPeriod), kWarningCaption);
    return;
  }
  ShowTPhetekDlg(vtTphetek, Certificate(), closed);
}

void TTappenzDlg::Focus(Field field) {
  QWidget* target = nullptr;
  switch (field) {
    case Field::None: return;
    case Field::Name: target = ui_->NevEdit; break;
    case Field::Taj: target = ui_->TajEdit; break;
    case Field::Bno: target = ui_->BNOEdit; break;
    case Field::ClosingDate: target = ui_->KkepesDatum; break;
    case Field::PreviousLogNumber: target = ui_->EnaploszamEdit; break;
    case Field::LogNumber: target = ui_->NaploszamEdit; break;
    case Field::Relative: target = ui_->RokonCombo; break;
  }
  target->setFocus();
}

// A snapshot of the fields for the rule checks; the closing date is copied even when unticked, so
// closingTicked tells whether it counts.
Entry TTappenzDlg::CurrentEntry() const {
  Entry e;
  e.openCase = open_ >= 0;
  e.closingTicked = ui_->KkepesCheck->isChecked();
  e.name = ui_->NevEdit->text();
  e.taj = ui_->TajEdit->text();
  e.bno = ui_->BNOEdit->text();
  e.admission = ui_->TpreDatum->date();
  e.closing = ui_->KkepesDatum->date();
  e.admissionMode = ModeLetter(ui_->FelvmodCombo->currentText());
  e.logNumber = ui_->NaploszamEdit->text();
  e.previousLogNumber = ui_->EnaploszamEdit->text();
  e.kind = ui_->JellegeCombo->currentIndex();
  e.relative = Relative();
  e.admissionReported = admissionReported_;
  e.birth = birth_;
  return e;
}

bool TTappenzDlg::RogzitBtnClick() {
  const QDate today = QDate::currentDate();
  const Entry entry = CurrentEntry();
  const std::vector<Check> checks = Checks(entry, today);
  // The first stopping check moves the focus to its field, and false keeps the dialog open.
  if (const Check* stop = FirstStop(checks)) {
    Focus(stop->focus);
    return false;
  }

  caserow::CaseRow row;
  row.betegId = patientId_;
  row.rdatum = visitDate_;
  row.torvos = merkunit::CurrentDoctorStamp;
  row.tnev = entry.name;
  // logYear_ was set by FormShow, LoadOpenCase or TpreDatumChange from the admission date.
  row.ev = logYear_;
  // A log number that does not parse is stored as 0.
  row.tnaploszam = WholeNumber(entry.logNumber).value_or(0);
  row.enaploszam = entry.previousLogNumber.trimmed().isEmpty() ? 0 : WholeNumber(entry.previousLogNumber).value_or(0);
  // Relative and kind are stored as one-based codes, the same codes LoadOpenCase maps back with
  // ItemOfCode.
  row.tkio = QString::number(int(entry.relative) + 1);
  row.tvdatum = entry.admission;
  row.tdg = entry.bno;
  row.gyerektaj = CaredChildTaj(entry.relative, Text(patient_, "TAJ"));
  row.betegneme = Text(patient_, "NEM");
  row.tptaj = entry.taj;
  row.felvmodja = entry.admissionMode;
  row.tpjellege = QString::number(entry.kind + 1);
  // Age code from the patient row's SZULDATUM, read at show time.
  row.betegkora = AgeCodeFromBirth(patient_.value(QStringLiteral("SZULDATUM")).toDate(), today);
  // Closing date and mode go into the row only when ticked; otherwise they stay at the row's
  // defaults.
  if (entry.closingTicked) {
    row.tkidatum = entry.closing;
    row.kiirmodja = ModeLetter(ui_->KiirmodComboBox->currentText());
  }

  // An offer of 0 tells the store no number was offered, as for an open case staying in its year.
  const sickcasestore::NumberOffer offer{offeredLogNumber_};
  sickcasestore::Numbered numbered;
  if (open_ < 0) {
    numbered = sickcasestore::StoreNew(adatok->Adat(), row, offer);
    // Only a new case marks the visit as having sick pay started.
    openvisit::MarkSickPayStarted();
  } else if (sickcasestore::StoreOpen(adatok->Adat(), shown_[size_t(open_)], row, offer, &numbered) ==
             sickcasestore::Outcome::Gone) {
    platform::ui::ShowError(kCaseGone, kWarningCaption);
    return false;
  }
  // The store chose another number than the field held; the field is updated and the doctor told
  // old and new.
  if (numbered.renumbered) {
    ui_->NaploszamEdit->setText(QString::number(numbered.tnaploszam));
    platform::ui::ShowInfo(sickcasestore::RenumberedText(row.tnaploszam, numbered.tnaploszam), kCaption);
  }
  return true;
}

void ShowTappenzDlg() {
  modal::Run<TTappenzDlg>(TappenzDlg, [] { return new TTappenzDlg(platform::ui::WorkWindow()); },
                          {.show = [](TTappenzDlg& f) {
                            // The dialog is filled before it shows; returning true lets it show.
                            f.FormShow();
                            return true;
                          }});
}
