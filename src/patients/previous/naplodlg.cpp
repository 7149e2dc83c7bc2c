#include "patients/previous/naplodlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_naplodlg.h"


TNaploDlg::TNaploDlg(visitjournal::Kind kind, const pickers::Period& period, QWidget* parent)
    : QDialog(parent), kind_(kind), period_(period) {
  Ui::TNaploDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  NaploGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  NaploGrid->setColumnWidth(0, 90);
  NaploGrid->setColumnWidth(2, 90);
  NaploGrid->setColumnWidth(3, 40);
  for (QLineEdit* e : {RRSystEdit, RRdiastEdit, PulzusEdit}) e->setValidator(new QIntValidator(0, 999, e));

  connect(NaploGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row == previous) return;
    // Leaving a corrected row saves it at once, so a row held elsewhere is reported while the
    // user still remembers what was typed. The panel follows the grid even when that failed
    // (the row stays pending and is tried again at close).
    platform::ui::Guarded([this] {
      KeepEdits();
      if (pending_.count(current_)) SaveRow(current_);
    });
    platform::ui::Guarded([this, row] { ShowRow(row); });
  });
  connect(NyomtatBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NyomtatBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &TNaploDlg::reject);
}

void TNaploDlg::TakeWidgets(const Ui::TNaploDlg& ui) {
  NaploGrid = ui.NaploGrid;
  TBLabel = ui.TBLabel;
  DgMemo = ui.DgMemo;
  TovabbMemo = ui.TovabbMemo;
  IdoLabel = ui.IdoLabel;
  NaploLabel = ui.NaploLabel;
  VitalPanel = ui.VitalPanel;
  RRSystEdit = ui.RRSystEdit;
  RRdiastEdit = ui.RRdiastEdit;
  PulzusEdit = ui.PulzusEdit;
  PanaszEdit = ui.PanaszEdit;
  StatuszEdit = ui.StatuszEdit;
  TerapiaEdit = ui.TerapiaEdit;
  MegjEdit = ui.MegjEdit;
  NyomtatBtn = ui.NyomtatBtn;
  KilepBtn = ui.KilepBtn;
}

TNaploDlg::~TNaploDlg() {
  if (NaploDlg == this) NaploDlg = nullptr;
}

bool TNaploDlg::FormCreate() {
  TBLabel->setVisible(kind_ == visitjournal::Kind::Ambulant);
  rows_ = visitjournal::ReadJournal(adatok->Adat(), kind_, period_.from, period_.to);
  if (rows_.empty()) {
    platform::ui::ShowWarning(QString::fromUtf8(naplodlg::kNoVisits), QStringLiteral("Figyelem"));
    return false;
  }
  stored_.clear();
  for (const visitjournal::Row& r : rows_) stored_.push_back(r.texts);
  const QSignalBlocker quiet(NaploGrid);
  NaploGrid->setRowCount(static_cast<int>(rows_.size()));
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const visitjournal::Row& r = rows_[static_cast<size_t>(i)];
    const QString cells[] = {merkunit::DisplayDateHu(r.rdatum), r.nev, merkunit::DisplayDateHu(r.szuldatum), r.amb};
    for (int c = 0; c < 4; ++c) NaploGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  NaploGrid->setCurrentCell(0, 0);
  ShowRow(0);
  return true;
}

void TNaploDlg::FormShow() {
  setWindowTitle(visitjournal::Caption(kind_, period_.from, period_.to, static_cast<int>(rows_.size())));
  // Vital signs are recorded in the general practice only.
  VitalPanel->setVisible(merkunit::EditionCode != QStringLiteral("GY"));
  merkunit::ScaleFormToScreen(this);
  NaploGrid->setFocus();
}

visitjournal::VisitTexts TNaploDlg::FieldTexts() const {
  return {PanaszEdit->toPlainText(), StatuszEdit->toPlainText(), TerapiaEdit->toPlainText(), MegjEdit->text(),
          RRSystEdit->text().trimmed(), RRdiastEdit->text().trimmed(), PulzusEdit->text().trimmed()};
}

void TNaploDlg::ShowRow(int row) {
  current_ = row;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const visitjournal::Row& r = rows_[static_cast<size_t>(row)];
  DgMemo->setPlainText(visitjournal::Diagnoses(adatok->Adat(), r.id).join(u'\n'));
  TovabbMemo->setPlainText(visitjournal::Referrals(adatok->Adat(), r.id).join(u'\n'));
  IdoLabel->setText(r.rerk.toString(QStringLiteral("HH:mm")));
  NaploLabel->setText(QStringLiteral("Naplószám: ") + r.naploszam);
  PanaszEdit->setPlainText(r.texts.panasz);
  StatuszEdit->setPlainText(r.texts.statusz);
  TerapiaEdit->setPlainText(r.texts.terapia);
  MegjEdit->setText(r.texts.rmegj);
  RRSystEdit->setText(r.texts.rrsyst);
  RRdiastEdit->setText(r.texts.rrdiast);
  PulzusEdit->setText(r.texts.pulzus);
  const bool readOnly = !visitjournal::Editable(r, QDate::currentDate());
  for (QPlainTextEdit* e : {PanaszEdit, StatuszEdit, TerapiaEdit}) e->setReadOnly(readOnly);
  for (QLineEdit* e : {MegjEdit, RRSystEdit, RRdiastEdit, PulzusEdit}) e->setReadOnly(readOnly);
}

void TNaploDlg::KeepEdits() {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  visitjournal::Row& r = rows_[static_cast<size_t>(current_)];
  if (!visitjournal::Editable(r, QDate::currentDate())) return;
  r.texts = FieldTexts();
  if (r.texts != stored_[static_cast<size_t>(current_)]) pending_.insert(current_);
  else pending_.erase(current_);
}

bool TNaploDlg::SaveRow(int row) {
  const size_t i = static_cast<size_t>(row);
  const visitjournal::Row& r = rows_[i];
  visitjournal::VisitTexts current;
  switch (visitjournal::SaveVisitTexts(adatok->Adat(), r.id, QDate::currentDate(), stored_[i], r.texts, &current)) {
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

void TNaploDlg::NyomtatBtnClick() {
  KeepEdits();
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List);
  platform::report::Print(visitjournal::PrepareNaplo(rows_, kind_, period_.from, period_.to), options);
  NaploGrid->setFocus();
}

bool TNaploDlg::FormClose() {
  KeepEdits();
  closing_ = true;
  QStringList held;
  bool refused = false;
  const std::set<int> pending = pending_;
  for (int row : pending) {
    const visitjournal::VisitTexts typed = rows_[static_cast<size_t>(row)].texts;
    if (SaveRow(row)) continue;
    if (pending_.count(row)) held << visitjournal::RowName(rows_[static_cast<size_t>(row)]);
    // Saved elsewhere meanwhile: the journal stays open on the text now stored.
    else if (rows_[static_cast<size_t>(row)].texts != typed) refused = true;
  }
  closing_ = false;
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
  modal::Run<TNaploDlg>(NaploDlg, [&] { return new TNaploDlg(kind, period, QApplication::activeWindow()); },
                        {.show = [](TNaploDlg& f) {
                          if (!f.FormCreate()) return false;
                          f.FormShow();
                          return true;
                        }});
}
