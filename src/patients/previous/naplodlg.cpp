#include "patients/previous/naplodlg.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/numberfield.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "platform/report/output.h"
#include "platform/ui/gridleave.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_naplodlg.h"

TNaploDlg::TNaploDlg(visitjournal::Kind kind, const pickers::Period& period, QWidget* parent)
    : QDialog(parent), kind_(kind), period_(period), ui_(std::make_unique<Ui::TNaploDlg>()) {
  ui_->setupUi(this);
  ui_->NaploGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  ui_->NaploGrid->setColumnWidth(0, 90);
  ui_->NaploGrid->setColumnWidth(2, 90);
  ui_->NaploGrid->setColumnWidth(3, 40);
  for (QLineEdit* e : {ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit})
    numberfield::TakeWhole(e, 0, 999);

  connect(ui_->NaploGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row == previous) return;
    // Leaving a corrected row saves it right away, so a row held elsewhere is reported while the
    // user still remembers what was typed. The panel follows the grid at once, the row's edits
    // kept; the save and its box wait until the click or key that moved the cursor is over: a
    // box's own loop in the middle of it would leave the grid's handling of it half done. A
    // failed row stays pending and is tried again when it is left again or at close.
    platform::ui::Guarded([this] {
      KeepEdits();
      if (pending_.count(current_)) left_.insert(current_);
    });
    platform::ui::Guarded([this, row] { ShowRow(row); });
    if (!left_.empty())
      platform::ui::AfterThisEvent(this, [this] { platform::ui::Guarded([this] { SaveLeftRows(); }); });
  });
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { NyomtatBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &TNaploDlg::reject);
}

TNaploDlg::~TNaploDlg() {
  if (NaploDlg == this) NaploDlg = nullptr;
}

bool TNaploDlg::FormCreate() {
  ui_->TBLabel->setVisible(kind_ == visitjournal::Kind::Ambulant);
  rows_ = visitjournal::ReadJournal(adatok->Adat(), kind_, period_.from, period_.to);
  if (rows_.empty()) {
    platform::ui::ShowWarning(QString::fromUtf8(naplodlg::kNoVisits), QStringLiteral("Figyelem"));
    return false;
  }
  stored_.clear();
  for (const visitjournal::Row& r : rows_) stored_.push_back(r.texts);
  const QSignalBlocker quiet(ui_->NaploGrid);
  ui_->NaploGrid->setRowCount(static_cast<int>(rows_.size()));
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const visitjournal::Row& r = rows_[static_cast<size_t>(i)];
    const QString cells[] = {merkunit::DisplayDateHu(r.rdatum), r.nev, merkunit::DisplayDateHu(r.szuldatum), r.amb};
    for (int c = 0; c < 4; ++c) ui_->NaploGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  ui_->NaploGrid->setCurrentCell(0, 0);
  ShowRow(0);
  return true;
}

void TNaploDlg::FormShow() {
  setWindowTitle(visitjournal::Caption(kind_, period_.from, period_.to, static_cast<int>(rows_.size())));
  // Vital signs are recorded in the general practice only.
  ui_->VitalPanel->setVisible(merkunit::EditionCode != QStringLiteral("GY"));
  merkunit::ScaleFormToScreen(this);
  ui_->NaploGrid->setFocus();
}

visitjournal::VisitTexts TNaploDlg::FieldTexts() const {
  return {ui_->PanaszEdit->toPlainText(),    ui_->StatuszEdit->toPlainText(),
          ui_->TerapiaEdit->toPlainText(),   ui_->MegjEdit->text(),
          ui_->RRSystEdit->text().trimmed(), ui_->RRdiastEdit->text().trimmed(),
          ui_->PulzusEdit->text().trimmed()};
}

