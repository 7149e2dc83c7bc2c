// The practice program: takes no command-line parameters.
#include "platform/ui/application.h"

#include "certificates/register.h"
#include "core/mainwindow/mainform.h"
#include "core/register.h"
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
  RegisterCoreServices();
  RegisterPatientServices();
  RegisterMedicationServices();
  RegisterSickPayServices();
  RegisterCertificateServices();
  RegisterVaccinationServices();
  RegisterReportServices();
  return RunHalvenor();
}
