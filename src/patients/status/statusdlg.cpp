/*
 * A dialog that lists the current patient's status examinations and, when a visit sheet is open,
 * records a new one. The list page shows the selected row with any unsaved edits laid over it, its
 * percentiles and BMI, and publishes these through shown_ for the five-year sheet. Edits typed on
 * the list collect in pending_ per row id, with readById_ keeping the row as first read, and are
 * written only when the dialog closes. The entry page inserts a new examination at once. Reload
 * drops pending edits, so callers that keep them copy and restore them around it.
 */
#include "patients/status/statusdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/mastercard/torzskardlg.h"
#include "patients/percentiles/tablazatdlg.h"
#include "patients/status/statuscurrent.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/visitmarkers.h"
#include "patients/visit/visitreaders.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_statusdlg.h"

namespace statusform {

// One finding: its column in the status table and the Findings member it fills.
struct FindingRow {
  const char* column;
  QString statusrules::Findings::*field;
};

// The findings in the order of both pages.
const FindingRow kFindings[] = {
    {"KOLDOK", &statusrules::Findings::koldok},
    {"BOR", &statusrules::Findings::bor},
    {"NYH", &statusrules::Findings::nyh},
    {"TOROK", &statusrules::Findings::torok},
    {"SZIV", &statusrules::Findings::sziv},
    {"TUDO", &statusrules::Findings::tudo},
    {"HAS", &statusrules::Findings::has},
    {"MAJ", &statusrules::Findings::maj},
    {"LEP", &statusrules::Findings::lep},
    {"NYCS", &statusrules::Findings::nycs},
    {"CSONT", &statusrules::Findings::csont},
    {"IZOM", &statusrules::Findings::izom},
    {"HUGYIVAR", &statusrules::Findings::hugy},
    {"IDEG", &statusrules::Findings::ideg},
    {"FEJLREND", &statusrules::Findings::fejl},
    {"MOZGAS", &statusrules::Findings::mozgas},
    {"BESZED", &statusrules::Findings::beszed},
    {"TAPLALAS", &statusrules::Findings::taplalas}};

// The optional finding rows of a layout.
void ShowOptionalRows(const statusrules::Layout& l, const QMap<QString, QLineEdit*>& edits,
                      const QMap<QString, QLabel*>& labels) {
  // Only these four rows depend on the layout; the other findings always show. Each column here
  // must be present in both maps.
  const std::pair<const char*, bool> rows[] = {{"KOLDOK", l.navel},
                                               {"TAPLALAS", l.feeding},
                                               {"MOZGAS", l.motorAndSpeech},
                                               {"BESZED", l.motorAndSpeech}};
  for (const auto& [column, shown] : rows) {
    edits.value(QString::fromLatin1(column))->setVisible(shown);
    labels.value(QString::fromLatin1(column))->setVisible(shown);
  }
}

QString MeasureText(const QVariant& v) {
  // A pending edit that failed to parse is a string and shows verbatim. A number shows with up to
  // ten significant digits in the default locale, for example 12.5 as "12,5" with a Hungarian
  // locale, and NULL shows as empty.
  if (v.typeId() == QMetaType::QString) return v.toString();  // typed, and no number
  return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'g', 10);
}

QDate BirthDate() { return currentpatient::Get().CurrentPatientBirthDate; }

}  // namespace statusform

