#include "medication/update/updateservices.h"

#include <QPointer>

#include "core/mainwindow/mainform.h"
#include "core/services.h"
#include "medication/update/drugupdate.h"
#include "platform/busy.h"

namespace {

// The update's progress on the main window's panel.
drugupdate::View MainWindowPanel() {
  QPointer<QWidget> panel = mainform ? mainform->GyfrissitPanel : nullptr;
  QPointer<QLabel> label = mainform ? mainform->lblGyogysz : nullptr;
  QPointer<QProgressBar> bar = mainform ? mainform->pbGyogysz : nullptr;
  drugupdate::View view;
  view.setVisible = [panel, bar](bool visible) {
    if (bar) bar->setVisible(visible);
    if (panel) panel->setVisible(visible);
    if (panel && panel->window()) panel->window()->repaint();
  };
  view.setText = [label](const QString& text) {
    if (label) label->setText(text);
  };
  view.setPercent = [bar](int percent) {
    if (!bar) return;
    if (percent < 0) {
      bar->setRange(0, 0);  // the server named no size: the bar only shows that data arrives
    } else {
      bar->setRange(0, 100);
      bar->setValue(percent);
    }
  };
  return view;
}

}  // namespace

void RegisterDrugUpdateServices() {
  services::DrugVersionIsCurrent = [] { return drugupdate::CheckVersionAtStartup(); };
  services::RunDrugUpdate = [] { drugupdate::RunUpdate(MainWindowPanel()); };
}
