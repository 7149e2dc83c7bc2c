#include "support/screenfit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>

namespace testsupport {
namespace {

// The text as drawn: "&x" underlines x, "&&" is one ampersand.
QString Visible(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

QString Name(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName();
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// Room for the caption of a button: the style's contents rectangle less the icon.
int ButtonRoom(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.rect = b->rect();
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QStyle* style = b->style();
  int room = b->width() - 4;
  if (qobject_cast<const QCheckBox*>(b)) {
    room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width();
  } else if (qobject_cast<const QRadioButton*>(b)) {
    room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
  } else if (qobject_cast<const QPushButton*>(b)) {
    room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
  } else if (qobject_cast<const QToolButton*>(b)) {
    room = b->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
  }
  if (!b->icon().isNull() && !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b))
    room -= b->iconSize().width() + 4;
  return room;
}

// Controls inside a scrolled area may lie outside their parent; the user scrolls to them.
bool InScrollArea(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

void CheckControls(QWidget* form, QStringList& problems) {
  const QRect formRect = form->rect();
  auto placement = [&](QWidget* w) {
    const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
    if (InScrollArea(w, form)) return;  // reached by scrolling
    if (!formRect.contains(inForm))
      problems << QStringLiteral("%1: outside the form (%2,%3 %4x%5)")
                      .arg(Name(w))
                      .arg(inForm.x())
                      .arg(inForm.y())
                      .arg(inForm.width())
                      .arg(inForm.height());
    else if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
      problems << QStringLiteral("%1: cut by its parent %2").arg(Name(w), Name(w->parentWidget()));
  };
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(form) || b->text().isEmpty()) continue;
    // The buttons of a tab bar, a header or a scroll bar belong to those controls.
    if (!b->parentWidget() || qobject_cast<QAbstractScrollArea*>(b->parentWidget()->parentWidget())) continue;
    placement(b);
    const QString text = Visible(b->text());
    const int needed = WidestLine(b->fontMetrics(), text);
    const int room = ButtonRoom(b);
    if (needed > room)
      problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(Name(b), text).arg(needed).arg(room);
  }
  for (QLabel* l : form->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(form) || l->text().isEmpty()) continue;
    placement(l);
    const QRect contents = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (l->wordWrap()) {
      const int height = l->heightForWidth(l->width());
      if (height > l->height())
        problems << QStringLiteral("%1 \"%2\": wrapped text %3 px high in %4 px")
                        .arg(Name(l), l->text().left(40))
                        .arg(height)
                        .arg(l->height());
      continue;
    }
    QString text;
    int needed = 0;
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      text = doc.toPlainText();
      needed = int(std::ceil(doc.idealWidth()));
    } else {
      text = l->buddy() ? Visible(l->text()) : l->text();
      needed = WidestLine(l->fontMetrics(), text);
    }
    if (needed > contents.width())
      problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(Name(l), text).arg(needed).arg(contents.width());
  }
}

void Settle(QWidget* form) {
  for (QLayout* layout : form->findChildren<QLayout*>()) layout->activate();
  if (form->layout()) form->layout()->activate();
  QApplication::processEvents();
}

}  // namespace

QStringList CheckFitsScreen(QWidget* form, const QSize& screen) {
  QStringList problems;
  if (!form) return {QStringLiteral("no form")};
  Settle(form);
  const QRect frame = form->frameGeometry();
  const QRect screenRect(QPoint(0, 0), screen);
  if (!screenRect.contains(frame))
    problems << QStringLiteral("%1: frame %2,%3 %4x%5 leaves the %6x%7 screen")
                    .arg(Name(form))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(screen.width())
                    .arg(screen.height());
  CheckControls(form, problems);
  // Every page of every tab widget, then the page that was showing.
  for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(form)) continue;
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == shown) continue;
      tabs->setCurrentIndex(i);
      Settle(form);
      QStringList page;
      CheckControls(tabs->widget(i), page);
      for (const QString& p : page) problems << QStringLiteral("page \"%1\": %2").arg(tabs->tabText(i), p);
    }
    tabs->setCurrentIndex(shown);
  }
  problems.removeDuplicates();
  return problems;
}

}  // namespace testsupport
