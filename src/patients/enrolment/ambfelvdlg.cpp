#include "patients/enrolment/ambfelvdlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/enrolment/enrolmentform.h"
#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/names.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace ambfelvdlg {
namespace {
QLabel* TwoLines(const char* hungarian, const char* english, QWidget* parent) {
  return new QLabel(QString::fromUtf8(hungarian) + u'\n' + QString::fromUtf8(english), parent);
}
}  // namespace
}  // namespace ambfelvdlg

using namespace enrolmentform;
using enrolment::DateText;

TAmbfelvDlg::TAmbfelvDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AmbfelvDlg"));
  setWindowTitle(QStringLiteral("Ambuláns beteg rögzítése"));

  BetegPanel = new QWidget(this);
  auto* grid = new QGridLayout(BetegPanel);
  int row = 0;
  auto add = [&](int col, const QString& caption, QWidget* field, QLabel** labelOut = nullptr) {
    auto* label = new QLabel(caption, BetegPanel);
    label->setBuddy(field);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(field, row, col * 2 + 1);
    if (labelOut) *labelOut = label;
  };
  AzonTipCombo = new QComboBox(BetegPanel);
  AzonTipCombo->setObjectName(QStringLiteral("AzonTipCombo"));
  AzonEdit = Edit(BetegPanel, "AzonEdit", 9);
  add(0, QStringLiteral("Azonosító típusa"), AzonTipCombo);
  add(1, Utf(ambfelvdlg::kIdentifierCaption), AzonEdit, &AzonLabel);
  ++row;
  NevEdit = Edit(BetegPanel, "NevEdit", 100);
  NemCombo = new QComboBox(BetegPanel);
  NemCombo->setObjectName(QStringLiteral("NemCombo"));
  add(0, QStringLiteral("Név:"), NevEdit);
  add(1, QStringLiteral("Nem:"), NemCombo);
  ++row;
  SzulDatumEdit = DateEdit(BetegPanel, "SzulDatumEdit");
  SzulhelyEdit = Edit(BetegPanel, "SzulhelyEdit", 60);
  add(0, QStringLiteral("Szül. dátum:"), SzulDatumEdit);
  add(1, QStringLiteral("Szül. hely:"), SzulhelyEdit);
  ++row;
  AllampCombo = new QComboBox(BetegPanel);
  AllampCombo->setObjectName(QStringLiteral("AllampCombo"));
  AnyaNevEdit = Edit(BetegPanel, "AnyaNevEdit", 100);
  add(0, QStringLiteral("Állampolg.:"), AllampCombo);
  add(1, QStringLiteral("Anyja neve:"), AnyaNevEdit);
  ++row;
  IrszamEdit = Edit(BetegPanel, "IrszamEdit", 4);
  CimEdit = Edit(BetegPanel, "CimEdit", 100);
  add(0, QStringLiteral("Ir.szám:"), IrszamEdit);
  add(1, QStringLiteral("Lakcím:"), CimEdit);
  ++row;
  TelEdit = Edit(BetegPanel, "TelEdit", 30);
  TartcimEdit = Edit(BetegPanel, "TartcimEdit", 100);
  add(0, QStringLiteral("Telefon:"), TelEdit);
  add(1, QStringLiteral("Tartózkodási cím:"), TartcimEdit);
  ++row;
  AllergiaEdit = Edit(BetegPanel, "AllergiaEdit", 255);
  add(0, QStringLiteral("Allergia:"), AllergiaEdit);
  auto* kgyGroup = new QGroupBox(QStringLiteral("Közgyógy. ig."), BetegPanel);
  auto* kgy = new QFormLayout(kgyGroup);
  KgyigEdit = Edit(kgyGroup, "KgyigEdit", 30);
  KgyervEdit = DateEdit(kgyGroup, "KgyervEdit");
  kgy->addRow(QStringLiteral("Száma:"), KgyigEdit);
  kgy->addRow(QStringLiteral("Érvényessége:"), KgyervEdit);
  grid->addWidget(kgyGroup, row, 2, 2, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  IdegenPanel = new QWidget(this);
  IdegenPanel->setObjectName(QStringLiteral("IdegenPanel"));
  auto* person = new QGroupBox(QStringLiteral("Külföldön biztosított személy adatai : "), IdegenPanel);
  auto* personForm = new QFormLayout(person);
  BiztAzonEdit = Edit(person, "BiztAzonEdit", 20);
  KartyaDatEdit = DateEdit(person, "KartyaDatEdit");
  personForm->addRow(ambfelvdlg::TwoLines("Külf. biztosítási szám / személyazonosító szám :", "(Personal identification number)", person),
                     BiztAzonEdit);
  personForm->addRow(ambfelvdlg::TwoLines("Bizt. kártya lejárati dátuma :", "(Expiry date)", person), KartyaDatEdit);
  auto* insurer = new QGroupBox(QStringLiteral("Külföldi biztosító adatai:"), IdegenPanel);
  auto* insurerForm = new QFormLayout(insurer);
  KbiztAzonEdit = Edit(insurer, "KbiztAzonEdit", 26);
  KbiztNevEdit = Edit(insurer, "KbiztNevEdit", 30);
  KbiztCimEdit = Edit(insurer, "KbiztCimEdit", 40);
  KbiztOrszagEdit = Edit(insurer, "KbiztOrszagEdit", 3);
  insurerForm->addRow(ambfelvdlg::TwoLines("biztosító azonosító száma:", "(Id. number of the institution)", insurer), KbiztAzonEdit);
  insurerForm->addRow(QStringLiteral("biztosító neve:"), KbiztNevEdit);
  insurerForm->addRow(QStringLiteral("bizt. címe :"), KbiztCimEdit);
  insurerForm->addRow(QStringLiteral("országkódja:"), KbiztOrszagEdit);
  auto* form = new QGroupBox(QStringLiteral("E-adatlap"), IdegenPanel);
  auto* formForm = new QFormLayout(form);
  NyomtAzonCombo = new QComboBox(form);
  NyomtAzonCombo->setObjectName(QStringLiteral("NyomtAzonCombo"));
  NyomtAzonCombo->addItems(enrolment::kFormKinds);
  NyomtAzonCombo->setCurrentIndex(-1);
  NyomtTolDatEdit = DateEdit(form, "NyomtTolDatEdit");
  NyomtIgDatEdit = DateEdit(form, "NyomtIgDatEdit");
  formForm->addRow(QStringLiteral("Formanyomt.azon.:"), NyomtAzonCombo);
  formForm->addRow(QStringLiteral("Formany. érv. kezd. dátuma:"), NyomtTolDatEdit);
  formForm->addRow(QStringLiteral("Formany. érv. vég. dátuma:"), NyomtIgDatEdit);
  auto* foreign = new QGridLayout(IdegenPanel);
  foreign->setContentsMargins(0, 0, 0, 0);
  foreign->addWidget(person, 0, 0);
  foreign->addWidget(form, 1, 0);
  foreign->addWidget(insurer, 0, 1, 2, 1);

  QHBoxLayout* buttons = SaveButtons(this, RogzitBtn, MegsemBtn, SugoBtn);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the height follows the foreign panel
  layout->addWidget(BetegPanel);
  layout->addWidget(IdegenPanel);
  layout->addLayout(buttons);

  for (QWidget* w : std::initializer_list<QWidget*>{AzonEdit, NevEdit, AnyaNevEdit, KgyervEdit, SzulDatumEdit,
                                                    KartyaDatEdit, NyomtTolDatEdit, NyomtIgDatEdit})
    w->installEventFilter(this);
  connect(AzonTipCombo, &QComboBox::activated, this, [this] { AzonTipComboSelect(); });
  connect(IrszamEdit, &QLineEdit::textChanged, this, [this] { IrszamEditChange(); });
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
  NemCombo->clear();
  NemCombo->addItems(merkunit::EditionCode == QStringLiteral("GY")
                         ? QStringList{QStringLiteral("Fiú"), QStringLiteral("Lány")}
                         : QStringList{QStringLiteral("Férfi"), QStringLiteral("Nő")});
  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  AllampCombo->clear();
  for (const auto& c : enrolmentdata::Citizenships(adatok->Torzs())) AllampCombo->addItem(c.text, c.key);
  AzonTipCombo->clear();
  for (const auto& c : enrolmentdata::DocumentTypes(adatok->Torzs())) AzonTipCombo->addItem(c.text, c.key);
  filling_ = true;

  if (merkunit::NewPatientEntry) {
    row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}, {QStringLiteral("SZEM_AZON"), enrolment::kTajDocument}};
    read_.clear();
    foreign_.reset();
    FillFields();
    AzonEdit->setMaxLength(9);
    NemCombo->setCurrentIndex(-1);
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
    NevEdit->setFocus();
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
  const std::pair<QLineEdit*, const char*> bound[] = {
      {NevEdit, "NEV"},     {CimEdit, "CIM"},           {TelEdit, "TEL"},         {AllergiaEdit, "ALLERGIA"},
      {IrszamEdit, "Irszam"}, {SzulhelyEdit, "SZULHELY"}, {AnyaNevEdit, "ANYALANYN"}, {TartcimEdit, "TARTCIM"},
      {KgyigEdit, "KGYIG"}};
  for (const auto& [edit, column] : bound) edit->setText(row_.value(QString::fromLatin1(column)).toString());
  AllampCombo->setCurrentIndex(AllampCombo->findData(row_.value(QStringLiteral("AllampolgarsagID")).toString()));
  AzonTipCombo->setCurrentIndex(AzonTipCombo->findData(row_.value(QStringLiteral("SZEM_AZON")).toString()));
  filling_ = guard;
}

