/*
 * Checks whether a patient's place of birth is recorded, and warns the user when it is missing.
 */
#include "certificates/birthplace.h"

#include "platform/ui/messages.h"

namespace birthplace {

bool Recorded(const QString& birthPlace) {
  // A value made only of spaces also counts as missing.
  if (!birthPlace.trimmed().isEmpty()) return true;
  platform::ui::ShowWarning(QStringLiteral("Előbb rögzítse a beteg születési helyét\ra Törzsadatok programrészben!"),
                            QStringLiteral("Hiányzó adat!"));
  return false;
}

}  // namespace birthplace