TStatusDlg::TStatusDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TStatusDlg>()) {
  ui_->setupUi(this);
  // The active tab stands out in sky blue; texts stay black.
  ui_->PageControl1->tabBar()->setStyleSheet(
      QStringLiteral("QTabBar::tab { color: black; padding: 2px 10px 2px 2px; } "
                     "QTabBar::tab:selected { background: rgb(166, 202, 240); }"));
  ui_->StatusGrid->setColumnWidth(0, 80);
  ui_->StatusGrid->setColumnWidth(1, 175);
  // The status column takes what the page leaves, so no scroll bar shows for a few pixels.
  ui_->StatusGrid->horizontalHeader()->setStretchLastSection(true);
  // The epicrises show three lines of the form's font.
  for (QPlainTextEdit* e : {ui_->RegiStatusEdit, ui_->StatusEdit})
    e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 12);
  // The list page's and the entry page's edits and captions by column.
  const std::pair<const char*, QLineEdit*> measures[] = {{"SULY", ui_->RegiSULY},
                                                         {"HOSSZ", ui_->RegiHOSSZ},
                                                         {"FK", ui_->RegiFK},
                                                         {"MK", ui_->RegiMK},
                                                         {"GBNO", ui_->GBnoEdit}};
  // RegiEdits holds the four measures and GBNO as well as the findings, so all of them feed
  // ListEditChanged below.
  for (const auto& [column, edit] : measures) RegiEdits.insert(QString::fromLatin1(column), edit);
  for (const statusform::FindingRow& f : statusform::kFindings) {
    const QString column = QString::fromLatin1(f.column);
    // Widgets are found by name, so each kFindings column needs widgets named RegiXLbl, RegiX,
    // XLbl and XEdit in the layout, where X is the column.
    RegiLabels.insert(column, findChild<QLabel*>(QStringLiteral("Regi%1Lbl").arg(column)));
    RegiEdits.insert(column, findChild<QLineEdit*>(QStringLiteral("Regi%1").arg(column)));
    UjLabels.insert(column, findChild<QLabel*>(QStringLiteral("%1Lbl").arg(column)));
    UjEdits.insert(column, findChild<QLineEdit*>(QStringLiteral("%1Edit").arg(column)));
  }

  // Wraps a slot so that an exception from it is handed to Guarded instead of leaving the slot.
  auto guarded = [](auto f) { return [f] { platform::ui::Guarded(f); }; };
  // Each change of the current cell redisplays the row; Reload blocks this signal while it refills
  // the grid.
  connect(ui_->StatusGrid, &QTableWidget::currentCellChanged, this, guarded([this] { qStatusAfterScroll(); }));
  connect(ui_->StatusCombo, &QComboBox::currentIndexChanged, this, [this] { StatusComboChange(); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, guarded([this] { TorlesBtnClick(); }));
  connect(ui_->PrintBt, &QPushButton::clicked, this, guarded([this] { PrintBtClick(); }));
  connect(ui_->OtevesStatusBtn, &QPushButton::clicked, this, [this] { OtevesStatusBtnClick(); });
  connect(ui_->TablazatBtn, &QPushButton::clicked, this, [this] { TablazatBtnClick(); });
  connect(ui_->BNOBtn, &QPushButton::clicked, this, [this] { BNOBtnClick(); });
  // Upper-cases the code as it is typed; setText does not emit textEdited, so this does not call
  // itself again.
  connect(ui_->BnoEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) ui_->BnoEdit->setText(t.toUpper());
  });
  connect(ui_->BnoEdit, &QLineEdit::editingFinished, this, guarded([this] { BNOEditExit(); }));
  connect(RegiEdits.value(QStringLiteral("GBNO")), &QLineEdit::editingFinished, this, guarded([this] { GBNOEditExit(); }));
  connect(ui_->SulyEdit, &QLineEdit::editingFinished, this, [this] { SulyEditExit(); });
  connect(ui_->HosszEdit, &QLineEdit::editingFinished, this, [this] { HosszEditExit(); });
  connect(ui_->FejEdit, &QLineEdit::editingFinished, this, [this] { FejEditExit(); });
  connect(ui_->MellEdit, &QLineEdit::editingFinished, this, [this] { MellEditExit(); });
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  for (auto it = RegiEdits.begin(); it != RegiEdits.end(); ++it) {
    const QString column = it.key();
    // textEdited fires only for user typing, so the setText calls in qStatusAfterScroll do not
    // record edits.
    connect(it.value(), &QLineEdit::textEdited, this, [this, column] { ListEditChanged(column); });
  }
  // textChanged also fires on setPlainText, which is why ListEditChanged ignores calls while
  // showing_ is set.
  connect(ui_->RegiStatusEdit, &QPlainTextEdit::textChanged, this,
          [this] { ListEditChanged(QStringLiteral("STATUS")); });
  // accept is virtual, so the exit button also goes through FormClose and its save of pending
  // edits.
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  modal::WireHelp(this, statusdlg::kHelpContext);
}

