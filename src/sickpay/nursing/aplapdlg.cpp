/*
 * Edits the nursing sheet of one nursed patient. FormShow fills the header texts from the
 * patient's row, lists the nurses, loads the visits into the visits_ cache and shows them in the
 * grid, standing on the last one. Panel handlers write each edit straight into the current visit
 * through EditCurrent. The place and the two times are copied in only by KeepPlaceAndTimes, which
 * runs when the row changes, a visit is added or OK is pressed. Added and deleted visits go to the
 * database at once. OKBtnClick saves the pending visits, checks them, and only then saves the
 * sheet texts against the copy read at load.
 */
#include "sickpay/nursing/aplapdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlField>
#include <QTimeEdit>
#include <algorithm>
#include <optional>

#include "core/adatok.h"
#include "core/controls/numberfield.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "platform/report/output.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_aplapdlg.h"

namespace {

// These are the grid's column indices, in the order SetColumns sets them in the constructor;
// GridEdited branches on them.
enum GridColumn { kSorszamColumn = 0, kDatumColumn = 1 };

// The minutes field's caption, which names it when its text is no number.
const QString kMinutesCaption = QStringLiteral("Idő");

QSqlRecord GridRow(const nursingstore::Visit& v) {
  QSqlRecord r;
  QSqlField sorszam(QStringLiteral("SORSZAM"), QMetaType(QMetaType::QString));
  sorszam.setValue(v.sorszam);
  QSqlField datum(QStringLiteral("DATUM"), QMetaType(QMetaType::QString));
  datum.setValue(merkunit::DisplayDateHu(v.datum));
  r.append(sorszam);
  r.append(datum);
  return r;
}

// Both an empty text and one that is not a Hungarian date give an invalid QDate. A cleared or
// mistyped date therefore empties the visit's date rather than keeping the old one.
QDate TypedDate(const QString& text) {
  QDate d;
  if (text.trimmed().isEmpty() || !merkunit::TryParseDateHu(text, d)) return {};
  return d;
}

}  // namespace

// textsRead_ keeps the sheet texts as read, and SaveSheetTexts later receives it next to the texts
// being saved.
TAplapDlg::TAplapDlg(const QSqlRecord& nursed, QWidget* parent)
    : QDialog(parent),
      apid_(nursed.value(QStringLiteral("APID")).toInt()),
      nursed_(nursed),
      textsRead_(nursingstore::SheetTextsCopy(nursed)),
      ui_(std::make_unique<Ui::TAplapDlg>()) {
  ui_->setupUi(this);
  ui_->SMDBGrid1->Model()->SetColumns({{QStringLiteral("SORSZAM"), QStringLiteral("Sorsz"), 50, false, true},
                                       {QStringLiteral("DATUM"), QStringLiteral("Dátum"), 90, false, true}});
  ui_->SMDBGrid1->ApplyColumnWidths();
  ui_->SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  ui_->SMDBGrid1->Model()->onEdited = [this](int row, int column) { GridEdited(row, column); };
  // While ShowRows refills the grid, showing_ is set and the row changes it causes are ignored. A
  // row change by the user first stores the place and times of the row being left, then shows the
  // new row.
  ui_->SMDBGrid1->onRowChanged = [this](int row) {
    if (showing_) return;
    KeepPlaceAndTimes();
    ShowVisit(row);
  };
  ui_->HelyCombo->addItems({QStringLiteral("Beteg lakása"), QStringLiteral("Rendelő")});
  numberfield::TakeWhole(ui_->IdoEdit, 0, 9999);
  merkunit::GiveAccelerators({ui_->UjapolasBtn, ui_->TorlesBtn, ui_->PrintBt, ui_->OKBtn});

  connect(ui_->DBEdit1, &QLineEdit::editingFinished, this, [this] { DateEdited(); });
  // activated fires only on a user's choice, so setting the index in ShowVisit never changes a
  // visit. An index outside the list clears the visit's nurse.
  connect(ui_->DBLookupComboBox1, &QComboBox::activated, this, [this](int index) {
    if (nursingstore::Visit* v = EditCurrent())
      v->apolonoId = index >= 0 && index < static_cast<int>(nurses_.size()) ? std::optional<int>(nurses_[index].apid)
                                                                            : std::nullopt;
  });
  connect(ui_->TimeEdit1, &QTimeEdit::editingFinished, this, [this] { TimeEditExit(); });
  connect(ui_->TimeEdit2, &QTimeEdit::editingFinished, this, [this] { TimeEditExit(); });
  // textEdited fires only on typing, not on the setText calls of ShowVisit or TimeEditExit, so
  // redrawing the panel never writes back.
  connect(ui_->IdoEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    nursingstore::Visit* v = EditCurrent();
    if (!v) return;
    // A text that is no number leaves the visit's minutes as they were: OK refuses it.
    try {
      v->ido = platform::sql::WholeNumberIn(kMinutesCaption, text);
    } catch (const platform::sql::NotANumber&) {
    }
  });
  connect(ui_->DBEdit5, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (nursingstore::Visit* v = EditCurrent()) v->tevekenys = text;
  });
  connect(ui_->DBEdit6, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (nursingstore::Visit* v = EditCurrent()) v->megjegyzes = text;
  });
  // Each check box is paired with a bool member of Visit. The init-capture copies the structured
  // binding into the lambda, so one handler shape serves all four boxes.
  const std::pair<QCheckBox*, bool nursingstore::Visit::*> types[] = {{ui_->ACheck, &nursingstore::Visit::tipusA},
                                                                      {ui_->KCheck, &nursingstore::Visit::tipusK},
                                                                      {ui_->GCheck, &nursingstore::Visit::tipusG},
                                                                      {ui_->ECheck, &nursingstore::Visit::tipusE}};
  for (const auto& [box, member] : types)
    connect(box, &QCheckBox::clicked, this, [this, member = member](bool checked) {
      if (nursingstore::Visit* v = EditCurrent()) v->*member = checked;
    });
  connect(ui_->UjapolasBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { UjapolasBtnClick(); }); });
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtClick(); }); });
  // OK closes the sheet only when OKBtnClick returns true; Reload is the second step handed to
  // GuardedAccept.
  connect(ui_->OKBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TAplapDlg::OKBtnClick, &TAplapDlg::Reload));
}

