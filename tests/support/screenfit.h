#pragma once
// Whether a form fits a screen: its frame inside the screen, every visible button's and label's
// text as wide as its control at most, and every table's column titles and texts in view whole,
// or elided with the whole text in the cell's tooltip (pages of tab widgets included). One line per
// problem; an empty list means the form fits.
#include <QSize>
#include <QStringList>

class QWidget;

namespace testsupport {

QStringList CheckFitsScreen(QWidget* form, const QSize& screen);

}  // namespace testsupport
