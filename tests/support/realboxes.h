#pragma once
// Message boxes as a user meets them: each is the program's real QMessageBox, run in its own
// modal loop, and a timer presses Enter on it once it is up, as the user does. The scripted
// backend answers at once and runs no loop, which hides what a nested loop does to an event still
// being handled (an editor half opened, a focus change, a selection change).
// Also the keys and clicks a user gives a grid's cells.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"

class QAbstractItemView;
class QModelIndex;
class QTimer;

namespace testsupport {

// How a box or prompt stood on the screen while it was up.
struct Placement {
  QPointer<QWidget> owner;  // the window it belongs to and is centred on
  bool covered = false;     // a window that stays on top (a note) stood over part of it
};

class RealBoxes {
 public:
  RealBoxes();
  ~RealBoxes();
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

  // Every box shown, in order; each was answered with Enter (its default button).
  const std::vector<platform::ui::Message>& Messages() const { return messages_; }
  QStringList Texts() const;
  // Where each box stood, in the same order.
  const std::vector<Placement>& Placements() const { return placements_; }
  void Clear() {
    messages_.clear();
    placements_.clear();
  }

 private:
  class Backend;
  std::vector<platform::ui::Message> messages_;
  std::vector<Placement> placements_;
  std::unique_ptr<platform::ui::Backend> widgets_;   // the program's own boxes
  std::unique_ptr<platform::ui::Backend> previous_;  // put back at the end
};

// Prompts (platform/ui/inputquery.h) as a user meets them: the program's real input box, run in
// its own modal loop; once it is up the user types the next answer and presses Enter (an empty
// optional: Esc). A prompt beyond the answers fails the test and is cancelled.
class RealPrompts {
 public:
  explicit RealPrompts(std::vector<std::optional<QString>> answers);
  ~RealPrompts();
  RealPrompts(const RealPrompts&) = delete;
  RealPrompts& operator=(const RealPrompts&) = delete;

  // The prompts' texts and where each stood, in order.
  const QStringList& Prompts() const { return prompts_; }
  const std::vector<Placement>& Placements() const { return placements_; }

 private:
  void Answer();
  std::vector<std::optional<QString>> answers_;
  size_t next_ = 0;
  QStringList prompts_;
  std::vector<Placement> placements_;
  std::unique_ptr<QTimer> user_;  // the user, looking for the next prompt
  platform::ui::inputquery::Backend previous_;  // put back at the end
};

// Runs the event loop until `done` holds or `ms` have passed; false when it never held. Events
// posted to run after the one being handled (and the boxes they show) run here.
bool ProcessUntil(const std::function<bool()>& done, int ms = 5000);
// Runs what has been posted so far (and the boxes it shows).
void ProcessPosted();

// Shows the window and makes it the active one, so that focus changes send their events as on
// a desktop; false when it never became active.
bool ShowActive(QWidget* window);

// A click as a user gives it, the press and the release apart: what the press set off (a store
// as the focus leaves a grid) runs in between. A box that came up meanwhile takes the release,
// so the click is lost, as on a desktop.
void UserClick(QWidget* widget);

// The user's ways into a cell: F2 on it, a double-click on it, typing over it, or a second click
// on the current cell (which opens its editor once a double-click's time has passed).
enum class OpenBy { F2, DoubleClick, Typing, SecondClick };
const char* OpenByName(OpenBy by);
// Types `text` into the widget with the keyboard; characters beyond ASCII ("€", "ő") come as the
// text of a key the keyboard has no code for.
void TypeText(QWidget* widget, const QString& text);
// Puts the cursor on the cell by a click and opens its editor by `by` (a grid that opens it as
// the cursor arrives needs no more); `typed` goes into the editor, replacing its text: after F2 or
// a click the text is selected by hand first, typing over the cell just types, so the grid itself
// must have selected what the cell holds. The editor is left open, as by a user who then clicks
// elsewhere; nullptr when no editor took the keyboard, or the window is not shown.
QWidget* TypeIntoOpenCell(QAbstractItemView* grid, const QModelIndex& cell, OpenBy by, const QString& typed);
// F2 on the cell as a user presses it: the cursor is put there by a click, and an editor the grid
// opened as the cursor arrived is closed with Esc first, so that the key reaches the grid. The
// editor F2 opened, its text as it opened; nullptr when none took the keyboard.
QWidget* PressF2On(QAbstractItemView* grid, const QModelIndex& cell);
// TypeIntoOpenCell, and Enter hands the text to the grid. False when no editor took the keyboard.
bool TypeIntoCell(QAbstractItemView* grid, const QModelIndex& cell, OpenBy by, const QString& typed);

}  // namespace testsupport
