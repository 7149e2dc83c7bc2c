/*
 * Holds the twelve Hungarian month names in calendar order, built once on first call and returned
 * by reference, so index 0 is "Január".
 */
#include "patients/monthnames.h"

namespace monthnames {
const QStringList& Names() {
  static const QStringList names = {
      QStringLiteral("Január"),     QStringLiteral("Február"), QStringLiteral("Március"),  QStringLiteral("Április"),
      QStringLiteral("Május"),      QStringLiteral("Június"),  QStringLiteral("Július"),   QStringLiteral("Augusztus"),
      QStringLiteral("Szeptember"), QStringLiteral("Október"), QStringLiteral("November"), QStringLiteral("December")};
  return names;
}
}  // namespace monthnames
