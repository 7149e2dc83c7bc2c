/*
 * Enters a new ambulant patient or edits an existing one, including the foreign-insurance panel
 * for foreign documents. ShowAmbfelvDlg sets merkunit::NewPatientEntry from its kind, and FormShow
 * either starts from defaults or reads the current patient's row. row_ holds the values being
 * edited; read_ and foreignRead_ hold the values as read, which SaveAmbulant receives for
 * comparison. filling_ marks programmatic filling, and the name exit check skips its work while it
 * is set. Leaving a watched field runs its exit check through eventFilter, and RogzitBtnClick
 * validates the fields, builds the row and saves it.
 */
#include "patients/enrolment/ambfelvdlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/controls/maskeddatum.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/enrolment/enrolmentform.h"
#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/names.h"
#include "patients/enrolment/patientpanel.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_ambfelvdlg.h"

using namespace enrolmentform;
using enrolment::DateText;

TAmbfelvDlg::TAmbfelvDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAmbfelvDlg>()) {
  ui_->setupUi(this);
  ui_->NyomtAzonCombo->addItems(enrolment::kFormKinds);
  // No printed form kind is selected until a foreign document or stored data chooses one.
  ui_->NyomtAzonCombo->setCurrentIndex(-1);

  // The patient panel's fields and the five fields below are watched, so leaving them runs the
  // exit checks in eventFilter.
  ui_->BetegPanel->WatchFields(this);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->AzonEdit, ui_->AnyaNevEdit, ui_->KartyaDatEdit,
                                                    ui_->NyomtTolDatEdit, ui_->NyomtIgDatEdit})
    w->installEventFilter(this);
  connect(ui_->AzonTipCombo, &QComboBox::activated, this, [this] { AzonTipComboSelect(); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->MegsemBtn, ui_->SugoBtn});
  modal::WireHelp(this, ambfelvdlg::kHelpContext);
}

TAmbfelvDlg::~TAmbfelvDlg() = default;

// The combo's item data holds the document key; the shown text only labels it.
QString TAmbfelvDlg::DocumentType() const { return ui_->AzonTipCombo->currentData().toString(); }

bool TAmbfelvDlg::FormShow() {
  // While departed patients are browsed, the dialog opens without the save button.
  ui_->RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  ui_->IdegenPanel->hide();
  ui_->AzonLabel->setText(Utf(ambfelvdlg::kIdentifierCaption));
  // The first names are loaded for the sex guess in NevEditExit.
  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  ui_->BetegPanel->Prepare(merkunit::EditionCode == QStringLiteral("GY"), enrolmentdata::Citizenships(adatok->Torzs()));
  ui_->AzonTipCombo->clear();
  // Each document type is added with its key as item data, which DocumentType reads back.
  for (const auto& c : enrolmentdata::DocumentTypes(adatok->Torzs())) ui_->AzonTipCombo->addItem(c.text, c.key);
  // filling_ stays set until every field is filled, so the changes made here do not count as user
  // edits.
  filling_ = true;

  if (merkunit::NewPatientEntry) {
    // A new patient starts as a Hungarian citizen with a TAJ document. read_ is emptied because
    // nothing was read from the database.
    row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}, {QStringLiteral("SZEM_AZON"), enrolment::kTajDocument}};
    read_.clear();
    foreign_.reset();
    foreignRead_ = {};
    FillFields();
    // Nine characters match the default TAJ document.
    ui_->AzonEdit->setMaxLength(9);
    ui_->BetegPanel->SetSexIndex(-1);
    ui_->AzonEdit->clear();
    ui_->AzonEdit->setFocus();
  } else {
    row_ = enrolmentdata::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    // An unreadable current patient makes FormShow return false, which becomes the show callback's
    // answer.
    if (row_.isEmpty()) return false;
    read_ = row_;
    FillFields();
    FillUnboundFromRow();
    ui_->AzonEdit->setMaxLength(enrolment::IdentifierLimit(DocumentType()));
    // The TAJ column holds the identifier of whichever document type is chosen.
    ui_->AzonEdit->setText(row_.value(QStringLiteral("TAJ")).toString());
    ReadIdegen(currentpatient::Get().CurrentPatientId);
    ui_->BetegPanel->Focus(TPatientPanel::Field::Name);
  }
  ShowDocumentType();
  filling_ = false;
  merkunit::ScaleFormToScreen(this);
  return true;
}

