/*
 * Runs the screening dialog, with one tab listing the patient's earlier screenings for correction
 * and another recording a new one. FormShow loads the risks and codes, reads the rows through
 * ShowEarlierList, ticks the proposed examinations and picks the opening tab. KeepEdits copies
 * edits on the earlier tab into rows_ and gathers their ids in changed_; nothing is written until
 * done calls ApplyEdits. RogzitBtnClick stores a new screening, reloads the list and lays the
 * pending corrections back over the fresh rows. loading_ stops the signals fired while ShowEarlier
 * fills the fields from being taken as edits.
 */
#include "vaccination/screening/szuresdlg.h"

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
#include "platform/sql/storablenumber.h"
#include "platform/ui/colouredtabbar.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_szuresdlg.h"

using screeningstore::Screening;

namespace {

// An absent measurement shows as an empty field rather than 0.
QString MeasureText(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }

// A click in a measurement selects its whole text, so a new value replaces the old one.
class SelectAllOnClick : public QObject {
 public:
  using QObject::QObject;
  // Acts on the release, after the line edit has handled the press that places the cursor, so the
  // selection is not undone by the click itself. Returning false lets the event through unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    return false;
  }
};

}  // namespace

TSzuresPageControl::TSzuresPageControl(QWidget* parent) : QTabWidget(parent) {
  // setTabBar is called in the constructor, before any tab exists, as QTabWidget requires.
  setTabBar(new platform::ui::ColouredTabBar(this));
}

TSzuresDlg::TSzuresDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TSzuresDlg>()) {
  ui_->setupUi(this);
  ui_->SzuresGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->SzuresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->SzuresGrid->Model()->SetColumns({{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 100}});
  ui_->SzuresGrid->ApplyColumnWidths();
  // Moving the grid's current row loads that earlier screening into the correction fields.
  ui_->SzuresGrid->onRowChanged = [this](int row) { ShowEarlier(row); };

  // Measurements are stored as whole numbers.
  for (QLineEdit* e : {ui_->SulyEdit, ui_->HosszEdit, ui_->HasEdit, ui_->RRsyst, ui_->RRdiast, ui_->GSulyEdit,
                       ui_->GMagassagEdit, ui_->GRRsyst, ui_->GRRdiast, ui_->GHasEdit})
    numberfield::Take(e, numberfield::Kind::Digits);
  // The filter is parented to the dialog, so it lives as long as the fields it watches; only the
  // five new-screening measurements get it.
  auto* selectAll = new SelectAllOnClick(this);
  for (QLineEdit* e : {ui_->SulyEdit, ui_->HosszEdit, ui_->HasEdit, ui_->RRsyst, ui_->RRdiast})
    e->installEventFilter(selectAll);
  // textEdited fires only on user input, never on setText, so ShowEarlier's filling is not an edit
  // here. The status box and the checkbox signal on programmatic changes too, and loading_ guards
  // those.
  for (QLineEdit* e : {ui_->GSulyEdit, ui_->GMagassagEdit, ui_->GRRsyst, ui_->GRRdiast, ui_->GHasEdit, ui_->GBNOEdit})
    connect(e, &QLineEdit::textEdited, this, [this] { KeepEdits(); });
  connect(ui_->GStatusEdit, &QPlainTextEdit::textChanged, this, [this] { KeepEdits(); });
  connect(ui_->ST21EVCheck, &QCheckBox::toggled, this, [this] { KeepEdits(); });
  // BNO codes are upper-cased as typed. The cursor is put back because setText moves it to the
  // end, and setText does not emit textEdited again.
  for (QLineEdit* e : {ui_->BNOEdit, ui_->GBNOEdit})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      const int at = e->cursorPosition();
      e->setText(text.toUpper());
      e->setCursorPosition(at);
    });
  // On leaving the field the code is looked up; a result of "-" sends focus back to the field.
  connect(ui_->GBNOEdit, &QLineEdit::editingFinished, this, [this] {
    ui_->BnoText2->setText(merkunit::LookupBno(ui_->GBNOEdit->text(), false));
    if (ui_->BnoText2->text() == QLatin1String("-")) ui_->GBNOEdit->setFocus();
  });
  connect(ui_->BNOEdit, &QLineEdit::editingFinished, this, [this] {
    ui_->Bnotext1->setText(merkunit::LookupBno(ui_->BNOEdit->text(), false));
    if (ui_->Bnotext1->text() == QLatin1String("-")) ui_->BNOEdit->setFocus();
  });
  // The BMI is recomputed when either field is left, not on every key.
  connect(ui_->SulyEdit, &QLineEdit::editingFinished, this, [this] { ShowLiveBmi(); });
  connect(ui_->HosszEdit, &QLineEdit::editingFinished, this, [this] { ShowLiveBmi(); });
  connect(ui_->BNOBtn, &QPushButton::clicked, this, [this] { BNOBtnClick(); });
  // Switching to the earlier tab puts keyboard focus on the grid.
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (ui_->PageControl1->currentWidget() == ui_->ElozoSheet) ui_->SzuresGrid->setFocus();
  });
  // The click runs inside platform::ui::Guarded; RogzitBtnClick's bool result is not used here.
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, szuresdlg::kHelpContext);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->BNOBtn, ui_->SugoBtn, ui_->KilepBtn});
}

