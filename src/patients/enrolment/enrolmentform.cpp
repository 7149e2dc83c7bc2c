#include "patients/enrolment/enrolmentform.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <optional>

#include "core/adatok.h"
#include "platform/ui/guarded.h"

namespace enrolmentform {

QHBoxLayout* SaveButtons(QDialog* form, QPushButton*& rogzit, QPushButton*& megsem, QPushButton*& sugo) {
  rogzit = new QPushButton(QStringLiteral("Rögzít"), form);
  rogzit->setObjectName(QStringLiteral("RogzitBtn"));
  rogzit->setToolTip(QStringLiteral("Módosítások rögzítése"));
  megsem = new QPushButton(QStringLiteral("&Mégsem"), form);
  megsem->setObjectName(QStringLiteral("MegsemBtn"));
  megsem->setToolTip(QStringLiteral("Kilépés rögzítés nélkül"));
  sugo = new QPushButton(QStringLiteral("Súgó"), form);
  sugo->setObjectName(QStringLiteral("SugoBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {rogzit, megsem, sugo}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  return buttons;
}

void FillSexBirthAndCard(const enrolmentdata::Row& row, QComboBox* sex, TMaskedDatum* birth, TMaskedDatum* cardExpiry) {
  const QString nem = row.value(QStringLiteral("NEM")).toString().trimmed();
  if (!nem.isEmpty()) sex->setCurrentIndex(nem.toInt() - 1);
  birth->setText(DateFieldText(row.value(QStringLiteral("SZULDATUM")).toDate()));
  const QDate kgyerv = row.value(QStringLiteral("KGYERV")).toDate();
  if (kgyerv.isValid()) cardExpiry->setText(merkunit::FormatDateHu(kgyerv));
}

void PostcodeEntered(QLineEdit* postcode, QLineEdit* address) {
  const QString code = postcode->text();
  const enrolment::PostcodeShape shape = enrolment::ClassifyPostcode(code);
  if (shape == enrolment::PostcodeShape::Incomplete) return;
  std::optional<QString> town;
  if (shape == enrolment::PostcodeShape::Complete &&
      !platform::ui::Guarded([&] { town = enrolmentdata::TownOfPostcode(adatok->Torzs(), code); }))
    return;
  if (!town) {
    platform::ui::ShowWarning(Utf(enrolment::kBadPostcode), Utf(enrolment::kErrorCaption));
    return;
  }
  address->setText(*town + QStringLiteral(", "));
  address->setFocus();
  address->end(false);
}

bool DateFieldAcceptable(TMaskedDatum* edit) {
  if (enrolment::ClassifyDateText(edit->text()) != enrolment::DateText::Invalid) return true;
  BadDate();
  return false;
}

}  // namespace enrolmentform
