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
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/sickcase/frmkepmegj.h"
#include "sickpay/sickcase/sickcasereaders.h"
#include "sickpay/sickcase/sickcasestore.h"
#include "ui_tappenzdlg.h"

using namespace sickcaserules;

namespace {

const QString kCaption = QStringLiteral("Táppénz");
const QString kOpenCaption = QStringLiteral("Táppénz  -  Táppénzen lévő beteg!");

QString Text(const QSqlRecord& row, const char* field) { return row.value(QString::fromLatin1(field)).toString(); }

}  // namespace

TTappenzDlg::TTappenzDlg(QWidget* parent) : QDialog(parent) {
  Ui::TTappenzDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  RokonCombo->addItems(Relatives());
  JellegeCombo->addItems(Kinds());
  FelvmodCombo->addItems(AdmissionModes());
  KiirmodComboBox->addItems(ClosingModes());
  TappenzGrid->setColumnCount(5);
  TappenzGrid->setHorizontalHeaderLabels({QStringLiteral("Napló"), QStringLiteral("Tp-re vétel"),
                                          QStringLiteral("K.képes"), QStringLiteral("Napok"), QStringLiteral("BNO")});
  TappenzGrid->verticalHeader()->hide();
  TappenzGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TappenzGrid->horizontalHeader()->setStretchLastSection(true);
  pTPlimit->hide();

  connect(RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TTappenzDlg::RogzitBtnClick, &TTappenzDlg::Reload));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(TpreDatum, &QDateEdit::dateChanged, this, platform::ui::GuardedSlot(this, &TTappenzDlg::TpreDatumChange));
  connect(RokonCombo, &QComboBox::activated, this, platform::ui::GuardedSlot(this, &TTappenzDlg::RokonComboChange));
  connect(JellegeCombo, &QComboBox::activated, this, platform::ui::GuardedSlot(this, &TTappenzDlg::JellegeComboChange));
  connect(TajEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTappenzDlg::TajEditExit));
  connect(BNOEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTappenzDlg::BNOEditExit));
  sickcaserules::KeepUpperCase(BNOEdit);
  connect(DgBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::DgBtnClick));
  connect(InfoBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::InfoBtnClick));
  connect(TPNyomtatBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTappenzDlg::TPNyomtat));
  connect(KkepesCheck, &QCheckBox::toggled, KkepesDatum, &QWidget::setEnabled);
  merkunit::GiveAccelerators({RogzitBtn, BitBtn1, TPNyomtatBtn, HelpBtn, DgBtn, InfoBtn});
  modal::WireHelp(this, tappenzdlg::kHelpContext);
}

TTappenzDlg::~TTappenzDlg() {
  if (TappenzDlg == this) TappenzDlg = nullptr;
}

void TTappenzDlg::TakeWidgets(const Ui::TTappenzDlg& ui) {
  FelvetelBox = ui.FelvetelBox;
  NevEdit = ui.NevEdit;
  RokonCombo = ui.RokonCombo;
  TajEdit = ui.TajEdit;
  TpreDatum = ui.TpreDatum;
  JellegeCombo = ui.JellegeCombo;
  FelvmodCombo = ui.FelvmodCombo;
  DgBtn = ui.DgBtn;
  BNOEdit = ui.BNOEdit;
  BNOText1 = ui.BNOText1;
  NaploszamEdit = ui.NaploszamEdit;
  EnaploszamEdit = ui.EnaploszamEdit;
  KiirasBox = ui.KiirasBox;
  KkepesCheck = ui.KkepesCheck;
  KkepesDatum = ui.KkepesDatum;
  KiirmodComboBox = ui.KiirmodComboBox;
  Napokszama = ui.Napokszama;
  pTPlimit = ui.pTPlimit;
  lblTPLimit = ui.lblTPLimit;
  InfoBtn = ui.InfoBtn;
  TappenzGrid = ui.TappenzGrid;
  RogzitBtn = ui.RogzitBtn;
  BitBtn1 = ui.BitBtn1;
  TPNyomtatBtn = ui.TPNyomtatBtn;
  HelpBtn = ui.SugoBtn;
  StatusBar1 = ui.StatusBar1;
}

