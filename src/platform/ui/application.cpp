#include "platform/ui/application.h"

#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace platform::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
  return false;
}

void ShowUncaught(const std::exception& e) {
  ShowError(QString::fromUtf8(e.what()), ApplicationTitle());
}

}  // namespace platform::ui
