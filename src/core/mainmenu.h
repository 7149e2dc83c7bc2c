#pragma once
// The main window's menu tree and the consultation loop.
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>

class TMainMenu : public QObject {
 public:
  // Builds the menu into the window's menu bar.
  explicit TMainMenu(QMainWindow* mainform);

  // The menu item of that component name ("PraxisvaltMenu"); nullptr when there is none.
  QAction* Item(const QString& componentName) const;

  // The consultation loop: the patient picker again and again until it is cancelled.
  void RendelesMenuClick();

 private:
  QMainWindow* mainform_;
};