TStatusDlg::~TStatusDlg() {
  if (StatusDlg == this) StatusDlg = nullptr;
}

void TStatusDlg::FormShow() {
  ui_->TablazatBtn->setVisible(merkunit::EditionCode == u"GY");
  ui_->SPlabel->clear();
  ui_->HPlabel->clear();
  ui_->BMIPlabel->clear();
  // The combo is emptied with signals blocked so that the change does not apply an entry layout.
  ui_->StatusCombo->blockSignals(true);
  ui_->StatusCombo->clear();
  ui_->StatusCombo->blockSignals(false);
  // Reload must come first: StatusComboUpdate offers kinds according to the examinations already
  // in Rows.
  Reload(-1);
  StatusComboUpdate();
  ApplyEntryLayout({});
  ui_->NevLabel->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzulLabel->setText(currentpatient::Get().BirthDateText());
  ui_->KorLabel->setText(merkunit::AgeText(statusform::BirthDate()));
  SetMezoDefault();
  ui_->PageControl1->setCurrentWidget(ui_->RegiSheet);
  if (merkunit::BrowsingDepartedPatients || !openvisit::SheetOpen()) {
    // Looked at, not added to: there is no open visit to record an examination for.
    ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->UjSheet), false);
    ui_->TorlesBtn->hide();
    if (merkunit::BrowsingDepartedPatients) {
      ui_->KorLabel->clear();
      // A departed patient's examinations are only looked at and printed.
      for (QLineEdit* e : RegiEdits) e->setReadOnly(true);
      ui_->RegiStatusEdit->setReadOnly(true);
    }
  } else {
    // The entry page shows the open visit's date, the same date RogzitBtnClick records.
    ui_->DatumText->setText(openvisit::ForDocument().date.toString(QStringLiteral("yyyy.MM.dd")));
  }
  merkunit::ScaleFormToScreen(this);
}

