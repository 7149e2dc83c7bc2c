#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/busy.h"
#include "platform/ui/inputblock.h"

namespace inputblocktest {

// A click posted to a button, as a second click of an impatient user arrives while work runs.
void PostClick(QPushButton* button) {
  const QPointF at(button->width() / 2.0, button->height() / 2.0);
  const QPointF global = button->mapToGlobal(at);
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

struct Windows {
  QDialog working;
  QPushButton* start = new QPushButton(QStringLiteral("Mentés"), &working);
  QDialog question;
  QPushButton* answer = new QPushButton(QStringLiteral("Igen"), &question);
  int started = 0;
  int answered = 0;
  Windows() {
    QObject::connect(start, &QPushButton::clicked, [this] { ++started; });
    QObject::connect(answer, &QPushButton::clicked, [this] { ++answered; });
    working.show();
    question.show();
    start->resize(80, 24);
    answer->resize(80, 24);
  }
};

}  // namespace inputblocktest

using namespace inputblocktest;

TEST(InputBlock, TheWorkingWindowTakesNoClickOrKeyWhileOtherWindowsDo) {
  Windows w;
  {
    platform::ui::InputBlock block(&w.working);
    PostClick(w.start);
    PostClick(w.answer);
    // Esc would close the working window under the work.
    QCoreApplication::postEvent(&w.working, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    platform::KeepAlive();
    EXPECT_EQ(w.started, 0);
    EXPECT_EQ(w.answered, 1);
    EXPECT_TRUE(w.working.isVisible());
    EXPECT_FALSE(w.working.close());  // nor the window's close button
    EXPECT_TRUE(w.working.isVisible());
  }
  // Once the work is over the window answers again.
  PostClick(w.start);
  platform::KeepAlive();
  EXPECT_EQ(w.started, 1);
  EXPECT_TRUE(w.working.close());
}