void TAmbfelvDlg::done(int result) {
  // filling_ is set before closing, so a field that loses focus as the dialog goes away does not
  // normalise the name or guess the sex.
  filling_ = true;
  QDialog::done(result);
}

void TAmbfelvDlg::FillFields() {
  // The previous flag is restored rather than cleared, so a caller that set filling_ keeps it
  // after this nested fill.
  const bool guard = filling_;
  filling_ = true;
  ui_->BetegPanel->Fill(row_);
  ui_->AnyaNevEdit->setText(row_.value(QStringLiteral("ANYALANYN")).toString());
  // A stored document key that is missing from the combo leaves no selection, because findData
  // gives -1.
  ui_->AzonTipCombo->setCurrentIndex(ui_->AzonTipCombo->findData(row_.value(QStringLiteral("SZEM_AZON")).toString()));
  filling_ = guard;
}

void TAmbfelvDlg::FillUnboundFromRow() { ui_->BetegPanel->FillSexBirthAndCard(row_); }

void TAmbfelvDlg::ReadIdegen(int betegId) {
  enrolmentdata::ForeignRead read = enrolmentdata::ReadForeign(adatok->Adat(), betegId);
  foreign_ = std::move(read.data);
  foreignRead_ = std::move(read.copy);
  const bool guard = filling_;
  filling_ = true;
  // All foreign fields are reset first, so a patient without foreign data shows none of the
  // previous values.
  for (TMaskedDatum* date : {ui_->KartyaDatEdit, ui_->NyomtTolDatEdit, ui_->NyomtIgDatEdit})
    date->setText(TMaskedDatum::kClearText);
  for (QLineEdit* edit : {ui_->KbiztOrszagEdit, ui_->BiztAzonEdit, ui_->KbiztNevEdit, ui_->KbiztAzonEdit, ui_->KbiztCimEdit})
    edit->clear();
  // The printed form kind is cleared for every document except an EU card, whose kind
  // ShowDocumentType sets.
  if (DocumentType() != enrolment::kEuCardDocument) ui_->NyomtAzonCombo->setCurrentIndex(-1);
  FillIdegen();
  filling_ = guard;
}

void TAmbfelvDlg::FillIdegen() {
  // Without stored foreign data, the reset fields stay empty.
  if (!foreign_) return;
  const enrolmentdata::ForeignInsurance& f = *foreign_;
  // An invalid stored date keeps the reset field text.
  if (f.kartyaDat.isValid()) ui_->KartyaDatEdit->setText(DateFieldText(f.kartyaDat));
  if (f.nyomtTolDat.isValid()) ui_->NyomtTolDatEdit->setText(DateFieldText(f.nyomtTolDat));
  if (f.nyomtIgDat.isValid()) ui_->NyomtIgDatEdit->setText(DateFieldText(f.nyomtIgDat));
  // A stored form kind that is not in the list clears the selection.
  ui_->NyomtAzonCombo->setCurrentIndex(ui_->NyomtAzonCombo->findText(f.nyomtAzon));
  ui_->KbiztOrszagEdit->setText(f.kbiztOrszagId);
  ui_->BiztAzonEdit->setText(f.biztAzon);
  ui_->KbiztNevEdit->setText(f.kbiztNev);
  ui_->KbiztAzonEdit->setText(f.kbiztAzon);
  ui_->KbiztCimEdit->setText(f.kbiztCim);
}

