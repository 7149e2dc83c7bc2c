/*
 * Implements the referral form. It shows the patient's heading, every field of
 * expertreferral::Fields() and the recent sick-pay cases, and saves or prints what is typed. The
 * constructor maps each field's control name to its widget, and each choice field to a radio
 * group, so Kitolt, Shown and FormShow walk the field table instead of naming controls.
 * continuedId_ and before_ hold the row being continued and the referral as it was read or last
 * saved. FormShow clears them, btnKorabbiClick sets them from a taken referral, and ORSZIMent
 * passes them to expertstore::Save and updates them after each successful save.
 */
#include "certificates/expert/frmooszi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "certificates/expert/expertprintout.h"
#include "certificates/expert/expertstore.h"
#include "certificates/expert/frmkorabbiorszi.h"
#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/controls/maskeddatum.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmooszi.h"

namespace {

using expertreferral::FieldKind;

// The "BNO kód:" buttons and the code and name fields each fills.
struct BnoButton {
  const char* button;
  const char* code;
  const char* name;
};
// Every code and name control here must be a Text field of Fields(), because BnoBtnClick looks
// them up in fields_ and casts them to QLineEdit.
constexpr BnoButton kBnoButtons[] = {
    {"BNOBtn1", "edBNO", "edAlapbeteg"},       {"Button1", "edBnosz1", "edSzov1"},
    {"Button2", "edBnosz2", "edSzov2"},        {"Button3", "edBnosz3", "edSzov3"},
    {"Button4", "edBnoE1", "edEgy1"},          {"Button5", "edBnoE2", "edEgy2"},
    {"Button6", "edBnoE3", "edEgy3"},          {"Button7", "edKbno1", "edKdg1"},
    {"Button8", "edKbno2", "edKdg2"},          {"Button9", "edKbno3", "edKdg3"},
    {"Button10", "edKbno4", "edKdg4"},         {"Button11", "edkerkBno1", "edkerkDg1"},
    {"Button12", "edkerkBno2", "edkerkDg2"},   {"Button13", "edkerkBno3", "edkerkDg3"},
    {"Button14", "edkerkBno4", "edkerkDg4"},
};

// The sick-pay section's controls of one row.
QString SickPayControl(const char* pattern, int row) { return QString::fromLatin1(pattern).arg(row + 1); }

}  // namespace

TfrmOOSZI::TfrmOOSZI(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmOOSZI>()) {
  ui_->setupUi(this);
  QList<TMaskedDatum*> dateFields;
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    if (f.kind == FieldKind::Choice) {
      // Choice fields live only in groups_, never in fields_, so every lookup by control name must
      // go to the map for that field's kind.
      groups_.insert(f.control, radiogroup::Make(this, f.control, 2));
      continue;
    }
    // The widget is found by object name and later cast by kind without a check, so the layout
    // must hold each control with the matching widget type.
    QWidget* control = findChild<QWidget*>(f.control);
    fields_.insert(f.control, control);
    if (f.kind == FieldKind::Date) dateFields.push_back(static_cast<TMaskedDatum*>(control));
  }
  // A date field passes when it is empty or holds a whole date. On failure the warning is shown
  // and the scroll box brings the field into view.
  dates_ = new TDateExitCheck(
      this, dateFields,
      [](const TMaskedDatum& field) { return expertreferral::ReadTypedDate(field.Text()).Valid(); },
      [this](TMaskedDatum& field) {
        platform::ui::ShowWarning(QString::fromUtf8(expertreferral::kBadDate),
                                  QString::fromUtf8(expertreferral::kBadDateCaption));
        ui_->ScrollBox1->ensureWidgetVisible(&field);
      });
  for (const BnoButton& b : kBnoButtons) {
    const QString name = QString::fromLatin1(b.button);
    // The button name is captured by value, so each handler finds its own table entry.
    connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
            [this, name] { platform::ui::Guarded([&] { BnoBtnClick(name); }); });
  }
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] {
    // The form closes only when saving and printing both succeeded; otherwise it stays open with
    // what was typed.
    if (PrintBtClick()) accept();
  });
  connect(ui_->MentesBtn, &QPushButton::clicked, this, [this] {
    // The form closes only after a successful save.
    if (MentesBtnClick()) accept();
  });
  connect(ui_->btnKorabbi, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { btnKorabbiClick(); }); });
  // Kilép closes the form without saving.
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnKorabbi, ui_->PrintBt, ui_->MentesBtn, ui_->btnKilep, ui_->SugoBtn});
  modal::WireHelp(this, frmooszi::kHelpContext);
  // Every wheel turn over the dialog moves the whole form, not the memo under the mouse.
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, frmooszi::kWheelStep);
}

TfrmOOSZI::~TfrmOOSZI() {
  if (frmOOSZI == this) frmOOSZI = nullptr;
}

