#pragma once
// The program's QApplication: an error that an event handler leaves uncaught (a database error
// of a menu item, a file that cannot be read) is shown in the application's error box instead
// of ending the program, and the program goes on. Qt's own texts are Hungarian.
#include <QApplication>

namespace platform::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Installs Qt's Hungarian translation (the application does so when it starts); false when the
// system has none.
bool LoadQtTranslations();

// Shows an error that reached the top of the program.
void ShowUncaught(const std::exception& e);

}  // namespace platform::ui
