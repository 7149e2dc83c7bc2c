#pragma once
// Whether a form fits a screen: its frame inside the screen, every visible button's and label's
// text as wide as its control at most, a label's letters (the accents of capitals included) inside
// the label from top to bottom, every one-line field high enough for its font and wide enough for
// the text the form put in it, and every table's column titles readable against their fill and in
// view whole, its dates in the program's format, its texts in view whole or elided with the whole
// text in the cell's tooltip, and no last column cut by a few pixels (pages of tab widgets
// included). One line per problem; an empty list means the form fits.
#include <QSize>
#include <QStringList>

class QWidget;

namespace testsupport {

QStringList CheckFitsScreen(QWidget* form, const QSize& screen);

}  // namespace testsupport
