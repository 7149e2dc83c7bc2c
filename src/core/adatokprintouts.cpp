/*
 * Builds the core's printouts from report layouts kept as XML files in a Qt resource of this
 * static library. LoadLayout makes sure the resource is registered and loads a layout by name;
 * each Prepare function fills its layout where needed and prepares it. The two Print functions
 * send their report to merkunit's list printer without a printer dialog, and the two Preview
 * functions show it in a preview bound to the same printer.
 */
#include "core/adatokprintouts.h"

#include "core/merkunit.h"
#include "platform/report/output.h"

// Outside any namespace, as the resource initialiser must be.
static void InitCoreLayoutResources() { Q_INIT_RESOURCE(corelayouts); }

namespace adatokprintouts {

using platform::report::PreparedReport;
using platform::report::PrinterDialog;

namespace {

// The core's layouts live in a static library; its resource object is linked in only when
// something refers to it.
void InitLayouts() {
  // A function-local static runs the registration once, on the first layout load, however often
  // InitLayouts is called.
  static const bool done = [] {
    InitCoreLayoutResources();
    return true;
  }();
  Q_UNUSED(done);
}

platform::report::PrintOptions ListPrinter() {
  return {merkunit::ListPrinterIndex, PrinterDialog::Never, 0};
}

void ShowPreview(const PreparedReport& report) {
  platform::report::Preview(report, {true, merkunit::ListPrinterIndex, PrinterDialog::Never});
}

}  // namespace

std::unique_ptr<platform::report::Report> LoadLayout(const QString& name) {
  InitLayouts();
  // A name maps to a resource path: "frxLyssaGyanu" gives ":/core/layouts/frxLyssaGyanu.xml".
  return platform::report::Report::Load(QStringLiteral(":/core/layouts/%1.xml").arg(name));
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
  return platform::report::Print(PrepareOltasMegtagadas(merkunit::CurrentDoctorName),
                                 ListPrinter());
}

bool PrintOjoterossz() { return platform::report::Print(PrepareOjoterossz(), ListPrinter()); }

void PreviewLyssaUtmutato() { ShowPreview(PrepareLyssaUtmutato()); }

void PreviewLyssaGyanu() { ShowPreview(PrepareLyssaGyanu()); }

}  // namespace adatokprintouts
