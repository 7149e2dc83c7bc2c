#pragma once
// The printed severe-disability certificate: the issuer, the patient, the tax number, the
// anamnesis, status and diagnosis, and the condition's box ticked with its dates. A new one
// prints twice; a stored one is shown in the preview as it was issued.
#include <QDate>
#include <QSqlRecord>
#include <QString>

#include "certificates/disability/disabilitystore.h"
#include "platform/report/prepared.h"

namespace disabilitycertificate {

// A tax number is accepted empty or as digits only, at most 10 of them.
bool TaxNumberAccepted(const QString& text);
inline const char* const kTaxNumberRefused = "Nem megfelelő érték!";

// The tax year as the certificate heads it: the year of the day and a full stop.
QString TaxYear(const QDate& day);

// A new certificate (frxSulyosFogy, 2 copies), issued today; or a stored one again
// (frxKorabbiSulyosFogy, 1 copy), dated and headed by the day it was recorded. `patient` is the
// patient's beteg row.
platform::report::PreparedReport PrepareNew(const disabilitystore::Certificate& c, const QSqlRecord& patient,
                                            const QDate& today);
platform::report::PreparedReport PrepareStored(const disabilitystore::Certificate& c, const QSqlRecord& patient);

// Prints the new certificate on the list printer (the printer dialog while Ctrl is held); true
// when printed.
bool PrintNew(const disabilitystore::Certificate& c, const QSqlRecord& patient, const QDate& today);
// The stored one in the preview, printable on the list printer.
void PreviewStored(const disabilitystore::Certificate& c, const QSqlRecord& patient);

}  // namespace disabilitycertificate
