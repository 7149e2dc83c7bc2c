#include "patients/enrolment/patientpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/adatok.h"
#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "patients/enrolment/enrolmentform.h"
#include "patients/enrolment/enrolmentrules.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/uiform.h"
#include "ui_patientpanel.h"

#define PATIENTPANEL_WIDGETS(X) X(NevEdit) X(NemCombo) X(SzulDatumEdit) X(SzulhelyEdit) X(AllampCombo) X(IrszamEdit) \
  X(CimEdit) X(TartcimEdit) X(TelCaption) X(TelEdit) X(AllergiaEdit) X(KgyigEdit) X(KgyervEdit)

TPatientPanel::TPatientPanel(QWidget* parent) : QWidget(parent) {
  Ui::TPatientPanel ui;
  ui.setupUi(this);
  PATIENTPANEL_WIDGETS(TAKE_UI_WIDGET)
  connect(IrszamEdit, &QLineEdit::textChanged, this, [this] {
    if (!filling_) PostcodeEntered();
  });
  for (QLineEdit* address : {CimEdit, TartcimEdit})
    connect(address, &QLineEdit::textChanged, this, [this] {
      if (!filling_ && onAddressChanged_) onAddressChanged_();
    });
}

TPatientPanel::~TPatientPanel() = default;

void TPatientPanel::Prepare(bool paediatric, const QList<enrolmentdata::Choice>& citizenships) {
  NemCombo->clear();
  NemCombo->addItems(paediatric ? QStringList{QStringLiteral("Fiú"), QStringLiteral("Lány")}
                                : QStringList{QStringLiteral("Férfi"), QStringLiteral("Nő")});
  AllampCombo->clear();
  for (const auto& c : citizenships) AllampCombo->addItem(c.text, c.key);
}

void TPatientPanel::SetPhoneCaption(const QString& caption) { TelCaption->setText(caption); }

std::vector<std::pair<QLineEdit*, QString>> TPatientPanel::TextColumns() const {
  return {{NevEdit, QStringLiteral("NEV")},         {SzulhelyEdit, QStringLiteral("SZULHELY")},
          {IrszamEdit, QStringLiteral("Irszam")},   {CimEdit, QStringLiteral("CIM")},
          {TartcimEdit, QStringLiteral("TARTCIM")}, {TelEdit, QStringLiteral("TEL")},
          {KgyigEdit, QStringLiteral("KGYIG")},     {AllergiaEdit, QStringLiteral("ALLERGIA")}};
}

void TPatientPanel::Fill(const enrolmentdata::Row& row) {
  const bool guard = filling_;
  filling_ = true;
  for (const auto& [edit, column] : TextColumns())
    edit->setText(platform::sql::ShownText(row.value(column)));
  AllampCombo->setCurrentIndex(AllampCombo->findData(row.value(QStringLiteral("AllampolgarsagID")).toString()));
  filling_ = guard;
}

void TPatientPanel::FillSexBirthAndCard(const enrolmentdata::Row& row) {
  const QString nem = row.value(QStringLiteral("NEM")).toString().trimmed();
  if (!nem.isEmpty()) NemCombo->setCurrentIndex(nem.toInt() - 1);
  SzulDatumEdit->setText(enrolmentform::DateFieldText(row.value(QStringLiteral("SZULDATUM")).toDate()));
  const QDate kgyerv = row.value(QStringLiteral("KGYERV")).toDate();
  if (kgyerv.isValid()) KgyervEdit->setText(merkunit::FormatDateHu(kgyerv));
}

void TPatientPanel::WriteTo(enrolmentdata::Row& row) const {
  for (const auto& [edit, column] : TextColumns())
    row[column] = platform::sql::NullIfEmpty(edit->text());
  row[QStringLiteral("AllampolgarsagID")] = platform::sql::NullIfEmpty(AllampCombo->currentData().toString());
}

bool TPatientPanel::ReadDates(QDate& birth, QDate& cardExpiry) {
  for (auto [edit, date] : {std::pair{SzulDatumEdit, &birth}, std::pair{KgyervEdit, &cardExpiry}}) {
    if (!enrolmentform::DateFieldAcceptable(edit, date)) {
      edit->setFocus();
      return false;
    }
  }
  return true;
}

QString TPatientPanel::Name() const { return NevEdit->text(); }
void TPatientPanel::SetName(const QString& name) { NevEdit->setText(name); }
int TPatientPanel::SexIndex() const { return NemCombo->currentIndex(); }
void TPatientPanel::SetSexIndex(int index) { NemCombo->setCurrentIndex(index); }
QString TPatientPanel::BirthText() const { return SzulDatumEdit->text(); }
QString TPatientPanel::CardExpiryText() const { return KgyervEdit->text(); }
QString TPatientPanel::Postcode() const { return IrszamEdit->text(); }
QString TPatientPanel::Address() const { return CimEdit->text(); }

void TPatientPanel::Focus(Field field) {
  switch (field) {
    case Field::Name: NevEdit->setFocus(); break;
    case Field::Sex: NemCombo->setFocus(); break;
    case Field::BirthDate: SzulDatumEdit->setFocus(); break;
    case Field::CardExpiry: KgyervEdit->setFocus(); break;
  }
}

bool TPatientPanel::FocusRefused(enrolment::Field field) {
  switch (field) {
    case enrolment::Field::Taj: return false;
    case enrolment::Field::Name: Focus(Field::Name); return true;
    case enrolment::Field::BirthDate: Focus(Field::BirthDate); return true;
    case enrolment::Field::Sex: Focus(Field::Sex); return true;
  }
  return false;
}

void TPatientPanel::WatchFields(QObject* filter) {
  for (QWidget* w : std::initializer_list<QWidget*>{NevEdit, SzulDatumEdit, KgyervEdit}) w->installEventFilter(filter);
}

std::optional<TPatientPanel::Field> TPatientPanel::FieldOf(const QObject* watched) const {
  if (watched == NevEdit) return Field::Name;
  if (watched == SzulDatumEdit) return Field::BirthDate;
  if (watched == KgyervEdit) return Field::CardExpiry;
  if (watched == NemCombo) return Field::Sex;
  return std::nullopt;
}

// A complete postcode puts its town into the address and moves there; an unknown one is reported.
void TPatientPanel::PostcodeEntered() {
  const QString code = IrszamEdit->text();
  const enrolment::PostcodeShape shape = enrolment::ClassifyPostcode(code);
  if (shape == enrolment::PostcodeShape::Incomplete) return;
  std::optional<QString> town;
  if (shape == enrolment::PostcodeShape::Complete &&
      !platform::ui::Guarded([&] { town = enrolmentdata::TownOfPostcode(adatok->Torzs(), code); }))
    return;
  if (!town) {
    platform::ui::ShowWarning(enrolmentform::Utf(enrolment::kBadPostcode), enrolmentform::Utf(enrolment::kErrorCaption));
    return;
  }
  CimEdit->setText(*town + QStringLiteral(", "));
  CimEdit->setFocus();
  CimEdit->end(false);
}
