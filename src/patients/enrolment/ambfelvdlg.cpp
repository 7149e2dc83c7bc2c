#include "patients/enrolment/ambfelvdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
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
#include "platform/ui/uiform.h"
#include "ui_ambfelvdlg.h"

using namespace enrolmentform;
using enrolment::DateText;

// The widgets the form keeps from its .ui (uiform.h).
#define AMBFELVDLG_WIDGETS(X) X(AzonTipCombo) X(AzonLabel) X(AzonEdit) X(BetegPanel) X(AnyaNevEdit) X(IdegenPanel) \
  X(BiztAzonEdit) X(KartyaDatEdit) X(KbiztAzonEdit) X(KbiztNevEdit) X(KbiztCimEdit) X(KbiztOrszagEdit)             \
  X(NyomtAzonCombo) X(NyomtTolDatEdit) X(NyomtIgDatEdit) X(RogzitBtn) X(MegsemBtn) X(SugoBtn)

TAmbfelvDlg::TAmbfelvDlg(QWidget* parent) : QDialog(parent) {
  Ui::TAmbfelvDlg ui;
  ui.setupUi(this);
  AMBFELVDLG_WIDGETS(TAKE_UI_WIDGET)
  NyomtAzonCombo->addItems(enrolment::kFormKinds);
  NyomtAzonCombo->setCurrentIndex(-1);

  BetegPanel->WatchFields(this);
  for (QWidget* w : std::initializer_list<QWidget*>{AzonEdit, AnyaNevEdit, KartyaDatEdit, NyomtTolDatEdit, NyomtIgDatEdit})
    w->installEventFilter(this);
  connect(AzonTipCombo, &QComboBox::activated, this, [this] { AzonTipComboSelect(); });
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn, SugoBtn});
  modal::WireHelp(this, ambfelvdlg::kHelpContext);
}

TAmbfelvDlg::~TAmbfelvDlg() = default;

QString TAmbfelvDlg::DocumentType() const { return AzonTipCombo->currentData().toString(); }

bool TAmbfelvDlg::FormShow() {
  RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  IdegenPanel->hide();
  AzonLabel->setText(Utf(ambfelvdlg::kIdentifierCaption));
  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  BetegPanel->Prepare(merkunit::EditionCode == QStringLiteral("GY"), enrolmentdata::Citizenships(adatok->Torzs()));
  AzonTipCombo->clear();
  for (const auto& c : enrolmentdata::DocumentTypes(adatok->Torzs())) AzonTipCombo->addItem(c.text, c.key);
  filling_ = true;

  if (merkunit::NewPatientEntry) {
    row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}, {QStringLiteral("SZEM_AZON"), enrolment::kTajDocument}};
    read_.clear();
    foreign_.reset();
    FillFields();
    AzonEdit->setMaxLength(9);
    BetegPanel->SetSexIndex(-1);
    AzonEdit->clear();
    AzonEdit->setFocus();
  } else {
    foreign_ = enrolmentdata::ReadForeign(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    row_ = enrolmentdata::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    if (row_.isEmpty()) return false;
    read_ = row_;
    FillFields();
    FillUnboundFromRow();
    AzonEdit->setMaxLength(enrolment::IdentifierLimit(DocumentType()));
    AzonEdit->setText(row_.value(QStringLiteral("TAJ")).toString());
    FillIdegen();
    BetegPanel->Focus(TPatientPanel::Field::Name);
  }
  ShowDocumentType();
  filling_ = false;
  merkunit::ScaleFormToScreen(this);
  return true;
}

void TAmbfelvDlg::done(int result) {
  filling_ = true;
  QDialog::done(result);
}

void TAmbfelvDlg::FillFields() {
  const bool guard = filling_;
  filling_ = true;
  BetegPanel->Fill(row_);
  AnyaNevEdit->setText(row_.value(QStringLiteral("ANYALANYN")).toString());
  AzonTipCombo->setCurrentIndex(AzonTipCombo->findData(row_.value(QStringLiteral("SZEM_AZON")).toString()));
  filling_ = guard;
}

void TAmbfelvDlg::FillUnboundFromRow() {
  BetegPanel->FillSexBirthAndCard(row_);
}

