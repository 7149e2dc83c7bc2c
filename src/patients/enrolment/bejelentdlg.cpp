#include "patients/enrolment/bejelentdlg.h"

#include <QApplication>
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
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"
#include "platform/ui/uiform.h"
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

// The widgets the form keeps from its .ui (uiform.h).
#define BEJELENTDLG_WIDGETS(X) X(TAJLabel) X(TAJEdit) X(BetegPanel) X(EmailEdit) X(EmailBtn) X(Tel2Edit) X(TavolsagEdit) \
  X(KozossegLabel) X(KozossegEdit) X(SzulnevLabel) X(SzulnevEdit) X(AnyaGroup) X(AnyaLanyEdit) X(AnyaNevEdit)          \
  X(AnyaTajEdit) X(AnyaAnyjaEdit) X(AnyaSzulevEdit) X(ApaGroup) X(ApaNevEdit) X(ApaAnyjaEdit) X(ApaTajLabel)          \
  X(ApaTajEdit) X(ApaSzulevEdit) X(JogsiLabel) X(JogsiEdit) X(VedonoGroup) X(VedonoEdit) X(MegjegyzesEdit)           \
  X(BejelGroup) X(BedatumEdit) X(BeokaCombo) X(RogzitBtn) X(MegsemBtn) X(SugoBtn)

TBejelentDlg::TBejelentDlg(QWidget* parent) : QDialog(parent) {
  Ui::TBejelentDlg ui;
  ui.setupUi(this);
  BEJELENTDLG_WIDGETS(TAKE_UI_WIDGET)
  setWindowTitle(merkunit::NewPatientEntry ? bejelentdlg::kNewCaption : bejelentdlg::kEditCaption);
  BetegPanel->SetPhoneCaption(QStringLiteral("Telefon1:"));
  BedatumEdit->setMinimumDate(bejelentdlg::kNoEnrolmentDate);
  BedatumEdit->setSpecialValueText(QStringLiteral(" "));  // no enrolment date on record
  BeokaCombo->addItems(enrolment::kWays);

  bindings_ = {{Tel2Edit, "Tel2", false},           {EmailEdit, "EMAIL", false},         {TavolsagEdit, "Tavolsag", true},
               {KozossegEdit, "Foglalkozas", false}, {SzulnevEdit, "Szulnev", false},     {AnyaLanyEdit, "ANYALANYN", false},
               {AnyaNevEdit, "ANYANEV", false},      {AnyaTajEdit, "ANYATAJ", false},     {AnyaAnyjaEdit, "AnyaAnyja", false},
               {AnyaSzulevEdit, "Anyaszulev", true}, {ApaNevEdit, "Apanev", false},       {ApaAnyjaEdit, "ApaAnyja", false},
               {ApaTajEdit, "ApaTAJ", false},        {ApaSzulevEdit, "Apaszulev", true},  {VedonoEdit, "VEDONO", false},
               {MegjegyzesEdit, "Megjegyzes", false}};

  BetegPanel->WatchFields(this);
  for (QWidget* w : std::initializer_list<QWidget*>{TAJEdit, SzulnevEdit, AnyaLanyEdit, AnyaNevEdit, ApaNevEdit,
                                                    AnyaTajEdit, AnyaAnyjaEdit, ApaAnyjaEdit, ApaTajEdit, AnyaSzulevEdit,
                                                    ApaSzulevEdit, JogsiEdit, BedatumEdit, EmailEdit})
    w->installEventFilter(this);
  BejelGroup->installEventFilter(this);
  BetegPanel->OnAddressChanged([this] { AddressChange(); });
  connect(EmailBtn, &QPushButton::clicked, this, [this] { EmailBtnClick(); });
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn, SugoBtn});
  modal::WireHelp(this, merkunit::NewPatientEntry ? bejelentdlg::kNewHelpContext : bejelentdlg::kEditHelpContext);
}

TBejelentDlg::~TBejelentDlg() = default;