TSzuresDlg::~TSzuresDlg() {
  // Clears the global pointer only while it still names this dialog, so a newer instance
  // registered there is kept.
  if (SzuresDlg == this) SzuresDlg = nullptr;
}

void TSzuresDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  const QDate today = QDate::currentDate();
  const screeningrules::Risks risks = screeningstore::ReadRisks(adatok->Adat(), patient.CurrentPatientId);
  codes_ = screeningstore::ReadCodes(adatok->Torzs());
  // -1 selects the latest screening. This call must come before YearsSince, because it sets
  // previous_ from the rows just read.
  ShowEarlierList(-1);
  const double years = screeningrules::YearsSince(previous_, today);

  ui_->NevLabel->setText(patient.CurrentPatientName);
  ui_->SzulLabel->setText(patient.BirthDateText());
  ui_->KorLabel->setText(merkunit::AgeText(patient.CurrentPatientBirthDate, today));
  // The proposals go by RuleAge, not the age text shown; for example, 7,700 days since birth is
  // 21.1, which becomes 21.
  const int age = screeningrules::RuleAge(patient.CurrentPatientBirthDate, today);
  ui_->Alapstatus->setChecked(screeningrules::BaselineProposed(age));
  ShowNewFields();
  ui_->SzurListBox->clear();
  // One checkable item per code, in codes_ order. CheckedCodes maps item i back to codes_[i], so
  // the list must keep that order and length.
  for (const screeningstore::Code& c : codes_) {
    auto* item = new QListWidgetItem(c.text, ui_->SzurListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(screeningrules::Proposed(c.code, age, years, risks) ? Qt::Checked : Qt::Unchecked);
  }

  // A new screening belongs to an open visit, and never to a departed patient.
  const bool canRecord = !merkunit::BrowsingDepartedPatients && openvisit::SheetOpen();
  // The new-screening tab is hidden, not just disabled, when nothing can be recorded.
  ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->UjSheet), canRecord);
  // The age label stays empty while browsing departed patients.
  if (merkunit::BrowsingDepartedPatients) ui_->KorLabel->clear();
  if (canRecord) ui_->DatumText->setText(merkunit::FormatDateHu(openvisit::ForDocument().date));
  // Opens on the earlier tab when recording is impossible or OpensOnEarlier holds for the years
  // since the last screening; otherwise opens on the new tab with focus in the status text.
  if (!canRecord || screeningrules::OpensOnEarlier(years)) {
    ui_->PageControl1->setCurrentWidget(ui_->ElozoSheet);
    ui_->SzuresGrid->setFocus();
  } else {
    ui_->PageControl1->setCurrentWidget(ui_->UjSheet);
    ui_->StatusEdit->setFocus();
  }
  merkunit::ScaleFormToScreen(this);
}