void TAmbfelvDlg::FillUnboundFromRow() {
  FillSexBirthAndCard(row_, NemCombo, SzulDatumEdit, KgyervEdit);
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
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
    return QDialog::eventFilter(watched, event);
  if (watched == AzonEdit) AzonEditExit();
  else if (watched == NevEdit) NevEditExit();
  else if (watched == AnyaNevEdit) AnyaNevEditExit();
  else if (watched == KgyervEdit) KgyervEditExit();
  else DateFieldExit(static_cast<TMaskedDatum*>(watched));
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
  if (filling_ || NevEdit->text().trimmed().isEmpty()) return;
  const QString name = names::NormalizeName(NevEdit->text().toLower());
  NevEdit->setText(name);
  const int sex = names::SexFromFirstName(names::FirstNameOf(name));
  if (sex == 0 || sex == 1) NemCombo->setCurrentIndex(sex);
}

void TAmbfelvDlg::AnyaNevEditExit() { AnyaNevEdit->setText(names::NormalizeName(AnyaNevEdit->text().toLower())); }

void TAmbfelvDlg::IrszamEditChange() {
  if (!filling_) PostcodeEntered(IrszamEdit, CimEdit);
}

void TAmbfelvDlg::KgyervEditExit() { DateFieldExit(KgyervEdit); }

