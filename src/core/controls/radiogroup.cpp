#include "core/controls/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace radiogroup {

QButtonGroup* Make(QWidget* form, const QString& name, int count) {
  auto* group = new QButtonGroup(form);
  group->setObjectName(name);
  for (int i = 0; i < count; ++i) group->addButton(form->findChild<QRadioButton*>(name + QString::number(i)), i);
  return group;
}

void Choose(QButtonGroup* group, int id) {
  // An exclusive group cannot be emptied by unchecking its button.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

}  // namespace radiogroup
