#include "support/realboxes.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QModelIndex>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/ui/workwindow.h"

namespace testsupport {

namespace {
// Where the box stands now: its window, and whether a window kept on top covers part of it.
Placement PlacementOf(QWidget* box) {
  Placement placement{box->parentWidget(), false};
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != box && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
        other->frameGeometry().intersects(box->frameGeometry()))
      placement.covered = true;
  return placement;
}
}  // namespace

class RealBoxes::Backend : public platform::ui::Backend {
 public:
  explicit Backend(RealBoxes* owner) : owner_(owner) {}

  platform::ui::Answer Show(const platform::ui::Message& m) override {
    owner_->messages_.push_back(m);
    // The user reads the box once it is up and presses Enter; the box's own loop runs meanwhile.
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [this, &user, text = platform::ui::DisplayText(m.text)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->text() != text) return;
      user.stop();
      owner_->placements_.push_back(PlacementOf(box));
      QTest::keyClick(box, Qt::Key_Return);
    });
    user.start();
    // A window manager gives the keyboard back to the window the box came up over.
    if (platform::ui::IsWorkWindow(QApplication::activeWindow())) over_ = QApplication::activeWindow();
    const QPointer<QWidget> over = over_;
    const platform::ui::Answer answer = owner_->widgets_->Show(m);
    if (over && over->isVisible() && !over->isActiveWindow()) over->activateWindow();
    return answer;
  }

  QStringList PickFiles(const platform::ui::FileRequest& r) override {
    ADD_FAILURE_AT(__FILE__, __LINE__) << "unscripted file picker: " << r.caption.toStdString();
    return {};
  }

  bool IsCtrlHeld() override { return false; }

 private:
  RealBoxes* owner_;
  QPointer<QWidget> over_;  // the window the last box came up over
};

RealBoxes::RealBoxes() {
  previous_ = platform::ui::SetBackend(nullptr);  // the program's own boxes
  widgets_ = platform::ui::SetBackend(std::make_unique<Backend>(this));
}

RealBoxes::~RealBoxes() { platform::ui::SetBackend(std::move(previous_)); }

QStringList RealBoxes::Texts() const {
  QStringList texts;
  for (const platform::ui::Message& m : messages_) texts << m.text;
  return texts;
}

RealPrompts::RealPrompts(std::vector<std::optional<QString>> answers)
    : answers_(std::move(answers)), user_(std::make_unique<QTimer>()) {
  // The program's own input box, in place of the watchdog's refusal of unscripted prompts.
  previous_ = platform::ui::inputquery::SetBackend({});
  user_->setInterval(10);
  QObject::connect(user_.get(), &QTimer::timeout, [this] { Answer(); });
  user_->start();
}

RealPrompts::~RealPrompts() { platform::ui::inputquery::SetBackend(std::move(previous_)); }

void RealPrompts::Answer() {
  auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible() || box->property("answered").toBool()) return;
  box->setProperty("answered", true);
  prompts_ << box->labelText();
  placements_.push_back(PlacementOf(box));
  if (next_ >= answers_.size()) {
    ADD_FAILURE() << "unexpected prompt: " << box->labelText().toStdString();
    QTest::keyClick(box, Qt::Key_Escape);
    return;
  }
  const std::optional<QString> answer = answers_[next_++];
  if (!answer) {
    QTest::keyClick(box, Qt::Key_Escape);
    return;
  }
  auto* edit = box->findChild<QLineEdit*>();
  if (!edit) {
    ADD_FAILURE() << "a prompt without an edit";
    return;
  }
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  TypeText(edit, *answer);
  QTest::keyClick(edit, Qt::Key_Return);
}

bool ProcessUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void ProcessPosted() {
  // Twice: what the first round runs may post its own follow-up (a store after a focus change).
  for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
}

bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return ProcessUntil([window] { return window->isActiveWindow(); }, 2000);
}

namespace {
// Sees whether a message box came up while it lives.
class BoxSeen : public QObject {
 public:
  BoxSeen() { qApp->installEventFilter(this); }
  ~BoxSeen() override { qApp->removeEventFilter(this); }
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) seen = true;
    return false;
  }
};
}  // namespace

void UserClick(QWidget* widget) {
  QTest::mousePress(widget, Qt::LeftButton);
  bool boxed = false;
  {
    BoxSeen box;
    ProcessPosted();
    boxed = box.seen;
  }
  QTest::mouseRelease(widget, Qt::LeftButton, {}, boxed ? QPoint(-10, -10) : QPoint());
  ProcessPosted();
}

const char* OpenByName(OpenBy by) {
  switch (by) {
    case OpenBy::F2: return "F2";
    case OpenBy::DoubleClick: return "double-click";
    case OpenBy::Typing: return "typing";
    case OpenBy::SecondClick: return "a second click";
  }
  return "";
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

namespace {
QWidget* OpenEditor(QAbstractItemView* grid) {
  QWidget* focus = QApplication::focusWidget();
  return focus && focus != grid && grid->isAncestorOf(focus) ? focus : nullptr;
}

// Puts the cursor on the cell by a click unless it is there; false when the window is not shown.
bool CursorTo(QAbstractItemView* grid, const QModelIndex& cell) {
  // The user's keys and clicks go to the window they work in; a window that closed meanwhile is
  // not brought back, so a close that should not have happened is not hidden.
  if (!grid->window()->isVisible()) return false;
  if (!grid->window()->isActiveWindow() && !ShowActive(grid->window())) return false;
  if (grid->currentIndex() != cell)
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  ProcessPosted();
  return true;
}
}  // namespace

QWidget* TypeIntoOpenCell(QAbstractItemView* grid, const QModelIndex& cell, OpenBy by, const QString& typed) {
  if (!CursorTo(grid, cell)) return nullptr;
  const QPoint at = grid->visualRect(cell).center();
  QWidget* editor = OpenEditor(grid);
  bool typedFirst = false;
  if (!editor) {
    switch (by) {
      case OpenBy::F2: QTest::keyClick(grid, Qt::Key_F2); break;
      case OpenBy::DoubleClick:
        // A double-click's first click, then the second one the system reports as a double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        break;
      case OpenBy::Typing:
        TypeText(grid, typed.left(1));
        typedFirst = true;
        break;
      case OpenBy::SecondClick:
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        ProcessUntil([grid] { return OpenEditor(grid) != nullptr; }, 2000);
        break;
    }
    ProcessPosted();
    editor = OpenEditor(grid);
  }
  if (!editor) return nullptr;
  if (by != OpenBy::Typing) QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);  // over what the cell holds
  TypeText(editor, typedFirst ? typed.mid(1) : typed);
  return editor;
}

QWidget* PressF2On(QAbstractItemView* grid, const QModelIndex& cell) {
  if (!CursorTo(grid, cell)) return nullptr;
  if (QWidget* opened = OpenEditor(grid)) {
    QTest::keyClick(opened, Qt::Key_Escape);
    ProcessPosted();
  }
  if (OpenEditor(grid)) return nullptr;
  QTest::keyClick(grid, Qt::Key_F2);
  ProcessPosted();
  return OpenEditor(grid);
}

bool TypeIntoCell(QAbstractItemView* grid, const QModelIndex& cell, OpenBy by, const QString& typed) {
  QWidget* editor = TypeIntoOpenCell(grid, cell, by, typed);
  if (!editor) return false;
  QTest::keyClick(editor, Qt::Key_Return);
  ProcessPosted();
  return true;
}

}  // namespace testsupport
