#pragma once
// The patient's data-processing consent on the visit sheet: the choices offered after the
// patient's last declaration, and the declaration form printed for signing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/prepared.h"

namespace visitconsent {

enum class Shade { None, Consents, Refuses };

struct Choices {
  QStringList items;
  int selected = 0;
  Shade shade = Shade::None;  // the drop-down's colour: lime, light red, or the window's
};

// lastDeclaration: the last adatkezeles.NYILATK (1 consents, 2 refuses), none without a row.
// Without a declaration a third item "Nyilatkozat nincs" is offered and selected.
Choices ChoicesAfter(std::optional<int> lastDeclaration);

// The declaration form frxAdatkezel_nyilatkozat: "Engedi" ticked when the patient consents,
// "Tiltja" otherwise; the patient's name and TAJ, and the day.
platform::report::PreparedReport PrepareAdatkezel(bool consents, const QString& name, const QString& taj,
                                                  const QDate& day);

// Prints the form on the list printer without the printer dialog.
bool AdatkezelPrint(bool consents, const QString& name, const QString& taj, const QDate& day);

}  // namespace visitconsent