void TTappenzDlg::FormShow() {
  const QDate today = QDate::currentDate();
  const currentpatient::Patient& patient = currentpatient::Get();
  const openvisit::Visit& visit = openvisit::Current();
  visitDate_ = openvisit::ForDocument(today).date;
  birth_ = patient.CurrentPatientBirthDate;
  logYear_ = LogYear(visitDate_);
  open_ = -1;
  admissionReported_ = closingReported_ = false;
  // Without the master table the limit is only information lost: the error is shown and the
  // case can still be recorded.
  limits_.clear();
  platform::ui::Guarded([this] { limits_ = sickcasereaders::LimitRows(adatok->Torzs()); });

  const QSignalBlocker quietDate(TpreDatum);
  const visitdiagnoses::Diagnosis* diagnosis = visit.CurrentDiagnosis();
  BNOEdit->setText(openvisit::SheetOpen() && diagnosis ? diagnosis->Bno : QString());
  Napokszama->setText(QStringLiteral("0"));
  patient_ = visitreaders::PatientRow(adatok->Adat(), patient.CurrentPatientId);

  if (!IsChild(birth_, today)) {
    NevEdit->setText(patient.CurrentPatientName);
    RokonCombo->setCurrentIndex(int(sickcaserules::Relative::Self));
    TajEdit->setText(patient.CurrentPatientTaj);
    JellegeCombo->setCurrentIndex(kOtherKind);
  } else {
    NevEdit->setText(Text(patient_, "ANYANEV"));
    RokonCombo->setCurrentIndex(int(sickcaserules::Relative::Mother));
    TajEdit->setText(Text(patient_, "ANYATAJ"));
    JellegeCombo->setCurrentIndex(kChildCareKind);
    StatusBar1->showMessage(sickpaylimits::StatusText(
        birth_, today, sickcasereaders::AllowanceCases(adatok->Adat(), patient.CurrentPatientId)));
  }
  FelvmodCombo->setCurrentIndex(0);
  KiirmodComboBox->setCurrentIndex(0);
  TpreDatum->setDate(visitDate_);
  KkepesDatum->setDate(visitDate_.addDays(1));
  KkepesCheck->setChecked(false);
  KkepesDatum->setEnabled(false);

  const int highest = sickcasereaders::HighestLogNumber(adatok->Adat(), logYear_);
  rows_.clear();
  shown_.clear();
  for (sickcasereaders::ReadCase& c : sickcasereaders::PatientCasesRead(adatok->Adat(), patient.CurrentPatientId)) {
    rows_.push_back(std::move(c.row));
    shown_.push_back(std::move(c.shown));
  }
  FillGrid();
  open_ = OpenCase(rows_, today);
  offeredLogNumber_ = 0;
  if (open_ >= 0) {
    LoadOpenCase(rows_[size_t(open_)]);
  } else {
    setWindowTitle(kCaption);
    offeredLogNumber_ = highest + 1;
    NaploszamEdit->setText(QString::number(highest + 1));
    EnaploszamEdit->clear();
  }
  LockParts();
  BNOEditExit();
  merkunit::ScaleFormToScreen(this);
}

void TTappenzDlg::Reload() { FormShow(); }

void TTappenzDlg::LoadOpenCase(const CaseRow& row) {
  const QDate today = QDate::currentDate();
  setWindowTitle(kOpenCaption);
  NevEdit->setText(row.tnev);
  RokonCombo->setCurrentIndex(sickcaserules::ItemOfCode(row.tkio, RokonCombo->count()));
  TpreDatum->setDate(row.tvdatum);
  logYear_ = row.ev;
  Napokszama->setText(QString::number(row.tvdatum.daysTo(today)));
  BNOEdit->setText(row.tdg);
  if (row.tkidatum.isValid()) {
    KkepesDatum->setDate(row.tkidatum);
    KkepesCheck->setChecked(true);
    KkepesDatum->setEnabled(true);
    KiirmodComboBox->setCurrentIndex(ClosingModeIndex(row.kiirmodja));
  }
  TajEdit->setText(row.tptaj);
  JellegeCombo->setCurrentIndex(sickcaserules::ItemOfCode(row.tpjellege, JellegeCombo->count()));
  FelvmodCombo->setCurrentIndex(AdmissionModeIndex(row.felvmodja));
  NaploszamEdit->setText(QString::number(row.tnaploszam));
  EnaploszamEdit->setText(row.enaploszam > 0 ? QString::number(row.enaploszam) : QString());
  admissionReported_ = row.fJelentve;
  closingReported_ = row.mJelentve;
}

void TTappenzDlg::LockParts() {
  for (QWidget* w : std::initializer_list<QWidget*>{NevEdit, TajEdit, RokonCombo, TpreDatum, JellegeCombo,
                                                    FelvmodCombo, BNOEdit, NaploszamEdit, EnaploszamEdit})
    w->setEnabled(!admissionReported_);
  // A reported admission is shown greyed as a whole, so the doctor sees at once what is fixed.
  FelvetelBox->setAutoFillBackground(admissionReported_);
  QPalette palette = FelvetelBox->palette();
  palette.setColor(QPalette::Window, admissionReported_ ? QColor(249, 249, 249) : QApplication::palette().color(QPalette::Button));
  FelvetelBox->setPalette(palette);
  KkepesCheck->setEnabled(!closingReported_);
  KkepesDatum->setEnabled(!closingReported_ && KkepesCheck->isChecked());
  KiirmodComboBox->setEnabled(!closingReported_);
  RogzitBtn->setEnabled(!closingReported_);
}