void TNaploDlg::ShowRow(int row) {
  current_ = row;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const visitjournal::Row& r = rows_[static_cast<size_t>(row)];
  ui_->DgMemo->setPlainText(visitjournal::Diagnoses(adatok->Adat(), r.id).join(u'\n'));
  ui_->TovabbMemo->setPlainText(visitjournal::Referrals(adatok->Adat(), r.id).join(u'\n'));
  ui_->IdoLabel->setText(r.rerk.toString(QStringLiteral("HH:mm")));
  ui_->NaploLabel->setText(QStringLiteral("Naplószám: ") + r.naploszam);
  ui_->PanaszEdit->setPlainText(r.texts.panasz);
  ui_->StatuszEdit->setPlainText(r.texts.statusz);
  ui_->TerapiaEdit->setPlainText(r.texts.terapia);
  ui_->MegjEdit->setText(r.texts.rmegj);
  ui_->RRSystEdit->setText(r.texts.rrsyst);
  ui_->RRdiastEdit->setText(r.texts.rrdiast);
  ui_->PulzusEdit->setText(r.texts.pulzus);
  const bool readOnly = !visitjournal::Editable(r, QDate::currentDate());
  for (QPlainTextEdit* e : {ui_->PanaszEdit, ui_->StatuszEdit, ui_->TerapiaEdit}) e->setReadOnly(readOnly);
  for (QLineEdit* e : {ui_->MegjEdit, ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit}) e->setReadOnly(readOnly);
}

void TNaploDlg::KeepEdits() {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  visitjournal::Row& r = rows_[static_cast<size_t>(current_)];
  if (!visitjournal::Editable(r, QDate::currentDate())) return;
  const visitjournal::VisitTexts typed = FieldTexts();
  if (typed != r.texts) told_.Edited(current_);
  r.texts = typed;
  if (r.texts != stored_[static_cast<size_t>(current_)]) pending_.insert(current_);
  else pending_.erase(current_);
}

void TNaploDlg::SaveLeftRows() {
  // A box of a save runs its own loop, where the save of a later row change may come up: the
  // run already going saves that row as well.
  if (savingLeft_) return;
  const QScopedValueRollback<bool> saving(savingLeft_, true);
  while (!left_.empty()) {
    const int row = *left_.begin();
    left_.erase(left_.begin());
    if (pending_.count(row)) SaveRow(row);
  }
}

bool TNaploDlg::SaveRow(int row) {
  const size_t i = static_cast<size_t>(row);
  const visitjournal::Row& r = rows_[i];
  visitjournal::VisitTexts current;
  visitjournal::SaveResult result;
  try {
    result = visitjournal::SaveVisitTexts(adatok->Adat(), r.id, QDate::currentDate(), stored_[i], r.texts, &current);
  } catch (const platform::sql::RefusedValue& refusal) {
    // A value the table cannot hold: nothing of the row was written, its text stays pending and on
    // the screen, and the user reads which row and field to mend: once for each edit of the row
    // as it is left (not again at every row change while it is mended), and at every close.
    const QString text = QStringLiteral("Nem sikerült menteni: ") + visitjournal::RowName(r) + u'\r' + refusal.Message();
    const bool untold = !told_.News({{row, refusal.Column(), refusal.Message()}}).empty();
    if (closing_)
      refusals_ << text;
    else if (untold)
      platform::ui::ShowWarning(text, QStringLiteral("Figyelem"));
    return false;
  }
  switch (result) {
    case visitjournal::SaveResult::Saved:
      stored_[i] = current;
      pending_.erase(row);
      return true;
    case visitjournal::SaveResult::ChangedMeanwhile:
      // The visit sheet's later text stays and is shown; what the user typed is in the message.
      platform::ui::ShowWarning(visitjournal::ChangedMeanwhileText(visitjournal::RowName(r), r.texts, stored_[i]),
                                QStringLiteral("Figyelem"));
      stored_[i] = current;
      rows_[i].texts = current;
      pending_.erase(row);
      if (row == current_) ShowRow(row);
      return false;
    case visitjournal::SaveResult::Locked:
      if (!closing_)
        platform::ui::ShowWarning(QStringLiteral("Nem sikerült menteni: ") + visitjournal::RowName(r) +
                                      QStringLiteral("\rEz a rendelési lap egy másik munkahelyen szerkesztés alatt "
                                                     "áll. A beírt szöveg megmarad, kilépéskor újra mentem."),
                                  QStringLiteral("Figyelem"));
      return false;
    case visitjournal::SaveResult::Gone:
      platform::ui::ShowWarning(QStringLiteral("Nem sikerült menteni: ") + visitjournal::RowName(r) +
                                    QStringLiteral("\rA rendelés időközben törlődött vagy már nem mai."),
                                QStringLiteral("Figyelem"));
      pending_.erase(row);
      return false;
  }
  return false;
}

