#include "support/screenfit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace testsupport {

namespace {

QString Name(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QStringLiteral("(névtelen)") : w->objectName();
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// The caption as shown: the accelerator marks are not drawn ("&&" is one "&").
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

// The width a button needs to show its caption and icon whole.
int NeededWidth(const QAbstractButton* b) {
  const QFontMetrics fm = b->fontMetrics();
  int w = fm.horizontalAdvance(Shown(b->text()));
  int h = fm.height();
  if (!b->icon().isNull()) {
    w += b->iconSize().width() + 4;
    h = std::max(h, b->iconSize().height());
  }
  if (qobject_cast<const QPushButton*>(b)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    return b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(w, h), b).width();
  }
  if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    const auto type = qobject_cast<const QCheckBox*>(b) ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
    const QStyle::PixelMetric indicator =
        qobject_cast<const QCheckBox*>(b) ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth;
    w += b->style()->pixelMetric(indicator, &opt, b) + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, b);
    return b->style()->sizeFromContents(type, &opt, QSize(w, h), b).width();
  }
  return w;
}

// Parts of composite controls (scroll bars, viewports, headers, the editor of a spin box or a
// drop-down) are placed by their owner.
bool InsideCompositeControl(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QComboBox*>(p))
      return true;
  return false;
}

}  // namespace

QStringList CheckFitsScreen(QWidget* window, QSize screen) {
  QStringList problems;
  if (!window) return {QStringLiteral("nincs ablak")};
  if (window->layout()) window->layout()->activate();
  QApplication::sendPostedEvents();

  const QRect screenRect(QPoint(0, 0), screen);
  const QRect frame = window->frameGeometry();
  if (!screenRect.contains(frame))
    problems << QStringLiteral("%1: a keret (%2,%3 %4x%5) kilóg a %6x%7 képernyőről")
                    .arg(Name(window))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(screen.width())
                    .arg(screen.height());
  const QSize minimum = window->minimumSizeHint();
  if (window->layout() && (window->width() < minimum.width() || window->height() < minimum.height()))
    problems << QStringLiteral("%1: %2x%3, kisebb, mint amit az elrendezése kér (%4x%5)")
                    .arg(Name(window))
                    .arg(window->width())
                    .arg(window->height())
                    .arg(minimum.width())
                    .arg(minimum.height());

  const QRect inside = window->rect();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->isWindow()) continue;
    if (InsideCompositeControl(w, window)) continue;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    if (!inside.contains(r))
      problems << QStringLiteral("%1: az ablakon kívül esik (%2,%3 %4x%5)")
                      .arg(Name(w))
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height());
    else if (r.width() <= 0 || r.height() <= 0)
      problems << QStringLiteral("%1: nincs helye").arg(Name(w));

    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().isEmpty()) continue;
      const int needed = NeededWidth(b);
      if (needed > b->width())
        problems << QStringLiteral("%1: a felirat \"%2\" %3 képpont, a gomb %4")
                        .arg(Name(b), Shown(b->text()))
                        .arg(needed)
                        .arg(b->width());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      // A wrapping label breaks its text into lines; a picture has no caption.
      if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) continue;
      const QString text = l->buddy() ? Shown(l->text()) : l->text();
      const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
      int widest = 0;
      for (const QString& line : text.split(u'\n')) widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
      const int indent = l->indent() > 0 ? l->indent() : 0;
      if (widest + indent > room.width())
        problems << QStringLiteral("%1: a felirat \"%2\" %3 képpont, a helye %4")
                        .arg(Name(l), text)
                        .arg(widest + indent)
                        .arg(room.width());
    }
  }
  return problems;
}

}  // namespace testsupport
