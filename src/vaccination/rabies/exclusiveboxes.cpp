/*
 * Each box's toggled handler clears the other boxes of its set when it turns on; turning a box off
 * changes no other box.
 */
#include "vaccination/rabies/exclusiveboxes.h"

#include <QCheckBox>

namespace exclusiveboxes {

void MakeExclusive(const QList<QCheckBox*>& boxes) {
  for (QCheckBox* box : boxes)
    QObject::connect(box, &QCheckBox::toggled, box, [box, boxes](bool on) {
      if (!on) return;
      for (QCheckBox* other : boxes)
        if (other != box) other->setChecked(false);
    });
}

}  // namespace exclusiveboxes
