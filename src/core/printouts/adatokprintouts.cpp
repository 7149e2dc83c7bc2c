/*
 * Loads fixed report layouts from the application's resources by name and prepares them, then
 * prints them on the list printer or previews them. Only the vaccination-refusal form takes a
 * variable, the doctor's name; the other layouts are prepared as they are. Printing and previewing
 * both pass PrinterDialog::Never, so neither offers a printer dialog.
 */
#include "core/printouts/adatokprintouts.h"

#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"

namespace adatokprintouts {

using platform::report::PreparedReport;
using platform::report::PrinterDialog;

namespace {


platform::report::PrintOptions ListPrinter() {
  return printplace::PrintOptionsFor(printplace::Printout::List, 0, PrinterDialog::Never);
}

void ShowPreview(const PreparedReport& report) {
  platform::report::Preview(report, printplace::PreviewFor(printplace::Printout::List, PrinterDialog::Never));
}

}  // namespace

std::unique_ptr<platform::report::Report> LoadLayout(const QString& name) {
  // The name is the file stem under the resource folder: "frxOjoterossz" loads
  // ":/core/printouts/layouts/frxOjoterossz.xml".
  return platform::report::Report::Load(QStringLiteral(":/core/printouts/layouts/%1.xml").arg(name));
}

PreparedReport PrepareOltasMegtagadas(const QString& doctorName) {
  auto report = LoadLayout(QStringLiteral("frxOltasMegtagadas"));
  report->SetVariable(QStringLiteral("orvosneve"), doctorName);
  return report->Prepare();
}

PreparedReport PrepareOjoterossz() { return LoadLayout(QStringLiteral("frxOjoterossz"))->Prepare(); }

PreparedReport PrepareLyssaUtmutato() {
  return LoadLayout(QStringLiteral("frxLyssaUtmutato"))->Prepare();
}

PreparedReport PrepareLyssaGyanu() { return LoadLayout(QStringLiteral("frxLyssaGyanu"))->Prepare(); }

bool PrintOltasMegtagadas() {
  // The doctor's name is read from merkunit::CurrentDoctorName at print time, so it follows the
  // doctor set at that moment.
  return platform::report::Print(PrepareOltasMegtagadas(merkunit::CurrentDoctorName),
                                 ListPrinter());
}

bool PrintOjoterossz() { return platform::report::Print(PrepareOjoterossz(), ListPrinter()); }

void PreviewLyssaUtmutato() { ShowPreview(PrepareLyssaUtmutato()); }

void PreviewLyssaGyanu() { ShowPreview(PrepareLyssaGyanu()); }

}  // namespace adatokprintouts
