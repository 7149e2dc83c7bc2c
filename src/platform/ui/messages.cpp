/*
 * Routes every box, question, file picker and Ctrl test through one backend object kept in a
 * function-local static. That backend starts as the widget backend and can be swapped by tests.
 * The free functions only pack their arguments into a Message or FileRequest and call
 * CurrentBackend(), so a test backend sees each request as the caller made it. The widget backend
 * shows a modal QMessageBox over the current work window, with Hungarian button captions and a
 * minimum width from CaptionWidth, and maps the clicked button back to an Answer.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QAbstractButton>
#include <utility>

#include "platform/ui/workwindow.h"

namespace platform::ui {
namespace {

QString& TitleStore() {
  // ShowMessage and the step error boxes use this caption until SetApplicationTitle replaces it.
  static QString title = QStringLiteral("Halvenor");
  return title;
}

class WidgetBackend : public Backend {
 public:
  Answer Show(const Message& m) override {
    QMessageBox box(WorkWindow());
    box.setWindowTitle(m.caption);
    box.setText(DisplayText(m.text));
    switch (m.icon) {
      case Icon::Information: box.setIcon(QMessageBox::Information); break;
      case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
      case Icon::Error: box.setIcon(QMessageBox::Critical); break;
      case Icon::Question: box.setIcon(QMessageBox::Question); break;
      case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons buttons;
    switch (m.buttons) {
      case Buttons::Ok: buttons = QMessageBox::Ok; break;
      case Buttons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
      case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
      case Buttons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(buttons);
    // Hungarian captions even where Qt's translation is not installed.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "&Igen"}, {QMessageBox::No, "&Nem"}, {QMessageBox::Cancel, "Mégse"}, {QMessageBox::Ok, "OK"}};
    // Only buttons the box actually has are renamed; button() returns null for the others.
    for (const auto& [which, caption] : captions)
      if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(caption));
    box.setDefaultButton(ToButton(m.defaultAnswer));
    // A box sizes itself to its text alone; a row as wide as the title bar keeps the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
      grid->addItem(new QSpacerItem(CaptionWidth(m.caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
      case QMessageBox::Yes: return Answer::Yes;
      case QMessageBox::No: return Answer::No;
      case QMessageBox::Cancel: return Answer::Cancel;
      // Any result other than Yes, No or Cancel, whether the Ok button or a box closed some other
      // way, counts as No in a Yes/No box and as Ok in every other kind of box.
      default: return m.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
  }

  QStringList PickFiles(const FileRequest& r) override {
    QWidget* parent = WorkWindow();
    switch (r.kind) {
      case FileDialogKind::Open: {
        QString f = QFileDialog::getOpenFileName(parent, r.caption, r.directory, r.filter);
        // QFileDialog reports a cancel as an empty name, which becomes the empty list that the
        // Backend contract reads as cancelled.
        return f.isEmpty() ? QStringList{} : QStringList{f};
      }
      case FileDialogKind::OpenMany:
        return QFileDialog::getOpenFileNames(parent, r.caption, r.directory, r.filter);
      case FileDialogKind::Save: {
        // Without a proposed name the dialog opens on the directory; with directory "/tmp" and
        // name "a.csv" it starts at "/tmp/a.csv".
        QString start = r.fileName.isEmpty() ? r.directory : r.directory + '/' + r.fileName;
        QString f = QFileDialog::getSaveFileName(parent, r.caption, start, r.filter);
        return f.isEmpty() ? QStringList{} : QStringList{f};
      }
      case FileDialogKind::Folder: {
        QString f = QFileDialog::getExistingDirectory(parent, r.caption, r.directory);
        return f.isEmpty() ? QStringList{} : QStringList{f};
      }
    }
    return {};
  }

  // Reads the keyboard state at the moment of the call, not from the last event delivered.
  bool IsCtrlHeld() override {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
  }

 private:
  static QMessageBox::StandardButton ToButton(Answer a) {
    switch (a) {
      case Answer::Yes: return QMessageBox::Yes;
      case Answer::No: return QMessageBox::No;
      case Answer::Cancel: return QMessageBox::Cancel;
      case Answer::Ok: return QMessageBox::Ok;
    }
    return QMessageBox::Ok;
  }
};

std::unique_ptr<Backend>& Store() {
  static std::unique_ptr<Backend> backend = std::make_unique<WidgetBackend>();
  return backend;
}

QStringList Pick(FileDialogKind kind, const QString& caption, const QString& dir,
                 const QString& filter, const QString& name = {}) {
  return CurrentBackend().PickFiles(FileRequest{kind, caption, dir, filter, name});
}

}  // namespace

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
  // A null backend puts the widget backend back, so the store never holds null and
  // CurrentBackend() can dereference it unchecked.
  if (!backend) backend = std::make_unique<WidgetBackend>();
  // After the swap, `backend` holds the previous one, which is returned to the caller.
  std::swap(Store(), backend);
  return backend;
}

Backend& CurrentBackend() { return *Store(); }

QString DisplayText(const QString& text) {
  QString t = text;
  // Pairs of "\r\n" become one break first; replacing lone "\r" first would turn "a\r\nb" into
  // "a\n\nb", two breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

int CaptionWidth(const QString& caption) {
  // X11 window titles carry the application's display name after a dash, unless already there.
  const QString program = QGuiApplication::applicationDisplayName();
  // With display name "Prog", the caption "Figyelem!" is measured as "Figyelem! — Prog"; a caption
  // that already holds the name, or an empty display name, is measured as it stands.
  const QString shown = program.isEmpty() || caption.contains(program) ? caption
                                                                     : caption + QStringLiteral(" \u2014 ") + program;
  QFont font = QApplication::font();
  font.setBold(true);
  // The window icon at the left, minimise/maximise/close at the right, and the frame's padding.
  constexpr int kTitleBarChrome = 160;
  // The result is the text's pixel advance plus the fixed chrome allowance; the widget backend
  // adds it to the box as a fixed-width spacer row.
  return QFontMetrics(font).horizontalAdvance(shown) + kTitleBarChrome;
}

Answer MessageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons,
                  Answer defaultAnswer) {
  return CurrentBackend().Show(Message{text, caption, icon, buttons, defaultAnswer});
}

void ShowInfo(const QString& text, const QString& caption) {
  MessageBox(text, caption, Icon::Information, Buttons::Ok);
}
void ShowWarning(const QString& text, const QString& caption) {
  MessageBox(text, caption, Icon::Warning, Buttons::Ok);
}
void ShowError(const QString& text, const QString& caption) {
  MessageBox(text, caption, Icon::Error, Buttons::Ok);
}
void ShowMessage(const QString& text) {
  MessageBox(text, ApplicationTitle(), Icon::None, Buttons::Ok);
}
bool AskYesNo(const QString& text, const QString& caption, Icon icon, bool defaultNo) {
  // defaultNo only picks which button is the default; the result is true just for the Yes answer.
  return MessageBox(text, caption, icon, Buttons::YesNo, defaultNo ? Answer::No : Answer::Yes) ==
         Answer::Yes;
}

QString GetOpenFileName(const QString& caption, const QString& dir, const QString& filter) {
  // value(0) yields an empty string when the picker returns an empty list, so cancelling gives an
  // empty name.
  return Pick(FileDialogKind::Open, caption, dir, filter).value(0);
}
QStringList GetOpenFileNames(const QString& caption, const QString& dir, const QString& filter) {
  return Pick(FileDialogKind::OpenMany, caption, dir, filter);
}
QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                        const QString& proposedName) {
  return Pick(FileDialogKind::Save, caption, dir, filter, proposedName).value(0);
}
QString GetExistingDirectory(const QString& caption, const QString& dir) {
  return Pick(FileDialogKind::Folder, caption, dir, {}).value(0);
}

bool IsCtrlHeld() { return CurrentBackend().IsCtrlHeld(); }

void SetApplicationTitle(const QString& title) { TitleStore() = title; }
QString ApplicationTitle() { return TitleStore(); }

}  // namespace platform::ui
