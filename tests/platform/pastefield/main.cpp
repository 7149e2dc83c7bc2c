// The other side of the paste-key tests (pastekeys_test.cpp), run under their X server: a
// multi-line field that takes the keys, or another program that holds a text on the clipboard
// meanwhile. It tells the test where it is in lines on stdout and ends when its stdin closes.
//
//   pastefield field program|qt plain|rich
//     A QPlainTextEdit (plain) or QTextEdit (rich) alone in its window, under the program's
//     application or Qt's own. "ready" once the field has the keyboard; after each paste key
//     the field has been given, once that key is handled to the end (Qt's paste reads another
//     program's clipboard within it), and likewise after each middle-button click on it,
//     "pasted " and the field's text, percent-encoded; the field is emptied for the next key.
//     Its context menu says "menu X Y" once it is on the screen, X Y the middle of its
//     "Beillesztés" on the screen; "clipboard changed" when the clipboard changes while it is up
//     (its owner has quit); and "pasted" as above once it has closed and what was chosen in it
//     has been done. Qt's texts are Hungarian under either application.
//   pastefield own clipboard|selection <text>
//     Holds the text on the clipboard or on the selection (the middle button's); "owning" once
//     it does.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <cstdio>
#include <memory>

#include "platform/ui/application.h"
#include "support/xchildside.h"

namespace {

using testsupport::xchildside::Say;

// Says "pasted" after each paste key or middle-button release that reaches the field, and after
// its context menu closes, once their handling is over. It watches before the program's guard
// does (filters run newest first) and never stops an event.
class PasteReport : public QObject {
 public:
  explicit PasteReport(QWidget* field) : field_(field) {
    qApp->installEventFilter(this);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
      if (menu_ && mode == QClipboard::Clipboard) Say("clipboard changed");
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && IsFieldMenu(menu)) WatchMenu(menu, event->type());
    const bool key = watched == field_ && event->type() == QEvent::KeyPress &&
                     static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
    const bool middle = watched == static_cast<QAbstractScrollArea*>(field_)->viewport() &&
                        event->type() == QEvent::MouseButtonRelease &&
                        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    if (key || middle)
      QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  void Report() {
    QString text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field_)) {
      text = plain->toPlainText();
      plain->clear();
    } else if (auto* rich = qobject_cast<QTextEdit*>(field_)) {
      text = rich->toPlainText();
      rich->clear();
    }
    Say("pasted " + text.toUtf8().toPercentEncoding());
  }

  bool IsFieldMenu(const QMenu* menu) const {
    return menu->parent() == field_ || menu->parent() == static_cast<QAbstractScrollArea*>(field_)->viewport();
  }

  // Its first painting tells that the menu is on the screen, where a click reaches it.
  void WatchMenu(QMenu* menu, QEvent::Type type) {
    if (type == QEvent::Show) {
      menu_ = menu;
      painted_ = false;
    } else if (type == QEvent::Paint && menu == menu_ && !painted_) {
      painted_ = true;
      QMetaObject::invokeMethod(this, [this] { SayWhereItPastes(); }, Qt::QueuedConnection);
    } else if (type == QEvent::Hide && menu == menu_) {
      menu_ = nullptr;
      QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
    }
  }

  void SayWhereItPastes() {
    if (!menu_) return;
    for (QAction* action : menu_->actions()) {
      if (action->objectName() != QLatin1String("edit-paste")) continue;
      const QPoint at = menu_->mapToGlobal(menu_->actionGeometry(action).center());
      Say(QByteArray("menu ") + QByteArray::number(at.x()) + ' ' + QByteArray::number(at.y()));
      return;
    }
    Say("menu without Beillesztés");
  }

  QWidget* field_;
  QPointer<QMenu> menu_;
  bool painted_ = false;
};

int Field(const QString& kind) {
  std::unique_ptr<QWidget> field;
  if (kind == QLatin1String("plain"))
    field = std::make_unique<QPlainTextEdit>();
  else
    field = std::make_unique<QTextEdit>();
  PasteReport report(field.get());
  field->resize(320, 200);
  field->show();
  field->activateWindow();
  field->setFocus();
  // The keys go to the window with the X server's focus, which it has once Qt made it active.
  bool ready = false;
  auto sayReady = [&] {
    if (ready || !field->hasFocus()) return;
    ready = true;
    Say("ready");
  };
  QObject::connect(qApp, &QApplication::focusChanged, sayReady);
  sayReady();
  testsupport::xchildside::Listen();
  return QApplication::exec();
}

int Own(const QString& mode, const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const bool selection = mode == QLatin1String("selection");
  clipboard->setText(text, selection ? QClipboard::Selection : QClipboard::Clipboard);
  if (!(selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())) {
    std::fprintf(stderr, "pastefield: the X server did not give the %s to this program\n", qPrintable(mode));
    return 2;
  }
  Say("owning");
  testsupport::xchildside::Listen();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList args = [&] {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
  }();
  const bool field = args.size() == 3 && args[0] == QLatin1String("field");
  const bool own = args.size() == 3 && args[0] == QLatin1String("own");
  if (!field && !own) {
    std::fprintf(stderr, "usage: pastefield field program|qt plain|rich | pastefield own clipboard|selection TEXT\n");
    return 2;
  }
  // The program's application carries its guards; Qt's own shows Qt as it is.
  std::unique_ptr<QApplication> app;
  if (field && args[1] == QLatin1String("program"))
    app = std::make_unique<platform::ui::Application>(argc, argv);
  else
    app = std::make_unique<QApplication>(argc, argv);
  // The menu's items, chosen by their keys, read as the program's do.
  platform::ui::LoadQtTranslations();
  return field ? Field(args[2]) : Own(args[1], args[2]);
}
