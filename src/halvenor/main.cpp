// The practice program: takes no command-line parameters.
#include "platform/ui/application.h"

#include "core/mainwindow/mainform.h"
#include "halvenor/registerall.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvenor"));
  QApplication::setApplicationVersion(QStringLiteral(HALVENOR_VERSION));
  // The subsystems hand the core the entry routines of their dialogs.
  RegisterAllServices();
  return RunHalvenor();
}
