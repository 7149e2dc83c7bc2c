/*
 * Runs the enrolment dialog either for a new patient or for editing the current patient's master
 * data, depending on merkunit::NewPatientEntry, which ShowBejelentDlg sets before the dialog is
 * built. FormShow loads row_ and read_ (the copy as read) and fills the fields. eventFilter
 * catches each focus-out that leaves a watched field and routes it to that field's exit handler,
 * which checks or normalizes the value. The filling_ flag keeps those handlers quiet while code
 * fills fields. RogzitBtnClick checks the input, writes the fields into row_ and passes row_ with
 * read_ to enrolmentdata::SaveEnrolment, then makes the saved patient current.
 */
#include "patients/enrolment/bejelentdlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <optional>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/controls/maskeddatum.h"
#include "core/controls/numberfield.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/enrolment/enrolmentform.h"
#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/kikero.h"
#include "patients/enrolment/names.h"
#include "patients/enrolment/patientpanel.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"
#include "platform/ui/workwindow.h"
#include "ui_bejelentdlg.h"

namespace bejelentdlg {
namespace {
const QString kNewCaption = QStringLiteral("Új beteg felvétele a praxisba");
const QString kEditCaption = QStringLiteral("Beteg törzsadatok");
// What the enrolment-date picker shows for a row without one.
const QDate kNoEnrolmentDate{1900, 1, 1};
}  // namespace
}  // namespace bejelentdlg

using namespace enrolmentform;
using enrolment::DateText;

TBejelentDlg::TBejelentDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBejelentDlg>()) {
  ui_->setupUi(this);
  // The caption and the help context both depend on the mode flag, so the flag must be set before
  // construction; FormShow sets the caption again on each show.
  setWindowTitle(merkunit::NewPatientEntry ? bejelentdlg::kNewCaption : bejelentdlg::kEditCaption);
  ui_->BetegPanel->SetPhoneCaption(QStringLiteral("Telefon1:"));
  // The picker's minimum is the no-date marker, and the special text shows that minimum as blank;
  // the save stores a null BEDATUM for it.
  ui_->BedatumEdit->setMinimumDate(bejelentdlg::kNoEnrolmentDate);
  ui_->BedatumEdit->setSpecialValueText(QStringLiteral(" "));  // no enrolment date on record
  ui_->BeokaCombo->addItems(enrolment::kWays);

  // Each binding ties a line edit to a beteg column. A non-empty third item marks a number field
  // and is the caption a refusal names it by. FillFields and WriteFieldsToRow walk this list, and
  // FormShow may rebind the KozossegEdit column.
  bindings_ = {{ui_->Tel2Edit, "Tel2", {}},
               {ui_->EmailEdit, "EMAIL", {}},
               {ui_->TavolsagEdit, "Tavolsag", QStringLiteral("Távolság")},
               {ui_->KozossegEdit, "Foglalkozas", {}},
               {ui_->SzulnevEdit, "Szulnev", {}},
               {ui_->AnyaLanyEdit, "ANYALANYN", {}},
               {ui_->AnyaNevEdit, "ANYANEV", {}},
               {ui_->AnyaTajEdit, "ANYATAJ", {}},
               {ui_->AnyaAnyjaEdit, "AnyaAnyja", {}},
               {ui_->AnyaSzulevEdit, "Anyaszulev", QStringLiteral("Anyja szül. éve")},
               {ui_->ApaNevEdit, "Apanev", {}},
               {ui_->ApaAnyjaEdit, "ApaAnyja", {}},
               {ui_->ApaTajEdit, "ApaTAJ", {}},
               {ui_->ApaSzulevEdit, "Apaszulev", QStringLiteral("Apja szül. éve")},
               {ui_->VedonoEdit, "VEDONO", {}},
               {ui_->MegjegyzesEdit, "Megjegyzes", {}}};
  // Only the bindings with a number caption (distance and the parents' birth years) are restricted
  // to digits.
  for (const Binding& b : bindings_)
    if (!b.numberCaption.isEmpty()) numberfield::Take(b.edit, numberfield::Kind::Digits);

  ui_->BetegPanel->WatchFields(this);
  // These edits report focus-out through eventFilter, as the patient panel's own fields do after
  // WatchFields.
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui_->TAJEdit, ui_->SzulnevEdit, ui_->AnyaLanyEdit, ui_->AnyaNevEdit, ui_->ApaNevEdit, ui_->AnyaTajEdit,
           ui_->AnyaAnyjaEdit, ui_->ApaAnyjaEdit, ui_->ApaTajEdit, ui_->AnyaSzulevEdit, ui_->ApaSzulevEdit,
           ui_->JogsiEdit, ui_->BedatumEdit, ui_->EmailEdit})
    w->installEventFilter(this);
  // The group is watched for a right click, which re-enables the enrolment date that edit mode
  // disables.
  ui_->BejelGroup->installEventFilter(this);
  ui_->BetegPanel->OnAddressChanged([this] { AddressChange(); });
  connect(ui_->EmailBtn, &QPushButton::clicked, this, [this] { EmailBtnClick(); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->MegsemBtn, ui_->SugoBtn});
  modal::WireHelp(this, merkunit::NewPatientEntry ? bejelentdlg::kNewHelpContext : bejelentdlg::kEditHelpContext);
}