// The foreign panel and the identifier's caption for the chosen document type.
void TAmbfelvDlg::ShowDocumentType() {
  const QString type = DocumentType();
  ui_->IdegenPanel->setVisible(enrolment::IsForeignDocument(type));
  if (type == enrolment::kEuCardDocument) {
    ui_->AzonLabel->setText(Utf(ambfelvdlg::kCardIdentifierCaption));
    ui_->NyomtAzonCombo->setCurrentIndex(ui_->NyomtAzonCombo->findText(QStringLiteral("EUCARD")));
  } else {
    ui_->AzonLabel->setText(Utf(ambfelvdlg::kIdentifierCaption));
  }
}

void TAmbfelvDlg::AzonTipComboSelect() {
  const QString type = DocumentType();
  // Choosing TAJ empties the identifier. Other types keep the typed text, which the new maximum
  // length may shorten.
  if (type == enrolment::kTajDocument) ui_->AzonEdit->clear();
  ui_->AzonEdit->setMaxLength(enrolment::IdentifierLimit(type));
  ShowDocumentType();
  if (type != enrolment::kEuCardDocument) ui_->NyomtAzonCombo->setCurrentIndex(-1);
  // isVisibleTo also counts the panel before the dialog itself is on screen. The stored foreign
  // values are put back after the type change.
  if (ui_->IdegenPanel->isVisible() || ui_->IdegenPanel->isVisibleTo(this)) FillIdegen();
  // The panel changes the dialog's size, so the form is centred again.
  merkunit::CenterFormInWorkArea(this);
}

bool TAmbfelvDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
  // Only a focus loss that leaves the field, while the dialog is shown, runs an exit check. The
  // event always goes on to the base class.
  if (!controls::LeavesTheField(event) || !isVisible())
    return QDialog::eventFilter(watched, event);
  const std::optional<TPatientPanel::Field> panelField = ui_->BetegPanel->FieldOf(watched);
  if (watched == ui_->AzonEdit) AzonEditExit();
  else if (panelField == TPatientPanel::Field::Name) NevEditExit();
  else if (watched == ui_->AnyaNevEdit) AnyaNevEditExit();
  else DateFieldExit(static_cast<TMaskedDatum*>(watched));  // the birth date, card expiry and foreign dates
  return QDialog::eventFilter(watched, event);
}

void TAmbfelvDlg::AzonEditExit() {
  const QString identifier = ui_->AzonEdit->text();
  // An empty identifier is left to the save checks.
  if (identifier.trimmed().isEmpty()) return;
  if (DocumentType() == enrolment::kTajDocument && !merkunit::CheckTaj(identifier)) {
    Warn(Utf(enrolment::kInvalidTaj));
    ui_->AzonEdit->setFocus();
    return;
  }
  filling_ = true;
  if (!merkunit::NewPatientEntry) {
    // Editing: only another patient's identifier is a problem.
    const bool taken = enrolmentdata::OtherPatientHas(adatok->Adat(), identifier, row_.value(QStringLiteral("betegID")).toInt());
    filling_ = false;
    if (taken) {
      Warn(Utf(enrolment::kTakenByOtherIdentifier));
      ui_->AzonEdit->setFocus();
    }
    return;
  }
  // For a new entry, a stored patient with this identifier leads to a refusal or to an offer to
  // take that patient over; when no one has it, typing goes on.
  const std::optional<enrolmentdata::Row> found = enrolmentdata::FindByIdentifier(adatok->Adat(), identifier);
  filling_ = false;
  if (!found) return;
  const enrolment::FoundOutcome outcome =
      enrolment::AmbulantFoundOutcome(found->value(QStringLiteral("AMB")).toString(),
                                      found->value(QStringLiteral("TAVOZOTT")).toBool(), true);
  // A refusal closes the whole dialog without saving.
  if (outcome.action == enrolment::FoundAction::Refuse) {
    Warn(outcome.text);
    reject();
    return;
  }
  // Answering no also closes the dialog. Answering yes loads the found patient in place of the new
  // entry.
  if (!platform::ui::AskYesNo(outcome.text, Utf(enrolment::kWarningCaption), platform::ui::Icon::Warning)) {
    reject();
    return;
  }
  filling_ = true;
  const QString type = DocumentType();
  row_ = *found;
  // read_ becomes the found row, so the save compares against it as if the patient had been opened
  // for editing.
  read_ = *found;
  // The document type stays as chosen; the identifier typed is the found row's.
  row_[QStringLiteral("SZEM_AZON")] = type;
  FillFields();
  FillUnboundFromRow();
  // The found patient's foreign insurance is shown as stored, and a save writes over it as read.
  ReadIdegen(found->value(QStringLiteral("betegID")).toInt());
  filling_ = false;
  ui_->RogzitBtn->setFocus();
}