void TSzuresDlg::ShowNewFields() {
  for (QLineEdit* e : {ui_->SulyEdit, ui_->HosszEdit, ui_->HasEdit, ui_->RRsyst, ui_->RRdiast, ui_->BNOEdit})
    e->clear();
  ui_->Bnotext1->clear();
  ui_->BMIertekLbl->clear();
  // A new screening's status starts as the negative status text.
  ui_->StatusEdit->setPlainText(QString::fromLatin1(screeningrules::kNegativeStatus));
}

// Reads the rows again and drops every pending correction, so callers that need them, as
// RogzitBtnClick does, save rows_ and changed_ first. Because of the date ordering, previous_ is
// the last row's date, or null with no rows.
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
  // current_ is reset before the model is refilled, so KeepEdits ignores field signals until
  // ShowEarlier picks a row of the new list.
  current_ = -1;
  ui_->SzuresGrid->Model()->SetRows(records);
  // With five rows and selectRow -1, row 4 is shown. With no rows the index is -1, ShowEarlier
  // returns at once and the correction fields keep their contents.
  const int row = selectRow >= 0 ? selectRow : static_cast<int>(rows_.size()) - 1;
  ShowEarlier(row);
  if (row >= 0) ui_->SzuresGrid->SetCurrentRow(row);
}

void TSzuresDlg::ShowEarlier(int row) {
  // Out-of-range rows, including -1, are ignored.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  current_ = row;
  const Screening& s = rows_[row];
  // While loading_ is set, the textChanged and toggled signals that filling the fields fires are
  // not taken as edits by KeepEdits.
  loading_ = true;
  ui_->GStatusEdit->setPlainText(s.status);
  ui_->GSulyEdit->setText(MeasureText(s.weight));
  ui_->GMagassagEdit->setText(MeasureText(s.height));
  ui_->GRRsyst->setText(MeasureText(s.systolic));
  ui_->GRRdiast->setText(MeasureText(s.diastolic));
  ui_->GHasEdit->setText(MeasureText(s.waist));
  ui_->GBNOEdit->setText(s.bno);
  ui_->ST21EVCheck->setChecked(s.baseline);
  loading_ = false;
  ui_->BnoText2->setText(merkunit::LookupBno(s.bno, false));
  if (ui_->BnoText2->text() == QLatin1String("-")) ui_->GBNOEdit->setFocus();
  // Absent weight or height is passed to StoredBmi as 0.
  ui_->BMItext->setText(screeningrules::StoredBmi(s.weight.value_or(0), s.height.value_or(0)));
  ui_->Szurbox->clear();
  // Each three-character code is shown by its master text; a code missing from codes_ shows as an
  // empty line.
  for (const QString& code : screeningrules::CodesOf(s.codes))
    ui_->Szurbox->addItem(screeningstore::TextOf(codes_, code));
}

void TSzuresDlg::KeepEdits() {
  // Ignores signals fired while ShowEarlier loads a row, and any signal when no earlier row is
  // shown.
  if (loading_ || current_ < 0) return;
  Screening& s = rows_[current_];
  s.status = ui_->GStatusEdit->toPlainText();
  // A measurement that is not a whole number is kept empty, as in a new screening.
  s.weight = screeningrules::WholeNumber(ui_->GSulyEdit->text());
  s.height = screeningrules::WholeNumber(ui_->GMagassagEdit->text());
  s.systolic = screeningrules::WholeNumber(ui_->GRRsyst->text());
  s.diastolic = screeningrules::WholeNumber(ui_->GRRdiast->text());
  s.waist = screeningrules::WholeNumber(ui_->GHasEdit->text());
  // The BNO is trimmed and upper-cased, but a blank one is kept blank here, whereas StoredBno
  // replaces it for a new row.
  s.bno = ui_->GBNOEdit->text().trimmed().toUpper();
  s.baseline = ui_->ST21EVCheck->isChecked();
  // Each id is recorded once, however many edits its row receives.
  if (std::find(changed_.begin(), changed_.end(), s.id) == changed_.end()) changed_.push_back(s.id);
  ui_->BMItext->setText(screeningrules::StoredBmi(s.weight.value_or(0), s.height.value_or(0)));
}

