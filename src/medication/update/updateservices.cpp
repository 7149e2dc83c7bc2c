/*
 * Fills the core's drug-update slots: the start-up version check, and the update run given the
 * main window.
 */
#include "medication/update/updateservices.h"

#include "core/mainwindow/progresspanel.h"
#include "core/services.h"
#include "medication/update/drugupdate.h"
#include "platform/busy.h"

void RegisterDrugUpdateServices() {
  services::DrugVersionIsCurrent = [] { return drugupdate::CheckVersionAtStartup(); };
  services::RunDrugUpdate = [] { drugupdate::RunUpdate(progresspanel::MainWindow()); };
}
