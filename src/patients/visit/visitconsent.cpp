/*
 * Works out the consent drop-down's items, selection and shading from the patient's last
 * data-handling declaration, and fills and prints the declaration form. PrepareAdatkezel loads the
 * form layout, ticks one box and sets name, TAJ and the Hungarian-formatted date; AdatkezelPrint
 * prints that prepared report as a list printout without a printer dialog.
 */
#include "patients/visit/visitconsent.h"

#include <algorithm>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

namespace visitconsent {

Choices ChoicesAfter(std::optional<int> lastDeclaration) {
  Choices c;
  c.items = {QStringLiteral("Hozzájárult"), QStringLiteral("Megtiltotta")};
  // With no declaration a third item is added and selected, unshaded.
  if (!lastDeclaration) {
    c.items << QStringLiteral("Nyilatkozat nincs");
    c.selected = 2;
    c.shade = Shade::None;
    return c;
  }
  // Declaration 1 selects index 0, 2 selects index 1; other values clamp, e.g. 5 gives 1 and 0
  // gives 0.
  c.selected = std::clamp(*lastDeclaration - 1, 0, 1);
  c.shade = c.selected == 0 ? Shade::Consents : Shade::Refuses;
  return c;
}

platform::report::PreparedReport PrepareAdatkezel(bool consents, const QString& name, const QString& taj,
                                                  const QDate& day) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/visit/layouts/frxAdatkezel_nyilatkozat.xml"));
  // Exactly one of the two boxes is ticked.
  report->GetObject(QStringLiteral("Engedi")).checked = consents;
  report->GetObject(QStringLiteral("Tiltja")).checked = !consents;
  report->SetVariable(QStringLiteral("név"), name);
  report->SetVariable(QStringLiteral("taj"), taj);
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(day));
  return report->Prepare();
}

bool AdatkezelPrint(bool consents, const QString& name, const QString& taj, const QDate& day) {
  return platform::report::Print(
      PrepareAdatkezel(consents, name, taj, day),
      printplace::PrintOptionsFor(printplace::Printout::List, 0, platform::report::PrinterDialog::Never));
}

}  // namespace visitconsent
