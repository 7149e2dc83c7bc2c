/*
 * Fills the kikérő layout and prints it. KikerotIr first runs the copies dialog, which leaves its
 * answer in merkunit::RecordsRequestCopies, and reads that global only afterwards, so the dialog
 * must come first.
 */
#include "patients/enrolment/kikero.h"

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "patients/enrolment/kikeroprinttdlg.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

namespace kikero {

// The practice's name and address come from merkunit globals; only the TAJ is reformatted, and
// birth date and address go in as typed.
platform::report::PreparedReport PrepareKikero(const Patient& p) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/enrolment/layouts/frxKikero.xml"));
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("név"), p.name);
  report->SetVariable(QStringLiteral("szuldatum"), p.birthDate);
  report->SetVariable(QStringLiteral("taj"), merkunit::FormatTaj(p.taj));
  report->SetVariable(QStringLiteral("lakcim"), p.address);
  return report->Prepare();
}

bool KikerotIr(const Patient& patient) {
  ShowKikeroprinttDlg();
  // A value of 0 means the question was declined, so nothing is prepared or printed.
  if (merkunit::RecordsRequestCopies <= 0) return false;
  return platform::report::Print(PrepareKikero(patient),
                                 printplace::PrintOptionsFor(printplace::Printout::List, merkunit::RecordsRequestCopies,
                                                             platform::report::PrinterDialog::Never));
}

}  // namespace kikero