TBejelentDlg::~TBejelentDlg() = default;

bool TBejelentDlg::FormShow() {
  // The paediatric edition shows the father's TAJ and the health-visitor and father groups, and
  // stores the community field in KOZOSSEG. The other edition shows the birth name and the licence
  // date, and stores that field in Foglalkozas.
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  ui_->SzulnevLabel->setVisible(!paediatric);
  ui_->SzulnevEdit->setVisible(!paediatric);
  ui_->ApaTajLabel->setVisible(paediatric);
  ui_->ApaTajEdit->setVisible(paediatric);
  ui_->KozossegLabel->setText(paediatric ? QStringLiteral("Gyermekközösség") : QStringLiteral("Foglalkozás"));
  for (Binding& b : bindings_)
    if (b.edit == ui_->KozossegEdit) b.column = paediatric ? QStringLiteral("KOZOSSEG") : QStringLiteral("Foglalkozas");
  ui_->JogsiLabel->setVisible(!paediatric);
  ui_->JogsiEdit->setVisible(!paediatric);
  ui_->VedonoGroup->setVisible(paediatric);
  ui_->ApaGroup->setVisible(paediatric);

  // The per-show state is reset here. filling_ stays true until the fields are filled, so no exit
  // handler runs on the loaded values.
  ui_->EmailBtn->setVisible(!merkunit::NewPatientEntry);
  ui_->BedatumEdit->setDate(QDate::currentDate());
  ui_->BeokaCombo->setCurrentIndex(enrolment::kTransfer);
  existingFound_ = false;
  tajReplaced_ = false;
  filling_ = true;

  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  ui_->BetegPanel->Prepare(paediatric, enrolmentdata::Citizenships(adatok->Torzs()));
  ui_->BetegPanel->SetSexIndex(-1);

  if (merkunit::NewPatientEntry) {
    setWindowTitle(bejelentdlg::kNewCaption);
    // A new row starts with only the citizenship, HUN; every other field comes from this nearly
    // empty row, and the TAJ field is cleared.
    row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}};
    read_.clear();
    FillFields();
    ui_->TAJEdit->clear();
  } else {
    setWindowTitle(bejelentdlg::kEditCaption);
    // In edit mode, a current patient whose row is not found makes FormShow return false.
    row_ = enrolmentdata::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    if (row_.isEmpty()) return false;
    read_ = row_;
    FillFields();
    FillUnboundFromRow();
    // formerTaj_ is what TAJEditExitEdit compares with to see whether the TAJ was changed, and
    // what it restores on refusal.
    formerTaj_ = row_.value(QStringLiteral("TAJ")).toString();
    ui_->TAJEdit->setText(formerTaj_);
    ui_->BedatumEdit->setEnabled(false);
    const QDate bedatum = row_.value(QStringLiteral("BEDATUM")).toDate();
    // A missing enrolment date shows as the blank marker; the way combo is hidden in edit mode.
    ui_->BedatumEdit->setDate(bedatum.isValid() ? bedatum : bejelentdlg::kNoEnrolmentDate);
    ui_->BeokaCombo->hide();
  }
  filling_ = false;
  ui_->TAJEdit->setFocus();
  merkunit::ScaleFormToScreen(this);
  return true;
}

void TBejelentDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  shown_ = true;
}

void TBejelentDlg::done(int result) {
  filling_ = true;  // leaving fields on close runs no handler
  QDialog::done(result);
}

void TBejelentDlg::FillFields() {
  // The previous flag is restored rather than cleared, so a caller that raised filling_ itself, as
  // FormShow and TAJEditExitNew do, stays silenced after the fill.
  const bool guard = filling_;
  filling_ = true;
  for (const Binding& b : bindings_) b.edit->setText(platform::sql::ShownText(row_.value(b.column)));
  ui_->BetegPanel->Fill(row_);
  filling_ = guard;
}

void TBejelentDlg::FillUnboundFromRow() {
  // Sex, birth date, card data and the licence date have no binding and are filled separately; an
  // invalid licence date leaves its field untouched.
  ui_->BetegPanel->FillSexBirthAndCard(row_);
  const QDate jogsi = row_.value(QStringLiteral("JOGSIERV")).toDate();
  if (jogsi.isValid()) ui_->JogsiEdit->setText(merkunit::FormatDateHu(jogsi));
}

// A NotANumber thrown while writing is caught by RogzitBtnClick, which restores row_ and refocuses
// the field whose number caption the refusal names.
void TBejelentDlg::WriteFieldsToRow() {
  for (const Binding& b : bindings_) {
    const QString text = b.edit->text();
    if (!b.numberCaption.isEmpty())
      row_[b.column] = platform::sql::WholeOrNull(b.numberCaption, text);
    else
      row_[b.column] = platform::sql::NullIfEmpty(text);
  }
  ui_->BetegPanel->WriteTo(row_);
}

void TBejelentDlg::Refocus(QWidget* w) { w->setFocus(); }

bool TBejelentDlg::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the group enables the date, and because false is returned the press still
  // goes on to the group.
  if (event->type() == QEvent::MouseButtonPress && watched == ui_->BejelGroup &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    BejelGroupRightClick();
    return false;
  }
  // A handler runs only for a focus-out that really leaves the field while the dialog is visible;
  // in every case the event continues to the base filter.
  if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
  // A box or a popup taking the focus is not leaving the field.
  if (!controls::LeavesTheField(event) || !isVisible())
    return QDialog::eventFilter(watched, event);
  const std::optional<TPatientPanel::Field> panelField = ui_->BetegPanel->FieldOf(watched);
  // The TAJ handler depends on the mode: a new entry looks the TAJ up in the register, while an
  // edit checks a replacement.
  if (watched == ui_->TAJEdit) merkunit::NewPatientEntry ? TAJEditExitNew() : TAJEditExitEdit();
  else if (panelField == TPatientPanel::Field::Name) NevEditExit();
  else if (panelField == TPatientPanel::Field::BirthDate) SzulDatumEditExit();
  else if (panelField == TPatientPanel::Field::CardExpiry) ValidityDateExit(static_cast<TMaskedDatum*>(watched));
  else if (watched == ui_->SzulnevEdit || watched == ui_->AnyaLanyEdit || watched == ui_->AnyaNevEdit ||
           watched == ui_->ApaNevEdit)
    NameFieldExit(static_cast<QLineEdit*>(watched));
  else if (watched == ui_->AnyaTajEdit || watched == ui_->AnyaAnyjaEdit || watched == ui_->ApaAnyjaEdit)
    ParentTajExit(ui_->AnyaTajEdit);
  else if (watched == ui_->ApaTajEdit || watched == ui_->AnyaSzulevEdit || watched == ui_->ApaSzulevEdit)
    ParentTajExit(ui_->ApaTajEdit);
  else if (watched == ui_->JogsiEdit) ValidityDateExit(ui_->JogsiEdit);
  else if (watched == ui_->BedatumEdit) BedatumEditExit();
  else if (watched == ui_->EmailEdit) EmailEditExit();
  return QDialog::eventFilter(watched, event);
}

