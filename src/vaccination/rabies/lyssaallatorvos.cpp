/*
 * Fills the veterinarian notice layout from a Notice. Each field becomes a named report variable,
 * the two dates are formatted the Hungarian way, and the prepared report carries the notice's copy
 * count to the print step.
 */
#include "vaccination/rabies/lyssaallatorvos.h"

#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace lyssaallatorvos {

platform::report::PreparedReport PrepareLyssaAllatorvos(const Notice& n) {
  auto r = platform::report::Report::Load(QStringLiteral(":/vaccination/rabies/layouts/frxLyssaAllatorvos.xml"));
  const std::pair<const char*, QString> variables[] = {
      {"allatorvos", n.allatorvos}, {"datum", merkunit::FormatDateHu(n.datum)},
      {"nev", n.gazdanev},          {"cim", n.gazdacim},
      {"szin", n.szin},             {"fajta", n.faj},
      {"allatfajta", n.fajta},      {"allatnev", n.allatnev},
      {"serult", n.serult},         {"tel", n.tel},
      {"levcim", n.levcim},         {"kelt", merkunit::FormatDateHu(n.kelt)},
  };
  for (const auto& [name, value] : variables) r->SetVariable(QString::fromLatin1(name), value);
  platform::report::PreparedReport prepared = r->Prepare();
  // The copy count is set after Prepare, on the prepared report itself, so the layout file never
  // has to hold it.
  prepared.copies = n.copies;
  return prepared;
}

}  // namespace lyssaallatorvos