void TAmbfelvDlg::NevEditExit() {
  if (filling_ || ui_->BetegPanel->Name().trimmed().isEmpty()) return;
  // The name is lowercased before it is normalised. A first name that gives sex 0 or 1 sets the
  // sex; any other answer leaves the choice unchanged.
  const QString name = names::NormalizeName(ui_->BetegPanel->Name().toLower());
  ui_->BetegPanel->SetName(name);
  const int sex = names::SexFromFirstName(names::FirstNameOf(name));
  if (sex == 0 || sex == 1) ui_->BetegPanel->SetSexIndex(sex);
}

void TAmbfelvDlg::AnyaNevEditExit() {
  ui_->AnyaNevEdit->setText(names::NormalizeName(ui_->AnyaNevEdit->text().toLower()));
}

// Each date field checks its own text (the foreign dates too, not only the birth date).
void TAmbfelvDlg::DateFieldExit(TMaskedDatum* edit) {
  // The focus stays in a date field whose text is not accepted.
  if (!DateFieldAcceptable(edit)) edit->setFocus();
}

void TAmbfelvDlg::RogzitBtnClick() {
  const QString type = DocumentType();
  const QString identifier = ui_->AzonEdit->text();
  const std::optional<enrolment::Refusal> refusal =
      enrolment::FirstSaveRefusal({identifier, ui_->BetegPanel->Name(), ui_->BetegPanel->BirthText(),
                                   ui_->BetegPanel->SexIndex(), enrolment::IdentifierRequired(type), true});
  if (refusal) {
    Warn(refusal->text);
    if (!ui_->BetegPanel->FocusRefused(refusal->field)) ui_->AzonEdit->setFocus();
    return;
  }
  // isVisibleTo gives the panel's state as set by the document type, whether or not the dialog
  // itself is on screen.
  const bool foreignShown = ui_->IdegenPanel->isVisibleTo(this);
  QDate birth, kgyerv, kartya, tol, ig;
  // An unreadable birth date or KGYERV date stops the save here.
  if (!ui_->BetegPanel->ReadDates(birth, kgyerv)) return;
  // Foreign dates are checked and read only while the panel is shown; otherwise they stay invalid.
  if (foreignShown) {
    for (auto [edit, date] : {std::pair{ui_->KartyaDatEdit, &kartya}, std::pair{ui_->NyomtTolDatEdit, &tol},
                              std::pair{ui_->NyomtIgDatEdit, &ig}}) {
      if (!DateFieldAcceptable(edit, date)) {
        edit->setFocus();
        return;
      }
    }
  }
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  bool taken = false;
  // The identifier check is skipped for an empty identifier, and a false answer from Guarded stops
  // the save.
  if (!identifier.trimmed().isEmpty() &&
      !platform::ui::Guarded([&] { taken = enrolmentdata::OtherPatientHas(adatok->Adat(), identifier, ownId); }))
    return;
  if (taken) {
    Warn(Utf(enrolment::kTakenByOtherIdentifier));
    ui_->AzonEdit->setFocus();
    return;
  }

  enrolmentdata::Row row = row_;
  ui_->BetegPanel->WriteTo(row);
  row[QStringLiteral("ANYALANYN")] = platform::sql::NullIfEmpty(ui_->AnyaNevEdit->text());
  row[QStringLiteral("SZEM_AZON")] = platform::sql::NullIfEmpty(type);
  row[QStringLiteral("TAJ")] = identifier;
  // The sex index is stored one higher, so index 0 becomes "1" and index 1 becomes "2".
  row[QStringLiteral("NEM")] = QString::number(ui_->BetegPanel->SexIndex() + 1);
  row[QStringLiteral("SZULDATUM")] = birth;
  row[QStringLiteral("KGYERV")] = kgyerv.isValid() ? QVariant(kgyerv) : kNullDate;
  // Every save marks the patient as ambulant and not departed.
  row[QStringLiteral("AMB")] = QStringLiteral("A");
  row[QStringLiteral("TAVOZOTT")] = false;

  std::optional<enrolmentdata::ForeignInsurance> foreign;
  if (foreignShown) {
    // The card number gets the identifier only for an EU card, and the printed form kind is stored
    // only when one is selected.
    foreign = enrolmentdata::ForeignInsurance{
        ui_->BiztAzonEdit->text(),
        ui_->KbiztAzonEdit->text(),
        type == enrolment::kEuCardDocument ? identifier : QString(),
        kartya,
        tol,
        ig,
        ui_->KbiztNevEdit->text(),
        ui_->KbiztCimEdit->text(),
        ui_->NyomtAzonCombo->currentIndex() >= 0 ? ui_->NyomtAzonCombo->currentText() : QString(),
        ui_->KbiztOrszagEdit->text().trimmed()};
  }
  int id = 0;
  try {
    // read_ and foreignRead_ are the values as read, given for comparison with what is stored now.
    id = enrolmentdata::SaveAmbulant(adatok->Adat(), row, foreign, read_, foreignRead_);
  } catch (const enrolmentdata::SaveRefused& refusal) {
    // Another workstation got there first: nothing was saved, and the fields keep what was typed.
    if (refusal.reason == enrolmentdata::SaveRefused::IdentifierTaken) {
      Warn(Utf(enrolment::kTakenByOtherIdentifier));
      ui_->AzonEdit->setFocus();
    } else {
      platform::ui::ShowWarning(enrolmentdata::ChangedMeanwhileText(refusal), Utf(enrolment::kWarningCaption));
      enrolmentdata::AcceptCurrent(read_, refusal);
    }
    return;
  } catch (const platform::sql::WriteConflict& conflict) {
    // Another workstation stored the foreign insurance meanwhile: nothing was saved; the typed
    // values stay unless the stored foreign data are read again.
    if (platform::ui::OfferReload(conflict)) ReadIdegen(row_.value(QStringLiteral("betegID")).toInt());
    return;
  } catch (const platform::sql::RefusedValue& refusal) {
    // A value the database cannot hold is the user's to mend: nothing was saved, the fields keep
    // what was typed.
    Warn(refusal.Message());
    return;
  } catch (const platform::sql::SqlError& e) {
    // A database error shows a general warning first, then the error's own message.
    platform::ui::ShowWarning(Utf(enrolment::kSaveFailed), Utf(enrolment::kErrorCaption));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return;
  }
  // On success, the saved row with its new id becomes both the edited row and the as-read row. The
  // shown foreign values replace the stored ones.
  filling_ = true;
  row_ = row;
  row_[QStringLiteral("betegID")] = id;
  read_ = row_;
  if (foreign) foreign_ = foreign;

  // The saved patient becomes the current patient before the dialog closes.
  enrolmentdata::MakeSavedPatientCurrent(id, ui_->BetegPanel->Name().trimmed(), birth, identifier, true);
  accept();
}

void ShowAmbfelvDlg(const QString& kind) {
  // Only "új" starts a new entry; any other kind, such as "régi", edits the current patient.
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TAmbfelvDlg>(AmbfelvDlg, [] { return new TAmbfelvDlg(platform::ui::WorkWindow()); },
                          {.show = [](TAmbfelvDlg& f) { return f.FormShow(); }});
}