void TSzuresDlg::ShowLiveBmi() {
  // An empty result leaves the previously shown BMI in place.
  const QString bmi = screeningrules::LiveBmi(ui_->SulyEdit->text(), ui_->HosszEdit->text());
  if (!bmi.isEmpty()) ui_->BMIertekLbl->setText(bmi);
}

void TSzuresDlg::BNOBtnClick() {
  // Cancelling the picker leaves both BNO fields as they were.
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  ui_->BNOEdit->setText(bno->code);
  ui_->Bnotext1->setText(bno->name);
}

// Joins the checked codes in list order; checking items 0 and 2 gives their two three-character
// codes concatenated. The bound on codes_.size() keeps index i valid in both containers.
QString TSzuresDlg::CheckedCodes() const {
  QString codes;
  for (int i = 0; i < ui_->SzurListBox->count() && i < static_cast<int>(codes_.size()); ++i)
    if (ui_->SzurListBox->item(i)->checkState() == Qt::Checked) codes += codes_[i].code;
  return codes;
}

// This first check uses previous_ as loaded; AppendScreening repeats it under a lock, so a
// screening stored elsewhere meanwhile is still refused.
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
  // The visit's serial must be a number; without one, nothing is stored.
  const std::optional<int> serial = day.Serial();
  if (!serial) {
    platform::ui::ShowError(QString::fromUtf8(szuresdlg::kBadSerial), QStringLiteral("Hiba"));
    return false;
  }
  Screening s;
  s.patientId = currentpatient::Get().CurrentPatientId;
  s.date = day.date;
  s.baseline = ui_->Alapstatus->isChecked();
  s.serial = *serial;
  // The fields take digits only; a text that is no number however it got there is refused.
  s.weight = platform::sql::WholeNumberIn(QStringLiteral("Súly"), ui_->SulyEdit->text());
  s.height = platform::sql::WholeNumberIn(QStringLiteral("Magasság"), ui_->HosszEdit->text());
  s.waist = platform::sql::WholeNumberIn(QStringLiteral("Haskörfogat"), ui_->HasEdit->text());
  s.systolic = platform::sql::WholeNumberIn(QStringLiteral("RR (szisztolés)"), ui_->RRsyst->text());
  s.diastolic = platform::sql::WholeNumberIn(QStringLiteral("RR (diasztolés)"), ui_->RRdiast->text());
  // A blank BNO is stored as the default diagnosis code.
  s.bno = screeningrules::StoredBno(ui_->BNOEdit->text());
  s.status = ui_->StatusEdit->toPlainText();
  s.codes = CheckedCodes();
  // Corrections of earlier rows typed so far are kept across the reload.
  const std::vector<Screening> edited = rows_;
  const std::vector<int> changed = changed_;
  // Returns none when the yearly limit is met under the lock. Setting previous_ to today makes a
  // second click fail the local check without another query.
  if (!screeningstore::AppendScreening(adatok->Adat(), s, today)) {
    // Another workstation stored one meanwhile.
    previous_ = today;
    tooSoon();
    return false;
  }
  // The reload shows the new row and drops pending corrections, which is why copies were taken
  // above.
  ShowEarlierList(-1);
  // Corrections are matched by id rather than position, because the reload adds the new row to the
  // list.
  for (int id : changed)
    for (const Screening& e : edited)
      if (e.id == id)
        for (Screening& r : rows_)
          if (r.id == id) r = e;
  changed_ = changed;
  // current_ now indexes the latest row chosen by ShowEarlierList; showing it again puts any
  // restored correction of that row into the fields.
  ShowEarlier(current_);
  ShowNewFields();
  ui_->PageControl1->setCurrentWidget(ui_->ElozoSheet);
  ui_->SzuresGrid->setFocus();
  return true;
}