bool TBejelentDlg::FormShow() {
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  SzulnevLabel->setVisible(!paediatric);
  SzulnevEdit->setVisible(!paediatric);
  ApaTajLabel->setVisible(paediatric);
  ApaTajEdit->setVisible(paediatric);
  KozossegLabel->setText(paediatric ? QStringLiteral("Gyermekközösség") : QStringLiteral("Foglalkozás"));
  for (Binding& b : bindings_)
    if (b.edit == KozossegEdit) b.column = paediatric ? QStringLiteral("KOZOSSEG") : QStringLiteral("Foglalkozas");
  JogsiLabel->setVisible(!paediatric);
  JogsiEdit->setVisible(!paediatric);
  VedonoGroup->setVisible(paediatric);
  ApaGroup->setVisible(paediatric);

  EmailBtn->setVisible(!merkunit::NewPatientEntry);
  BedatumEdit->setDate(QDate::currentDate());
  BeokaCombo->setCurrentIndex(enrolment::kTransfer);
  existingFound_ = false;
  tajReplaced_ = false;
  filling_ = true;

  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  BetegPanel->Prepare(paediatric, enrolmentdata::Citizenships(adatok->Torzs()));
  BetegPanel->SetSexIndex(-1);

  if (merkunit::NewPatientEntry) {
    setWindowTitle(bejelentdlg::kNewCaption);
    row_ = {{QStringLiteral("AllampolgarsagID"), QStringLiteral("HUN")}};
    read_.clear();
    FillFields();
    TAJEdit->clear();
  } else {
    setWindowTitle(bejelentdlg::kEditCaption);
    row_ = enrolmentdata::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    if (row_.isEmpty()) return false;
    read_ = row_;
    FillFields();
    FillUnboundFromRow();
    formerTaj_ = row_.value(QStringLiteral("TAJ")).toString();
    TAJEdit->setText(formerTaj_);
    BedatumEdit->setEnabled(false);
    const QDate bedatum = row_.value(QStringLiteral("BEDATUM")).toDate();
    BedatumEdit->setDate(bedatum.isValid() ? bedatum : bejelentdlg::kNoEnrolmentDate);
    BeokaCombo->hide();
  }
  filling_ = false;
  TAJEdit->setFocus();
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
  const bool guard = filling_;
  filling_ = true;
  for (const Binding& b : bindings_) b.edit->setText(platform::sql::ShownText(row_.value(b.column)));
  BetegPanel->Fill(row_);
  filling_ = guard;
}

void TBejelentDlg::FillUnboundFromRow() {
  BetegPanel->FillSexBirthAndCard(row_);
  const QDate jogsi = row_.value(QStringLiteral("JOGSIERV")).toDate();
  if (jogsi.isValid()) JogsiEdit->setText(merkunit::FormatDateHu(jogsi));
}

void TBejelentDlg::WriteFieldsToRow() {
  for (const Binding& b : bindings_) {
    const QString text = b.edit->text();
    if (b.number)
      row_[b.column] = text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(text.trimmed().toInt());
    else
      row_[b.column] = platform::sql::NullIfEmpty(text);
  }
  BetegPanel->WriteTo(row_);
}

void TBejelentDlg::Refocus(QWidget* w) { w->setFocus(); }

bool TBejelentDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == BejelGroup &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    BejelGroupRightClick();
    return false;
  }
  if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
  // A box or a popup taking the focus is not leaving the field.
  if (!controls::LeavesTheField(event) || !isVisible())
    return QDialog::eventFilter(watched, event);
  const std::optional<TPatientPanel::Field> panelField = BetegPanel->FieldOf(watched);
  if (watched == TAJEdit) merkunit::NewPatientEntry ? TAJEditExitNew() : TAJEditExitEdit();
  else if (panelField == TPatientPanel::Field::Name) NevEditExit();
  else if (panelField == TPatientPanel::Field::BirthDate) SzulDatumEditExit();
  else if (panelField == TPatientPanel::Field::CardExpiry) ValidityDateExit(static_cast<TMaskedDatum*>(watched));
  else if (watched == SzulnevEdit || watched == AnyaLanyEdit || watched == AnyaNevEdit || watched == ApaNevEdit)
    NameFieldExit(static_cast<QLineEdit*>(watched));
  else if (watched == AnyaTajEdit || watched == AnyaAnyjaEdit || watched == ApaAnyjaEdit) ParentTajExit(AnyaTajEdit);
  else if (watched == ApaTajEdit || watched == AnyaSzulevEdit || watched == ApaSzulevEdit) ParentTajExit(ApaTajEdit);
  else if (watched == JogsiEdit) ValidityDateExit(JogsiEdit);
  else if (watched == BedatumEdit) BedatumEditExit();
  else if (watched == EmailEdit) EmailEditExit();
  return QDialog::eventFilter(watched, event);
}

// ---- TAJ ------------------------------------------------------------------------------------

