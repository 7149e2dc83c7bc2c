#pragma once
// The findings dialog open for entry, as the lab's dialogs opened from it see it: they add lines
// to the finding being typed and have the list read again after an import, without the dialog's
// widgets. The findings dialog holds a Publication while it lives and does the work.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/publication.h"

class QWidget;

namespace openfinding {

struct Hooks {
  std::function<void(const QString& line)> appendLine;  // a line added to the finding's text
  std::function<void()> reloadList;                     // the stored findings read again
  QWidget* window = nullptr;                            // the dialog, the lab dialogs' parent
};

// A findings dialog is open.
bool IsOpen();
QWidget* Window();
void AppendLines(const QStringList& lines);
void ReloadList();

using Publication = publication::Publication<Hooks>;

}  // namespace openfinding
