#pragma once
// Values that the choosers of this library hand back to the dialogs that open them. A chooser
// writes here only when the user chose something (its entry routine says so); the caller reads
// them after such a result. The last choice stays until the next one.
#include <QString>

// The institution picker: the code and name of the institution chosen last.
namespace intkeres {
inline QString SelectedInstitutionCode;
inline QString SelectedInstitutionName;
}  // namespace intkeres

// The earlier-certificates window: the text of the certificate chosen to fill the one being
// written.
namespace korabbiigazolas {
inline QString ChosenCertificateText;
}  // namespace korabbiigazolas
