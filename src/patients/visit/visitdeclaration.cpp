/*
 * Maps the practice's declaration mode to an action and applies it, asking a yes/no question only
 * in the Ask case.
 */
#include "patients/visit/visitdeclaration.h"

#include "platform/ui/messages.h"

namespace visitdeclaration {

Action DeclarationAction(const QString& mode) {
  if (mode == u"1") return Action::Print;
  if (mode == u"0") return Action::Ask;
  return Action::None;
}

bool OfferPatientDeclaration(const QString& mode) {
  switch (DeclarationAction(mode)) {
    case Action::None: return false;
    case Action::Print: return true;
    case Action::Ask: return platform::ui::AskYesNo(kQuestion, kCaption);
  }
  // Reached only for a value outside the enum's three names.
  return false;
}

}  // namespace visitdeclaration
