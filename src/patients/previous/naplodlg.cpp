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
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace naploform {
QLabel* BoldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

QLineEdit* VitalEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setValidator(new QIntValidator(0, 999, edit));
  edit->setMaxLength(3);
  edit->setFixedWidth(48);
  return edit;
}
}  // namespace naploform

TNaploDlg::TNaploDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NaploDlg"));
  setWindowTitle(QStringLiteral("Forgalmi napló"));

  NaploGrid = new QTableWidget(0, 4, this);
  NaploGrid->setObjectName(QStringLiteral("NaploGrid"));
  NaploGrid->setHorizontalHeaderLabels(
      {QStringLiteral("Dátum"), QStringLiteral("Név"), QStringLiteral("Szül.dátum"), QStringLiteral("Amb")});
  NaploGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  NaploGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  NaploGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  NaploGrid->verticalHeader()->hide();
  NaploGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  NaploGrid->setColumnWidth(0, 90);
  NaploGrid->setColumnWidth(2, 90);
  NaploGrid->setColumnWidth(3, 40);
  NaploGrid->setMinimumWidth(430);
  TBLabel = new QLabel(QStringLiteral(" TB = TB terhére "), this);
  TBLabel->setObjectName(QStringLiteral("TBLabel"));

  DgMemo = new QPlainTextEdit(this);
  DgMemo->setObjectName(QStringLiteral("DgMemo"));
  DgMemo->setReadOnly(true);
  DgMemo->setMaximumHeight(80);
  TovabbMemo = new QPlainTextEdit(this);
  TovabbMemo->setObjectName(QStringLiteral("TovabbMemo"));
  TovabbMemo->setReadOnly(true);
  TovabbMemo->setMaximumHeight(60);
  IdoLabel = new QLabel(this);
  IdoLabel->setObjectName(QStringLiteral("IdoLabel"));
  NaploLabel = new QLabel(this);
  NaploLabel->setObjectName(QStringLiteral("NaploLabel"));

  VitalPanel = new QWidget(this);
  VitalPanel->setObjectName(QStringLiteral("VitalPanel"));
  RRSystEdit = naploform::VitalEdit("RRSystEdit", VitalPanel);
  RRdiastEdit = naploform::VitalEdit("RRdiastEdit", VitalPanel);
  PulzusEdit = naploform::VitalEdit("PulzusEdit", VitalPanel);
  auto* vitals = new QHBoxLayout(VitalPanel);
  vitals->setContentsMargins(0, 0, 0, 0);
  vitals->addWidget(new QLabel(QStringLiteral("RR:"), VitalPanel));
  vitals->addWidget(RRSystEdit);
  vitals->addWidget(new QLabel(QStringLiteral("/"), VitalPanel));
  vitals->addWidget(RRdiastEdit);
  vitals->addWidget(new QLabel(QStringLiteral("Hgmm   Pulzus:"), VitalPanel));
  vitals->addWidget(PulzusEdit);
  vitals->addWidget(new QLabel(QStringLiteral("/min"), VitalPanel));
  vitals->addStretch(1);

  PanaszEdit = new QPlainTextEdit(this);
  PanaszEdit->setObjectName(QStringLiteral("PanaszEdit"));
  StatuszEdit = new QPlainTextEdit(this);
  StatuszEdit->setObjectName(QStringLiteral("StatuszEdit"));
  TerapiaEdit = new QPlainTextEdit(this);
  TerapiaEdit->setObjectName(QStringLiteral("TerapiaEdit"));
  MegjEdit = new QLineEdit(this);
  MegjEdit->setObjectName(QStringLiteral("MegjEdit"));
  MegjEdit->setMaxLength(60);  // rendel.rmegj

  NyomtatBtn = new QPushButton(QStringLiteral("Nyomtat"), this);
  NyomtatBtn->setObjectName(QStringLiteral("NyomtatBtn"));
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  merkunit::GiveAccelerators({NyomtatBtn, KilepBtn});

  auto* times = new QHBoxLayout;
  times->addWidget(naploform::BoldLabel(QStringLiteral("Idő:"), this));
  times->addWidget(IdoLabel);
  times->addSpacing(24);
  times->addWidget(NaploLabel);
  times->addStretch(1);

  auto* detail = new QFormLayout;
  detail->addRow(naploform::BoldLabel(QStringLiteral("Dg.:"), this), DgMemo);
  detail->addRow(naploform::BoldLabel(QStringLiteral("Továbbküldés:"), this), TovabbMemo);
  detail->addRow(times);
  detail->addRow(naploform::BoldLabel(QStringLiteral("Panasz:"), this), PanaszEdit);
  detail->addRow(VitalPanel);
  detail->addRow(naploform::BoldLabel(QStringLiteral("Státusz:"), this), StatuszEdit);
  detail->addRow(naploform::BoldLabel(QStringLiteral("Terápia:"), this), TerapiaEdit);
  detail->addRow(naploform::BoldLabel(QStringLiteral("Megjegyzés:"), this), MegjEdit);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(TBLabel);
  buttons->addStretch(1);
  buttons->addWidget(NyomtatBtn);
  buttons->addWidget(KilepBtn);

  auto* body = new QHBoxLayout;
  body->addWidget(NaploGrid, 1);
  body->addLayout(detail, 1);
  auto* main = new QVBoxLayout(this);
  main->addLayout(body, 1);
  main->addLayout(buttons);
  resize(980, 700);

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

TNaploDlg::~TNaploDlg() {
  if (NaploDlg == this) NaploDlg = nullptr;
}

bool TNaploDlg::FormCreate() {
  kind_ = visitjournal::KindOf(naplodlg::Kind);
  TBLabel->setVisible(kind_ == visitjournal::Kind::Ambulant);
  rows_ = visitjournal::ReadJournal(adatok->Adat(), kind_, merkunit::PeriodFrom, merkunit::PeriodTo);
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
  setWindowTitle(visitjournal::Caption(kind_, merkunit::PeriodFrom, merkunit::PeriodTo, static_cast<int>(rows_.size())));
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
  platform::report::PrintOptions options;
  options.printerIndex = merkunit::ListPrinterIndex;
  options.dialog = platform::report::PrinterDialog::WhenCtrlHeld;
  platform::report::Print(visitjournal::PrepareNaplo(rows_, kind_, merkunit::PeriodFrom, merkunit::PeriodTo), options);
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

void ShowNaploDlg(const QString& kind) {
  naplodlg::Kind = kind;
  modal::Run<TNaploDlg>(NaploDlg, [] { return new TNaploDlg(QApplication::activeWindow()); },
                        {.show = [](TNaploDlg& f) {
                          if (!f.FormCreate()) return false;
                          f.FormShow();
                          return true;
                        }});
}
