/*
 * Drives the consultation statistics criteria form. The constructor fills the fixed place list and
 * wires the buttons. FormShow rebuilds the edition-dependent sex and extra lists and resets the
 * dates. ListazBtClick turns the fields into Criteria, builds and runs the statement on the adat
 * database, and hands the rows to the result window. One TDateExitCheck checks both birth-date
 * fields, both when a field is left and before listing; the global RendStatDlg is cleared by the
 * destructor.
 */
#include "reports/statistics/rendstatdlg.h"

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
#include "platform/ui/workwindow.h"
#include "reports/statistics/rendstatlistadlg.h"
#include "ui_rendstatdlg.h"

namespace {

// An empty field yields an invalid QDate, which Criteria reads as no bound. Non-empty text is
// parsed into the date.
QDate BirthDateOf(const TMaskedDatum* field) {
  QDate date;
  const QString text = controls::TypedDateText(*field);
  if (!text.isEmpty()) merkunit::TryParseDateHu(text, date);
  return date;
}

// Upper-cases the text as it is typed and puts the caret back. textEdited fires only for user
// edits, so the setText here does not fire it again, and text set by code is left as it is.
void KeepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text == text.toUpper()) return;
    const int caret = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(caret);
  });
}

}  // namespace

TRendStatDlg::TRendStatDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TRendStatDlg>()) {
  ui_->setupUi(this);
  // The place list is filled only once, here; index 0 stands for any place in Criteria.
  ui_->EllhelyCombo->addItems(consultationstats::PlaceItems());
  KeepUpperCase(ui_->BNOEdit1);
  KeepUpperCase(ui_->BNOEdit2);
  KeepUpperCase(ui_->IrszamEdit);
  merkunit::GiveAccelerators({ui_->ListazBt, ui_->MegsemBt, ui_->SugoBtn});
  modal::WireHelp(this, kHelpContext);
  connect(ui_->BnoBtn1, &QPushButton::clicked, this, [this] { PickBno(ui_->BNOEdit1); });
  connect(ui_->BnoBtn2, &QPushButton::clicked, this, [this] { PickBno(ui_->BNOEdit2); });
  connect(ui_->chkPraxisbeli, &QCheckBox::toggled, this, [this] { CareFormClick(ui_->chkPraxisbeli); });
  connect(ui_->chkAmb, &QCheckBox::toggled, this, [this] { CareFormClick(ui_->chkAmb); });
  connect(ui_->ListazBt, &QPushButton::clicked, this, [this] { ListazBtClick(); });
  connect(ui_->MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
  // Both birth-date fields share one checker: an empty field or a valid date passes, and anything
  // else shows the bad-date warning.
  birthDates_ = new TDateExitCheck(
      this, {ui_->Szuledit1, ui_->Szuledit2},
      controls::EmptyOrDate,
      [](TMaskedDatum&) {
        platform::ui::ShowWarning(QString::fromUtf8(consultationstats::kBadDate), QStringLiteral("Hiba!"));
      });
}

TRendStatDlg::~TRendStatDlg() {
  // The global pointer is cleared only while it still points at this dialog.
  if (RendStatDlg == this) RendStatDlg = nullptr;
}

void TRendStatDlg::FormShow(const QDate& today) {
  // The sex and extra lists depend on the edition, so they are rebuilt on each show rather than in
  // the constructor.
  ui_->NemCombo->clear();
  ui_->NemCombo->addItems(consultationstats::SexItems(merkunit::EditionCode));
  ui_->NemCombo->setCurrentIndex(0);
  ui_->MezoCombo->clear();
  ui_->MezoCombo->addItems(consultationstats::ExtraItems(merkunit::EditionCode));
  ui_->MezoCombo->setCurrentIndex(0);
  ui_->EllhelyCombo->setCurrentIndex(0);
  ui_->Szuledit1->SetText(TMaskedDatum::kClearText);
  ui_->Szuledit2->SetText(TMaskedDatum::kClearText);
  ui_->DateTimePicker1->setDate(today);
  ui_->DateTimePicker2->setDate(today);
  merkunit::ScaleFormToScreen(this);
  ui_->DateTimePicker1->setFocus();
}

void TRendStatDlg::PickBno(QLineEdit* target) {
  if (const auto bno = ShowfrmBNO(false)) target->setText(bno->code);
}

void TRendStatDlg::CareFormClick(QCheckBox* changed) {
  QCheckBox* other = changed == ui_->chkPraxisbeli ? ui_->chkAmb : ui_->chkPraxisbeli;
  // When unticking leaves neither box ticked, the other box is ticked again. That setChecked fires
  // toggled for the other box, which then finds itself ticked and stops.
  if (!changed->isChecked() && !other->isChecked()) other->setChecked(true);
}

bool TRendStatDlg::BirthDateExit(TMaskedDatum* field) { return birthDates_->Exit(field); }

consultationstats::Criteria TRendStatDlg::CurrentCriteria() const {
  consultationstats::Criteria c;
  c.from = ui_->DateTimePicker1->date();
  c.to = ui_->DateTimePicker2->date();
  c.bno1 = ui_->BNOEdit1->text();
  c.bno2 = ui_->BNOEdit2->text();
  c.inPractice = ui_->chkPraxisbeli->isChecked();
  c.ambulant = ui_->chkAmb->isChecked();
  c.place = ui_->EllhelyCombo->currentIndex();
  c.bornFrom = BirthDateOf(ui_->Szuledit1);
  c.bornTo = BirthDateOf(ui_->Szuledit2);
  c.sex = ui_->NemCombo->currentIndex();
  c.postcode = ui_->IrszamEdit->text();
  // When neither mode radio button is ticked, the detailed list is used.
  c.mode = ui_->raBno->isChecked()     ? consultationstats::Mode::PerDiagnosis
           : ui_->raBeteg->isChecked() ? consultationstats::Mode::PerPatient
                                  : consultationstats::Mode::Detailed;
  // currentIndex is -1 on an empty list, and clamping turns that into Extra::None. The cast takes
  // the list items to be in the order of the Extra enum.
  c.extra = static_cast<consultationstats::Extra>(std::max(0, ui_->MezoCombo->currentIndex()));
  return c;
}

void TRendStatDlg::SetButtonsEnabled(bool enabled) {
  for (QPushButton* button : {ui_->ListazBt, ui_->MegsemBt, ui_->BnoBtn1, ui_->BnoBtn2}) button->setEnabled(enabled);
}

void TRendStatDlg::ListazBtClick() {
  if (!birthDates_->AllValid()) return;
  const consultationstats::Criteria criteria = CurrentCriteria();
  const consultationstats::Statement statement = consultationstats::Build(criteria);
  QVector<QSqlRecord> rows;
  SetButtonsEnabled(false);
  bool ran = false;
  {
    // The busy cursor lives only inside this block, so it is gone before any warning or the result
    // window appears.
    platform::BusyCursor busy;
    ran = platform::ui::Guarded([&] { rows = consultationstats::Run(adatok->Adat(), statement); });
  }
  // The buttons come back whether or not the run succeeded. ran is false when Guarded did not
  // complete the run, and then nothing more happens.
  SetButtonsEnabled(true);
  if (!ran) return;
  // An empty result shows only a warning and opens no result window.
  if (rows.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(consultationstats::kNoRows), QStringLiteral(" "));
    return;
  }
  // extraHeading is the list's text at this moment, paired with the column that Build chose for
  // the same index.
  ShowRendStatlistaDlg(
      {criteria.mode, criteria.from, criteria.to, statement.extraColumn, ui_->MezoCombo->currentText(), rows});
}

void ShowRendStatDlg() {
  modal::Run<TRendStatDlg>(RendStatDlg, [] { return new TRendStatDlg(platform::ui::WorkWindow()); },
                           {.show = [](TRendStatDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
