#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"

namespace {

// A shown form holding the field, so that clicks and keys reach it as in a dialog.
class MaskedDatumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form_);
    field_ = new TMaskedDatum(&form_);
    other_ = new QLineEdit(&form_);
    layout->addWidget(field_);
    layout->addWidget(other_);
    form_.show();
    QApplication::setActiveWindow(&form_);
    field_->setFocus();
  }
  // A press and release at a point where the caret lands on position pos.
  void ClickAt(int pos) {
    int first = -1, last = -1;
    for (int x = 0; x < field_->width(); ++x) {
      if (field_->cursorPositionAt(QPoint(x, field_->height() / 2)) == pos) {
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << pos;
    field_->deselect();
    const QPointF at((first + last) / 2.0, field_->height() / 2.0);
    const QPointF global = field_->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field_, &release);
  }
  void Type(const QString& keys) {
    for (QChar c : keys) {
      const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == u'.' ? Qt::Key_Period : Qt::Key_Comma;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(field_, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(field_, &release);
    }
  }
  QDialog form_;
  TMaskedDatum* field_ = nullptr;
  QLineEdit* other_ = nullptr;
};


TEST_F(MaskedDatumTest, EmptyFieldShowsDashesAndClickSelectsAll) {
  EXPECT_EQ(field_->EditMask(), "0000.00.00;1;-");
  EXPECT_EQ(field_->EditText(), "----.--.--");
  EXPECT_EQ(field_->text(), "    .  .  ");
  EXPECT_EQ(field_->maxLength(), 10);
  ClickAt(6);
  EXPECT_EQ(field_->selectedText(), field_->displayText());
  EXPECT_EQ(field_->selectionStart(), 0);
  Type("20130307");
  EXPECT_EQ(field_->EditText(), "2013.03.07");
  EXPECT_EQ(field_->text(), "2013.03.07");
  QDate d;
  EXPECT_TRUE(merkunit::TryParseDateHu(field_->text(), d));
  EXPECT_EQ(d, QDate(2013, 3, 7));
}

TEST_F(MaskedDatumTest, ClickSelectsTheGroupUnderTheCaretForOvertyping) {
  field_->setText("2013.03.07");
  struct Case {
    int pos, start, length;
  } cases[] = {{0, 0, 4}, {3, 0, 4}, {5, 5, 2}, {6, 5, 2}, {8, 8, 2}, {9, 8, 2}};
  for (const Case& c : cases) {
    field_->deselect();
    field_->setCursorPosition(c.pos);
    field_->ComponentClick();
    EXPECT_EQ(field_->selectionStart(), c.start) << c.pos;
    EXPECT_EQ(field_->selectedText().size(), c.length) << c.pos;
  }
  // After the last digit the selection is left alone. (Qt's mask never lets the caret rest
  // on a dot: it moves on to the next digit, so a click there selects that group.)
  for (int pos : {10}) {
    field_->deselect();
    field_->setCursorPosition(pos);
    field_->ComponentClick();
    EXPECT_FALSE(field_->hasSelectedText()) << pos;
  }
  // A real click on the month digits, then two digits replace them.
  ClickAt(6);
  EXPECT_EQ(field_->selectedText(), "03");
  Type("11");
  EXPECT_EQ(field_->text(), "2013.11.07");
}

TEST_F(MaskedDatumTest, SeparatorsAreDroppedAndClearingUsesBlanks) {
  ClickAt(0);
  Type("2013.,");
  EXPECT_EQ(field_->EditText(), "2013.--.--");
  EXPECT_EQ(field_->cursorPosition(), 5);  // still at the month, not past it
  Type(",03");
  EXPECT_EQ(field_->EditText(), "2013.03.--");
  field_->setText("    .  .  ");
  EXPECT_EQ(field_->EditText(), "----.--.--");
  EXPECT_EQ(field_->text(), "    .  .  ");
  field_->setText("2024.  .15");  // blanks keep their positions
  EXPECT_EQ(field_->EditText(), "2024.--.15");
  EXPECT_EQ(field_->text(), "2024.  .15");
}

TEST_F(MaskedDatumTest, LeavingAnIncompleteDateRaisesNothingAndMarksTheGap) {
  ClickAt(0);
  Type("202403");
  EXPECT_EQ(field_->EditText(), "2024.03.--");
  other_->setFocus();  // the field is left; focus goes on
  EXPECT_TRUE(other_->hasFocus());
  EXPECT_EQ(field_->cursorPosition(), 8);  // the first "-"
  EXPECT_EQ(field_->text(), "2024.03.  ");
  QDate d;
  EXPECT_FALSE(merkunit::TryParseDateHu(field_->text(), d));  // the form decides what to do
}

}  // namespace
