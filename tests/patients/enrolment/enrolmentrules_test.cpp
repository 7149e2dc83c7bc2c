// The enrolment and ambulant dialogs' rules without widgets or database.
#include <gtest/gtest.h>

#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/names.h"
#include "support/text.h"

using testsupport::S;

namespace {

class EnrolmentRules : public ::testing::Test {
 protected:
  void SetUp() override {
    names::FirstNames table;
    // The three names given "F" are the ones the cases below expect to read as sexIndex 0, and the
    // three given "N" read as sexIndex 1. A first name in neither loop, such as "Xyz", reads as
    // -1.
    for (const char* n : {"János", "Péter", "István"}) table.sexByName.insert(S(n), "F");
    for (const char* n : {"Anna", "Éva", "Mária"}) table.sexByName.insert(S(n), "N");
    names::SetFirstNames(table);
  }
  // Puts back an empty table after each test, so later tests never find these six names.
  void TearDown() override { names::SetFirstNames({}); }
};

TEST_F(EnrolmentRules, SexAndBirthNameFromTheName) {
  struct Case {
    const char* name;
    int sexIndex;
    const char* birthName;
  };
  // In each -né case the birth name is the words after the word that ends in -né. For example,
  // "Kovácsné Nagy Kiss Anna" gives "Nagy Kiss Anna", and "Kovács Jánosné Nagy Éva" gives "Nagy
  // Éva". "Jánosné" is not in the table, yet "Kovács Jánosné" reads as sexIndex 1 with an empty
  // birth name. A male name keeps the whole name as its birth name.
  const Case cases[] = {
      {"Kovács János", 0, "Kovács János"},                 // male: the whole name
      {"Nagy Anna", 1, "Nagy Anna"},                       // female, not married
      {"Kovácsné Nagy Anna", 1, "Nagy Anna"},              // first word in -né, three words
      {"Kovácsné Nagy Kiss Anna", 1, "Nagy Kiss Anna"},    // first word in -né, four words
      {"Kovács Jánosné Nagy Éva", 1, "Nagy Éva"},          // second word in -né, four words
      {"Kovács Jánosné", 1, ""},                           // married name, no birth name in it
      {"Mária", 1, "Mária"},                               // one word
      {"Kovács Xyz", -1, ""},                              // unknown first name: nothing
  };
  for (const Case& c : cases) {
    // Labels each failure with the input name, because every case is checked on the same lines.
    SCOPED_TRACE(c.name);
    const enrolment::NameReading r = enrolment::ReadName(S(c.name));
    EXPECT_EQ(r.sexIndex, c.sexIndex);
    EXPECT_EQ(r.birthName, S(c.birthName));
  }
}

TEST_F(EnrolmentRules, WayOfEnrolmentAndItsRegisterChange) {
  // The boundary lies between 29 and 30 days of age. With today 2024-05-31, a birth on 2024-05-02
  // gives kFirstDoctor and a birth on 2024-05-01 gives kTransfer. Any older date also gives
  // kTransfer.
  const QDate today(2024, 5, 31);
  EXPECT_EQ(enrolment::WayForBirthDate(today.addDays(-29), today), enrolment::kFirstDoctor);
  EXPECT_EQ(enrolment::WayForBirthDate(today.addDays(-30), today), enrolment::kTransfer);
  EXPECT_EQ(enrolment::WayForBirthDate(QDate(1970, 1, 1), today), enrolment::kTransfer);

  // The way chooses the register-change codes: kTransfer gives jvalt "Á" and valtOk "6", and
  // kFirstDoctor gives "B" and "5". The beoka of ChangeKindOfWay matches valtOk as a number, 6 and
  // 5. A transfer is also dated to the given day, with elOrvos and elKarton set to "00000".
  const betegsql::RegisterChange transfer = enrolment::EnrolmentChange(enrolment::kTransfer, today);
  EXPECT_EQ(transfer.jvalt, S("Á"));
  EXPECT_EQ(transfer.valtOk, "6");
  EXPECT_EQ(transfer.jdatum, today);
  EXPECT_EQ(transfer.elOrvos, "00000");
  EXPECT_EQ(transfer.elKarton, "00000");
  const betegsql::RegisterChange first = enrolment::EnrolmentChange(enrolment::kFirstDoctor, today);
  EXPECT_EQ(first.jvalt, "B");
  EXPECT_EQ(first.valtOk, "5");
  EXPECT_EQ(enrolment::ChangeKindOfWay(enrolment::kTransfer).beoka, 6);
  EXPECT_EQ(enrolment::ChangeKindOfWay(enrolment::kFirstDoctor).beoka, 5);
}

TEST_F(EnrolmentRules, PostcodeMustBeFourDigits) {
  using enrolment::PostcodeShape;
  // An empty text or three digits is Incomplete, and exactly four ASCII digits is Complete. A
  // sign, a leading blank, a letter, or digits in another script make the text Invalid. A trailing
  // apostrophe after four digits reads as Incomplete, not Complete.
  const std::pair<const char*, PostcodeShape> cases[] = {
      {"", PostcodeShape::Incomplete},     {"762", PostcodeShape::Incomplete}, {"7622", PostcodeShape::Complete},
      {"76a2", PostcodeShape::Invalid},    {"-762", PostcodeShape::Invalid},   {"+762", PostcodeShape::Invalid},
      {" 762", PostcodeShape::Invalid},    {"7622'", PostcodeShape::Incomplete}, {"٧٦٢٢", PostcodeShape::Invalid},
  };
  for (const auto& [text, shape] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(enrolment::ClassifyPostcode(S(text)), shape);
  }
}

TEST_F(EnrolmentRules, WhatAFoundRowMeans) {
  using enrolment::FoundAction;
  // Enrolment: every earlier state may come back, each with its own question.
  EXPECT_EQ(enrolment::EnrolmentFoundOutcome("", false).action, FoundAction::Refuse);
  // A first argument of "" that is not departed means the patient is already enrolled, so the
  // outcome is Refuse. Each of the four combinations of the two arguments has its own text.
  EXPECT_EQ(enrolment::EnrolmentFoundOutcome("", false).text, S("Ez a beteg már bejelentkezett a praxisba!"));
  EXPECT_EQ(enrolment::EnrolmentFoundOutcome("A", false).text,
            S("Ez a beteg ambulánsként szerepel az adatbázisban.\rMost bejelentkezik a praxisba?"));
  EXPECT_EQ(enrolment::EnrolmentFoundOutcome("", true).text,
            S("Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ismét bejelentkezik a praxisba?"));
  EXPECT_EQ(enrolment::EnrolmentFoundOutcome("A", true).text, S("Ez egy régebbi ambuláns beteg.\rMost bejelentkezik a praxisba?"));
  // An "A" row always leads to Ask, whether or not it is departed.
  for (bool departed : {false, true}) EXPECT_EQ(enrolment::EnrolmentFoundOutcome("A", departed).action, FoundAction::Ask);

  // Ambulant recording.
  EXPECT_EQ(enrolment::AmbulantFoundOutcome("", false, true).action, FoundAction::Refuse);
  EXPECT_EQ(enrolment::AmbulantFoundOutcome("A", false, true).text, S("Ez a beteg már ambulánsként rögzítve van."));
  // The third argument decides what happens to an existing, not departed "A" row. With true, it
  // gets the "already recorded" text. With false, the outcome is Proceed.
  EXPECT_EQ(enrolment::AmbulantFoundOutcome("A", false, false).action, FoundAction::Proceed);
  EXPECT_EQ(enrolment::AmbulantFoundOutcome("", true, true).text,
            S("Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ambulánsként rögzítjük?"));
  EXPECT_EQ(enrolment::AmbulantFoundOutcome("A", true, true).text,
            S("Ez egy régebbi ambuláns, de törölt beteg.\rMost ismét rögzítjük ambulánsként?"));
}

TEST_F(EnrolmentRules, SaveChecksInOrder) {
  using enrolment::Field;
  // The blank form of the date mask. ClassifyDateText reads it as Empty, so the BirthDate check
  // fires.
  const QString noDate = S("    .  .  ");
  struct Case {
    enrolment::SaveInput in;
    std::optional<Field> field;
  };
  // The checks run in the order Taj, Name, BirthDate, Sex. Each case fixes the fields before and
  // leaves the next one wrong, so the expected field shows the order. A name of one blank counts
  // as missing, and a sex of -1 is unset.
  const Case cases[] = {
      {{"", "", noDate, -1}, Field::Taj},
      {{"123456788", " ", noDate, -1}, Field::Name},
      {{"123456788", "Kiss Anna", noDate, -1}, Field::BirthDate},
      {{"123456788", "Kiss Anna", "1980.01.02", -1}, Field::Sex},
      {{"123456788", "Kiss Anna", "1980.01.02", 1}, std::nullopt},
      // Document types 6 and 7 need no identifier.
      {{"", "Kiss Anna", "1980.01.02", 1, false, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto refusal = enrolment::FirstSaveRefusal(c.in);
    // ASSERT rather than EXPECT, so that a missing refusal is never dereferenced on the next line.
    ASSERT_EQ(refusal.has_value(), c.field.has_value());
    if (refusal) { EXPECT_EQ(refusal->field, *c.field); }
  }
  // With the fifth SaveInput member true, the Taj refusal also mentions the identifier. The
  // default input asks only for the TAJ number.
  EXPECT_EQ(enrolment::FirstSaveRefusal({"", "", noDate, -1, true, true})->text,
            S("A beteg TAJ száma (vagy azonosítója) mindenképpen beírandó!"));
  EXPECT_EQ(enrolment::FirstSaveRefusal({"", "", noDate, -1})->text, S("A beteg TAJ száma mindenképpen beírandó!"));
}

TEST_F(EnrolmentRules, DatesAndDocumentTypes) {
  // Both mask placeholders, dashes and blanks, count as Empty. Impossible days or months are
  // Invalid. Only a Valid result fills the out-date, here with the leap day.
  EXPECT_EQ(enrolment::ClassifyDateText(S("----.--.--")), enrolment::DateText::Empty);
  EXPECT_EQ(enrolment::ClassifyDateText(S("    .  .  ")), enrolment::DateText::Empty);
  EXPECT_EQ(enrolment::ClassifyDateText(S("2024.02.30")), enrolment::DateText::Invalid);
  EXPECT_EQ(enrolment::ClassifyDateText(S("2024.13.01")), enrolment::DateText::Invalid);
  QDate d;
  EXPECT_EQ(enrolment::ClassifyDateText(S("2024.02.29"), &d), enrolment::DateText::Valid);
  EXPECT_EQ(d, QDate(2024, 2, 29));

  // Year and month must both match. 2 and 31 May 2024 match. 30 April and 1 May do not, though
  // they are a day apart. The same day a year apart does not match, and a null date never does.
  EXPECT_TRUE(enrolment::LeftInSameMonth({2024, 5, 2}, {2024, 5, 31}));
  EXPECT_FALSE(enrolment::LeftInSameMonth({2024, 4, 30}, {2024, 5, 1}));
  EXPECT_FALSE(enrolment::LeftInSameMonth({2023, 5, 2}, {2024, 5, 2}));
  EXPECT_FALSE(enrolment::LeftInSameMonth({}, {2024, 5, 2}));

  // Values starting with 6, 7 or 8 and followed by eight digits count as temporary. "123456788"
  // and an empty value do not.
  for (const char* t : {"6", "7", "8"}) EXPECT_TRUE(enrolment::IsTemporaryTaj(S(t) + "12345678"));
  EXPECT_FALSE(enrolment::IsTemporaryTaj("123456788"));
  EXPECT_FALSE(enrolment::IsTemporaryTaj(""));
  EXPECT_TRUE(enrolment::IsForeignDocument("3"));
  EXPECT_TRUE(enrolment::IsForeignDocument("8"));
  EXPECT_FALSE(enrolment::IsForeignDocument("1"));
  // The length limit is 9 for type "1" and 25 for the foreign type "8". Types 6 and 7 need no
  // identifier, while type 3 does.
  EXPECT_EQ(enrolment::IdentifierLimit("1"), 9);
  EXPECT_EQ(enrolment::IdentifierLimit("8"), 25);
  EXPECT_FALSE(enrolment::IdentifierRequired("6"));
  EXPECT_FALSE(enrolment::IdentifierRequired("7"));
  EXPECT_TRUE(enrolment::IdentifierRequired("3"));
}

}  // namespace