// ---- TAJ ------------------------------------------------------------------------------------

void TBejelentDlg::TAJEditExitNew() {
  const QString taj = ui_->TAJEdit->text();
  // An empty field runs no lookup; an invalid TAJ gets a warning and keeps the focus.
  if (taj.trimmed().isEmpty()) return;
  if (!merkunit::CheckTaj(taj)) {
    Warn(Utf(enrolment::kInvalidTaj));
    Refocus(ui_->TAJEdit);
    return;
  }
  // filling_ is raised for the lookup and the fill, so the name and other exit handlers do not
  // rewrite the found patient's data.
  filling_ = true;
  const std::optional<enrolmentdata::Row> found = enrolmentdata::FindByIdentifier(adatok->Adat(), taj);
  if (!found) {
    if (existingFound_) {
      // A TAJ typed over a found patient's: back to a new row, keeping what the fields show.
      row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}};
      read_.clear();
      existingFound_ = false;
    }
    filling_ = false;
    return;
  }
  // The found patient's AMB and TAVOZOTT decide whether enrolment is refused outright or asked
  // about; a refusal or a No closes the dialog through reject.
  existingFound_ = true;
  const QString amb = found->value(QStringLiteral("AMB")).toString();
  const bool departed = found->value(QStringLiteral("TAVOZOTT")).toBool();
  const enrolment::FoundOutcome outcome = enrolment::EnrolmentFoundOutcome(amb, departed);
  if (outcome.action == enrolment::FoundAction::Refuse) {
    platform::ui::ShowWarning(outcome.text, Utf(enrolment::kWarningCaption));
    reject();
    return;
  }
  if (!platform::ui::AskYesNo(outcome.text, Utf(enrolment::kWarningCaption), platform::ui::Icon::Warning)) {
    reject();
    return;
  }
  // On Yes the found row becomes both row_ and read_, so the save updates that patient instead of
  // inserting one and writes only the columns that changed.
  row_ = *found;
  read_ = *found;
  FillFields();
  FillUnboundFromRow();
  // An ambulant patient without a card number gets the next one when the save takes it.
  ui_->RogzitBtn->setFocus();
  filling_ = false;
}