// Each date field checks its own text (the foreign dates too, not only the birth date).
void TAmbfelvDlg::DateFieldExit(TMaskedDatum* edit) {
  if (!DateFieldAcceptable(edit)) edit->setFocus();
}

void TAmbfelvDlg::RogzitBtnClick() {
  const QString type = DocumentType();
  const QString identifier = AzonEdit->text();
  const std::optional<enrolment::Refusal> refusal = enrolment::FirstSaveRefusal(
      {identifier, NevEdit->text(), SzulDatumEdit->text(), NemCombo->currentIndex(), enrolment::IdentifierRequired(type), true});
  if (refusal) {
    Warn(refusal->text);
    QWidget* target[] = {AzonEdit, NevEdit, SzulDatumEdit, NemCombo};
    target[int(refusal->field)]->setFocus();
    return;
  }
  const bool foreignShown = IdegenPanel->isVisibleTo(this);
  QDate birth, kgyerv, kartya, tol, ig;
  std::vector<std::pair<TMaskedDatum*, QDate*>> dates{{SzulDatumEdit, &birth}, {KgyervEdit, &kgyerv}};
  if (foreignShown) dates.insert(dates.end(), {{KartyaDatEdit, &kartya}, {NyomtTolDatEdit, &tol}, {NyomtIgDatEdit, &ig}});
  for (auto [edit, date] : dates) {
    if (enrolment::ClassifyDateText(edit->text(), date) == DateText::Invalid) {
      BadDate();
      edit->setFocus();
      return;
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
  const std::pair<QLineEdit*, const char*> bound[] = {
      {NevEdit, "NEV"},     {CimEdit, "CIM"},           {TelEdit, "TEL"},         {AllergiaEdit, "ALLERGIA"},
      {IrszamEdit, "Irszam"}, {SzulhelyEdit, "SZULHELY"}, {AnyaNevEdit, "ANYALANYN"}, {TartcimEdit, "TARTCIM"},
      {KgyigEdit, "KGYIG"}};
  for (const auto& [edit, column] : bound) row[QString::fromLatin1(column)] = platform::sql::NullIfEmpty(edit->text());
  row[QStringLiteral("AllampolgarsagID")] = platform::sql::NullIfEmpty(AllampCombo->currentData().toString());
  row[QStringLiteral("SZEM_AZON")] = platform::sql::NullIfEmpty(type);
  row[QStringLiteral("TAJ")] = identifier;
  row[QStringLiteral("NEM")] = QString::number(NemCombo->currentIndex() + 1);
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

  enrolmentdata::MakeSavedPatientCurrent(id, NevEdit->text().trimmed(), birth, identifier, true);
  accept();
}

void ShowAmbfelvDlg(const QString& kind) {
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TAmbfelvDlg>(AmbfelvDlg, [] { return new TAmbfelvDlg(QApplication::activeWindow()); },
                          {.show = [](TAmbfelvDlg& f) { return f.FormShow(); }});
}