bool TSzuresDlg::ApplyEdits() {
  // With nothing corrected, closing goes ahead without touching the database.
  if (changed_.empty()) return true;
  // On a conflict the user may read the screenings again (the edits go) and then close.
  std::vector<platform::ui::RefusedRow> refused;
  // The second callable rereads the list, dropping the edits; when GuardedStore reports no write,
  // false keeps the dialog open.
  const bool written = platform::ui::GuardedStore(
      [&] {
        // Each id gets its own UpdateScreenings call, so one refused row does not stop the others.
        // An id leaves changed_ only after its write returns, so a refused one stays pending.
        refused = platform::ui::StoreEachRow(changed_, [this](int id) {
          for (const Screening& s : rows_)
            if (s.id == id) screeningstore::UpdateScreenings(adatok->Adat(), {s});
          changed_.erase(std::find(changed_.begin(), changed_.end(), id));
        });
      },
      [&] { ShowEarlierList(-1); });
  if (!written) return false;
  TellRefused(refused);
  // True only when every corrected screening was written, which is what lets done close.
  return refused.empty();
}

void TSzuresDlg::TellRefused(const std::vector<platform::ui::RefusedRow>& refused) {
  if (refused.empty()) return;
  // Maps an id to its index in rows_, or -1 when absent.
  const auto rowOf = [this](int id) {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
      if (rows_[r].id == id) return r;
    return -1;
  };
  platform::ui::ShowRefusedRows(refused, [this, &rowOf](int id) {
    const int r = rowOf(id);
    return r < 0 ? QString() : merkunit::FormatDateHu(rows_[r].date);  // as the list shows it
  });
  // Only the first refused row is selected and shown, with focus moved to its refused field.
  const int row = rowOf(refused.front().row);
  if (row < 0) return;
  ui_->PageControl1->setCurrentWidget(ui_->ElozoSheet);
  ui_->SzuresGrid->SetCurrentRow(row);
  // rows_ still holds the refused correction, so the fields show the value that was refused.
  ShowEarlier(row);
  // Compared upper case, so a lower-case column name in the refusal still matches the table below.
  const QString column = refused.front().column.toUpper();
  const std::pair<const char*, QWidget*> fields[] = {
      {"STATUS", ui_->GStatusEdit}, {"SULY", ui_->GSulyEdit}, {"MAGASSAG", ui_->GMagassagEdit},
      {"HASKORF", ui_->GHasEdit},   {"RR_SYST", ui_->GRRsyst}, {"RR_DIAST", ui_->GRRdiast},
      {"BNO", ui_->GBNOEdit},       {"ST21EV", ui_->ST21EVCheck}};
  // A column missing from the table leaves focus where ShowEarlier put it.
  for (const auto& [name, field] : fields)
    if (column == QLatin1String(name)) field->setFocus();
}

void TSzuresDlg::done(int result) {
  // Both Rögzít-less closing paths, accept and reject, pass through here; when corrections cannot
  // all be written, the dialog stays open.
  if (!ApplyEdits()) return;
  QDialog::done(result);
}

void ShowSzuresDlg() {
  // modal::Run gets the global pointer and a factory; the show hook calls FormShow, so the
  // patient's data are read again each time it runs.
  modal::Run<TSzuresDlg>(SzuresDlg, [] { return new TSzuresDlg(platform::ui::WorkWindow()); },
                         {.show = [](TSzuresDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