void TBejelentDlg::TAJEditExitEdit() {
  const QString taj = ui_->TAJEdit->text();
  if (taj == formerTaj_) return;
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  // A TAJ replacing a permanent one is only validated and checked against other patients, and the
  // focus goes back on failure; no register change follows.
  if (!enrolment::IsTemporaryTaj(formerTaj_)) {
    if (!merkunit::CheckTaj(taj)) {
      Warn(Utf(enrolment::kInvalidTaj));
      Refocus(ui_->TAJEdit);
    } else if (!taj.trimmed().isEmpty() && enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId)) {
      Warn(Utf(enrolment::kTakenByOtherTaj));
      Refocus(ui_->TAJEdit);
    }
    return;
  }
  // Replacing a temporary TAJ needs confirmation. A No, an invalid or empty TAJ, or one another
  // patient has puts the former TAJ back in the field.
  if (!platform::ui::AskYesNo(QStringLiteral("Az eddigi kvázi TAJ helyett rögzítjük\ra végleges TAJ-t. Ezt szeretné?"),
                              QStringLiteral("TAJ megadása!"), platform::ui::Icon::Warning)) {
    ui_->TAJEdit->setText(formerTaj_);
    Refocus(ui_->TAJEdit);
    return;
  }
  if (!merkunit::CheckTaj(taj) || taj.trimmed().isEmpty()) {
    Warn(Utf(enrolment::kInvalidTaj));
    Refocus(ui_->TAJEdit);
    ui_->TAJEdit->setText(formerTaj_);
    return;
  }
  if (enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId)) {
    Warn(Utf(enrolment::kTakenByOtherTaj));
    Refocus(ui_->TAJEdit);
    ui_->TAJEdit->setText(formerTaj_);
    return;
  }
  // The register change is written with the save, so a cancelled dialog leaves none behind.
  tajReplaced_ = true;
  // A confirmed replacement also resets the enrolment date to today and sets Beoka, OJOTEDAT and
  // OJOTERES in row_; tajReplaced_ lets the save append a register change.
  ui_->BedatumEdit->setDate(QDate::currentDate());
  row_[QStringLiteral("Beoka")] = 5;
  row_[QStringLiteral("OJOTEDAT")] = kNullDate;
  row_[QStringLiteral("OJOTERES")] = QString();
}

// ---- Names ----------------------------------------------------------------------------------

void TBejelentDlg::NevEditExit() {
  // Nothing happens during fills or for an empty name. Otherwise the name is lower-cased and
  // normalized, ReadName may set the sex, and the birth-name field is always overwritten with its
  // reading.
  if (filling_ || ui_->BetegPanel->Name().trimmed().isEmpty()) return;
  const QString name = names::NormalizeName(ui_->BetegPanel->Name().toLower());
  ui_->BetegPanel->SetName(name);
  const enrolment::NameReading reading = enrolment::ReadName(name);
  if (reading.sexIndex >= 0) ui_->BetegPanel->SetSexIndex(reading.sexIndex);
  ui_->SzulnevEdit->setText(reading.birthName);
}

void TBejelentDlg::NameFieldExit(QLineEdit* edit) {
  if (filling_ && edit != ui_->ApaNevEdit) return;
  edit->setText(names::NormalizeName(edit->text().toLower()));
}

void TBejelentDlg::ParentTajExit(QLineEdit* taj) {
  // A TAJ that passes CheckTaj is left alone; otherwise a warning is shown and the focus returns
  // to that field.
  if (merkunit::CheckTaj(taj->text())) return;
  Warn(Utf(enrolment::kInvalidTaj));
  Refocus(taj);
}

// ---- Dates ----------------------------------------------------------------------------------

void TBejelentDlg::SzulDatumEditExit() {
  QDate birth;
  // An empty birth date is left alone, and an invalid one is warned about and refocused. A valid
  // one sets the way of enrolment in the combo from the birth date and today.
  const DateText kind = enrolment::ClassifyDateText(ui_->BetegPanel->BirthText(), &birth);
  if (kind == DateText::Empty) return;
  if (kind == DateText::Invalid) {
    platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption));
    ui_->BetegPanel->Focus(TPatientPanel::Field::BirthDate);
    return;
  }
  ui_->BeokaCombo->setCurrentIndex(enrolment::WayForBirthDate(birth, QDate::currentDate()));
}

void TBejelentDlg::ValidityDateExit(TMaskedDatum* edit) {
  if (!DateFieldAcceptable(edit)) Refocus(edit);
}

void TBejelentDlg::BedatumEditExit() {
  // A future enrolment date only draws a warning; it is not refused.
  if (ui_->BedatumEdit->date() > QDate::currentDate()) Warn(Utf("Ez jövőbeni dátum!"));
}

void TBejelentDlg::BejelGroupRightClick() { ui_->BedatumEdit->setEnabled(true); }

// ---- Address and e-mail ---------------------------------------------------------------------