void TNaploDlg::ShowRefusedRow(int row) {
  if (row < 0 || row == ui_->NaploGrid->currentRow()) return;
  // Not as a row change: the current row's edits are kept already and the close has just tried
  // every pending row, so leaving it must neither save nor tell anything again.
  const QSignalBlocker quiet(ui_->NaploGrid);
  ui_->NaploGrid->setCurrentCell(row, 0);
  ShowRow(row);
}

void TNaploDlg::NyomtatBtnClick() {
  KeepEdits();
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List);
  platform::report::Print(visitjournal::PrepareNaplo(rows_, kind_, period_.from, period_.to), options);
  ui_->NaploGrid->setFocus();
}

bool TNaploDlg::FormClose() {
  KeepEdits();
  // Rows left just before are among the pending ones tried here.
  left_.clear();
  // Every row that can be stored is stored, whatever another row met.
  struct Closing {
    TNaploDlg* form;
    ~Closing() { form->closing_ = false; }
  } closing{this};
  closing_ = true;
  refusals_.clear();
  QStringList held;
  bool refused = false;
  int firstRefused = -1;
  const std::set<int> pending = pending_;
  for (int row : pending) {
    const visitjournal::VisitTexts typed = rows_[static_cast<size_t>(row)].texts;
    const qsizetype refusalsBefore = refusals_.size();
    if (SaveRow(row)) continue;
    if (refusals_.size() > refusalsBefore) {
      if (firstRefused < 0) firstRefused = row;
      continue;
    }
    if (pending_.count(row)) held << visitjournal::RowName(rows_[static_cast<size_t>(row)]);
    // Saved elsewhere meanwhile: the journal stays open on the text now stored.
    else if (rows_[static_cast<size_t>(row)].texts != typed) refused = true;
  }
  // A value to mend keeps the journal open on what was typed, the cursor on the first such row.
  if (!refusals_.isEmpty()) {
    ShowRefusedRow(firstRefused);
    platform::ui::ShowWarning(refusals_.join(QStringLiteral("\r\r")), QStringLiteral("Figyelem"));
    return false;
  }
  if (refused) return false;
  if (held.isEmpty()) return true;
  return platform::ui::AskYesNo(
      QStringLiteral("Ezek a rendelési lapok egy másik munkahelyen szerkesztés alatt állnak, a javításuk nem "
                     "menthető:\r") +
          held.join(u'\r') + QStringLiteral("\rKilép a javításuk mentése nélkül?"),
      QStringLiteral("Figyelem"), platform::ui::Icon::Warning, true);
}

void TNaploDlg::reject() {
  bool close = true;
  if (!platform::ui::Guarded([this, &close] { close = FormClose(); })) return;
  if (close) QDialog::reject();
}

void ShowNaploDlg(visitjournal::Kind kind, const pickers::Period& period) {
  modal::Run<TNaploDlg>(NaploDlg, [&] { return new TNaploDlg(kind, period, platform::ui::WorkWindow()); },
                        {.show = [](TNaploDlg& f) {
                          if (!f.FormCreate()) return false;
                          f.FormShow();
                          return true;
                        }});
}
