/*
 * Checks the shared current-patient state. Set stores a patient and tells each live subscriber
 * only when the value differs. Clear resets just the identifier and name, and does so through Set.
 * A Keep puts the earlier patient back when it leaves scope. A Subscription stops delivery when it
 * is destroyed or overwritten. Listeners may drop themselves and add others while they are being
 * called, and a listener added during a call first hears the next change.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <vector>

#include "core/currentpatient.h"

namespace currentpatient_test {

using currentpatient::Patient;

class CurrentPatientTest : public ::testing::Test {
 protected:
  // Emptying the state before and after each test keeps one test's patient, and its notifications,
  // out of the next.
  void SetUp() override { currentpatient::Set({}); }
  void TearDown() override { currentpatient::Set({}); }
};

TEST_F(CurrentPatientTest, ListenersHearEachChangeOnceAndOnlyWhileSubscribed) {
  std::vector<Patient> heard;
  {
    currentpatient::Subscription s = currentpatient::Listen([&](const Patient& p) { heard.push_back(p); });
    const Patient anna{.CurrentPatientId = 4, .CurrentPatientName = "Kovács Anna", .CurrentPatientSex = 2};
    currentpatient::Set(anna);
    currentpatient::Set(anna);  // nothing changed: nobody is told
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], anna);
    EXPECT_EQ(currentpatient::Get(), anna);

    currentpatient::Clear();  // goes through Set: heard, and only id and name are gone
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].CurrentPatientId, 0);
    EXPECT_TRUE(heard[1].CurrentPatientName.isEmpty());
    EXPECT_EQ(heard[1].CurrentPatientSex, 2);

    {
      // Both steps notify: the Set to id 9 is one call, and Keep's restore on leaving scope is a
      // second. That takes the count from 2 to 4, and the restored value equals the one heard
      // after Clear.
      currentpatient::Keep keep;
      currentpatient::Set({.CurrentPatientId = 9});
    }  // put back: heard again
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3], heard[1]);
    EXPECT_EQ(currentpatient::Get(), heard[1]);
  }
  // The Subscription was destroyed at the closing brace above, so this change reaches no listener
  // and the count stays 4.
  currentpatient::Set({.CurrentPatientId = 5});
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(CurrentPatientTest, AListenerMayDropItselfAndAddAnotherWhileBeingCalled) {
  int first = 0, second = 0;
  currentpatient::Subscription later;
  currentpatient::Subscription once;
  once = currentpatient::Listen([&](const Patient&) {
    ++first;
    // Assigning an empty Subscription here ends this listener from inside its own call, so it runs
    // once in total.
    once = {};
    later = currentpatient::Listen([&](const Patient&) { ++second; });
  });
  currentpatient::Set({.CurrentPatientId = 1});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // added during the call: from the next change on
  currentpatient::Set({.CurrentPatientId = 2});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(CurrentPatientTest, TheBirthDateShowsAsTheDialogsPrintItAndEmptyWhenThereIsNone) {
  const struct {
    QDate birth;
    const char* text;
  } cases[] = {
      {QDate(1980, 5, 6), "1980.05.06"},
      {QDate(2001, 12, 31), "2001.12.31"},
      {QDate(), ""},
      {QDate(1899, 12, 30), "1899.12.30"},  // the zero date some dialogs store for a missing one
  };
  for (const auto& c : cases) {
    currentpatient::Set({.CurrentPatientBirthDate = c.birth});
    EXPECT_EQ(currentpatient::Get().BirthDateText(), QString::fromLatin1(c.text)) << c.text;
  }
}

}  // namespace currentpatient_test
