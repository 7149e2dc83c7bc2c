#pragma once
// The patient declaration offered after a saved visit on which a prescription was written (not
// for ambulant patients): the practice's mode says whether it goes out at once, is asked for,
// or is never offered. This system holds no text for the declaration, so a wanted declaration
// prints nothing; the mode and the question are kept so that a practice's form can join here.
#include <QString>

namespace visitdeclaration {

enum class Action { None, Print, Ask };
// "1" prints at once, "0" asks, any other value does nothing.
Action DeclarationAction(const QString& mode);

inline const QString kQuestion = QStringLiteral("Nyomtassunk betegnyilatkozatot?");
inline const QString kCaption = QStringLiteral("Betegnyilatkozat");

// Applies the mode (asking when it says so); true when the declaration is wanted. Nothing is
// printed: there is no declaration form.
bool OfferPatientDeclaration(const QString& mode);

}  // namespace visitdeclaration
