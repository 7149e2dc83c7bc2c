#pragma once
// The person chosen in the departed-patients browser while it is open: the vaccination card
// and the age-dependent dialogs judge the person at this departure date. The browser holds the
// Publication while it lives.
#include <QDate>

#include "core/publication.h"

namespace departedchoice {

struct DepartureDateTag;
using Publication = publication::Publication<QDate, DepartureDateTag>;

// KIDATUM of the chosen row; null while no browser is open or the row has none.
inline QDate DepartureDate() {
  const QDate* date = Publication::Open();
  return date ? *date : QDate();
}

}  // namespace departedchoice