void TTappenzDlg::FillGrid() {
  TappenzGrid->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    const CaseRow& r = rows_[size_t(i)];
    const QStringList cells{QString::number(r.tnaploszam), merkunit::DisplayDateHu(r.tvdatum),
                            merkunit::DisplayDateHu(r.tkidatum), QString::number(r.tnapok), r.tdg};
    // A deleted case in red while its deletion is owed to the insurer, in grey once reported.
    QColor colour;
    if (r.flag == QLatin1String("t")) colour = Qt::red;
    if (r.flag == QLatin1String("T")) colour = Qt::gray;
    for (int c = 0; c < cells.size(); ++c) {
      auto* cell = new QTableWidgetItem(cells[c]);
      if (colour.isValid()) cell->setForeground(colour);
      TappenzGrid->setItem(i, c, cell);
    }
  }
}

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
  return static_cast<sickcaserules::Relative>(std::max(0, RokonCombo->currentIndex()));
}

void TTappenzDlg::TpreDatumChange() {
  std::optional<StoredLog> stored;
  if (open_ >= 0) stored = StoredLog{rows_[size_t(open_)].ev, rows_[size_t(open_)].tnaploszam};
  const QDate admission = TpreDatum->date();
  logYear_ = LogYear(admission);
  const int proposed = ProposedLogNumber(
      admission, stored, [](int year) { return sickcasereaders::HighestLogNumber(adatok->Adat(), year); });
  // The open case's own number is no offer: it stays the case's whoever else numbers meanwhile.
  offeredLogNumber_ = stored && stored->ev == logYear_ ? 0 : proposed;
  NaploszamEdit->setText(QString::number(proposed));
}

void TTappenzDlg::RokonComboChange() {
  const currentpatient::Patient& p = currentpatient::Get();
  const RelativeDefaults d = ForRelative(Relative(), {Text(patient_, "ANYANEV"), Text(patient_, "ANYATAJ")},
                                         {Text(patient_, "Apanev"), Text(patient_, "Apataj")},
                                         {p.CurrentPatientName, p.CurrentPatientTaj});
  NevEdit->setText(d.name);
  TajEdit->setText(d.taj);
  if (d.kind) JellegeCombo->setCurrentIndex(*d.kind);
}

void TTappenzDlg::JellegeComboChange() {
  if (JellegeCombo->currentIndex() != kChildCareKind || IsChild(birth_, QDate::currentDate())) return;
  const platform::ui::Message q = OlderChildQuestion();
  if (platform::ui::MessageBox(q.text, q.caption, q.icon, q.buttons, q.defaultAnswer) != platform::ui::Answer::Yes)
    JellegeCombo->setCurrentIndex(kOtherKind);
}

bool TTappenzDlg::Cancelling() const { return QApplication::focusWidget() == BitBtn1; }

void TTappenzDlg::TajEditExit() {
  if (Cancelling() || merkunit::CheckTaj(TajEdit->text())) return;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen TAJ szám!"), kWarningCaption);
  TajEdit->setFocus();
}

void TTappenzDlg::BNOEditExit() {
  if (Cancelling()) return;
  const QString name = merkunit::LookupBno(BNOEdit->text(), false);
  BNOText1->setText(name);
  if (name == QLatin1String("-")) BNOEdit->setFocus();
  ShowLimit();
}

void TTappenzDlg::ShowLimit() {
  // A code without a row keeps the row of the last hit, so the picture always belongs to the
  // limit that was last shown.
  const std::optional<sickpaylimits::LimitRow> row = sickpaylimits::LimitOf(limits_, BNOEdit->text());
  if (row) limitRow_ = row;
  const QString text = sickpaylimits::LimitText(row);
  lblTPLimit->setText(text);
  pTPlimit->setVisible(!text.isEmpty());
}

void TTappenzDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BNOEdit->setText(bno->code);
  BNOText1->setText(bno->name);
  ShowLimit();
}

void TTappenzDlg::InfoBtnClick() {
  if (limitRow_) ShowfrmKepmegj(sickpaylimits::PictureName(*limitRow_));
}

