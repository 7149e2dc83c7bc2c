#include "patients/enrolment/bejelentdlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/enrolment/enrolmentform.h"
#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/kikero.h"
#include "patients/enrolment/names.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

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

TBejelentDlg::TBejelentDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BejelentDlg"));
  setWindowTitle(merkunit::NewPatientEntry ? bejelentdlg::kNewCaption : bejelentdlg::kEditCaption);

  auto* top = new QGridLayout;
  int row = 0;
  auto add = [&](int col, const QString& caption, QWidget* field, QLabel** labelOut = nullptr) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    top->addWidget(label, row, col * 2);
    top->addWidget(field, row, col * 2 + 1);
    if (labelOut) *labelOut = label;
  };

  TAJEdit = Edit(this, "TAJEdit", 9);
  NevEdit = Edit(this, "NevEdit", 100);
  add(0, QStringLiteral("TAJ:"), TAJEdit, &TAJLabel);
  add(1, QStringLiteral("Név:"), NevEdit);
  ++row;
  NemCombo = new QComboBox(this);
  NemCombo->setObjectName(QStringLiteral("NemCombo"));
  AllampCombo = new QComboBox(this);
  AllampCombo->setObjectName(QStringLiteral("AllampCombo"));
  add(0, QStringLiteral("Nem:"), NemCombo);
  add(1, QStringLiteral("Állampolg.:"), AllampCombo);
  ++row;
  SzulDatumEdit = DateEdit(this, "SzulDatumEdit");
  SzulhelyEdit = Edit(this, "SzulhelyEdit", 60);
  add(0, QStringLiteral("Szül. dátum:"), SzulDatumEdit);
  add(1, QStringLiteral("Szül. hely:"), SzulhelyEdit);
  ++row;
  SzulnevEdit = Edit(this, "SzulnevEdit", 100);
  add(1, QStringLiteral("Születéskori név:"), SzulnevEdit, &SzulnevLabel);
  IrszamEdit = Edit(this, "IrszamEdit", 4);
  add(0, QStringLiteral("Ir.szám:"), IrszamEdit);
  ++row;
  CimEdit = Edit(this, "CimEdit", 100);
  TartcimEdit = Edit(this, "TartcimEdit", 100);
  add(0, QStringLiteral("Lakcím:"), CimEdit);
  add(1, QStringLiteral("Tartózkodási cím:"), TartcimEdit);
  ++row;
  TelEdit = Edit(this, "TelEdit", 30);
  Tel2Edit = Edit(this, "Tel2Edit", 30);
  add(0, QStringLiteral("Telefon1:"), TelEdit);
  add(1, QStringLiteral("Telefon2:"), Tel2Edit);
  ++row;
  auto* mail = new QWidget(this);
  auto* mailRow = new QHBoxLayout(mail);
  mailRow->setContentsMargins(0, 0, 0, 0);
  EmailEdit = Edit(mail, "EmailEdit", 80);
  EmailBtn = new QPushButton(QStringLiteral("@"), mail);
  EmailBtn->setObjectName(QStringLiteral("EmailBtn"));
  EmailBtn->setToolTip(QStringLiteral("E-mail írása"));
  EmailBtn->setAutoDefault(false);
  mailRow->addWidget(EmailEdit, 1);
  mailRow->addWidget(EmailBtn);
  auto* distance = new QWidget(this);
  auto* distanceRow = new QHBoxLayout(distance);
  distanceRow->setContentsMargins(0, 0, 0, 0);
  TavolsagEdit = Edit(distance, "TavolsagEdit", 5);
  distanceRow->addWidget(TavolsagEdit);
  distanceRow->addWidget(new QLabel(QStringLiteral("km"), distance));
  distanceRow->addStretch();
  add(0, QStringLiteral("E-mail cím:"), mail);
  add(1, QStringLiteral("Távolság:"), distance);
  ++row;
  KozossegEdit = Edit(this, "KozossegEdit", 80);
  add(0, QStringLiteral("Foglalkozás"), KozossegEdit, &KozossegLabel);
  top->setColumnStretch(1, 1);
  top->setColumnStretch(3, 1);

  AnyaGroup = new QGroupBox(QStringLiteral(" Anyja "), this);
  AnyaGroup->setObjectName(QStringLiteral("AnyaGroup"));
  auto* anya = new QFormLayout(AnyaGroup);
  AnyaLanyEdit = Edit(AnyaGroup, "AnyaLanyEdit", 100);
  AnyaNevEdit = Edit(AnyaGroup, "AnyaNevEdit", 100);
  AnyaTajEdit = Edit(AnyaGroup, "AnyaTajEdit", 9);
  AnyaAnyjaEdit = Edit(AnyaGroup, "AnyaAnyjaEdit", 100);
  AnyaSzulevEdit = Edit(AnyaGroup, "AnyaSzulevEdit", 4);
  anya->addRow(QStringLiteral("Lánykori neve:"), AnyaLanyEdit);
  anya->addRow(QStringLiteral("Jelenlegi neve:"), AnyaNevEdit);
  anya->addRow(QStringLiteral("TAJ száma:"), AnyaTajEdit);
  anya->addRow(QStringLiteral("Anyja neve:"), AnyaAnyjaEdit);
  anya->addRow(QStringLiteral("Szül. éve:"), AnyaSzulevEdit);

  ApaGroup = new QGroupBox(QStringLiteral("Apja"), this);
  ApaGroup->setObjectName(QStringLiteral("ApaGroup"));
  auto* apa = new QFormLayout(ApaGroup);
  ApaNevEdit = Edit(ApaGroup, "ApaNevEdit", 100);
  ApaAnyjaEdit = Edit(ApaGroup, "ApaAnyjaEdit", 100);
  ApaTajEdit = Edit(ApaGroup, "ApaTajEdit", 9);
  ApaSzulevEdit = Edit(ApaGroup, "ApaSzulevEdit", 4);
  ApaTajLabel = new QLabel(QStringLiteral("TAJ száma:"), ApaGroup);
  apa->addRow(QStringLiteral("Neve:"), ApaNevEdit);
  apa->addRow(QStringLiteral("Anyja neve:"), ApaAnyjaEdit);
  apa->addRow(ApaTajLabel, ApaTajEdit);
  apa->addRow(QStringLiteral("Szül. éve:"), ApaSzulevEdit);

  auto* parents = new QHBoxLayout;
  parents->addWidget(AnyaGroup, 1);
  parents->addWidget(ApaGroup, 1);

  KgyGroup = new QGroupBox(QStringLiteral("Közgyógy. ig."), this);
  auto* kgy = new QFormLayout(KgyGroup);
  KgyigEdit = Edit(KgyGroup, "KgyigEdit", 30);
  KgyervEdit = DateEdit(KgyGroup, "KgyervEdit");
  kgy->addRow(QStringLiteral("Száma:"), KgyigEdit);
  kgy->addRow(QStringLiteral("Érvényessége:"), KgyervEdit);

  VedonoGroup = new QGroupBox(QStringLiteral("Védőnő"), this);
  auto* vedono = new QFormLayout(VedonoGroup);
  VedonoEdit = Edit(VedonoGroup, "VedonoEdit", 60);
  vedono->addRow(QStringLiteral("Neve:"), VedonoEdit);

  BejelGroup = new QGroupBox(QStringLiteral("Bejelentkezés"), this);
  BejelGroup->setObjectName(QStringLiteral("BejelGroup"));
  auto* bejel = new QFormLayout(BejelGroup);
  BedatumEdit = new QDateEdit(BejelGroup);
  BedatumEdit->setObjectName(QStringLiteral("BedatumEdit"));
  BedatumEdit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  BedatumEdit->setCalendarPopup(true);
  BedatumEdit->setMinimumDate(bejelentdlg::kNoEnrolmentDate);
  BedatumEdit->setSpecialValueText(QStringLiteral(" "));  // no enrolment date on record
  BeokaCombo = new QComboBox(BejelGroup);
  BeokaCombo->setObjectName(QStringLiteral("BeokaCombo"));
  BeokaCombo->addItems(enrolment::kWays);
  bejel->addRow(QStringLiteral("Dátuma:"), BedatumEdit);
  bejel->addRow(BeokaCombo);

  auto* lower = new QGridLayout;
  lower->addWidget(KgyGroup, 0, 0, 2, 1);
  JogsiEdit = DateEdit(this, "JogsiEdit");
  JogsiLabel = new QLabel(QStringLiteral("Jogosítvány érv.:"), this);
  auto* jogsi = new QHBoxLayout;
  jogsi->addWidget(JogsiLabel);
  jogsi->addWidget(JogsiEdit);
  lower->addLayout(jogsi, 0, 1);
  lower->addWidget(VedonoGroup, 1, 1);
  lower->addWidget(BejelGroup, 0, 2, 2, 1);
  auto* notes = new QFormLayout;
  AllergiaEdit = Edit(this, "AllergiaEdit", 255);
  MegjegyzesEdit = Edit(this, "MegjegyzesEdit", 255);
  notes->addRow(QStringLiteral("Allergia:"), AllergiaEdit);
  notes->addRow(QStringLiteral("Megjegyzés:"), MegjegyzesEdit);

  QHBoxLayout* buttons = SaveButtons(this, RogzitBtn, MegsemBtn, SugoBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(parents);
  layout->addLayout(lower);
  layout->addLayout(notes);
  layout->addStretch();
  layout->addLayout(buttons);

  bindings_ = {{NevEdit, "NEV", false},          {SzulhelyEdit, "SZULHELY", false}, {IrszamEdit, "Irszam", false},
               {CimEdit, "CIM", false},          {TartcimEdit, "TARTCIM", false},   {TelEdit, "TEL", false},
               {Tel2Edit, "Tel2", false},        {EmailEdit, "EMAIL", false},       {TavolsagEdit, "Tavolsag", true},
               {KozossegEdit, "Foglalkozas", false}, {SzulnevEdit, "Szulnev", false}, {AnyaLanyEdit, "ANYALANYN", false},
               {AnyaNevEdit, "ANYANEV", false},  {AnyaTajEdit, "ANYATAJ", false},   {AnyaAnyjaEdit, "AnyaAnyja", false},
               {AnyaSzulevEdit, "Anyaszulev", true}, {ApaNevEdit, "Apanev", false}, {ApaAnyjaEdit, "ApaAnyja", false},
               {ApaTajEdit, "ApaTAJ", false},    {ApaSzulevEdit, "Apaszulev", true}, {KgyigEdit, "KGYIG", false},
               {VedonoEdit, "VEDONO", false},    {AllergiaEdit, "ALLERGIA", false}, {MegjegyzesEdit, "Megjegyzes", false}};

  for (QWidget* w : std::initializer_list<QWidget*>{TAJEdit, NevEdit, SzulnevEdit, AnyaLanyEdit, AnyaNevEdit, ApaNevEdit,
                                                    AnyaTajEdit, AnyaAnyjaEdit, ApaAnyjaEdit, ApaTajEdit, AnyaSzulevEdit,
                                                    ApaSzulevEdit, SzulDatumEdit, KgyervEdit, JogsiEdit, BedatumEdit,
                                                    EmailEdit})
    w->installEventFilter(this);
  BejelGroup->installEventFilter(this);
  connect(IrszamEdit, &QLineEdit::textChanged, this, [this] { IrszamEditChange(); });
  connect(CimEdit, &QLineEdit::textChanged, this, [this] { AddressChange(); });
  connect(TartcimEdit, &QLineEdit::textChanged, this, [this] { AddressChange(); });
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
  NemCombo->clear();
  NemCombo->addItems(paediatric ? QStringList{QStringLiteral("Fiú"), QStringLiteral("Lány")}
                                : QStringList{QStringLiteral("Férfi"), QStringLiteral("Nő")});
  KozossegLabel->setText(paediatric ? QStringLiteral("Gyermekközösség") : QStringLiteral("Foglalkozás"));
  for (Binding& b : bindings_)
    if (b.edit == KozossegEdit) b.column = paediatric ? QStringLiteral("KOZOSSEG") : QStringLiteral("Foglalkozas");
  JogsiLabel->setVisible(!paediatric);
  JogsiEdit->setVisible(!paediatric);
  VedonoGroup->setVisible(paediatric);
  ApaGroup->setVisible(paediatric);

  EmailBtn->setVisible(!merkunit::NewPatientEntry);
  NemCombo->setCurrentIndex(-1);
  BedatumEdit->setDate(QDate::currentDate());
  BeokaCombo->setCurrentIndex(enrolment::kTransfer);
  existingFound_ = false;
  tajReplaced_ = false;
  filling_ = true;

  names::SetFirstNames(names::LoadFirstNames(adatok->Torzs()));
  AllampCombo->clear();
  for (const auto& c : enrolmentdata::Citizenships(adatok->Torzs())) AllampCombo->addItem(c.text, c.key);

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
  const int citizenship = AllampCombo->findData(row_.value(QStringLiteral("AllampolgarsagID")).toString());
  AllampCombo->setCurrentIndex(citizenship);
  filling_ = guard;
}