void TAmbfelvDlg::FillIdegen() {
  if (!foreign_) return;
  const enrolmentdata::ForeignInsurance& f = *foreign_;
  if (f.kartyaDat.isValid()) KartyaDatEdit->setText(DateFieldText(f.kartyaDat));
  if (f.nyomtTolDat.isValid()) NyomtTolDatEdit->setText(DateFieldText(f.nyomtTolDat));
  if (f.nyomtIgDat.isValid()) NyomtIgDatEdit->setText(DateFieldText(f.nyomtIgDat));
  NyomtAzonCombo->setCurrentIndex(NyomtAzonCombo->findText(f.nyomtAzon));
  KbiztOrszagEdit->setText(f.kbiztOrszagId);
  BiztAzonEdit->setText(f.biztAzon);
  KbiztNevEdit->setText(f.kbiztNev);
  KbiztAzonEdit->setText(f.kbiztAzon);
  KbiztCimEdit->setText(f.kbiztCim);
}

// The foreign panel and the identifier's caption for the chosen document type.
void TAmbfelvDlg::ShowDocumentType() {
  const QString type = DocumentType();
  IdegenPanel->setVisible(enrolment::IsForeignDocument(type));
  if (type == enrolment::kEuCardDocument) {
    AzonLabel->setText(Utf(ambfelvdlg::kCardIdentifierCaption));
    NyomtAzonCombo->setCurrentIndex(NyomtAzonCombo->findText(QStringLiteral("EUCARD")));
  } else {
    AzonLabel->setText(Utf(ambfelvdlg::kIdentifierCaption));
  }
}

void TAmbfelvDlg::AzonTipComboSelect() {
  const QString type = DocumentType();
  if (type == enrolment::kTajDocument) AzonEdit->clear();
  AzonEdit->setMaxLength(enrolment::IdentifierLimit(type));
  ShowDocumentType();
  if (type != enrolment::kEuCardDocument) NyomtAzonCombo->setCurrentIndex(-1);
  if (IdegenPanel->isVisible() || IdegenPanel->isVisibleTo(this)) FillIdegen();
  merkunit::CenterFormInWorkArea(this);
}

bool TAmbfelvDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
  if (!controls::LeavesTheField(event) || !isVisible())
    return QDialog::eventFilter(watched, event);
  const std::optional<TPatientPanel::Field> panelField = BetegPanel->FieldOf(watched);
  if (watched == AzonEdit) AzonEditExit();
  else if (panelField == TPatientPanel::Field::Name) NevEditExit();
  else if (watched == AnyaNevEdit) AnyaNevEditExit();
  else DateFieldExit(static_cast<TMaskedDatum*>(watched));  // the birth date, card expiry and foreign dates
  return QDialog::eventFilter(watched, event);
}

void TAmbfelvDlg::AzonEditExit() {
  const QString identifier = AzonEdit->text();
  if (identifier.trimmed().isEmpty()) return;
  if (DocumentType() == enrolment::kTajDocument && !merkunit::CheckTaj(identifier)) {
    Warn(Utf(enrolment::kInvalidTaj));
    AzonEdit->setFocus();
    return;
  }
  filling_ = true;
  if (!merkunit::NewPatientEntry) {
    // Editing: only another patient's identifier is a problem.
    const bool taken = enrolmentdata::OtherPatientHas(adatok->Adat(), identifier, row_.value(QStringLiteral("betegID")).toInt());
    filling_ = false;
    if (taken) {
      Warn(Utf(enrolment::kTakenByOtherIdentifier));
      AzonEdit->setFocus();
    }
    return;
  }
  const std::optional<enrolmentdata::Row> found = enrolmentdata::FindByIdentifier(adatok->Adat(), identifier);
  filling_ = false;
  if (!found) return;
  const enrolment::FoundOutcome outcome =
      enrolment::AmbulantFoundOutcome(found->value(QStringLiteral("AMB")).toString(),
                                      found->value(QStringLiteral("TAVOZOTT")).toBool(), true);
  if (outcome.action == enrolment::FoundAction::Refuse) {
    Warn(outcome.text);
    reject();
    return;
  }
  if (!platform::ui::AskYesNo(outcome.text, Utf(enrolment::kWarningCaption), platform::ui::Icon::Warning)) {
    reject();
    return;
  }
  filling_ = true;
  const QString type = DocumentType();
  row_ = *found;
  read_ = *found;
  // The document type stays as chosen; the identifier typed is the found row's.
  row_[QStringLiteral("SZEM_AZON")] = type;
  FillFields();
  FillUnboundFromRow();
  filling_ = false;
  RogzitBtn->setFocus();
}

void TAmbfelvDlg::NevEditExit() {
  if (filling_ || BetegPanel->Name().trimmed().isEmpty()) return;
  const QString name = names::NormalizeName(BetegPanel->Name().toLower());
  BetegPanel->SetName(name);
  const int sex = names::SexFromFirstName(names::FirstNameOf(name));
  if (sex == 0 || sex == 1) BetegPanel->SetSexIndex(sex);
}

