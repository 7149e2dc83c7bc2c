#pragma once
// The person chosen in the departed-patients browser while it is open: the vaccination card
// and the age-dependent dialogs judge the person at this departure date.
#include <QDate>

namespace departedchoice {

// KIDATUM of the chosen row; null while the browser is closed or the row has none.
inline QDate DepartureDate;

}  // namespace departedchoice
