/*
 * Binds the panel's widgets to beteg row columns. TextColumns pairs each text edit with its
 * column, so Fill and WriteTo walk the same list in opposite directions. The sex, birth date and
 * card expiry go through FillSexBirthAndCard and ReadDates instead, because the row holds them as
 * codes and dates. The filling_ flag, raised during Fill, keeps the postcode lookup and the
 * address handler from reacting to text the program puts in itself. Prepare has to run before the
 * fill calls, since both select combo items by data or by index.
 */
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
#include "ui_patientpanel.h"

TPatientPanel::TPatientPanel(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TPatientPanel>()) {
  ui_->setupUi(this);
  // Every change to the postcode text reaches PostcodeEntered, partial codes included; that method
  // itself ignores codes that are still incomplete.
  connect(ui_->IrszamEdit, &QLineEdit::textChanged, this, [this] {
    if (!filling_) PostcodeEntered();
  });
  for (QLineEdit* address : {ui_->CimEdit, ui_->TartcimEdit})
    connect(address, &QLineEdit::textChanged, this, [this] {
      // The handler is optional and runs only once a dialog has set it through OnAddressChanged.
      if (!filling_ && onAddressChanged_) onAddressChanged_();
    });
}

TPatientPanel::~TPatientPanel() = default;

// Clearing both combos first means a repeated Prepare does not duplicate items. Each citizenship's
// key is stored as item data, and Fill and WriteTo match against it.
void TPatientPanel::Prepare(bool paediatric, const QList<enrolmentdata::Choice>& citizenships) {
  ui_->NemCombo->clear();
  ui_->NemCombo->addItems(paediatric ? QStringList{QStringLiteral("Fiú"), QStringLiteral("Lány")}
                                     : QStringList{QStringLiteral("Férfi"), QStringLiteral("Nő")});
  ui_->AllampCombo->clear();
  for (const auto& c : citizenships) ui_->AllampCombo->addItem(c.text, c.key);
}

void TPatientPanel::SetPhoneCaption(const QString& caption) { ui_->TelCaption->setText(caption); }

// Fill and WriteTo both iterate this list, so a field added here is read and written at once. Each
// column name must match the row key exactly, including the mixed-case "Irszam".
std::vector<std::pair<QLineEdit*, QString>> TPatientPanel::TextColumns() const {
  return {{ui_->NevEdit, QStringLiteral("NEV")},         {ui_->SzulhelyEdit, QStringLiteral("SZULHELY")},
          {ui_->IrszamEdit, QStringLiteral("Irszam")},   {ui_->CimEdit, QStringLiteral("CIM")},
          {ui_->TartcimEdit, QStringLiteral("TARTCIM")}, {ui_->TelEdit, QStringLiteral("TEL")},
          {ui_->KgyigEdit, QStringLiteral("KGYIG")},     {ui_->AllergiaEdit, QStringLiteral("ALLERGIA")}};
}

void TPatientPanel::Fill(const enrolmentdata::Row& row) {
  // Saving and restoring the previous flag, instead of clearing it at the end, keeps a nested Fill
  // from turning the handlers back on too early.
  const bool guard = filling_;
  filling_ = true;
  for (const auto& [edit, column] : TextColumns())
    edit->setText(platform::sql::ShownText(row.value(column)));
  // findData returns -1 for a key that no citizenship item has, or for a null column, which leaves
  // the combo with no selection.
  ui_->AllampCombo->setCurrentIndex(
      ui_->AllampCombo->findData(row.value(QStringLiteral("AllampolgarsagID")).toString()));
  filling_ = guard;
}

void TPatientPanel::FillSexBirthAndCard(const enrolmentdata::Row& row) {
  const QString nem = row.value(QStringLiteral("NEM")).toString().trimmed();
  // NEM holds a 1-based code: "1" selects item 0 (male or boy) and "2" selects item 1. An empty
  // column keeps the current selection. A non-numeric code converts to 0 and so selects index -1.
  if (!nem.isEmpty()) ui_->NemCombo->setCurrentIndex(nem.toInt() - 1);
  ui_->SzulDatumEdit->setText(enrolmentform::DateFieldText(row.value(QStringLiteral("SZULDATUM")).toDate()));
  const QDate kgyerv = row.value(QStringLiteral("KGYERV")).toDate();
  // A null expiry leaves the field as it was, while the birth date field is always overwritten
  // with whatever DateFieldText returns.
  if (kgyerv.isValid()) ui_->KgyervEdit->setText(merkunit::FormatDateHu(kgyerv));
}

