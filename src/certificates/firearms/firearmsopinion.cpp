/*
 * Fills the firearms opinion layout and prints it. CurrentHeader gathers the practice and the
 * current patient, and PrepareOpinion loads the layout, sets its named variables from that header
 * and one examination, and picks which of the two qualification lines shows. PrintOpinion prepares
 * the report and sends it to the list printer; the caller's dialog value decides when the printer
 * dialog appears.
 */
#include "certificates/firearms/firearmsopinion.h"

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace firearmsopinion {

Header CurrentHeader(const QString& birthPlace) {
  const currentpatient::Patient& p = currentpatient::Get();
  return {merkunit::OperatorName, merkunit::OperatorAddress, p.CurrentPatientName,
          birthPlace,             p.BirthDateText(),         p.CurrentPatientAddress};
}

platform::report::PreparedReport PrepareOpinion(const Header& h, const firearmsstore::Examination& e) {
  auto report = platform::report::Report::Load(QStringLiteral(":/certificates/firearms/layouts/frxLofegyver.xml"));
  // The names are the layout's variables. An unfit examination gets an empty AlkErvenyes, so no
  // validity date prints for it.
  const std::pair<const char*, QString> variables[] = {
      {"intnev", h.operatorName},
      {"intcim", h.operatorAddress},
      {"nev", h.name},
      {"szulhely", h.birthPlace},
      {"szulido", h.birthDate},
      {"lakcim", h.address},
      {"okirat", e.okirat},
      {"datum", merkunit::DisplayDateHu(e.datum)},
      {"AlkErvenyes", e.alkalmas ? merkunit::DisplayDateHu(e.alkErvenyes) : QString()},
  };
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  // Exactly one of the two lines is visible, chosen by alkalmas, so the opinion marks one
  // qualification only.
  report->GetObject(QStringLiteral("liAlkalmas")).visible = e.alkalmas;
  report->GetObject(QStringLiteral("liAlkalmatlan")).visible = !e.alkalmas;
  return report->Prepare();
}

bool PrintOpinion(const Header& h, const firearmsstore::Examination& e, platform::report::PrinterDialog dialog) {
  return platform::report::Print(PrepareOpinion(h, e),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0, dialog));
}

}  // namespace firearmsopinion
