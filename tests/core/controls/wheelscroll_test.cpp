// A long form's wheel: a turn over any of its fields moves the whole scroll box by the step and
// goes no further (the field under the mouse does not scroll itself); another window's wheel is
// left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/controls/wheelscroll.h"

namespace {

// A wheel message over the widget.
void Wheel(QWidget* over, int angle) {
  QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(over, &e);
}

TEST(WheelScroll, ATurnOverAFieldMovesTheWholeBoxByTheStep) {
  QDialog form;
  auto* box = new QScrollArea(&form);
  auto* inside = new QWidget;
  inside->setMinimumHeight(2000);
  auto* memo = new QPlainTextEdit(inside);
  memo->setPlainText(QString(u'\n').repeated(200));
  box->setWidget(inside);
  (new QVBoxLayout(&form))->addWidget(box);
  TWheelScroll wheel(&form, box, 40);
  form.resize(300, 300);
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(form.isActiveWindow());

  Wheel(memo->viewport(), -120);
  Wheel(memo->viewport(), -120);
  EXPECT_EQ(box->verticalScrollBar()->value(), 80);
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  Wheel(inside, 120);
  EXPECT_EQ(box->verticalScrollBar()->value(), 40);

  // A window of its own is not the form's.
  QPlainTextEdit other;
  other.show();
  QApplication::setActiveWindow(&other);
  Wheel(memo->viewport(), -120);
  EXPECT_EQ(box->verticalScrollBar()->value(), 40);
}

}  // namespace
