#pragma once
// Whether a form fits a screen: its frame inside the screen, every visible button's and label's
// text as wide as its control at most, a label's letters (the accents of capitals included) inside
// the label from top to bottom, a group box's and a tab's title whole in the room the style gives
// it (its width, and its letters with the accents of capitals), every one-line field high enough
// for its font and wide enough for the text the form put in it, and every table's column titles
// readable against their fill and in view whole, each line of a title on a row of its own, its
// dates in the program's format, its texts in view whole (only free text such as a long name may
// be elided, with the whole text in the cell's tooltip; a code, a number, a date or an amount
// never), and no last column cut by a few pixels (pages of tab widgets included). One line per
// problem; an empty list means the form fits.
#include <QSize>
#include <QStringList>

class QWidget;

namespace testsupport {

QStringList CheckFitsScreen(QWidget* form, const QSize& screen);

}  // namespace testsupport
