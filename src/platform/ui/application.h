#pragma once
// The program's QApplication: an error that an event handler leaves uncaught (a database error
// of a menu item, a file that cannot be read) is shown in the application's error box instead
// of ending the program, and the program goes on. Qt's own texts are Hungarian.
#include <QApplication>

#include "platform/ui/pasteguard.h"

class QLabel;

namespace platform::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  PasteGuard pasteGuard_{this};  // from the start: no paste key with nothing to paste ends the program
};

// The accents of capital letters (Á, Ö, Ő) rise above the ascent of many fonts, while a label is
// laid out only as high as the ascent and the descent: their tops would be cut ("Osszesen"). The
// label gets the missing pixels as a top margin; the application does so for every label when it
// is first shown and whenever its font changes.
void MakeRoomForAccents(QLabel* label);

// Installs Qt's Hungarian translation (the application does so when it starts); false when the
// system has none.
bool LoadQtTranslations();

// Shows an error that reached the top of the program.
void ShowUncaught(const std::exception& e);

}  // namespace platform::ui
