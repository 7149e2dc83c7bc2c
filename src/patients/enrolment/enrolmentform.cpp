/*
 * Checks a date field's text, showing the bad-date warning and refusing only when the text is no
 * date.
 */
#include "patients/enrolment/enrolmentform.h"

namespace enrolmentform {

bool DateFieldAcceptable(TMaskedDatum* edit, QDate* date) {
  if (enrolment::ClassifyDateText(edit->text(), date) != enrolment::DateText::Invalid) return true;
  BadDate();
  return false;
}

}  // namespace enrolmentform
