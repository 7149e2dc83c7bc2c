#pragma once
// Small pieces the enrolment and ambulant forms build their fields and messages from.
#include <QDate>
#include <QLineEdit>
#include <QString>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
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

}  // namespace enrolmentform