void TfrmOOSZI::FormShow() {
  // A fresh show starts a new referral: without a continued id or compare base, the first save
  // inserts a row.
  continuedId_ = 0;
  before_.reset();
  const currentpatient::Patient& p = currentpatient::Get();
  const expertstore::PatientRow patient = expertstore::ReadPatient(adatok->Adat(), p.CurrentPatientId);
  const expertstore::BirthNames names = expertstore::BirthNamesFor(patient);
  // The birth name goes to one of the two fields according to the patient's sex, and both stay
  // empty for any other value.
  static_cast<QLineEdit*>(fields_.value(QStringLiteral("edElozoneve")))->setText(names.elozoNev);
  static_cast<QLineEdit*>(fields_.value(QStringLiteral("edLeanykori")))->setText(names.leanyNev);
  static_cast<QLineEdit*>(fields_.value(QStringLiteral("edAnyja")))->setText(patient.anyalanyn);
  ui_->lblSzulhely->setText(patient.szulhely);
  ui_->lblBetegneve->setText(p.CurrentPatientName);
  ui_->lblSzulido->setText(p.BirthDateText());
  ui_->lblTaj->setText(merkunit::FormatTaj(p.CurrentPatientTaj));
  ui_->lblLakcim->setText(p.CurrentPatientAddress);
  ui_->lblKiOrvosNeve->setText(merkunit::CurrentDoctorName);
  ui_->lblMneve->setText(merkunit::OperatorName);
  ui_->lblMcime->setText(merkunit::OperatorAddress);
  ui_->lblMtel->setText(merkunit::OperatorPhone);
  ui_->lblPecsetszam->setText(merkunit::CurrentDoctorStamp);
  // Fov starts with no item chosen, VizsgHely with item 0, and every other group with item 1.
  for (const expertreferral::Field& f : expertreferral::Fields())
    if (f.kind == FieldKind::Choice) radiogroup::Choose(groups_.value(f.control), expertreferral::DefaultChoice(f.column));
  ShowSickPay(expertstore::RecentSickPay(adatok->Adat(), p.CurrentPatientId));
  merkunit::ScaleFormToScreen(this);
  // Scaling can move the scroll position, so the form is scrolled back to its top afterwards.
  ui_->ScrollBox1->verticalScrollBar()->setValue(0);
}

void TfrmOOSZI::ShowSickPay(const std::vector<expertreferral::SickPayRow>& rows) {
  // At most kSickPayRows rows are filled; controls of rows beyond the list keep what they held.
  // rows[0] goes into the controls numbered 1, for example edkerktol1.
  for (int i = 0; i < static_cast<int>(rows.size()) && i < expertreferral::kSickPayRows; ++i) {
    const expertreferral::SickPayRow& r = rows[i];
    static_cast<TMaskedDatum*>(fields_.value(SickPayControl("edkerktol%1", i)))->SetText(expertreferral::MaskedText(r.from));
    // A case still open has a null end date and shows as the blank mask.
    static_cast<TMaskedDatum*>(fields_.value(SickPayControl("edkerkig%1", i)))->SetText(expertreferral::MaskedText(r.to));
    static_cast<QLineEdit*>(fields_.value(SickPayControl("edkerkBno%1", i)))->setText(r.bno);
    static_cast<QLineEdit*>(fields_.value(SickPayControl("edkerkDg%1", i)))->setText(r.bnoName);
  }
}

// Every field, including the sick-pay rows, is overwritten from the referral. A missing date shows
// blank, and a missing choice selects no item.
void TfrmOOSZI::Kitolt(const expertreferral::Referral& referral) {
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    switch (f.kind) {
      case FieldKind::Text:
        static_cast<QLineEdit*>(fields_.value(f.control))->setText(referral.texts.value(f.column));
        break;
      case FieldKind::Memo:
        static_cast<QPlainTextEdit*>(fields_.value(f.control))->setPlainText(referral.texts.value(f.column));
        break;
      case FieldKind::Date:
        static_cast<TMaskedDatum*>(fields_.value(f.control))
            ->SetText(expertreferral::MaskedText(referral.dates.value(f.column)));
        break;
      case FieldKind::Choice:
        radiogroup::Choose(groups_.value(f.control), referral.choices.value(f.column, expertreferral::kNoChoice));
        break;
      case FieldKind::Check:
        static_cast<QCheckBox*>(fields_.value(f.control))->setChecked(referral.checks.value(f.column));
        break;
    }
  }
  // The label shows the referral's stored stamp until a save replaces it with the current
  // doctor's.
  ui_->lblPecsetszam->setText(referral.pecsetszam);
}