TAplapDlg::~TAplapDlg() {
  if (AplapDlg == this) AplapDlg = nullptr;
}

void TAplapDlg::FormShow() {
  ui_->Nevedit->setText(nursed_.value(QStringLiteral("NEV")).toString());
  ui_->Tajedit->setText(nursed_.value(QStringLiteral("TAJ")).toString());
  ui_->DgEdit->setText(nursed_.value(QStringLiteral("DG")).toString());
  ui_->Indokedit->setText(nursed_.value(QStringLiteral("INDOK")).toString());
  ui_->Vegeedit->setText(nursed_.value(QStringLiteral("VEGE")).toString());
  ui_->Ertekeles->setPlainText(nursed_.value(QStringLiteral("ERTEKELES")).toString());
  nurses_ = nursingstore::Nurses(adatok->Adat());
  ui_->DBLookupComboBox1->clear();
  for (const nursingstore::Nurse& n : nurses_) ui_->DBLookupComboBox1->addItem(n.nev);
  visits_.Reset(nursingstore::Visits(adatok->Adat(), apid_));
  // The panel stands on the last visit. With no visits this passes -1, and ShowRows then shows an
  // empty panel.
  ShowRows(visits_.Count() - 1);
  merkunit::ScaleFormToScreen(this);
}

void TAplapDlg::Reload() {
  // If the patient's row is no longer found, the previous nursed_ and textsRead_ are kept.
  if (const std::optional<QSqlRecord> nursed = nursingstore::NursedPatient(adatok->Adat(), apid_)) {
    nursed_ = *nursed;
    textsRead_ = nursingstore::SheetTextsCopy(nursed_);
  }
  // current_ is cleared so that no index into the old visit list remains while FormShow refills
  // the cache.
  current_ = -1;
  FormShow();
}

void TAplapDlg::ShowRows(int current) {
  QVector<QSqlRecord> rows;
  for (const nursingstore::Visit& v : visits_.Visits()) rows << GridRow(v);
  {
    // The rollback sets showing_ for this block only, so the grid's row-change callbacks during
    // SetRows and SetCurrentRow are ignored. ShowVisit below then draws the panel once.
    const QScopedValueRollback<bool> showing(showing_, true);
    ui_->SMDBGrid1->Model()->SetRows(rows);
    if (current >= 0) ui_->SMDBGrid1->SetCurrentRow(current);
  }
  const bool any = visits_.Count() > 0;
  ui_->SMDBGrid1->setEnabled(any);
  ui_->TorlesBtn->setEnabled(any);
  ShowCount();
  // For example, with 3 visits and current 2, the third visit is shown; with no visits, -1 empties
  // the panel.
  ShowVisit(any ? current : -1);
}

void TAplapDlg::ShowCount() { ui_->Ossz->setText(QString::number(visits_.Count())); }

