#pragma once
// Whether a form fits a screen: its frame inside the screen, and every visible button's and
// label's text as wide as its control at most (pages of tab widgets included). One line per
// problem; an empty list means the form fits.
#include <QSize>
#include <QStringList>

class QWidget;

namespace testsupport {

QStringList CheckFitsScreen(QWidget* form, const QSize& screen);

}  // namespace testsupport
