#pragma once
// Small pieces the enrolment and ambulant forms share: date fields and messages.
#include <QDate>
#include <QString>
#include <QVariant>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "patients/enrolment/enrolmentdata.h"
#include "patients/enrolment/enrolmentrules.h"
#include "platform/ui/messages.h"

namespace enrolmentform {

inline QString Utf(const char* text) { return QString::fromUtf8(text); }

// A date as its field shows it; an empty field for no date.
inline QString DateFieldText(const QDate& d) {
  return d.isValid() ? merkunit::FormatDateHu(d) : TMaskedDatum::kClearText;
}

inline void Warn(const QString& text) { platform::ui::ShowWarning(text, Utf(enrolment::kWarningCaption)); }
inline void BadDate() { platform::ui::ShowWarning(Utf(enrolment::kBadDate), Utf(enrolment::kErrorCaption)); }

inline const QVariant kNullDate{QMetaType::fromType<QDate>()};

// False, after saying so, when the date field holds text that is no date; otherwise its date
// into `date` when one is asked for (invalid for an empty field).
bool DateFieldAcceptable(TMaskedDatum* edit, QDate* date = nullptr);

}  // namespace enrolmentform