// Empty texts are stored as NULL. With no citizenship selected, currentData is empty and NULL is
// written as well.
void TPatientPanel::WriteTo(enrolmentdata::Row& row) const {
  for (const auto& [edit, column] : TextColumns())
    row[column] = platform::sql::NullIfEmpty(edit->text());
  row[QStringLiteral("AllampolgarsagID")] = platform::sql::NullIfEmpty(ui_->AllampCombo->currentData().toString());
}

bool TPatientPanel::ReadDates(QDate& birth, QDate& cardExpiry) {
  // The birth date is checked before the card expiry. The loop stops at the first field
  // DateFieldAcceptable rejects and focuses it, so the later date is not written.
  for (auto [edit, date] : {std::pair{ui_->SzulDatumEdit, &birth}, std::pair{ui_->KgyervEdit, &cardExpiry}}) {
    if (!enrolmentform::DateFieldAcceptable(edit, date)) {
      edit->setFocus();
      return false;
    }
  }
  return true;
}

QString TPatientPanel::Name() const { return ui_->NevEdit->text(); }
void TPatientPanel::SetName(const QString& name) { ui_->NevEdit->setText(name); }
int TPatientPanel::SexIndex() const { return ui_->NemCombo->currentIndex(); }
void TPatientPanel::SetSexIndex(int index) { ui_->NemCombo->setCurrentIndex(index); }
QString TPatientPanel::BirthText() const { return ui_->SzulDatumEdit->text(); }
QString TPatientPanel::CardExpiryText() const { return ui_->KgyervEdit->text(); }
QString TPatientPanel::Postcode() const { return ui_->IrszamEdit->text(); }
QString TPatientPanel::Address() const { return ui_->CimEdit->text(); }

void TPatientPanel::Focus(Field field) {
  switch (field) {
    case Field::Name:
      ui_->NevEdit->setFocus();
      break;
    case Field::Sex:
      ui_->NemCombo->setFocus();
      break;
    case Field::BirthDate:
      ui_->SzulDatumEdit->setFocus();
      break;
    case Field::CardExpiry:
      ui_->KgyervEdit->setFocus();
      break;
  }
}

// Maps the rules' field onto the panel's own. Taj is not on the panel, so false tells the dialog
// to focus that field itself. The trailing return covers a value outside the listed cases.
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
  // Only the three edits get the filter; FieldOf additionally maps the sex combo.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->NevEdit, ui_->SzulDatumEdit, ui_->KgyervEdit})
    w->installEventFilter(filter);
}

std::optional<TPatientPanel::Field> TPatientPanel::FieldOf(const QObject* watched) const {
  if (watched == ui_->NevEdit) return Field::Name;
  if (watched == ui_->SzulDatumEdit) return Field::BirthDate;
  if (watched == ui_->KgyervEdit) return Field::CardExpiry;
  if (watched == ui_->NemCombo) return Field::Sex;
  return std::nullopt;
}

// A complete postcode puts its town into the address and moves there; an unknown one is reported.
void TPatientPanel::PostcodeEntered() {
  const QString code = ui_->IrszamEdit->text();
  // Only Incomplete returns quietly. A shape that is neither Incomplete nor Complete skips the
  // lookup, leaves town empty and gets the warning.
  const enrolment::PostcodeShape shape = enrolment::ClassifyPostcode(code);
  if (shape == enrolment::PostcodeShape::Incomplete) return;
  std::optional<QString> town;
  // Guarded yields false when the lookup fails, and the method then ends without the bad-postcode
  // warning.
  if (shape == enrolment::PostcodeShape::Complete &&
      !platform::ui::Guarded([&] { town = enrolmentdata::TownOfPostcode(adatok->Torzs(), code); }))
    return;
  if (!town) {
    platform::ui::ShowWarning(enrolmentform::Utf(enrolment::kBadPostcode), enrolmentform::Utf(enrolment::kErrorCaption));
    return;
  }
  // This replaces the whole address with the town and ", ". The setText fires CimEdit's
  // textChanged, so the address handler runs too. end(false) puts the cursor after the text
  // without selecting it.
  ui_->CimEdit->setText(*town + QStringLiteral(", "));
  ui_->CimEdit->setFocus();
  ui_->CimEdit->end(false);
}
