// The practice program: takes no command-line parameters.
#include "platform/ui/application.h"

#include "certificates/register.h"
#include "core/dokuprint/dokuprintservices.h"
#include "core/mainwindow/mainform.h"
#include "core/notes/notesservices.h"
#include "medication/register.h"
#include "patients/register.h"
#include "reports/register.h"
#include "sickpay/register.h"
#include "vaccination/register.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvenor"));
  QApplication::setApplicationVersion(QStringLiteral(HALVENOR_VERSION));
  // The subsystems hand the core the entry routines of their dialogs.
  RegisterPatientServices();
  RegisterMedicationServices();
  RegisterSickPayServices();
  RegisterCertificateServices();
  RegisterNotesServices();
  RegisterDokuprintServices();
  RegisterVaccinationServices();
  RegisterReportServices();
  return RunHalvenor();
}
