#pragma once
// Small pieces the enrolment and ambulant forms build their fields and messages from.
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "patients/enrolment/enrolmentdata.h"
#include "patients/enrolment/enrolmentrules.h"
#include "platform/ui/messages.h"

namespace enrolmentform {

inline QString Utf(const char* text) { return QString::fromUtf8(text); }

inline QLineEdit* Edit(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  return e;
}

inline TMaskedDatum* DateEdit(QWidget* parent, const char* name) {
  auto* e = new TMaskedDatum(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// A date as its field shows it; an empty field for no date.
inline QString DateFieldText(const QDate& d) {
  return d.isValid() ? merkunit::FormatDateHu(d) : TMaskedDatum::kClearText;
}

inline void Warn(const QString& text) { platform::ui::ShowWarning(text, Utf(enrolment::kWarningCaption)); }
inline void BadDate() { platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption)); }

inline const QVariant kNullDate{QMetaType::fromType<QDate>()};

// "Rögzít", "Mégsem" and "Súgó" at the bottom right, none of them taking Enter by default.
QHBoxLayout* SaveButtons(QDialog* form, QPushButton*& rogzit, QPushButton*& megsem, QPushButton*& sugo);

// The sex, birth date and public-healthcare card expiry the forms show outside the bound fields.
void FillSexBirthAndCard(const enrolmentdata::Row& row, QComboBox* sex, TMaskedDatum* birth, TMaskedDatum* cardExpiry);

// A complete postcode puts its town into the address and moves there; an unknown one is reported.
void PostcodeEntered(QLineEdit* postcode, QLineEdit* address);

// False, after saying so, when the date field holds text that is no date.
bool DateFieldAcceptable(TMaskedDatum* edit);

}  // namespace enrolmentform