void TAplapDlg::ShowVisit(int row) {
  // An out-of-range row becomes -1, and a default Visit then fills the panel with empty values.
  current_ = row >= 0 && row < visits_.Count() ? row : -1;
  const nursingstore::Visit none;
  const nursingstore::Visit& v = current_ >= 0 ? visits_.At(current_) : none;
  ui_->DBEdit1->setText(merkunit::DisplayDateHu(v.datum));
  int nurse = -1;
  // This finds the combo index of the visit's nurse. A visit with no nurse, or with one missing
  // from the list, leaves -1 and an empty combo.
  for (int i = 0; i < static_cast<int>(nurses_.size()); ++i)
    if (v.apolonoId && nurses_[i].apid == *v.apolonoId) nurse = i;
  ui_->DBLookupComboBox1->setCurrentIndex(nurse);
  // helye 1 selects "Rendelő", the second item; any other value shows "Beteg lakása".
  ui_->HelyCombo->setCurrentIndex(v.helye == 1 ? 1 : 0);
  // An empty time shows as 00:00, which KeepPlaceAndTimes treats as still empty.
  ui_->TimeEdit1->setTime(v.time1.isValid() ? v.time1 : QTime(0, 0));
  ui_->TimeEdit2->setTime(v.time2.isValid() ? v.time2 : QTime(0, 0));
  ui_->IdoEdit->setText(v.ido ? QString::number(*v.ido) : QString());
  ui_->DBEdit5->setText(v.tevekenys);
  ui_->ACheck->setChecked(v.tipusA);
  ui_->KCheck->setChecked(v.tipusK);
  ui_->GCheck->setChecked(v.tipusG);
  ui_->ECheck->setChecked(v.tipusE);
  ui_->DBEdit6->setText(v.megjegyzes);
}

// Every panel handler goes through this; it yields null while the panel stands on no visit.
nursingstore::Visit* TAplapDlg::EditCurrent() { return current_ >= 0 ? &visits_.Edit(current_) : nullptr; }

void TAplapDlg::KeepPlaceAndTimes() {
  if (current_ < 0) return;
  const nursingstore::Visit& shown = visits_.At(current_);
  const int helye = ui_->HelyCombo->currentIndex() == 1 ? 1 : 0;
  const QTime t1 = ui_->TimeEdit1->time(), t2 = ui_->TimeEdit2->time();
  // A time never given stays empty while the picker shows 00:00.
  const auto same = [](const QTime& stored, const QTime& picked) {
    return stored == picked || (!stored.isValid() && picked == QTime(0, 0));
  };
  // The comparison first means a visit whose place and times are unchanged is never passed to
  // visits_.Edit.
  if (shown.helye == helye && same(shown.time1, t1) && same(shown.time2, t2)) return;
  nursingstore::Visit& v = visits_.Edit(current_);
  v.helye = helye;
  v.time1 = t1;
  v.time2 = t2;
}

void TAplapDlg::TimeEditExit() {
  // When VisitMinutes gives no value, the minutes field and the visit keep what they had.
  const std::optional<int> minutes = nursingsheet::VisitMinutes(ui_->TimeEdit1->time(), ui_->TimeEdit2->time());
  if (!minutes) return;
  ui_->IdoEdit->setText(QString::number(*minutes));
  if (nursingstore::Visit* v = EditCurrent()) v->ido = minutes;
}

void TAplapDlg::GridEdited(int row, int column) {
  if (row < 0 || row >= visits_.Count()) return;
  nursingstore::Visit& v = visits_.Edit(row);
  if (column == kSorszamColumn) {
    // The typed serial number is trimmed and cut to 10 characters, then written back so the cell
    // shows what the visit holds.
    v.sorszam = ui_->SMDBGrid1->Model()->Value(row, QStringLiteral("SORSZAM")).toString().trimmed().left(10);
    ui_->SMDBGrid1->Model()->SetValue(row, QStringLiteral("SORSZAM"), v.sorszam);
  } else if (column == kDatumColumn) {
    // A date that does not parse becomes empty. It is written back in display form and, when this
    // is the panel's row, mirrored into the date field.
    v.datum = TypedDate(ui_->SMDBGrid1->Model()->Value(row, QStringLiteral("DATUM")).toString());
    ui_->SMDBGrid1->Model()->SetValue(row, QStringLiteral("DATUM"), merkunit::DisplayDateHu(v.datum));
    if (row == current_) ui_->DBEdit1->setText(merkunit::DisplayDateHu(v.datum));
  }
}