void TStatusDlg::Reload(int selectRow) {
  // Rereading drops every pending list edit and its read copy; RogzitBtnClick and TorlesBtnClick
  // save and restore them around this call.
  Rows = statusstore::ReadStatuses(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  pending_.clear();
  readById_.clear();
  // Signals are blocked during the fill so currentCellChanged does not redisplay every row;
  // SelectRow shows the final one once.
  ui_->StatusGrid->blockSignals(true);
  ui_->StatusGrid->setRowCount(int(Rows.size()));
  for (int i = 0; i < int(Rows.size()); ++i) {
    const statusstore::StatusRow& r = Rows[i];
    ui_->StatusGrid->setItem(
        i, 0, new QTableWidgetItem(r.value(QStringLiteral("STDATUM")).toDate().toString(QStringLiteral("yyyy.MM.dd"))));
    ui_->StatusGrid->setItem(i, 1, new QTableWidgetItem(r.value(QStringLiteral("statusnev")).toString()));
  }
  // With 5 rows, Reload(-1) or Reload(7) then selects row 4 and Reload(2) selects row 2. With no
  // rows, the selection is cleared.
  ui_->StatusGrid->blockSignals(false);
  // The latest examination unless told otherwise.
  SelectRow(selectRow < 0 || selectRow >= int(Rows.size()) ? int(Rows.size()) - 1 : selectRow);
}

int TStatusDlg::CurrentRow() const {
  const int r = ui_->StatusGrid->currentRow();
  // No current row, or one beyond Rows, reads as -1.
  return r >= 0 && r < int(Rows.size()) ? r : -1;
}

void TStatusDlg::SelectRow(int row) {
  if (row >= 0) {
    ui_->StatusGrid->setCurrentCell(row, 0);
  } else {
    ui_->StatusGrid->setCurrentCell(-1, -1);
  }
  // This is called directly because setCurrentCell on the already current cell emits no
  // currentCellChanged, and the signal may have been blocked during the refill.
  qStatusAfterScroll();
}

void TStatusDlg::SetMezoDefault() {
  const statusrules::Findings defaults = statusrules::DefaultFindings();
  for (const statusform::FindingRow& f : statusform::kFindings)
    UjEdits.value(QString::fromLatin1(f.column))->setText(defaults.*(f.field));
  for (QLineEdit* e : {ui_->SulyEdit, ui_->HosszEdit, ui_->FejEdit, ui_->MellEdit, ui_->BnoEdit}) e->clear();
  ui_->Bnotext1->clear();
  ui_->StatusEdit->clear();
}

void TStatusDlg::StatusComboUpdate() {
  // The offered kinds depend on the birth date, today and the kinds already recorded. No item is
  // preselected, so a kind must be chosen before a save is accepted.
  ui_->StatusCombo->blockSignals(true);
  ui_->StatusCombo->clear();
  ui_->StatusCombo->addItems(
      statusrules::OfferedKinds(statusform::BirthDate(), QDate::currentDate(), statusstore::RecordedCodes(Rows)));
  ui_->StatusCombo->setCurrentIndex(-1);
  ui_->StatusCombo->blockSignals(false);
}

void TStatusDlg::StatusComboChange() { ApplyEntryLayout(statusrules::StatusKod(ui_->StatusCombo->currentText())); }

void TStatusDlg::ApplyEntryLayout(const QString& code) {
  const statusrules::Layout l = statusrules::LayoutOf(code);
  ui_->Sulyegyseg->setText(l.weightUnit);
  statusform::ShowOptionalRows(l, UjEdits, UjLabels);
}

void TStatusDlg::ApplyListLayout(const QString& code) {
  const statusrules::Layout l = statusrules::LayoutOf(code);
  ui_->Sulyegys->setText(l.weightUnit);
  statusform::ShowOptionalRows(l, RegiEdits, RegiLabels);
  ui_->OtevesStatusBtn->setVisible(l.fiveYearSheet);
  // The five-year sheet button shows for the layouts that have one, but it is enabled only when
  // that dialog is registered as a service.
  ui_->OtevesStatusBtn->setEnabled(services::Has(servicekeys::dialog::kFiveYearSheet));
}

void TStatusDlg::qStatusAfterScroll() {
  const int row = CurrentRow();
  // showing_ stays set while the edits are filled so that their change signals are not taken for
  // user edits.
  showing_ = true;
  const statusstore::StatusRow current = row >= 0 ? Rows[row] : statusstore::StatusRow();
  // The stored row with this row's pending edits laid over it, so returning to an edited row shows
  // what was typed; with no row, the map and every field are empty.
  const QVariantMap shown = row >= 0 ? [&] {
    QVariantMap r = current;
    const QVariantMap edits = pending_.value(current.value(QStringLiteral("ID")).toInt());
    for (auto it = edits.begin(); it != edits.end(); ++it) r.insert(it.key(), it.value());
    return r;
  }() : QVariantMap();
  for (const char* c : {"SULY", "HOSSZ", "FK", "MK"})
    RegiEdits.value(QString::fromLatin1(c))->setText(statusform::MeasureText(shown.value(QString::fromLatin1(c))));
  RegiEdits.value(QStringLiteral("GBNO"))->setText(shown.value(QStringLiteral("GBNO")).toString());
  for (const statusform::FindingRow& f : statusform::kFindings) {
    const QString column = QString::fromLatin1(f.column);
    RegiEdits.value(column)->setText(shown.value(column).toString());
  }
  ui_->RegiStatusEdit->setPlainText(shown.value(QStringLiteral("STATUS")).toString());
  showing_ = false;
  const QString code = shown.value(QStringLiteral("STKOD")).toString();
  ApplyListLayout(code);
  ui_->GBnotext->setText(shown.value(QStringLiteral("GBNO")).toString().isEmpty()
                             ? QString()
                             : merkunit::LookupBno(shown.value(QStringLiteral("GBNO")).toString(), true));
  // The percentiles of the row as the growth tables of the master data give them.
  const QDate exam = shown.value(QStringLiteral("STDATUM")).toDate();
  const QDate birth = statusform::BirthDate();
  const int sex = currentpatient::Get().CurrentPatientSex;
  auto table = [](const QString& t, const statusrules::AgeKey& k) {
    return statusstore::ReadCentiles(adatok->Torzs(), t, k);
  };
  // A typed non-number gives 0 here, which keeps BMI hidden below.
  const double weight = shown.value(QStringLiteral("SULY")).toDouble();
  const double height = shown.value(QStringLiteral("HOSSZ")).toDouble();
  ui_->SPlabel->setText(
      row < 0 ? QString() : statusrules::Percentil(statusrules::Measure::Weight, sex, weight, exam, birth, table));
  ui_->HPlabel->setText(
      row < 0 ? QString() : statusrules::Percentil(statusrules::Measure::Height, sex, height, exam, birth, table));
  // BMI is shown only for a selected row whose layout does not weigh in grams and whose weight and
  // height are both above zero.
  const bool bmiShown = row >= 0 && !statusrules::LayoutOf(code).grams() && weight > 0 && height > 0;
  for (QLabel* l : {ui_->BMILbl, ui_->BMIertek, ui_->BMIdimLbl, ui_->BMIPlabel}) l->setVisible(bmiShown);
  if (bmiShown) {
    const double bmi = statusrules::Bmi(weight, height);
    ui_->BMIertek->setText(QLocale().toString(bmi, 'f', 1));
    ui_->BMIPlabel->setText(statusrules::Percentil(statusrules::Measure::Bmi, sex, bmi, exam, birth, table));
  } else {
    ui_->BMIertek->clear();
    ui_->BMIPlabel->clear();
  }
  // Published for the five-year sheet together with the percentile texts just shown.
  shown_.Set({shown, ui_->SPlabel->text(), ui_->HPlabel->text()});
  ui_->PrintBt->setEnabled(row >= 0);
  ui_->TorlesBtn->setEnabled(row >= 0);
}

void TStatusDlg::ListEditChanged(const QString& column) {
  // Ignores the changes caused by qStatusAfterScroll filling the edits.
  if (showing_) return;
  const int row = CurrentRow();
  if (row < 0) return;
  QVariant value;
  if (column == u"STATUS") {
    // The epicrisis is cut to 240 characters, the same limit a new examination's text gets.
    value = ui_->RegiStatusEdit->toPlainText().left(240);
  } else {
    const QString text = RegiEdits.value(column)->text();
    // A measure that is no number is kept as typed: the store refuses it by the field's caption.
    if (column == u"SULY" || column == u"HOSSZ") {
      const auto v = statusstore::ParseDecimal(text);
      // For example, SULY "12,5" stores 12.5 when ParseDecimal accepts it, a blank stores NULL,
      // and "abc" stores the text itself.
      value = v ? QVariant(*v) : text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    } else if (column == u"FK" || column == u"MK") {
      const auto v = statusstore::ParseInteger(text);
      value = v ? QVariant(*v) : text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    } else {
      value = text;
    }
  }
  const int id = Rows[row].value(QStringLiteral("ID")).toInt();
  // Only the first edit of a row takes the snapshot, so later edits keep comparing against the row
  // as first read.
  if (!pending_.contains(id)) readById_[id] = Rows[row];  // what the edit is stored over
  pending_[id].insert(column, value);
}

bool TStatusDlg::RogzitBtnClick() {
  const QString code = statusrules::StatusKod(ui_->StatusCombo->currentText());
  if (code.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(statusrules::kChooseKind), QStringLiteral("Figyelem"));
    ui_->StatusCombo->setFocus();
    return false;
  }
  for (QLineEdit* e : {ui_->SulyEdit, ui_->HosszEdit, ui_->FejEdit, ui_->MellEdit}) {
    // Head and chest circumference must be whole numbers and weight and length decimals; blank
    // fields pass.
    const bool integer = e == ui_->FejEdit || e == ui_->MellEdit;
    const QString t = e->text();
    if (!t.trimmed().isEmpty() && (integer ? !statusstore::ParseInteger(t) : !statusstore::ParseDecimal(t))) {
      platform::ui::ShowWarning(QString::fromUtf8(statusrules::kNotANumber), QStringLiteral("Figyelem"));
      e->setFocus();
      return false;
    }
  }
  statusstore::NewStatus s;
  s.betegID = currentpatient::Get().CurrentPatientId;
  s.stkod = code;
  const openvisit::DocumentDay day = openvisit::ForDocument();
  s.datum = day.date;
  s.sorszam = day.serialText;
  s.suly = ui_->SulyEdit->text();
  s.hossz = ui_->HosszEdit->text();
  s.fej = ui_->FejEdit->text();
  s.mell = ui_->MellEdit->text();
  s.bno = ui_->BnoEdit->text();
  s.status = ui_->StatusEdit->toPlainText().left(240);
  for (const statusform::FindingRow& f : statusform::kFindings)
    s.findings.*(f.field) = UjEdits.value(QString::fromLatin1(f.column))->text();
  // isVisibleTo reports the layout's choice even when another page is current, telling the store
  // whether the navel and feeding findings apply.
  s.navelShown = UjEdits.value(QStringLiteral("KOLDOK"))->isVisibleTo(ui_->UjSheet);
  s.feedingShown = UjEdits.value(QStringLiteral("TAPLALAS"))->isVisibleTo(ui_->UjSheet);
  // A failed insert leaves the entry page as it was.
  if (!platform::ui::Guarded([&] { statusstore::InsertStatus(adatok->Adat(), s); })) return false;
  const QDate birth = statusform::BirthDate();
  bool cardDue = false;
  // A failure here is handed to Guarded and leaves cardDue false; the examination, already
  // inserted, stays.
  platform::ui::Guarded([&] {
    cardDue = visitmarkers::MasterCardDue(
        birth, visitreaders::LastMasterCardDate(adatok->Adat(), currentpatient::Get().CurrentPatientId),
        currentpatient::Get().CurrentPatientAmbulant, QDate::currentDate());
  });
  if (cardDue && platform::ui::AskYesNo(QString::fromUtf8(statusrules::kMasterCardDue), QStringLiteral("Figyelem"))) {
    // The new examination's measures and findings are carried over to the master card dialog
    // opened next.
    merkunit::StatusDefaults = {s.suly,            s.hossz,          s.findings.bor,  s.findings.nyh, s.findings.torok,
                                s.findings.tudo,   s.findings.sziv,  s.findings.has,  s.findings.maj, s.findings.lep,
                                s.findings.nycs,   s.findings.hugy,  s.findings.ideg};
    ShowTorzskarDlg(torzskardlg::CardMode::FromStatus);
  }
  // Edits made on the list page before the save are kept for the close.
  const QMap<int, QVariantMap> pending = pending_;
  const QMap<int, statusstore::StatusRow> read = readById_;
  // Reload(-1) selects the newest examination by the list's order.
  Reload(-1);
  pending_ = pending;
  readById_ = read;
  // The kinds are offered again, since the inserted kind now counts as recorded.
  StatusComboUpdate();
  ApplyEntryLayout({});
  SetMezoDefault();
  ui_->PageControl1->setCurrentWidget(ui_->RegiSheet);
  return true;
}

