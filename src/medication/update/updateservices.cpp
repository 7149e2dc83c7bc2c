#include "medication/update/updateservices.h"

#include "core/mainwindow/progresspanel.h"
#include "core/services.h"
#include "medication/update/drugupdate.h"
#include "platform/busy.h"

namespace {

// The update's progress on the main window's panel.
drugupdate::View MainWindowPanel() {
  const progresspanel::Panel panel = progresspanel::MainWindow();
  return {panel.setVisible, panel.setText, panel.setPercent};
}

}  // namespace

void RegisterDrugUpdateServices() {
  services::DrugVersionIsCurrent = [] { return drugupdate::CheckVersionAtStartup(); };
  services::RunDrugUpdate = [] { drugupdate::RunUpdate(MainWindowPanel()); };
}
