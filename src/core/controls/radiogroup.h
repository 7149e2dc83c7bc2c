#pragma once
// A group of radio buttons laid out in a .ui form as "<name>0", "<name>1", ...: one button group
// named like them whose ids are the items' indexes, and the item chosen from code, none included.
#include <QString>

class QButtonGroup;
class QWidget;

namespace radiogroup {

// The group of the form's radio buttons "<name>0" to "<name><count - 1>", owned by the form.
QButtonGroup* Make(QWidget* form, const QString& name, int count);
// Checks the button of that id; any other id (-1) leaves none checked.
void Choose(QButtonGroup* group, int id);

}  // namespace radiogroup