void TStatusDlg::TorlesBtnClick() {
  const int row = CurrentRow();
  if (row >= 0 && platform::ui::AskYesNo(QString::fromUtf8(statusrules::kConfirmDelete), QStringLiteral("Status törlése!"))) {
    const int id = Rows[row].value(QStringLiteral("ID")).toInt();
    statusstore::DeleteStatus(adatok->Adat(), id);
    const QMap<int, QVariantMap> pending = pending_;
    const QMap<int, statusstore::StatusRow> read = readById_;
    // Reload(row) keeps the position: deleting the last of three rows selects the new last one,
    // and deleting the first selects the one that followed it.
    Reload(row);
    pending_ = pending;
    readById_ = read;
    // Edits of the deleted row are dropped so the close does not try to write them.
    pending_.remove(id);
    StatusComboUpdate();
    ApplyEntryLayout({});
  }
  ui_->StatusGrid->setFocus();
}

bool TStatusDlg::PrintBtClick() {
  const int row = CurrentRow();
  if (row < 0) return false;
  statusstore::PrintValues v;
  v.praxisnev = merkunit::OperatorName;
  v.praxiscim = merkunit::OperatorAddress;
  v.nev = currentpatient::Get().CurrentPatientName;
  v.szuldatum = currentpatient::Get().BirthDateText();
  v.taj = merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj);
  v.lakcim = currentpatient::Get().CurrentPatientAddress;
  v.sulyegyseg = ui_->Sulyegys->text();
  v.status = shown_.Value().row.value(QStringLiteral("statusnev")).toString();
  // The printed row includes unsaved list edits, since shown_ holds the row with them laid over
  // it.
  v.row = shown_.Value().row;
  // The optional rows print as the list page shows them.
  v.mozgas = RegiLabels.value(QStringLiteral("MOZGAS"))->isVisibleTo(ui_->RegiSheet);
  v.beszed = RegiLabels.value(QStringLiteral("BESZED"))->isVisibleTo(ui_->RegiSheet);
  v.koldok = RegiLabels.value(QStringLiteral("KOLDOK"))->isVisibleTo(ui_->RegiSheet);
  v.taplal = RegiLabels.value(QStringLiteral("TAPLALAS"))->isVisibleTo(ui_->RegiSheet);
  return platform::report::Print(statusstore::PrepareStatus(v),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void TStatusDlg::PageControl1Change() {
  if (ui_->PageControl1->currentWidget() != ui_->RegiSheet) return;
  ui_->StatusGrid->setFocus();
  // Back on the list page, the list layout is applied again from the kind of the row on show.
  ApplyListLayout(shown_.Value().row.value(QStringLiteral("STKOD")).toString());
}

void TStatusDlg::BNOBtnClick() {
  if (const auto bno = ShowfrmBNO(false)) {
    ui_->BnoEdit->setText(bno->code);
    ui_->Bnotext1->setText(bno->name);
  }
}

bool TStatusDlg::BNOEditExit() {
  ui_->Bnotext1->setText(merkunit::LookupBno(ui_->BnoEdit->text().trimmed(), false));
  // A lookup that answers "-" keeps the focus on the code field.
  if (ui_->Bnotext1->text() == u"-") {
    ui_->BnoEdit->setFocus();
    return false;
  }
  return true;
}

void TStatusDlg::GBNOEditExit() {
  QLineEdit* e = RegiEdits.value(QStringLiteral("GBNO"));
  ui_->GBnotext->setText(merkunit::LookupBno(e->text().trimmed(), false));
  if (ui_->GBnotext->text() == u"-") e->setFocus();
}

namespace statusform {

bool CheckNumber(QLineEdit* e, bool integer) {
  const QString t = e->text();
  // An empty or all-blank field passes.
  if (t.trimmed().isEmpty() || (integer ? bool(statusstore::ParseInteger(t)) : bool(statusstore::ParseDecimal(t))))
    return true;
  platform::ui::ShowWarning(QString::fromUtf8(statusrules::kNotANumber), QStringLiteral("Figyelem"));
  e->setFocus();
  return false;
}

}  // namespace statusform

bool TStatusDlg::SulyEditExit() { return statusform::CheckNumber(ui_->SulyEdit, false); }
bool TStatusDlg::HosszEditExit() { return statusform::CheckNumber(ui_->HosszEdit, false); }
bool TStatusDlg::FejEditExit() { return statusform::CheckNumber(ui_->FejEdit, true); }
bool TStatusDlg::MellEditExit() { return statusform::CheckNumber(ui_->MellEdit, true); }

void TStatusDlg::TablazatBtnClick() { ShowTablazatDlg(currentpatient::Get().CurrentPatientSex); }

void TStatusDlg::OtevesStatusBtnClick() { services::Run(servicekeys::dialog::kFiveYearSheet); }

bool TStatusDlg::FormClose() {
  // Without pending edits the dialog closes without touching the database.
  if (pending_.isEmpty()) return true;
  // A row another workstation changed meanwhile: it is not written; the list may be read again
  // (the list's edits go), else they stay for another try.
  std::vector<platform::ui::RefusedRow> refused;
  const bool written = platform::ui::GuardedStore(
      [this, &refused] {
        const QList<int> ids = pending_.keys();
        // Rows are stored one at a time, and each row written leaves pending_ and readById_. After
        // a refusal, only the remaining rows are tried again.
        refused = platform::ui::StoreEachRow(std::vector<int>(ids.begin(), ids.end()), [this](int id) {
          // Each row's edits are stored over the row as first read, so a row changed elsewhere
          // since then is refused rather than overwritten.
          statusstore::UpdateStatuses(adatok->Adat(), {{id, readById_.value(id)}}, {{id, pending_.value(id)}});
          pending_.remove(id);
          readById_.remove(id);
        });
      },
      [this] { Reload(CurrentRow()); });
  // A failed store keeps the dialog open.
  if (!written) return false;
  TellRefused(refused);
  // Any refused row keeps the dialog open, with that row selected by TellRefused.
  return refused.empty();
}

void TStatusDlg::TellRefused(const std::vector<platform::ui::RefusedRow>& refused) {
  if (refused.empty()) return;
  // Maps a refused id back to its grid row; a row no longer listed gives -1.
  const auto rowOf = [this](int id) {
    for (int r = 0; r < int(Rows.size()); ++r)
      if (Rows[r].value(QStringLiteral("ID")).toInt() == id) return r;
    return -1;
  };
  platform::ui::ShowRefusedRows(refused, [this, &rowOf](int id) {
    const int r = rowOf(id);
    // A row that is no longer listed is named with an empty text.
    if (r < 0) return QString();
    // As the list shows the examination: its date and kind.
    return Rows[r].value(QStringLiteral("STDATUM")).toDate().toString(QStringLiteral("yyyy.MM.dd")) + u' ' +
           Rows[r].value(QStringLiteral("statusnev")).toString();
  });
  ui_->PageControl1->setCurrentWidget(ui_->RegiSheet);
  SelectRow(rowOf(refused.front().row));
  // Upper-casing matches the keys of RegiEdits; a column without an edit sends the focus to the
  // grid instead.
  const QString column = refused.front().column.toUpper();
  if (column == u"STATUS")
    ui_->RegiStatusEdit->setFocus();
  else if (QLineEdit* edit = RegiEdits.value(column))
    edit->setFocus();
  else
    ui_->StatusGrid->setFocus();
}

void TStatusDlg::reject() {
  // Esc and the window's close button come here, so they save pending edits too and leave the
  // dialog open when that fails.
  if (FormClose()) QDialog::reject();
}

void TStatusDlg::accept() {
  if (FormClose()) QDialog::accept();
}

void ShowStatusDlg() {
  // The show step fills the dialog and selects the latest examination before it appears.
  modal::Run<TStatusDlg>(StatusDlg, [] { return new TStatusDlg(platform::ui::WorkWindow()); },
                         {.show = [](TStatusDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
