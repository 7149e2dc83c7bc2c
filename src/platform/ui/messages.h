#pragma once
// Every message box, question, file or folder picker and the "is Ctrl held" test of the
// program goes through here, so tests can answer questions and read what was shown.
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace platform::ui {

enum class Icon { None, Information, Warning, Error, Question };

// Buttons a box offers; the answer is one of them.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
  QString text;     // "\r" in the program's texts breaks the line
  QString caption;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;
};

enum class FileDialogKind { Open, OpenMany, Save, Folder };

struct FileRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString caption;
  QString directory;
  QString filter;      // Qt filter syntax, "Képek (*.jpg *.png)"
  QString fileName;    // proposed name for Save
};

// What actually shows boxes; the GUI one by default, a script in tests.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Answer Show(const Message& message) = 0;
  // Empty list: cancelled.
  virtual QStringList PickFiles(const FileRequest& request) = 0;
  virtual bool IsCtrlHeld() = 0;
};

// Replaces the backend; returns the previous one so a test can put it back.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

// The text as the box shows it: "\r" and "\r\n" become line breaks.
QString DisplayText(const QString& text);
// The width a window needs for its whole title bar: the caption as the window manager writes it
// (with the program's name after it), in the bold title font, its icon and its buttons. Message
// boxes are never narrower.
int CaptionWidth(const QString& caption);

Answer MessageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons,
                  Answer defaultAnswer = Answer::Ok);
void ShowInfo(const QString& text, const QString& caption);
void ShowWarning(const QString& text, const QString& caption);
void ShowError(const QString& text, const QString& caption);
// Plain message without icon; caption is the program's title.
void ShowMessage(const QString& text);
// Yes/No question; true for Yes. defaultNo makes No the default button.
bool AskYesNo(const QString& text, const QString& caption, Icon icon = Icon::Question,
              bool defaultNo = false);

QString GetOpenFileName(const QString& caption, const QString& dir, const QString& filter);
QStringList GetOpenFileNames(const QString& caption, const QString& dir, const QString& filter);
QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                        const QString& proposedName = {});
QString GetExistingDirectory(const QString& caption, const QString& dir);

bool IsCtrlHeld();

// The caption plain messages carry.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace platform::ui