void TBejelentDlg::AddressChange() {
  // An address change made by the user resets the distance to 0; fills leave it untouched.
  if (filling_) return;
  ui_->TavolsagEdit->setText(QStringLiteral("0"));
}

void TBejelentDlg::EmailEditExit() {
  const QString address = ui_->EmailEdit->text();
  // An empty address is accepted without a check.
  if (address.trimmed().isEmpty() || merkunit::CheckEmail(address)) return;
  Warn(Utf("Érvénytelen e-mail cím!"));
  Refocus(ui_->EmailEdit);
}

void TBejelentDlg::EmailBtnClick() {
  // Opens a mailto link with the trimmed address; the button is shown only in edit mode.
  platform::desktop::Open(QUrl(QStringLiteral("mailto:") + ui_->EmailEdit->text().trimmed()));
}

// ---- Save -----------------------------------------------------------------------------------

void TBejelentDlg::RogzitBtnClick() {
  // The checks run in this order, and each failure returns before anything is written: required
  // fields, the panel's dates, the licence date, the TAJ against other patients, then the
  // same-month rule. When FocusRefused returns false, the TAJ field gets the focus.
  const std::optional<enrolment::Refusal> refusal = enrolment::FirstSaveRefusal(
      {ui_->TAJEdit->text(), ui_->BetegPanel->Name(), ui_->BetegPanel->BirthText(), ui_->BetegPanel->SexIndex()});
  if (refusal) {
    platform::ui::ShowWarning(refusal->text, Utf(enrolment::kWarningCaption));
    if (!ui_->BetegPanel->FocusRefused(refusal->field)) Refocus(ui_->TAJEdit);
    return;
  }
  QDate birth, kgyerv, jogsi;
  if (!ui_->BetegPanel->ReadDates(birth, kgyerv)) return;
  if (!DateFieldAcceptable(ui_->JogsiEdit, &jogsi)) {
    Refocus(ui_->JogsiEdit);
    return;
  }
  const QString taj = ui_->TAJEdit->text();
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  bool taken = false;
  // When Guarded returns false, the save stops there.
  if (!platform::ui::Guarded([&] { taken = enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId); })) return;
  if (taken) {
    Warn(Utf(enrolment::kTakenByOtherTaj));
    Refocus(ui_->TAJEdit);
    return;
  }
  const QDate enrolDate = ui_->BedatumEdit->date();
  // A found patient who is not ambulant ("A") and left in the same month as the new enrolment date
  // is not re-enrolled, and the dialog closes.
  if (merkunit::NewPatientEntry && existingFound_ && row_.value(QStringLiteral("AMB")).toString() != u"A" &&
      enrolment::LeftInSameMonth(row_.value(QStringLiteral("KIDATUM")).toDate(), enrolDate)) {
    Warn(Utf(enrolment::kLeftThisMonth));
    reject();
    return;
  }

  // before is restored on every failure below, so a failed save leaves row_ as it was while the
  // fields keep what was typed.
  const enrolmentdata::Row before = row_;
  filling_ = true;
  try {
    WriteFieldsToRow();
  } catch (const platform::sql::NotANumber& refusal) {
    // Nothing is stored; the field keeps what was typed.
    row_ = before;
    filling_ = false;
    Warn(refusal.Message());
    for (const Binding& b : bindings_)
      if (b.numberCaption == refusal.Field()) Refocus(b.edit);
    return;
  }
  row_[QStringLiteral("TAJ")] = taj;
  row_[QStringLiteral("SZEM_AZON")] = enrolment::kTajDocument;
  // The sex is stored as the index plus one: index 0 gives "1", index 1 gives "2".
  row_[QStringLiteral("NEM")] = QString::number(ui_->BetegPanel->SexIndex() + 1);
  row_[QStringLiteral("SZULDATUM")] = birth;
  // The blank marker is stored as null: 1900-01-01 is not later than itself, so it gives
  // kNullDate, while any real date is stored as it is.
  row_[QStringLiteral("BEDATUM")] = enrolDate > bejelentdlg::kNoEnrolmentDate ? QVariant(enrolDate) : kNullDate;
  row_[QStringLiteral("KGYERV")] = kgyerv.isValid() ? QVariant(kgyerv) : kNullDate;
  row_[QStringLiteral("JOGSIERV")] = jogsi.isValid() ? QVariant(jogsi) : kNullDate;
  enrolmentdata::EnrolmentSave save;
  save.newMode = merkunit::NewPatientEntry;
  const int way = ui_->BeokaCombo->currentIndex();
  // A new enrolment clears the leaving date, the ambulant mark and the departed flag, also on a
  // found row. Beoka is taken from the chosen way, and a register change is dated on the enrolment
  // date.
  if (save.newMode) {
    row_[QStringLiteral("KIDATUM")] = kNullDate;
    row_[QStringLiteral("AMB")] = QString();
    row_[QStringLiteral("TAVOZOTT")] = false;
    row_[QStringLiteral("Beoka")] = enrolment::ChangeKindOfWay(way).beoka;
    save.change = enrolment::EnrolmentChange(way, enrolDate);
  } else if (tajReplaced_ && taj != formerTaj_) {
    save.change = enrolment::EnrolmentChange(enrolment::kFirstDoctor, QDate::currentDate());
  }
  save.row = row_;
  save.read = read_;
  int id = 0;
  try {
    // SaveEnrolment writes row_ against read_ in one transaction and returns the patient's id, new
    // or existing.
    id = enrolmentdata::SaveEnrolment(adatok->Adat(), save);
  } catch (const enrolmentdata::SaveRefused& refusal) {
    // Another workstation got there first: nothing was saved, and the fields keep what was typed.
    row_ = before;
    filling_ = false;
    // On a concurrent change the other workstation's values are copied into read_, so a second
    // save compares with them and stores what was typed.
    if (refusal.reason == enrolmentdata::SaveRefused::IdentifierTaken) {
      Warn(Utf(enrolment::kTakenByOtherTaj));
      Refocus(ui_->TAJEdit);
    } else {
      platform::ui::ShowWarning(enrolmentdata::ChangedMeanwhileText(refusal), Utf(enrolment::kWarningCaption));
      enrolmentdata::AcceptCurrent(read_, refusal);
    }
    return;
  } catch (const platform::sql::RefusedValue& refusal) {
    // A value the database cannot hold is the user's to mend: nothing was saved, the fields keep
    // what was typed.
    row_ = before;
    filling_ = false;
    Warn(refusal.Message());
    return;
  } catch (const platform::sql::SqlError& e) {
    row_ = before;
    filling_ = false;
    platform::ui::ShowWarning(Utf(enrolment::kSaveFailed), Utf(enrolment::kErrorCaption));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return;
  }
  // After the save read_ equals row_ with its id, so the row now counts as read.
  row_[QStringLiteral("betegID")] = id;
  read_ = row_;

  enrolmentdata::MakeSavedPatientCurrent(id, ui_->BetegPanel->Name().trimmed(), birth, taj, false);

  // Only a new enrolment by transfer passes the data to kikero::KikerotIr. Postcode and address
  // are joined by a space and trimmed, so a missing part leaves no stray space.
  if (save.newMode && way == enrolment::kTransfer) {
    const QString address =
        (ui_->BetegPanel->Postcode().trimmed() + u' ' + ui_->BetegPanel->Address().trimmed()).trimmed();
    kikero::KikerotIr({ui_->BetegPanel->Name().trimmed(), ui_->BetegPanel->BirthText(), taj, address});
  }
  accept();
}

void ShowBejelentDlg(const QString& kind) {
  // The mode flag is set before the dialog is built, since the constructor reads it; FormShow runs
  // as the show step.
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TBejelentDlg>(BejelentDlg, [] { return new TBejelentDlg(platform::ui::WorkWindow()); },
                           {.show = [](TBejelentDlg& f) { return f.FormShow(); }});
}
