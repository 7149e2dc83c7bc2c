// The other side of the wait note's keyboard test (uzenetdlg_keys_test.cpp), run under its X
// server with the program's application: a work window whose field has the keyboard, and the
// wait note its main window makes. It tells the test where it is in lines on stdout and ends
// when its stdin closes.
//   "ready" once the work window is active and its field has the keyboard.
//   A line "wait" on stdin shows the note; "waiting" once the note is on the screen and the X
//   server has handled what the program asked of it till then. The window manager maps the note
//   and, should it give it the keyboard, does so as it maps it.
//   After each key that reaches the program, once it is handled: "typed in" the object name of
//   the window it reached, then the active window's and the focus widget's, and the field's text.
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include "core/uzenetdlg.h"
#include "platform/ui/application.h"
#include "support/xchildside.h"

namespace {

using testsupport::xchildside::Say;

QByteArray NameOf(const QWidget* widget) { return widget ? widget->objectName().toUtf8() : QByteArray("none"); }

class Watch : public QObject {
 public:
  explicit Watch(QLineEdit* field) : field_(field) {
    qApp->installEventFilter(this);
    testsupport::xchildside::Listen([this](const QByteArray& line) {
      if (line != "wait") return;
      noteShown_ = false;
      uzenetdlg::ShowWait(QStringLiteral("Ellenőrzés folyamatban..."));
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
      const QByteArray window = NameOf(static_cast<QWidget*>(watched)->window());
      QMetaObject::invokeMethod(this, [this, window] { Typed(window); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Paint && watched == UzenetDlg && !noteShown_) {
      noteShown_ = true;
      QMetaObject::invokeMethod(this, [] {
        // Asking where the pointer is waits for the X server's answer, which it gives only once
        // it has handled every request the program sent before.
        QCursor::pos();
        Say("waiting");
      }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Typed(const QByteArray& window) {
    Say("typed in " + window + "; active " + NameOf(QApplication::activeWindow()) + "; focus " +
        NameOf(QApplication::focusWidget()) + "; field \"" + field_->text().toUtf8() + '"');
  }

  QLineEdit* field_;
  bool noteShown_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  QMainWindow work;
  work.setObjectName(QStringLiteral("WorkWindow"));
  auto* field = new QLineEdit(&work);
  field->setObjectName(QStringLiteral("Field"));
  work.setCentralWidget(field);
  uzenetdlg::Create(&work);
  Watch watch(field);
  work.resize(320, 200);
  work.show();
  work.activateWindow();
  field->setFocus();
  // Keys go to the window with the X server's focus, which it has once Qt made it active.
  bool ready = false;
  auto sayReady = [&] {
    if (ready || !field->hasFocus() || QApplication::activeWindow() != &work) return;
    ready = true;
    Say("ready");
  };
  QObject::connect(&app, &QApplication::focusChanged, sayReady);
  sayReady();
  return QApplication::exec();
}