void TBejelentDlg::TAJEditExitNew() {
  const QString taj = TAJEdit->text();
  if (taj.trimmed().isEmpty()) return;
  if (!merkunit::CheckTaj(taj)) {
    Warn(Utf(enrolment::kInvalidTaj));
    Refocus(TAJEdit);
    return;
  }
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
  row_ = *found;
  read_ = *found;
  FillFields();
  FillUnboundFromRow();
  // An ambulant patient without a card number gets the next one when the save takes it.
  RogzitBtn->setFocus();
  filling_ = false;
}

void TBejelentDlg::TAJEditExitEdit() {
  const QString taj = TAJEdit->text();
  if (taj == formerTaj_) return;
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  if (!enrolment::IsTemporaryTaj(formerTaj_)) {
    if (!merkunit::CheckTaj(taj)) {
      Warn(Utf(enrolment::kInvalidTaj));
      Refocus(TAJEdit);
    } else if (!taj.trimmed().isEmpty() && enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId)) {
      Warn(Utf(enrolment::kTakenByOtherTaj));
      Refocus(TAJEdit);
    }
    return;
  }
  if (!platform::ui::AskYesNo(QStringLiteral("Az eddigi kvázi TAJ helyett rögzítjük\ra végleges TAJ-t. Ezt szeretné?"),
                              QStringLiteral("TAJ megadása!"), platform::ui::Icon::Warning)) {
    TAJEdit->setText(formerTaj_);
    Refocus(TAJEdit);
    return;
  }
  if (!merkunit::CheckTaj(taj) || taj.trimmed().isEmpty()) {
    Warn(Utf(enrolment::kInvalidTaj));
    Refocus(TAJEdit);
    TAJEdit->setText(formerTaj_);
    return;
  }
  if (enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId)) {
    Warn(Utf(enrolment::kTakenByOtherTaj));
    Refocus(TAJEdit);
    TAJEdit->setText(formerTaj_);
    return;
  }
  // The register change is written with the save, so a cancelled dialog leaves none behind.
  tajReplaced_ = true;
  BedatumEdit->setDate(QDate::currentDate());
  row_[QStringLiteral("Beoka")] = 5;
  row_[QStringLiteral("OJOTEDAT")] = kNullDate;
  row_[QStringLiteral("OJOTERES")] = QString();
}

// ---- Names ----------------------------------------------------------------------------------

void TBejelentDlg::NevEditExit() {
  if (filling_ || BetegPanel->Name().trimmed().isEmpty()) return;
  const QString name = names::NormalizeName(BetegPanel->Name().toLower());
  BetegPanel->SetName(name);
  const enrolment::NameReading reading = enrolment::ReadName(name);
  if (reading.sexIndex >= 0) BetegPanel->SetSexIndex(reading.sexIndex);
  SzulnevEdit->setText(reading.birthName);
}

void TBejelentDlg::NameFieldExit(QLineEdit* edit) {
  if (filling_ && edit != ApaNevEdit) return;
  edit->setText(names::NormalizeName(edit->text().toLower()));
}

void TBejelentDlg::ParentTajExit(QLineEdit* taj) {
  if (merkunit::CheckTaj(taj->text())) return;
  Warn(Utf(enrolment::kInvalidTaj));
  Refocus(taj);
}

// ---- Dates ----------------------------------------------------------------------------------

void TBejelentDlg::SzulDatumEditExit() {
  QDate birth;
  const DateText kind = enrolment::ClassifyDateText(BetegPanel->BirthText(), &birth);
  if (kind == DateText::Empty) return;
  if (kind == DateText::Invalid) {
    platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption));
    BetegPanel->Focus(TPatientPanel::Field::BirthDate);
    return;
  }
  BeokaCombo->setCurrentIndex(enrolment::WayForBirthDate(birth, QDate::currentDate()));
}

void TBejelentDlg::ValidityDateExit(TMaskedDatum* edit) {
  if (!DateFieldAcceptable(edit)) Refocus(edit);
}

void TBejelentDlg::BedatumEditExit() {
  if (BedatumEdit->date() > QDate::currentDate()) Warn(Utf("Ez jövőbeni dátum!"));
}

void TBejelentDlg::BejelGroupRightClick() { BedatumEdit->setEnabled(true); }

// ---- Address and e-mail ---------------------------------------------------------------------

void TBejelentDlg::AddressChange() {
  if (filling_) return;
  TavolsagEdit->setText(QStringLiteral("0"));
}

void TBejelentDlg::EmailEditExit() {
  const QString address = EmailEdit->text();
  if (address.trimmed().isEmpty() || merkunit::CheckEmail(address)) return;
  Warn(Utf("Érvénytelen e-mail cím!"));
  Refocus(EmailEdit);
}

