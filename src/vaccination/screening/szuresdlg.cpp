#include "vaccination/screening/szuresdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

#include "core/controls/numberfield.h"
#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/lookups.h"
#include "core/routines/numbers.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/colouredtabbar.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_szuresdlg.h"

using screeningstore::Screening;

namespace {

QString MeasureText(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }

// A click in a measurement selects its whole text, so a new value replaces the old one.
class SelectAllOnClick : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    return false;
  }
};

}  // namespace

TSzuresPageControl::TSzuresPageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new platform::ui::ColouredTabBar(this));
}

TSzuresDlg::TSzuresDlg(QWidget* parent) : QDialog(parent) {
  Ui::TSzuresDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SzuresGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  SzuresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SzuresGrid->Model()->SetColumns({{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 100}});
  SzuresGrid->ApplyColumnWidths();
  SzuresGrid->onRowChanged = [this](int row) { ShowEarlier(row); };

  // Measurements are stored as whole numbers.
  for (QLineEdit* e : {SulyEdit, HosszEdit, HasEdit, RRsyst, RRdiast, GSulyEdit, GMagassagEdit, GRRsyst, GRRdiast, GHasEdit})
    numberfield::Take(e, numberfield::Kind::Digits);
  auto* selectAll = new SelectAllOnClick(this);
  for (QLineEdit* e : {SulyEdit, HosszEdit, HasEdit, RRsyst, RRdiast}) e->installEventFilter(selectAll);
  for (QLineEdit* e : {GSulyEdit, GMagassagEdit, GRRsyst, GRRdiast, GHasEdit, GBNOEdit})
    connect(e, &QLineEdit::textEdited, this, [this] { KeepEdits(); });
  connect(GStatusEdit, &QPlainTextEdit::textChanged, this, [this] { KeepEdits(); });
  connect(ST21EVCheck, &QCheckBox::toggled, this, [this] { KeepEdits(); });
  for (QLineEdit* e : {BNOEdit, GBNOEdit})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      const int at = e->cursorPosition();
      e->setText(text.toUpper());
      e->setCursorPosition(at);
    });
  connect(GBNOEdit, &QLineEdit::editingFinished, this, [this] {
    BnoText2->setText(merkunit::LookupBno(GBNOEdit->text(), false));
    if (BnoText2->text() == QLatin1String("-")) GBNOEdit->setFocus();
  });
  connect(BNOEdit, &QLineEdit::editingFinished, this, [this] {
    Bnotext1->setText(merkunit::LookupBno(BNOEdit->text(), false));
    if (Bnotext1->text() == QLatin1String("-")) BNOEdit->setFocus();
  });
  connect(SulyEdit, &QLineEdit::editingFinished, this, [this] { ShowLiveBmi(); });
  connect(HosszEdit, &QLineEdit::editingFinished, this, [this] { ShowLiveBmi(); });
  connect(BNOBtn, &QPushButton::clicked, this, [this] { BNOBtnClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (PageControl1->currentWidget() == ElozoSheet) SzuresGrid->setFocus();
  });
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, szuresdlg::kHelpContext);
  merkunit::GiveAccelerators({RogzitBtn, BNOBtn, HelpBtn, KilepBtn});
}

void TSzuresDlg::TakeWidgets(const Ui::TSzuresDlg& ui) {
  PageControl1 = ui.PageControl1;
  ElozoSheet = ui.ElozoSheet;
  UjSheet = ui.UjSheet;
  NevLabel = ui.NevLabel;
  SzulLabel = ui.SzulLabel;
  KorLabel = ui.KorLabel;
  KilepBtn = ui.KilepBtn;
  HelpBtn = ui.SugoBtn;
  SzuresGrid = ui.SzuresGrid;
  GStatusEdit = ui.GStatusEdit;
  GSulyEdit = ui.GSulyEdit;
  GMagassagEdit = ui.GMagassagEdit;
  GRRsyst = ui.GRRsyst;
  GRRdiast = ui.GRRdiast;
  GHasEdit = ui.GHasEdit;
  GBNOEdit = ui.GBNOEdit;
  BnoText2 = ui.BnoText2;
  ST21EVCheck = ui.ST21EVCheck;
  BMItext = ui.BMItext;
  Szurbox = ui.Szurbox;
  DatumText = ui.DatumText;
  StatusEdit = ui.StatusEdit;
  SulyEdit = ui.SulyEdit;
  HosszEdit = ui.HosszEdit;
  HasEdit = ui.HasEdit;
  RRsyst = ui.RRsyst;
  RRdiast = ui.RRdiast;
  BMIertekLbl = ui.BMIertekLbl;
  BNOEdit = ui.BNOEdit;
  BNOBtn = ui.BNOBtn;
  Bnotext1 = ui.Bnotext1;
  SzurListBox = ui.SzurListBox;
  Alapstatus = ui.Alapstatus;
  RogzitBtn = ui.RogzitBtn;
}

