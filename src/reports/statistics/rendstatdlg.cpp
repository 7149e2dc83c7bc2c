#include "reports/statistics/rendstatdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "reports/statistics/rendstatlistadlg.h"
#include "ui_rendstatdlg.h"

namespace {

QDate BirthDateOf(const TMaskedDatum* field) {
  QDate date;
  const QString text = controls::TypedDateText(*field);
  if (!text.isEmpty()) merkunit::TryParseDateHu(text, date);
  return date;
}

void KeepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text == text.toUpper()) return;
    const int caret = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(caret);
  });
}

}  // namespace

TRendStatDlg::TRendStatDlg(QWidget* parent) : QDialog(parent) {
  Ui::TRendStatDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  EllhelyCombo->addItems(consultationstats::PlaceItems());
  KeepUpperCase(BNOEdit1);
  KeepUpperCase(BNOEdit2);
  KeepUpperCase(IrszamEdit);
  merkunit::GiveAccelerators({ListazBt, MegsemBt, HelpBtn});
  modal::WireHelp(this, kHelpContext);
  connect(BnoBtn1, &QPushButton::clicked, this, [this] { PickBno(BNOEdit1); });
  connect(BnoBtn2, &QPushButton::clicked, this, [this] { PickBno(BNOEdit2); });
  connect(chkPraxisbeli, &QCheckBox::toggled, this, [this] { CareFormClick(chkPraxisbeli); });
  connect(chkAmb, &QCheckBox::toggled, this, [this] { CareFormClick(chkAmb); });
  connect(ListazBt, &QPushButton::clicked, this, [this] { ListazBtClick(); });
  connect(MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
  birthDates_ = new TDateExitCheck(
      this, {Szuledit1, Szuledit2},
      controls::EmptyOrDate,
      [](TMaskedDatum&) {
        platform::ui::ShowWarning(QString::fromUtf8(consultationstats::kBadDate), QStringLiteral("Hiba!"));
      });
}

void TRendStatDlg::TakeWidgets(const Ui::TRendStatDlg& ui) {
  DateTimePicker1 = ui.DateTimePicker1;
  DateTimePicker2 = ui.DateTimePicker2;
  BNOEdit1 = ui.BNOEdit1;
  BNOEdit2 = ui.BNOEdit2;
  BnoBtn1 = ui.BnoBtn1;
  BnoBtn2 = ui.BnoBtn2;
  EllhelyCombo = ui.EllhelyCombo;
  chkPraxisbeli = ui.chkPraxisbeli;
  chkAmb = ui.chkAmb;
  Szuledit1 = ui.Szuledit1;
  Szuledit2 = ui.Szuledit2;
  NemCombo = ui.NemCombo;
  IrszamEdit = ui.IrszamEdit;
  raReszletes = ui.raReszletes;
  raBno = ui.raBno;
  raBeteg = ui.raBeteg;
  MezoCombo = ui.MezoCombo;
  ListazBt = ui.ListazBt;
  MegsemBt = ui.MegsemBt;
  HelpBtn = ui.SugoBtn;
}

TRendStatDlg::~TRendStatDlg() {
  if (RendStatDlg == this) RendStatDlg = nullptr;
}

void TRendStatDlg::FormShow(const QDate& today) {
  NemCombo->clear();
  NemCombo->addItems(consultationstats::SexItems(merkunit::EditionCode));
  NemCombo->setCurrentIndex(0);
  MezoCombo->clear();
  MezoCombo->addItems(consultationstats::ExtraItems(merkunit::EditionCode));
  MezoCombo->setCurrentIndex(0);
  EllhelyCombo->setCurrentIndex(0);
  Szuledit1->SetText(TMaskedDatum::kClearText);
  Szuledit2->SetText(TMaskedDatum::kClearText);
  DateTimePicker1->setDate(today);
  DateTimePicker2->setDate(today);
  merkunit::ScaleFormToScreen(this);
  DateTimePicker1->setFocus();
}

void TRendStatDlg::PickBno(QLineEdit* target) {
  if (const auto bno = ShowfrmBNO(false)) target->setText(bno->code);
}

void TRendStatDlg::CareFormClick(QCheckBox* changed) {
  QCheckBox* other = changed == chkPraxisbeli ? chkAmb : chkPraxisbeli;
  if (!changed->isChecked() && !other->isChecked()) other->setChecked(true);
}

bool TRendStatDlg::BirthDateExit(TMaskedDatum* field) { return birthDates_->Exit(field); }

consultationstats::Criteria TRendStatDlg::CurrentCriteria() const {
  consultationstats::Criteria c;
  c.from = DateTimePicker1->date();
  c.to = DateTimePicker2->date();
  c.bno1 = BNOEdit1->text();
  c.bno2 = BNOEdit2->text();
  c.inPractice = chkPraxisbeli->isChecked();
  c.ambulant = chkAmb->isChecked();
  c.place = EllhelyCombo->currentIndex();
  c.bornFrom = BirthDateOf(Szuledit1);
  c.bornTo = BirthDateOf(Szuledit2);
  c.sex = NemCombo->currentIndex();
  c.postcode = IrszamEdit->text();
  c.mode = raBno->isChecked()     ? consultationstats::Mode::PerDiagnosis
           : raBeteg->isChecked() ? consultationstats::Mode::PerPatient
                                  : consultationstats::Mode::Detailed;
  c.extra = static_cast<consultationstats::Extra>(std::max(0, MezoCombo->currentIndex()));
  return c;
}

void TRendStatDlg::SetButtonsEnabled(bool enabled) {
  for (QPushButton* button : {ListazBt, MegsemBt, BnoBtn1, BnoBtn2}) button->setEnabled(enabled);
}

void TRendStatDlg::ListazBtClick() {
  if (!birthDates_->AllValid()) return;
  const consultationstats::Criteria criteria = CurrentCriteria();
  const consultationstats::Statement statement = consultationstats::Build(criteria);
  QVector<QSqlRecord> rows;
  SetButtonsEnabled(false);
  bool ran = false;
  {
    platform::BusyCursor busy;
    ran = platform::ui::Guarded([&] { rows = consultationstats::Run(adatok->Adat(), statement); });
  }
  SetButtonsEnabled(true);
  if (!ran) return;
  if (rows.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(consultationstats::kNoRows), QStringLiteral(" "));
    return;
  }
  ShowRendStatlistaDlg(
      {criteria.mode, criteria.from, criteria.to, statement.extraColumn, MezoCombo->currentText(), rows});
}

void ShowRendStatDlg() {
  modal::Run<TRendStatDlg>(RendStatDlg, [] { return new TRendStatDlg(QApplication::activeWindow()); },
                           {.show = [](TRendStatDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