void TBejelentDlg::EmailBtnClick() { platform::desktop::Open(QUrl(QStringLiteral("mailto:") + EmailEdit->text().trimmed())); }

// ---- Save -----------------------------------------------------------------------------------

void TBejelentDlg::RogzitBtnClick() {
  const std::optional<enrolment::Refusal> refusal =
      enrolment::FirstSaveRefusal({TAJEdit->text(), BetegPanel->Name(), BetegPanel->BirthText(), BetegPanel->SexIndex()});
  if (refusal) {
    platform::ui::ShowWarning(refusal->text, Utf(enrolment::kWarningCaption));
    if (!BetegPanel->FocusRefused(refusal->field)) Refocus(TAJEdit);
    return;
  }
  QDate birth, kgyerv, jogsi;
  if (!BetegPanel->ReadDates(birth, kgyerv)) return;
  if (!DateFieldAcceptable(JogsiEdit, &jogsi)) {
    Refocus(JogsiEdit);
    return;
  }
  const QString taj = TAJEdit->text();
  const int ownId = row_.value(QStringLiteral("betegID")).toInt();
  bool taken = false;
  if (!platform::ui::Guarded([&] { taken = enrolmentdata::OtherPatientHas(adatok->Adat(), taj, ownId); })) return;
  if (taken) {
    Warn(Utf(enrolment::kTakenByOtherTaj));
    Refocus(TAJEdit);
    return;
  }
  const QDate enrolDate = BedatumEdit->date();
  if (merkunit::NewPatientEntry && existingFound_ && row_.value(QStringLiteral("AMB")).toString() != u"A" &&
      enrolment::LeftInSameMonth(row_.value(QStringLiteral("KIDATUM")).toDate(), enrolDate)) {
    Warn(Utf(enrolment::kLeftThisMonth));
    reject();
    return;
  }

  const enrolmentdata::Row before = row_;
  filling_ = true;
  WriteFieldsToRow();
  row_[QStringLiteral("TAJ")] = taj;
  row_[QStringLiteral("SZEM_AZON")] = enrolment::kTajDocument;
  row_[QStringLiteral("NEM")] = QString::number(BetegPanel->SexIndex() + 1);
  row_[QStringLiteral("SZULDATUM")] = birth;
  row_[QStringLiteral("BEDATUM")] = enrolDate > bejelentdlg::kNoEnrolmentDate ? QVariant(enrolDate) : kNullDate;
  row_[QStringLiteral("KGYERV")] = kgyerv.isValid() ? QVariant(kgyerv) : kNullDate;
  row_[QStringLiteral("JOGSIERV")] = jogsi.isValid() ? QVariant(jogsi) : kNullDate;
  enrolmentdata::EnrolmentSave save;
  save.newMode = merkunit::NewPatientEntry;
  const int way = BeokaCombo->currentIndex();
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
    id = enrolmentdata::SaveEnrolment(adatok->Adat(), save);
  } catch (const enrolmentdata::SaveRefused& refusal) {
    // Another workstation got there first: nothing was saved, and the fields keep what was typed.
    row_ = before;
    filling_ = false;
    if (refusal.reason == enrolmentdata::SaveRefused::IdentifierTaken) {
      Warn(Utf(enrolment::kTakenByOtherTaj));
      Refocus(TAJEdit);
    } else {
      platform::ui::ShowWarning(enrolmentdata::ChangedMeanwhileText(refusal), Utf(enrolment::kWarningCaption));
      enrolmentdata::AcceptCurrent(read_, refusal);
    }
    return;
  } catch (const platform::sql::SqlError& e) {
    row_ = before;
    filling_ = false;
    platform::ui::ShowWarning(Utf(enrolment::kSaveFailed), Utf(enrolment::kErrorCaption));
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return;
  }
  row_[QStringLiteral("betegID")] = id;
  read_ = row_;

  enrolmentdata::MakeSavedPatientCurrent(id, BetegPanel->Name().trimmed(), birth, taj, false);

  if (save.newMode && way == enrolment::kTransfer) {
    const QString address = (BetegPanel->Postcode().trimmed() + u' ' + BetegPanel->Address().trimmed()).trimmed();
    kikero::KikerotIr({BetegPanel->Name().trimmed(), BetegPanel->BirthText(), taj, address});
  }
  accept();
}

void ShowBejelentDlg(const QString& kind) {
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TBejelentDlg>(BejelentDlg, [] { return new TBejelentDlg(QApplication::activeWindow()); },
                           {.show = [](TBejelentDlg& f) { return f.FormShow(); }});
}