void TBejelentDlg::FillUnboundFromRow() {
  FillSexBirthAndCard(row_, NemCombo, SzulDatumEdit, KgyervEdit);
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
  row_[QStringLiteral("AllampolgarsagID")] = platform::sql::NullIfEmpty(AllampCombo->currentData().toString());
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
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
    return QDialog::eventFilter(watched, event);
  if (watched == TAJEdit) merkunit::NewPatientEntry ? TAJEditExitNew() : TAJEditExitEdit();
  else if (watched == NevEdit) NevEditExit();
  else if (watched == SzulnevEdit || watched == AnyaLanyEdit || watched == AnyaNevEdit || watched == ApaNevEdit)
    NameFieldExit(static_cast<QLineEdit*>(watched));
  else if (watched == AnyaTajEdit || watched == AnyaAnyjaEdit || watched == ApaAnyjaEdit) ParentTajExit(AnyaTajEdit);
  else if (watched == ApaTajEdit || watched == AnyaSzulevEdit || watched == ApaSzulevEdit) ParentTajExit(ApaTajEdit);
  else if (watched == SzulDatumEdit) SzulDatumEditExit();
  else if (watched == KgyervEdit || watched == JogsiEdit) ValidityDateExit(static_cast<TMaskedDatum*>(watched));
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
  if (filling_ || NevEdit->text().trimmed().isEmpty()) return;
  const QString name = names::NormalizeName(NevEdit->text().toLower());
  NevEdit->setText(name);
  const enrolment::NameReading reading = enrolment::ReadName(name);
  if (reading.sexIndex >= 0) NemCombo->setCurrentIndex(reading.sexIndex);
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
  const DateText kind = enrolment::ClassifyDateText(SzulDatumEdit->text(), &birth);
  if (kind == DateText::Empty) return;
  if (kind == DateText::Invalid) {
    platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption));
    Refocus(SzulDatumEdit);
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

