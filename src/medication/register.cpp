/*
 * Plugs the medication subsystem into the core by assigning lambdas to the core's service slots,
 * then lets each sub-area register its own slots. The lambdas only forward to gyogyunit and
 * CreateGyogyadat, except the version-date slot, which also stores and reports before returning.
 */
#include "medication/register.h"

#include "core/services.h"
#include "medication/gyogyadat.h"
#include "medication/gyogyunit.h"
#include "medication/history/historyservices.h"
#include "medication/update/updateservices.h"
#include "medication/prescription/prescriptionservices.h"
#include "medication/narcotics/narcoticsservices.h"
#include "medication/kgy/kgyservices.h"
#include "medication/permanent/permanentservices.h"

void RegisterMedicationServices() {
  services::CreateMedicationModules = [] { CreateGyogyadat(); };
  services::EnablePrescriptionFeatures = [] { gyogyunit::EnablePrescriptionFeatures(); };
  services::ReadDrugDataVersionDate = [] {
    const QDate date = gyogyunit::ReadDrugDataVersionDate();
    // The date is kept in gyogyunit::DrugDataVersionDate as well as returned, and it is stored
    // before the one-time report runs.
    gyogyunit::DrugDataVersionDate = date;
    // Every extra barcode fails without a data date: say so once, when it is first found.
    gyogyunit::ReportUnknownDrugDataOnce();
    return date;
  };
  services::WarnIfDrugDataOutdated = [] { gyogyunit::WarnIfDrugDataOutdated(); };
  RegisterDrugUpdateServices();
  RegisterPrescriptionServices();
  RegisterHistoryServices();
  RegisterNarcoticsServices();
  RegisterKgyServices();
  RegisterPermanentServices();
}