TSzuresDlg::~TSzuresDlg() {
  if (SzuresDlg == this) SzuresDlg = nullptr;
}

void TSzuresDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  const QDate today = QDate::currentDate();
  const screeningrules::Risks risks = screeningstore::ReadRisks(adatok->Adat(), patient.CurrentPatientId);
  codes_ = screeningstore::ReadCodes(adatok->Torzs());
  ShowEarlierList(-1);
  const double years = screeningrules::YearsSince(previous_, today);

  NevLabel->setText(patient.CurrentPatientName);
  SzulLabel->setText(patient.BirthDateText());
  KorLabel->setText(merkunit::AgeText(patient.CurrentPatientBirthDate, today));
  const int age = screeningrules::RuleAge(patient.CurrentPatientBirthDate, today);
  Alapstatus->setChecked(screeningrules::BaselineProposed(age));
  ShowNewFields();
  SzurListBox->clear();
  for (const screeningstore::Code& c : codes_) {
    auto* item = new QListWidgetItem(c.text, SzurListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(screeningrules::Proposed(c.code, age, years, risks) ? Qt::Checked : Qt::Unchecked);
  }

  // A new screening belongs to an open visit, and never to a departed patient.
  const bool canRecord = !merkunit::BrowsingDepartedPatients && openvisit::SheetOpen();
  PageControl1->setTabVisible(PageControl1->indexOf(UjSheet), canRecord);
  if (merkunit::BrowsingDepartedPatients) KorLabel->clear();
  if (canRecord) DatumText->setText(merkunit::FormatDateHu(openvisit::ForDocument().date));
  if (!canRecord || screeningrules::OpensOnEarlier(years)) {
    PageControl1->setCurrentWidget(ElozoSheet);
    SzuresGrid->setFocus();
  } else {
    PageControl1->setCurrentWidget(UjSheet);
    StatusEdit->setFocus();
  }
  merkunit::ScaleFormToScreen(this);
}

void TSzuresDlg::ShowNewFields() {
  for (QLineEdit* e : {SulyEdit, HosszEdit, HasEdit, RRsyst, RRdiast, BNOEdit}) e->clear();
  Bnotext1->clear();
  BMIertekLbl->clear();
  StatusEdit->setPlainText(QString::fromLatin1(screeningrules::kNegativeStatus));
}

void TSzuresDlg::ShowEarlierList(int selectRow) {
  rows_ = screeningstore::ReadScreenings(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  changed_.clear();
  previous_ = rows_.empty() ? QDate() : rows_.back().date;
  QVector<QSqlRecord> records;
  for (const Screening& s : rows_) {
    QSqlRecord r;
    QSqlField f(QStringLiteral("DATUM"), QMetaType(QMetaType::QString));
    f.setValue(merkunit::FormatDateHu(s.date));
    r.append(f);
    records.push_back(r);
  }
  current_ = -1;
  SzuresGrid->Model()->SetRows(records);
  const int row = selectRow >= 0 ? selectRow : static_cast<int>(rows_.size()) - 1;
  ShowEarlier(row);
  if (row >= 0) SzuresGrid->SetCurrentRow(row);
}

void TSzuresDlg::ShowEarlier(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  current_ = row;
  const Screening& s = rows_[row];
  loading_ = true;
  GStatusEdit->setPlainText(s.status);
  GSulyEdit->setText(MeasureText(s.weight));
  GMagassagEdit->setText(MeasureText(s.height));
  GRRsyst->setText(MeasureText(s.systolic));
  GRRdiast->setText(MeasureText(s.diastolic));
  GHasEdit->setText(MeasureText(s.waist));
  GBNOEdit->setText(s.bno);
  ST21EVCheck->setChecked(s.baseline);
  loading_ = false;
  BnoText2->setText(merkunit::LookupBno(s.bno, false));
  if (BnoText2->text() == QLatin1String("-")) GBNOEdit->setFocus();
  BMItext->setText(screeningrules::StoredBmi(s.weight.value_or(0), s.height.value_or(0)));
  Szurbox->clear();
  for (const QString& code : screeningrules::CodesOf(s.codes))
    Szurbox->addItem(screeningstore::TextOf(codes_, code));
}

void TSzuresDlg::KeepEdits() {
  if (loading_ || current_ < 0) return;
  Screening& s = rows_[current_];
  s.status = GStatusEdit->toPlainText();
  // A measurement that is not a whole number is kept empty, as in a new screening.
  s.weight = screeningrules::WholeNumber(GSulyEdit->text());
  s.height = screeningrules::WholeNumber(GMagassagEdit->text());
  s.systolic = screeningrules::WholeNumber(GRRsyst->text());
  s.diastolic = screeningrules::WholeNumber(GRRdiast->text());
  s.waist = screeningrules::WholeNumber(GHasEdit->text());
  s.bno = GBNOEdit->text().trimmed().toUpper();
  s.baseline = ST21EVCheck->isChecked();
  if (std::find(changed_.begin(), changed_.end(), s.id) == changed_.end()) changed_.push_back(s.id);
  BMItext->setText(screeningrules::StoredBmi(s.weight.value_or(0), s.height.value_or(0)));
}

void TSzuresDlg::ShowLiveBmi() {
  const QString bmi = screeningrules::LiveBmi(SulyEdit->text(), HosszEdit->text());
  if (!bmi.isEmpty()) BMIertekLbl->setText(bmi);
}

void TSzuresDlg::BNOBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BNOEdit->setText(bno->code);
  Bnotext1->setText(bno->name);
}