certificateprint::CertificateCase TTappenzDlg::Certificate() const {
  certificateprint::CertificateCase c;
  c.person = NevEdit->text();
  c.taj = TajEdit->text();
  c.kind = QString::number(JellegeCombo->currentIndex() + 1);
  c.relative = QString::number(int(Relative()) + 1);
  c.admission = TpreDatum->date();
  c.closing = KkepesDatum->date();
  c.closingMode = ModeLetter(KiirmodComboBox->currentText());
  c.logNumber = NaploszamEdit->text();
  certificateprint::TakePatient(c, patient_, QStringLiteral("TAJ"));
  return c;
}

void TTappenzDlg::TPNyomtat() {
  const bool closed = KkepesCheck->isChecked();
  vtTphetek = certificateperiods::Periods(
      {.admission = TpreDatum->date(),
       .closing = closed ? std::optional<QDate>(KkepesDatum->date()) : std::nullopt,
       .largeFirst = certificateperiods::LargeFirstForm(ModeLetter(FelvmodCombo->currentText()),
                                                        certificateperiods::Caller::CaseDialog)},
      QDate::currentDate());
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
    case Field::Name: target = NevEdit; break;
    case Field::Taj: target = TajEdit; break;
    case Field::Bno: target = BNOEdit; break;
    case Field::ClosingDate: target = KkepesDatum; break;
    case Field::PreviousLogNumber: target = EnaploszamEdit; break;
    case Field::LogNumber: target = NaploszamEdit; break;
    case Field::Relative: target = RokonCombo; break;
  }
  target->setFocus();
}

Entry TTappenzDlg::CurrentEntry() const {
  Entry e;
  e.openCase = open_ >= 0;
  e.closingTicked = KkepesCheck->isChecked();
  e.name = NevEdit->text();
  e.taj = TajEdit->text();
  e.bno = BNOEdit->text();
  e.admission = TpreDatum->date();
  e.closing = KkepesDatum->date();
  e.admissionMode = ModeLetter(FelvmodCombo->currentText());
  e.logNumber = NaploszamEdit->text();
  e.previousLogNumber = EnaploszamEdit->text();
  e.kind = JellegeCombo->currentIndex();
  e.relative = Relative();
  e.admissionReported = admissionReported_;
  e.birth = birth_;
  return e;
}

bool TTappenzDlg::RogzitBtnClick() {
  const QDate today = QDate::currentDate();
  const Entry entry = CurrentEntry();
  const std::vector<Check> checks = Checks(entry, today);
  if (const Check* stop = FirstStop(checks)) {
    Focus(stop->focus);
    return false;
  }

  sickcasestore::Admission a;
  a.tnev = entry.name;
  a.ev = logYear_;
  a.tnaploszam = WholeNumber(entry.logNumber).value_or(0);
  a.enaploszam = entry.previousLogNumber.trimmed().isEmpty() ? 0 : WholeNumber(entry.previousLogNumber).value_or(0);
  a.tkio = QString::number(int(entry.relative) + 1);
  a.tvdatum = entry.admission;
  a.tdg = entry.bno;
  a.gyerektaj = CaredChildTaj(entry.relative, Text(patient_, "TAJ"));
  a.betegneme = Text(patient_, "NEM");
  a.tptaj = entry.taj;
  a.felvmodja = entry.admissionMode;
  a.tpjellege = QString::number(entry.kind + 1);
  a.betegkora = AgeCode(patient_.value(QStringLiteral("SZULDATUM")).toDate(), today);
  std::optional<sickcasestore::Closing> closing;
  if (entry.closingTicked) closing = sickcasestore::Closing{entry.closing, ModeLetter(KiirmodComboBox->currentText())};

  const sickcasestore::NumberOffer offer{offeredLogNumber_};
  sickcasestore::Numbered numbered;
  if (open_ < 0) {
    numbered = sickcasestore::StoreNew(
        adatok->Adat(), {currentpatient::Get().CurrentPatientId, visitDate_, merkunit::CurrentDoctorStamp}, a, closing,
        offer);
    openvisit::MarkSickPayStarted();
  } else if (sickcasestore::StoreOpen(adatok->Adat(), shown_[size_t(open_)], a, closing, offer, &numbered) ==
             sickcasestore::Outcome::Gone) {
    platform::ui::ShowError(QStringLiteral("A táppénzt időközben törölték, ezért nem rögzíthető."), kWarningCaption);
    return false;
  }
  if (numbered.renumbered) {
    NaploszamEdit->setText(QString::number(numbered.tnaploszam));
    platform::ui::ShowInfo(sickcasestore::RenumberedText(a.tnaploszam, numbered.tnaploszam), kCaption);
  }
  return true;
}

void ShowTappenzDlg() {
  modal::Run<TTappenzDlg>(TappenzDlg, [] { return new TTappenzDlg(QApplication::activeWindow()); },
                          {.show = [](TTappenzDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
