#include "core/mainmenu.h"

TMainMenu::TMainMenu(QMainWindow* mainform) : QObject(mainform), mainform_(mainform) {}

QAction* TMainMenu::Item(const QString& componentName) const {
  return mainform_->menuBar()->findChild<QAction*>(componentName);
}

void TMainMenu::RendelesMenuClick() {}
