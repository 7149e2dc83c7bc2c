#pragma once
// The four printouts kept in the data module: the refusal of the rabies vaccination and the
// notice to patients without insurance cover print straight to the list printer; the two rabies
// guides open in the preview. None of them shows the printer dialog.
#include <QString>
#include <memory>

#include "platform/report/report.h"

namespace adatokprintouts {

// A layout compiled into the core library (":/core/printouts/layouts/<name>.xml").
std::unique_ptr<platform::report::Report> LoadLayout(const QString& name);

// frxOltasMegtagadas with the doctor's name in its variable orvosneve.
platform::report::PreparedReport PrepareOltasMegtagadas(const QString& doctorName);
platform::report::PreparedReport PrepareOjoterossz();
platform::report::PreparedReport PrepareLyssaUtmutato();
platform::report::PreparedReport PrepareLyssaGyanu();

// On the printer ListPrinterIndex names (-1 the default printer), with CurrentDoctorName.
bool PrintOltasMegtagadas();
bool PrintOjoterossz();
// The preview window, whose print button uses the same printer.
void PreviewLyssaUtmutato();
void PreviewLyssaGyanu();

}  // namespace adatokprintouts