QString TSzuresDlg::CheckedCodes() const {
  QString codes;
  for (int i = 0; i < SzurListBox->count() && i < static_cast<int>(codes_.size()); ++i)
    if (SzurListBox->item(i)->checkState() == Qt::Checked) codes += codes_[i].code;
  return codes;
}

bool TSzuresDlg::RogzitBtnClick() {
  const QDate today = QDate::currentDate();
  auto tooSoon = [] {
    platform::ui::ShowWarning(QString::fromUtf8(screeningrules::kTooSoonText),
                              QString::fromUtf8(screeningrules::kTooSoonCaption));
  };
  if (screeningrules::TooSoon(previous_, today)) {
    tooSoon();
    return false;
  }
  const openvisit::DocumentDay day = openvisit::ForDocument();
  const std::optional<int> serial = day.Serial();
  if (!serial) {
    platform::ui::ShowError(QString::fromUtf8(szuresdlg::kBadSerial), QStringLiteral("Hiba"));
    return false;
  }
  Screening s;
  s.patientId = currentpatient::Get().CurrentPatientId;
  s.date = day.date;
  s.baseline = Alapstatus->isChecked();
  s.serial = *serial;
  s.weight = screeningrules::WholeNumber(SulyEdit->text());
  s.height = screeningrules::WholeNumber(HosszEdit->text());
  s.waist = screeningrules::WholeNumber(HasEdit->text());
  s.systolic = screeningrules::WholeNumber(RRsyst->text());
  s.diastolic = screeningrules::WholeNumber(RRdiast->text());
  s.bno = screeningrules::StoredBno(BNOEdit->text());
  s.status = StatusEdit->toPlainText();
  s.codes = CheckedCodes();
  // Corrections of earlier rows typed so far are kept across the reload.
  const std::vector<Screening> edited = rows_;
  const std::vector<int> changed = changed_;
  if (!screeningstore::AppendScreening(adatok->Adat(), s, today)) {
    // Another workstation stored one meanwhile.
    previous_ = today;
    tooSoon();
    return false;
  }
  ShowEarlierList(-1);
  for (int id : changed)
    for (const Screening& e : edited)
      if (e.id == id)
        for (Screening& r : rows_)
          if (r.id == id) r = e;
  changed_ = changed;
  ShowEarlier(current_);
  ShowNewFields();
  PageControl1->setCurrentWidget(ElozoSheet);
  SzuresGrid->setFocus();
  return true;
}

bool TSzuresDlg::ApplyEdits() {
  if (changed_.empty()) return true;
  std::vector<Screening> edited;
  for (const Screening& s : rows_)
    if (std::find(changed_.begin(), changed_.end(), s.id) != changed_.end()) edited.push_back(s);
  // On a conflict the user may read the screenings again (the edits go) and then close.
  const bool written = platform::ui::GuardedStore(
      [&] {
        screeningstore::UpdateScreenings(adatok->Adat(), edited);
        return true;
      },
      [&] { ShowEarlierList(-1); });
  if (written) changed_.clear();
  return written;
}

void TSzuresDlg::done(int result) {
  if (!ApplyEdits()) return;
  QDialog::done(result);
}

void ShowSzuresDlg() {
  modal::Run<TSzuresDlg>(SzuresDlg, [] { return new TSzuresDlg(QApplication::activeWindow()); },
                         {.show = [](TSzuresDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