expertreferral::Referral TfrmOOSZI::Shown() const {
  expertreferral::Referral r;
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    switch (f.kind) {
      case FieldKind::Text:
        r.texts.insert(f.column, static_cast<QLineEdit*>(fields_.value(f.control))->text());
        break;
      case FieldKind::Memo:
        r.texts.insert(f.column, static_cast<QPlainTextEdit*>(fields_.value(f.control))->toPlainText());
        break;
      case FieldKind::Date:
        r.dates.insert(f.column,
                       expertreferral::ReadTypedDate(static_cast<TMaskedDatum*>(fields_.value(f.control))->Text()).date);
        break;
      case FieldKind::Choice:
        // checkedId() is -1 when no button is checked, which matches kNoChoice.
        r.choices.insert(f.column, groups_.value(f.control)->checkedId());
        break;
      case FieldKind::Check:
        r.checks.insert(f.column, static_cast<QCheckBox*>(fields_.value(f.control))->isChecked());
        break;
    }
  }
  r.pecsetszam = ui_->lblPecsetszam->text();
  return r;
}

bool TfrmOOSZI::DateFieldExit(TMaskedDatum* field) { return dates_->Exit(field); }

bool TfrmOOSZI::ORSZIMent() {
  // Nothing is saved while any date field holds a partly typed date.
  if (!dates_->AllValid()) return false;
  int id = 0;
  const expertreferral::Referral shown = Shown();
  // saved is false when the guarded call did not complete. continuedId_ and before_ then stay as
  // they were, so a retry repeats the same save.
  const bool saved = platform::ui::Guarded([&] {
    id = expertstore::Save(adatok->Adat(), shown, currentpatient::Get().CurrentPatientId,
                           continuedId_, QDate::currentDate(), merkunit::CurrentDoctorStamp,
                           before_ ? &*before_ : nullptr);
  });
  if (!saved) return false;
  // The next save of this form compares against what was just written, so only later edits are
  // sent.
  before_ = shown;
  // Saving again (after a print that did not happen) writes the same row; the printout carries
  // the stamp the row now holds, the signing doctor's.
  continuedId_ = id;
  ui_->lblPecsetszam->setText(merkunit::CurrentDoctorStamp);
  return true;
}

bool TfrmOOSZI::ORSZINyomtat() {
  // The heading is taken from the labels, so the printout carries exactly what the form shows.
  expertprintout::Heading h;
  h.betegneve = ui_->lblBetegneve->text();
  h.szulido = ui_->lblSzulido->text();
  h.szulhely = ui_->lblSzulhely->text();
  h.taj = ui_->lblTaj->text();
  h.lakcim = ui_->lblLakcim->text();
  h.kiOrvosNeve = ui_->lblKiOrvosNeve->text();
  h.mneve = ui_->lblMneve->text();
  h.mcime = ui_->lblMcime->text();
  h.mtel = ui_->lblMtel->text();
  h.pecsetszam = ui_->lblPecsetszam->text();
  // Shown() is read again after the save, and the list printout's options choose the printer.
  return platform::report::Print(expertprintout::PrepareReferral(Shown(), h, expertprintout::Source::Form),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

bool TfrmOOSZI::PrintBtClick() {
  // Printing always saves first; a failed save prints nothing and keeps the form open.
  if (!ORSZIMent()) return false;
  bool printed = false;
  // printed stays false when printing fails or returns false. The form then stays open, and the
  // next press saves into the row just written.
  platform::ui::Guarded([&] { printed = ORSZINyomtat(); });
  return printed;
}

bool TfrmOOSZI::MentesBtnClick() { return ORSZIMent(); }

void TfrmOOSZI::btnKorabbiClick() {
  const std::optional<expertreferral::Taken> taken = ShowfrmKorabbiORSZI();
  if (!taken) return;
  // A taken-as-new referral gets id 0, so its first save inserts a row.
  continuedId_ = taken->continued ? taken->referral.id : 0;
  Kitolt(taken->referral);
  // A continued referral's save writes only what is typed differently from the row as read.
  if (taken->continued)
    before_ = taken->referral;
  else
    before_.reset();
}

// The pressed button's entry is looked up by name. A cancelled picker or an unknown name changes
// nothing.
void TfrmOOSZI::BnoBtnClick(const QString& button) {
  for (const BnoButton& b : kBnoButtons) {
    if (button != QString::fromLatin1(b.button)) continue;
    const auto bno = ShowfrmBNO(true);
    if (!bno) return;
    static_cast<QLineEdit*>(fields_.value(QString::fromLatin1(b.code)))->setText(bno->code);
    static_cast<QLineEdit*>(fields_.value(QString::fromLatin1(b.name)))->setText(bno->name);
    return;
  }
}

// Wheel turns are passed to the scroll helper, which moves the scroll box by the given angle.
void TfrmOOSZI::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowfrmOOSZI() {
  modal::Run<TfrmOOSZI>(frmOOSZI, [] { return new TfrmOOSZI(platform::ui::WorkWindow()); },
                        {.show = [](TfrmOOSZI& f) {
                          // Each opening runs FormShow, so the form is prefilled for the current
                          // patient and starts as a new referral.
                          f.FormShow();
                          return true;
                        }});
}
