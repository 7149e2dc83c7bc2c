#include "platform/ui/colouredtabbar.h"

#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace platform::ui {

void ColouredTabBar::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    // Where the style puts a tab's text: the room the tab was sized for.
    const QRect room = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this);
    opt.text.clear();
    p.drawControl(QStyle::CE_TabBarTabShape, opt);
    const QRect r = tabRect(i);
    if (i == currentIndex()) p.fillRect(r.adjusted(1, 1, -1, 0), kActiveColor);
    p.setPen(Qt::black);
    p.setClipRect(r);
    p.drawText(room, captionAlignment_, Caption(i));
    p.setClipping(false);
  }
}

}  // namespace platform::ui
