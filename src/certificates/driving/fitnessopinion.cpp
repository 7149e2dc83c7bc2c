/*
 * Fills and prints the fitness opinion of one driving-licence or small-boat examination.
 * CurrentHeader gathers the practice data, the current patient's data and two columns of the
 * patient's row in adat. PrepareOpinion picks the layout from the examination's kind and sets each
 * report variable from the header and the examination. PrintOpinion builds the header, asks for
 * paper, and only then prepares and prints the report.
 */
#include "certificates/driving/fitnessopinion.h"

#include <QSqlRecord>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "patients/visit/visitreaders.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"

namespace fitnessopinion {

platform::report::PreparedReport PrepareOpinion(const Header& h, const drivingstore::Examination& e) {
  const bool boat = drivingrules::IsBoat(e.kind);
  auto report = platform::report::Report::Load(boat ? QStringLiteral(":/certificates/driving/layouts/frxHajo.xml")
                                                    : QStringLiteral(":/certificates/driving/layouts/frxJogsi.xml"));
  // Both layouts receive every variable; the fields a kind does not print are set to empty
  // strings. A boat opinion gets no address, ID number, licence number, previous restriction or
  // group, and a licence opinion gets no mother's maiden name. For example, group 2 prints as "2.
  // csoport".
  const std::pair<const char*, QString> variables[] = {
      {"cégnév", h.operatorName},
      {"cégcim", h.operatorAddress},
      {"ANTSZkod", h.serviceCode},
      {"név", h.name},
      {"szüldátum", h.birthDate},
      {"szülhely", h.birthPlace},
      {"lakcim", boat ? QString() : h.address},
      {"anyanev", boat ? h.motherMaidenName : QString()},
      {"szig", boat ? QString() : e.szigsz},
      {"jogsiszám", boat ? QString() : e.jogsiszama},
      {"elozofelt", boat ? QString() : e.elozofelt},
      {"csoport", boat ? QString() : QString::number(e.csoport) + QStringLiteral(". csoport")},
      {"alkalmasság", drivingrules::ResultText(e.alkalmas)},
      {"korlát", e.feltetel},
      {"kovvizsg", merkunit::FormatDateHu(e.kovvizsg)},
      {"dátum", merkunit::FormatDateHu(e.datum)},
  };
  // The variable names contain accented letters, so they are decoded as UTF-8 before being matched
  // against the layout's variables.
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  return report->Prepare();
}

Header CurrentHeader(const QSqlDatabase& adat) {
  const currentpatient::Patient& p = currentpatient::Get();
  // The patient row is read only for the birth place and the mother's maiden name; every other
  // personal field comes from the current patient.
  const QSqlRecord row = visitreaders::PatientRow(adat, p.CurrentPatientId);
  Header h;
  h.operatorName = merkunit::OperatorName;
  h.operatorAddress = merkunit::OperatorAddress;
  h.serviceCode = drivingstore::ServiceCode(adat);
  h.name = p.CurrentPatientName;
  h.birthDate = p.BirthDateText();
  h.birthPlace = row.value(QStringLiteral("SZULHELY")).toString();
  h.address = p.CurrentPatientAddress;
  h.motherMaidenName = row.value(QStringLiteral("ANYALANYN")).toString();
  return h;
}

bool PrintOpinion(const QSqlDatabase& adat, const drivingstore::Examination& e) {
  const Header h = CurrentHeader(adat);
  // The header is built before the question, so the patient row is read even when the answer is
  // No.
  if (!platform::ui::AskYesNo(QStringLiteral("A nyomtatáshoz tegyen lapot a nyomtatóba."),
                              QStringLiteral("Alkalmassági vélemény nyomtatása")))
    return false;
  // Returns false on No without printing; otherwise it returns whatever Print reports.
  return platform::report::Print(PrepareOpinion(h, e), printplace::PrintOptionsFor(printplace::Printout::List));
}

}  // namespace fitnessopinion
