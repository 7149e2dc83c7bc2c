#pragma once
// Check boxes of which at most one may be ticked, such as the two sides of a pair of opposite
// answers: ticking one clears the others of its set, by mouse or by keyboard, and the ticked one
// can still be cleared, leaving none.
#include <QList>

class QCheckBox;

namespace exclusiveboxes {

void MakeExclusive(const QList<QCheckBox*>& boxes);

}  // namespace exclusiveboxes
