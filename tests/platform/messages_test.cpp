/*
 * Tests the message boxes, file and folder pickers and the Ctrl query of platform::ui. Most tests
 * create a testsupport::MessageScript, which records every message and answers from a queue. A few
 * tests pass nullptr to SetBackend to get the real QMessageBox, and answer it from a zero-delay
 * timer. They then put the earlier backend back. One test checks that exceptions escaping an event
 * handler end up as error or warning boxes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/sql/sql.h"
#include "platform/ui/messages.h"
#include "support/messagescript.h"

using platform::ui::Icon;

TEST(Messages, ScriptedQuestionFromAnOffscreenDialog) {
  testsupport::MessageScript script;
  // The answers are used in order, so the first click is answered No and deletes nothing, and the
  // second is answered Yes.
  script.No().Yes();
  QDialog dlg;
  QPushButton button("Törlés", &dlg);
  int deletions = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    if (platform::ui::AskYesNo("Biztosan törli?", "Figyelem!")) ++deletions;
  });
  dlg.show();
  button.click();
  button.click();
  EXPECT_EQ(deletions, 1);
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Last().caption, "Figyelem!");
  EXPECT_EQ(script.Last().icon, Icon::Question);
  // Both queued answers were used.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST(Messages, CaptionIconAndLineBreaks) {
  testsupport::MessageScript script;
  platform::ui::ShowError("Hibás\rTAJ szám!", "Hiba!");
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, "Hibás\rTAJ szám!");  // recorded as the program wrote it
  EXPECT_EQ(script.Last().icon, Icon::Error);
  // A lone \r and a \r\n both become \n.
  EXPECT_EQ(platform::ui::DisplayText("a\rb\r\nc"), "a\nb\nc");
}

TEST(Messages, PickersAndCtrl) {
  testsupport::MessageScript script;
  // The queued answers go to the pickers in order: a path for the save dialog, then an empty list,
  // which gives an empty folder name.
  script.Pick("/tmp/x.csv").Pick(QStringList{});
  EXPECT_EQ(platform::ui::GetSaveFileName("Mentés", "/tmp", "CSV (*.csv)", "x.csv"), "/tmp/x.csv");
  EXPECT_TRUE(platform::ui::GetExistingDirectory("Mappa", "/tmp").isEmpty());
  EXPECT_FALSE(platform::ui::IsCtrlHeld());
  script.SetCtrlHeld(true);
  EXPECT_TRUE(platform::ui::IsCtrlHeld());
}

namespace {
class Failing : public QObject {
 protected:
  bool event(QEvent* e) override {
    // Each of the two event types throws a different error, so the test below can check the icon
    // chosen for each kind.
    if (e->type() == QEvent::User) throw platform::sql::SqlError("Lost connection", 2013, "SELECT 1");
    if (e->type() == QEvent::User + 1)
      throw platform::sql::RefusedValue("A(z) „Signatura” mezőbe írt szöveg hosszabb", 1406, "UPDATE t", "SIGNAT");
    return QObject::event(e);
  }
};
}  // namespace

TEST(Messages, AnUncaughtErrorOfAHandlerGoesToTheErrorBoxAndTheProgramGoesOn) {
  testsupport::MessageScript script;
  Failing target;
  // sendEvent delivers the event at once, so the box has been recorded by the next line.
  QCoreApplication::sendEvent(&target, new QEvent(QEvent::User));
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, "Lost connection");
  EXPECT_EQ(script.Last().icon, Icon::Error);
  // A value the database would not take is the user's to mend: a warning, wherever it escaped.
  QCoreApplication::sendEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Last().icon, Icon::Warning);
}

// The real box, not a script: a question's buttons are Hungarian with or without Qt's
// translation installed, and the one clicked is the answer.
TEST(Messages, QuestionButtonsAreHungarian) {
  // A null backend means real boxes. The earlier backend is kept so it can be put back at the end.
  auto previous = platform::ui::SetBackend(nullptr);
  QStringList captions;
  // The timer fires once the modal box's event loop is running, so activeModalWidget is the box at
  // that point.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QAbstractButton* no = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      captions << b->text().remove(u'&');
      if (box->standardButton(b) == QMessageBox::No) no = b;
    }
    ASSERT_NE(no, nullptr);
    no->click();
  });
  const bool yes = platform::ui::AskYesNo("Menti a változásokat?", "Kérdés");
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) captions << b->text().remove(u'&');
    box->button(QMessageBox::Cancel)->click();
  });
  const platform::ui::Answer answer = platform::ui::MessageBox("Menti?", "Kérdés", Icon::Question,
                                                               platform::ui::Buttons::YesNoCancel);
  platform::ui::SetBackend(std::move(previous));
  EXPECT_FALSE(yes);
  EXPECT_EQ(answer, platform::ui::Answer::Cancel);
  captions.sort();
  // The first box has Yes and No, the second Yes, No and Cancel; sorted, that gives five captions.
  EXPECT_EQ(captions, QStringList({"Igen", "Igen", "Mégse", "Nem", "Nem"}));
}

// The window title is whole: a box with a short text is still as wide as its caption bar.
TEST(Messages, ABoxIsAtLeastAsWideAsItsCaption) {
  auto previous = platform::ui::SetBackend(nullptr);
  const QString program = QGuiApplication::applicationDisplayName();
  // A fixed display name, so the window title is the caption, a dash and this name.
  QGuiApplication::setApplicationDisplayName("Corvel Plus");
  QFont bold = QApplication::font();
  bold.setBold(true);
  for (const char* text : {"Figyelem!", "A szkennelt leletek mentését megtaláltam"}) {
    const QString caption = QString::fromUtf8(text);
    int width = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      width = box->width();
      box->button(QMessageBox::Ok)->click();
    });
    platform::ui::ShowWarning("Kész.", caption);
    // The caption bar's width counts the caption, the dash and the display name in a bold font.
    EXPECT_GE(platform::ui::CaptionWidth(caption), QFontMetrics(bold).horizontalAdvance(caption + " — Corvel Plus"));
    EXPECT_GE(width, platform::ui::CaptionWidth(caption)) << caption.toStdString();
  }
  // Puts back the display name and the backend that other tests expect.
  QGuiApplication::setApplicationDisplayName(program);
  platform::ui::SetBackend(std::move(previous));
}

// Qt's own texts (standard dialogs, context menus) come from its Hungarian translation, which
// the application loads at start when the system has it.
TEST(Messages, QtsOwnTextsAreHungarianWhenTheTranslationIsInstalled) {
  // The Hungarian texts can only come from this file, so the test is skipped without it.
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm"))
    GTEST_SKIP() << "qt6-translations-l10n is not installed";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Mégse");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Megnyitás");
}