void TAmbfelvDlg::AnyaNevEditExit() { AnyaNevEdit->setText(names::NormalizeName(AnyaNevEdit->text().toLower())); }

// Each date field checks its own text (the foreign dates too, not only the birth date).
void TAmbfelvDlg::DateFieldExit(TMaskedDatum* edit) {
  if (!DateFieldAcceptable(edit)) edit->setFocus();
}

void TAmbfelvDlg::RogzitBtnClick() {
  const QString type = DocumentType();
  const QString identifier = AzonEdit->text();
  const std::optional<enrolment::Refusal> refusal = enrolment::FirstSaveRefusal(
      {identifier, BetegPanel->Name(), BetegPanel->BirthText(), BetegPanel->SexIndex(), enrolment::IdentifierRequired(type), true});
  if (refusal) {
    Warn(refusal->text);
    if (!BetegPanel->FocusRefused(refusal->field)) AzonEdit->setFocus();
    return;
  }
  const bool foreignShown = IdegenPanel->isVisibleTo(this);
  QDate birth, kgyerv, kartya, tol, ig;
  if (!BetegPanel->ReadDates(birth, kgyerv)) return;
  if (foreignShown) {
    for (auto [edit, date] : {std::pair{KartyaDatEdit, &kartya}, std::pair{NyomtTolDatEdit, &tol}, std::pair{NyomtIgDatEdit, &ig}}) {
      if (!DateFieldAcceptable(edit, date)) {
        edit->setFocus();
        return;
      }
    }
  }
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  bool taken = false;
  if (!identifier.trimmed().isEmpty() &&
      !platform::ui::Guarded([&] { taken = enrolmentdata::OtherPatientHas(adatok->Adat(), identifier, ownId); }))
    return;
  if (taken) {
    Warn(Utf(enrolment::kTakenByOtherIdentifier));
    AzonEdit->setFocus();
    return;
  }

  enrolmentdata::Row row = row_;
  BetegPanel->WriteTo(row);
  row[QStringLiteral("ANYALANYN")] = platform::sql::NullIfEmpty(AnyaNevEdit->text());
  row[QStringLiteral("SZEM_AZON")] = platform::sql::NullIfEmpty(type);
  row[QStringLiteral("TAJ")] = identifier;
  row[QStringLiteral("NEM")] = QString::number(BetegPanel->SexIndex() + 1);
  row[QStringLiteral("SZULDATUM")] = birth;
  row[QStringLiteral("KGYERV")] = kgyerv.isValid() ? QVariant(kgyerv) : kNullDate;
  row[QStringLiteral("AMB")] = QStringLiteral("A");
  row[QStringLiteral("TAVOZOTT")] = false;

  std::optional<enrolmentdata::ForeignInsurance> foreign;
  if (foreignShown) {
    foreign = enrolmentdata::ForeignInsurance{
        BiztAzonEdit->text(),
        KbiztAzonEdit->text(),
        type == enrolment::kEuCardDocument ? identifier : QString(),
        kartya,
        tol,
        ig,
        KbiztNevEdit->text(),
        KbiztCimEdit->text(),
        NyomtAzonCombo->currentIndex() >= 0 ? NyomtAzonCombo->currentText() : QString(),
        KbiztOrszagEdit->text().trimmed()};
  }
  int id = 0;
  try {
    id = enrolmentdata::SaveAmbulant(adatok->Adat(), row, foreign, read_);
  } catch (const enrolmentdata::SaveRefused& refusal) {
    // Another workstation got there first: nothing was saved, and the fields keep what was typed.
    if (refusal.reason == enrolmentdata::SaveRefused::IdentifierTaken) {
      Warn(Utf(enrolment::kTakenByOtherIdentifier));
      AzonEdit->setFocus();
    } else {
      platform::ui::ShowWarning(enrolmentdata::ChangedMeanwhileText(refusal), Utf(enrolment::kWarningCaption));
      enrolmentdata::AcceptCurrent(read_, refusal);
    }
    return;
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowWarning(Utf(enrolment::kSaveFailed), Utf(enrolment::kErrorCaption));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return;
  }
  filling_ = true;
  row_ = row;
  row_[QStringLiteral("betegID")] = id;
  read_ = row_;
  if (foreign) foreign_ = foreign;

  enrolmentdata::MakeSavedPatientCurrent(id, BetegPanel->Name().trimmed(), birth, identifier, true);
  accept();
}

void ShowAmbfelvDlg(const QString& kind) {
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TAmbfelvDlg>(AmbfelvDlg, [] { return new TAmbfelvDlg(QApplication::activeWindow()); },
                          {.show = [](TAmbfelvDlg& f) { return f.FormShow(); }});
}