void TBejelentDlg::IrszamEditChange() {
  if (!filling_) PostcodeEntered(IrszamEdit, CimEdit);
}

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
  using enrolment::Field;
  const std::optional<enrolment::Refusal> refusal =
      enrolment::FirstSaveRefusal({TAJEdit->text(), NevEdit->text(), SzulDatumEdit->text(), NemCombo->currentIndex()});
  if (refusal) {
    platform::ui::ShowWarning(refusal->text, Utf(enrolment::kWarningCaption));
    QWidget* target[] = {TAJEdit, NevEdit, SzulDatumEdit, NemCombo};
    Refocus(target[int(refusal->field)]);
    return;
  }
  QDate birth, kgyerv, jogsi;
  for (auto [edit, date] : {std::pair{SzulDatumEdit, &birth}, std::pair{KgyervEdit, &kgyerv}, std::pair{JogsiEdit, &jogsi}}) {
    if (enrolment::ClassifyDateText(edit->text(), date) == DateText::Invalid) {
      platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption));
      Refocus(edit);
      return;
    }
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
  row_[QStringLiteral("NEM")] = QString::number(NemCombo->currentIndex() + 1);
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

  enrolmentdata::MakeSavedPatientCurrent(id, NevEdit->text().trimmed(), birth, taj, false);

  if (save.newMode && way == enrolment::kTransfer) {
    const QString address = (IrszamEdit->text().trimmed() + u' ' + CimEdit->text().trimmed()).trimmed();
    kikero::KikerotIr({NevEdit->text().trimmed(), SzulDatumEdit->text(), taj, address});
  }
  accept();
}

void ShowBejelentDlg(const QString& kind) {
  merkunit::NewPatientEntry = kind == QStringLiteral("új");
  modal::Run<TBejelentDlg>(BejelentDlg, [] { return new TBejelentDlg(QApplication::activeWindow()); },
                           {.show = [](TBejelentDlg& f) { return f.FormShow(); }});
}