void TAplapDlg::DateEdited() {
  nursingstore::Visit* v = EditCurrent();
  if (!v) return;
  v->datum = TypedDate(ui_->DBEdit1->text());
  ui_->DBEdit1->setText(merkunit::DisplayDateHu(v->datum));
  // This keeps the grid's date cell in step with the panel's date field.
  ui_->SMDBGrid1->Model()->SetValue(current_, QStringLiteral("DATUM"), merkunit::DisplayDateHu(v->datum));
}

void TAplapDlg::UjapolasBtnClick() {
  // The row being left keeps its place and times before the new visit is appended.
  KeepPlaceAndTimes();
  // The new visit is written at once with today's date and the current nurse, and the stored visit
  // is appended to the cache.
  visits_.Append(nursingstore::AddVisit(adatok->Adat(), apid_, QDate::currentDate(), merkunit::CurrentNurseId));
  ShowRows(visits_.Count() - 1);
  const QTime now = QTime::currentTime();
  // The times are set after ShowRows, which showed them as 00:00. They reach the visit only when
  // KeepPlaceAndTimes runs on a row change or on OK.
  ui_->TimeEdit1->setTime(QTime(now.hour(), now.minute()));
  ui_->TimeEdit2->setTime(QTime(now.hour(), now.minute()));
  ui_->SMDBGrid1->setFocus();
}

void TAplapDlg::TorlesBtnClick() {
  if (current_ < 0) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(aplapdlg::kDeleteQuestion), QString::fromUtf8(aplapdlg::kDeleteCaption),
                              platform::ui::Icon::Warning))
    return;
  const int row = current_;
  // The visit is deleted from the database before it is removed from the cache.
  nursingstore::DeleteVisit(adatok->Adat(), visits_.At(row));
  visits_.Remove(row);
  current_ = -1;
  // For example, deleting row 2 of 3 leaves 2 visits and min(2, 1) stands on the new last row.
  // Deleting the only visit gives -1 and an empty panel.
  ShowRows(std::min(row, visits_.Count() - 1));
}

bool TAplapDlg::OKBtnClick() {
  // The minutes stored are those the field shows; a text that is no number keeps the sheet open.
  const std::optional<int> minutes = platform::sql::WholeNumberIn(kMinutesCaption, ui_->IdoEdit->text());
  if (current_ >= 0 && visits_.At(current_).ido != minutes) visits_.Edit(current_).ido = minutes;
  KeepPlaceAndTimes();
  // Pending visits are written before the check, so edits are kept even when a check fails.
  // MarkSaved then records them as saved in the cache.
  std::vector<nursingstore::Visit> pending = visits_.Pending();
  nursingstore::SaveVisits(adatok->Adat(), pending);
  visits_.MarkSaved(pending);
  // FirstFailure gives the message and the index of the first failing visit, and the grid is moved
  // onto it.
  if (const auto failure = nursingsheet::FirstFailure(visits_.Visits())) {
    platform::ui::ShowWarning(failure->message, QString::fromUtf8(nursingsheet::kCheckCaption));
    ui_->SMDBGrid1->SetCurrentRow(failure->index);
    ui_->SMDBGrid1->setFocus();
    return false;
  }
  const nursingstore::SheetTexts texts{ui_->DgEdit->text(), ui_->Indokedit->text(), ui_->Vegeedit->text(),
                                       ui_->Ertekeles->toPlainText()};
  // The sheet texts are saved only once every visit passes, together with the copy read at load.
  nursingstore::SaveSheetTexts(adatok->Adat(), textsRead_, texts);
  return true;
}

bool TAplapDlg::PrintBtClick() {
  const nursingsheet::SheetHeader header{ui_->Nevedit->text(),   ui_->Tajedit->text(),  ui_->DgEdit->text(),
                                         ui_->Indokedit->text(), ui_->Vegeedit->text(), ui_->Ertekeles->toPlainText(),
                                         ui_->Ossz->text()};
  // The printout uses the texts on screen, including the visit count in Ossz, rather than the
  // stored ones.
  return platform::report::Print(nursingsheet::PrepareAplap(header, visits_.Visits()),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

void ShowAplapDlg(const QSqlRecord& nursed) {
  // `nursed` is captured by reference; it is used only inside Run while the caller's record is
  // still alive.
  modal::Run<TAplapDlg>(AplapDlg, [&] { return new TAplapDlg(nursed, platform::ui::WorkWindow()); },
                        {.show = [](TAplapDlg& f) {
                          f.FormShow();
                          return true;
                        }});
}
