#pragma once
// The main window: what happens when the program's main form is created, shown, first
// activated and closed. The menu and the consultation loop are TMainMenu's.
#include <QMainWindow>
#include <memory>

#include "core/mainwindow/progresspanel.h"

class TMainMenu;
namespace Ui {
class Tmainform;
}

class Tmainform : public QMainWindow {
 public:
  explicit Tmainform(QWidget* parent = nullptr);
  ~Tmainform() override;

  // False when the program must end (missing or unknown practice type).
  bool FormCreate();
  // False when the program must end (login refused).
  bool FormShow();
  void FormActivate();
  void FormClose();

  void FrissitesUzenet();
  // Clears what a restore killed half-way left behind (scratch database, files).
  void ClearRestoreLeftovers();
  void Gyogyszerfrissites();
  void Adatbazis_modositas();
  // Next practice of the connection list; the window shows which one it works on.
  void PraxisvaltMenuClick();

  bool FirstActivation() const { return firstActivation_; }
  // The progress panel's steps over this window's widgets; they do nothing once it is gone.
  progresspanel::Panel ProgressPanel();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainMenu* MainMenu1;

  bool firstActivation_ = false;
  bool shown_ = false;
  bool closing_ = false;
  bool loggedIn_ = false;

  // The static frame (mainform.ui); the menu is built from data by TMainMenu.
  std::unique_ptr<Ui::Tmainform> ui_;
};

inline Tmainform* mainform = nullptr;

// The program entry after QApplication: creates the long-lived objects in order and runs the
// event loop. Returns the exit code.
int RunHalvenor();
