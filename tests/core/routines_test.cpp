/*
 * Checks the merkunit routines: rounding, Hungarian date text and parsing, ISO week numbers,
 * number padding and number words, TAJ and e-mail checks, form scaling and accelerators, rich-text
 * helpers, drive and process helpers, and database lookups. Tests that change global settings
 * (JournalVolume, BackupDrive, the drive-kind probe, the application version) save the old value
 * and restore it at the end. testsupport::MessageScript captures message boxes, so a test checks
 * their text, caption and icon instead of showing a dialog. The database tests share a fixture
 * that builds fresh databases once per suite and gives each test its own data module.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/text.h"

using namespace merkunit;

namespace {
using testsupport::S;
}  // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  // Exact halves go to the even integer: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values just
  // off the half, such as 2.4999 and 2.5001, round to the nearer integer, and -0.4 gives 0.
  const std::pair<double, qint64> cases[] = {{2.5, 2},  {3.5, 4},   {0.5, 0},  {1.5, 2},   {-2.5, -2},
                                             {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {-0.4, 0}};
  for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfEven(x), expected) << x;
}

TEST(DateText, FormatsAndParsesTheProgramsDates) {
  EXPECT_EQ(FormatDateHu(QDate(2013, 3, 7)), "2013.03.07");
  EXPECT_EQ(FormatDateHu(QDateTime(QDate(2013, 3, 7), QTime(17, 45))), "2013.03.07");
  EXPECT_EQ(FormatDateTimeHu(QDateTime(QDate(2013, 3, 7), QTime(9, 5))), "2013.03.07 09:05");
  // At exactly midnight only the date is printed. One second past midnight already adds the time,
  // and it shows as 00:00 because seconds are not printed.
  EXPECT_EQ(FormatDateTimeHu(QDateTime(QDate(2013, 3, 7), QTime(0, 0))), "2013.03.07");
  EXPECT_EQ(FormatDateTimeHu(QDateTime(QDate(2013, 3, 7), QTime(0, 0, 1))), "2013.03.07 00:00");
  // A never-set date is day 0 of day-count date arithmetic.
  EXPECT_EQ(DateDigits(QDate()), "18991230");
  // On a form a missing date shows as nothing.
  EXPECT_EQ(DisplayDateHu(QDate()), "");
  // kZeroDate shows as empty, like a null date, while 1899.12.31 is still printed as a date.
  EXPECT_EQ(DisplayDateHu(kZeroDate), "");
  EXPECT_EQ(DisplayDateHu(QDate(1899, 12, 31)), "1899.12.31");
  EXPECT_EQ(DisplayDateHu(QDate(2013, 3, 7)), "2013.03.07");
  EXPECT_EQ(DateDigits(QDate(2024, 2, 9)), "20240209");

  QDate d;
  EXPECT_TRUE(TryParseDateHu("2013.03.07", d));
  EXPECT_EQ(d, QDate(2013, 3, 7));
  // The parser trims surrounding blanks and accepts one-digit month and day. The next call shows
  // that a single trailing dot is also accepted.
  EXPECT_TRUE(TryParseDateHu(" 2013.3.7 ", d));
  EXPECT_EQ(d, QDate(2013, 3, 7));
  EXPECT_TRUE(TryParseDateHu("2013.03.07.", d));
  const int thisYear = QDate::currentDate().year();
  // A month.day text without a year takes the current year.
  EXPECT_TRUE(TryParseDateHu("03.07", d));
  EXPECT_EQ(d, QDate(thisYear, 3, 7));
  // A two-digit year lies in a window around today. Going 49 years back still resolves to the
  // past: in 2025 the text 76.01.01 gives 1976.
  const int shortPast = (thisYear - 49) % 100;  // two digits inside the window
  EXPECT_TRUE(TryParseDateHu(QString::number(shortPast) + ".01.01", d));
  EXPECT_EQ(d.year(), thisYear - 49);

  const QDate untouched(2000, 1, 1);
  for (const char* bad : {"", "    .  .  ", "2013.02.30", "2013.13.01", "2013.03.0 7", "2013-03-07",
                          "2013.03.  ", "abcd.ef.gh", "2013.03.07.1"}) {
    // Each rejected text must leave the output date exactly as it was. Rejected inputs include an
    // impossible day, month 13, a blank inside a number, dashes, a missing day and extra text
    // after the final dot.
    d = untouched;
    EXPECT_FALSE(TryParseDateHu(QString::fromLatin1(bad), d)) << bad;
    EXPECT_EQ(d, untouched) << bad;
  }
  // ParseDateHu is the throwing form. 2024 is a leap year and 2023 is not, so 29 February 2023
  // raises EConvertError instead of returning a date.
  EXPECT_EQ(ParseDateHu("2024.02.29"), QDate(2024, 2, 29));
  EXPECT_THROW(ParseDateHu("2023.02.29"), EConvertError);
}

TEST(DateText, IsoWeekNumberAcrossYearStarts) {
  struct Case {
    int y, m, d, week;
  } cases[] = {
      {2021, 1, 1, 53},   // a Friday start: the leap year 2020 (Wednesday start) has week 53
      {2016, 1, 1, 53},   // a Friday start after 2015, a Thursday start
      {2010, 1, 3, 53},   // Sunday of that week, same
      {2022, 1, 1, 52},   // a Saturday start after a Friday start: 2021 has 52 weeks
      {2023, 1, 1, 52},   // a Sunday start
      {2015, 12, 31, 53}, // 31 December of a year starting on Thursday
      {2014, 12, 31, 1},  // a year ending on Wednesday: its last days are next year's week 1
      {2024, 12, 30, 1},  // leap year starting Monday, ending Tuesday
      {2024, 1, 1, 1},    // a Monday start
      {2026, 1, 1, 1},    // a Thursday start keeps 1 January in its first week
      {2026, 12, 31, 53},
      {2020, 12, 31, 53}, // leap year starting on Wednesday
      {2019, 12, 30, 1},
      {2024, 6, 15, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(IsoWeekNumber(c.y, c.m, c.d), c.week) << c.y << '.' << c.m << '.' << c.d;
  // Impossible dates (29 February 2023, month 13) and a null QDate give week 0 instead of
  // throwing.
  EXPECT_EQ(IsoWeekNumber(2023, 2, 29), 0);
  EXPECT_EQ(IsoWeekNumber(2024, 13, 1), 0);
  EXPECT_EQ(IsoWeekNumber(QDate()), 0);
  // Every day of four centuries against Qt's own ISO week.
  for (QDate day(1900, 1, 1); day.year() < 2300; day = day.addDays(1))
    ASSERT_EQ(IsoWeekNumber(day), day.weekNumber()) << day.toString(Qt::ISODate).toStdString();
}

TEST(Numbers, ZeroPadKeepsTheLastDigits) {
  struct Case {
    int value, width;
    const char* expected;
  } cases[] = {{7, 3, "007"},       {1234, 3, "234"}, {0, 2, "00"},  {5, 0, ""},
               {42, 12, "000000000042"}, {-5, 3, "0-5"},  {123, 3, "123"}};
  // ZeroPad keeps the rightmost width characters: 1234 in width 3 gives 234, and width 0 gives an
  // empty text. The minus sign of a negative value counts as a character inside the padding, so -5
  // in width 3 gives 0-5.
  for (const Case& c : cases) EXPECT_EQ(ZeroPad(c.value, c.width), c.expected) << c.value << "/" << c.width;
}

TEST(Numbers, ZeroPadFloatUsesFourSignificantDigitsAndTheRegionalSeparator) {
  // The workstation's regional format is Hungarian here: decimal comma.
  ASSERT_EQ(QLocale::system().decimalPoint(), ",");
  // The width covers the whole text: the integer part padded with zeros, the comma and six
  // decimals. For 2.5 in width 14 that is 7 integer digits, the comma and 500000.
  EXPECT_EQ(ZeroPadFloat(14, 2.5), "0000002,500000");
  EXPECT_EQ(ZeroPadFloat(14, 3.14159), "0000003,142000");
  EXPECT_EQ(ZeroPadFloat(14, 1234.5678), "0001235,000000");  // 4 significant digits
  EXPECT_EQ(ZeroPadFloat(14, 0.00123456), "0000000,001235");
  EXPECT_EQ(ZeroPadFloat(10, 0), "000,000000");
  // 123456 has six integer digits, more than four, so it is written in scientific form as 1,235E5
  // and zero-padded to 8 characters.
  EXPECT_EQ(ZeroPadFloat(8, 123456), "01,235E5");  // more than 4 integer digits: scientific
  // The text 3,142000 is 8 characters, wider than 6, so only its last six characters, 142000, are
  // kept.
  EXPECT_EQ(ZeroPadFloat(6, 3.14159), "142000");
  // Halves round away from zero on the decimal digits, as the printed amounts always did.
  EXPECT_EQ(ZeroPadFloat(14, 12.125), "0000012,130000");
  EXPECT_EQ(ZeroPadFloat(14, 0.0625), "0000000,062500");
  EXPECT_EQ(ZeroPadFloat(14, 9.99951), "0000010,000000");  // the carry adds an integer digit
  EXPECT_EQ(ZeroPadFloat(14, 9999.5), "0010000,000000");
  EXPECT_EQ(ZeroPadFloat(14, 0.00000049), "0000000,000000");  // at most six decimals
  EXPECT_EQ(ZeroPadFloat(14, 0.00000051), "0000000,000001");
  // The minus sign stays next to the digits, after the zero padding, not at the front of the
  // field.
  EXPECT_EQ(ZeroPadFloat(14, -2.5), "00000-2,500000");
  EXPECT_EQ(ZeroPadFloat(14, 100), "0000100,000000");
}

TEST(Numbers, JournalNumberIsMonthDayVolumeAndCounter) {
  // JournalVolume is a global read by JournalNumber, so it is saved here and put back at the end.
  const QString saved = JournalVolume;
  JournalVolume = "A";
  // The number is month and day as MMDD, then the volume, then the counter's last three digits
  // zero-padded. 1234 keeps 234, and an empty volume simply drops out, leaving seven characters.
  EXPECT_EQ(JournalNumber(5, QDate(2013, 3, 7)), "0307A005");
  EXPECT_EQ(JournalNumber(1234, QDate(2013, 12, 31)), "1231A234");
  JournalVolume = "";
  EXPECT_EQ(JournalNumber(12, QDate(2020, 1, 2)), "0102012");
  JournalVolume = saved;
}

TEST(Numbers, AgeTextInDaysMonthsAndYears) {
  // Up to 32 days the age is given in days, from 33 days in months, and from two years on in years
  // and months. Whole years leave two blanks where the month part would go. Example: 400 days
  // gives 13 hó.
  const QDate today(2024, 6, 15);
  struct Case {
    QDate birth;
    const char* expected;
  } cases[] = {
      {today, "0 nap"},
      {today.addDays(-20), "20 nap"},
      {today.addDays(-32), "32 nap"},
      {today.addDays(-33), "1 hó"},
      {today.addDays(-400), "13 hó"},
      {today.addDays(-729), "24 hó"},  // just under two years of 365 days
      {QDate(2021, 6, 15), "3 év  "},  // no months: two blanks remain
      {QDate(1979, 1, 10), "45 év  5 hó"},
      {QDate(2022, 6, 13), "2 év  "},
  };
  for (const Case& c : cases) EXPECT_EQ(AgeText(c.birth, today), S(c.expected)) << c.birth.toString().toStdString();
}

TEST(Numbers, HungarianNumberWords) {
  struct Case {
    qint64 value;
    const char* expected;
  } cases[] = {
      {0, "Nulla"},
      {5, "Öt"},  // capital Ö as well
      {50, "Ötven"},
      {21, "Huszonegy"},
      {10, "Tíz"},
      {100, "Egyszáz"},
      {200, "Kettőszáz"},
      {2001, "Kettőezer-egy"},
      {1000500, "Egymillió-ötszáz"},
      {-1, "Mínusz Egy"},
      {-5, "Mínusz Öt"},
      {1999, "Egyezer-kilencszázkilencvenkilenc"},
      {3000000000LL, "Hárommilliárd"},
      {999999999999LL, "Kilencszázkilencvenkilencmilliárd-kilencszázkilencvenkilencmillió-"
                       "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc"},
  };
  // Thousand groups are joined by hyphens and only the first letter is capital, even when it is Ö.
  // A negative number gets a separate capitalised Mínusz word in front.
  for (const Case& c : cases) EXPECT_EQ(NumberToWordsHu(c.value), S(c.expected)) << c.value;
  // The range ends at 999999999999. One trillion throws std::out_of_range, and so does the minimum
  // qint64, whose negation does not fit in a qint64.
  EXPECT_THROW(NumberToWordsHu(1000000000000LL), std::out_of_range);
  EXPECT_THROW(NumberToWordsHu(std::numeric_limits<qint64>::min()), std::out_of_range);
}

TEST(Numbers, LatinNumberWordsAsOnPrescriptions) {
  struct Case {
    int value;
    const char* expected;
  } cases[] = {
      {1234, "mille ducenta triginta quattuor"},
      {17, "septemdecim"},
      {7, "septem"},
      {14, "quattuordecim"},
      {20, "viginti"},
      {100, "centum"},
      {2000, "duas milia"},
      {9999, "novem milia nongenti nonaginta novem"},
      {107, "centum septem"},
      {0, ""},
  };
  for (const Case& c : cases) {
    QString text;
    NumberToLatin(c.value, text);
    EXPECT_EQ(text, S(c.expected)) << c.value;
  }
  // 10000 is out of range: the text comes back empty even though it held x before the call. Zero
  // also gives an empty text.
  QString text = "x";
  NumberToLatin(10000, text);
  EXPECT_EQ(text, "");
  text = "bevezet ";  // below 1000 the caller's text is kept in front
  NumberToLatin(3, text);
  EXPECT_EQ(text, "bevezet tres");
}

TEST(Numbers, RomanNumeralsAreAppended) {
  struct Case {
    int value;
    const char* expected;
  } cases[] = {{1994, "MCMXCIV"}, {4, "IV"}, {9, "IX"}, {3999, "MMMCMXCIX"}, {40, "XL"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) {
    QString text = "Kötet ";
    // ToRoman appends to the caller's text and uses subtractive pairs: 4 gives IV and 1994 gives
    // MCMXCIV. Zero and negative values append nothing.
    ToRoman(c.value, text);
    EXPECT_EQ(text, S("Kötet ") + c.expected) << c.value;
  }
}

TEST(Numbers, WeekOfYearCodeCarriesIsoWeekAndWeekYear) {
  struct Case {
    QDate date;
    int week, year;
  } cases[] = {
      {QDate(2021, 1, 1), 53, 2020},  {QDate(2021, 1, 4), 1, 2021},   {QDate(2019, 12, 30), 1, 2020},
      {QDate(2024, 12, 30), 1, 2025}, {QDate(2026, 12, 31), 53, 2026}, {QDate(2023, 1, 1), 52, 2022},
      {QDate(2024, 6, 15), 24, 2024},
  };
  for (const Case& c : cases) {
    const int code = WeekOfYearCode(c.date);
    // The code packs the ISO week above bit 16 and the ISO week-year in the low 16 bits. 1 January
    // 2021 belongs to week 53 of 2020, so the code is (53 << 16) | 2020 = 3475428.
    EXPECT_EQ(code, (c.week << 16) | c.year) << c.date.toString().toStdString();
    EXPECT_EQ(WeekOfCode(code), c.week);
    EXPECT_EQ(WeekYearOfCode(code), c.year);
  }
}

TEST(Taj, FormatTajGroupsNineCharacters) {
  // Blanks are trimmed first. Only a result of exactly nine characters is split into three groups
  // of three; other lengths, including empty, come back unchanged.
  EXPECT_EQ(FormatTaj("123456789"), "123 456 789");
  EXPECT_EQ(FormatTaj(" 123456789 "), "123 456 789");
  EXPECT_EQ(FormatTaj("12345678"), "12345678");
  EXPECT_EQ(FormatTaj("1234567890"), "1234567890");
  EXPECT_EQ(FormatTaj(""), "");
}

TEST(Taj, CheckTajByCheckDigitWithTheWarningForMadeUpNumbers) {
  struct Case {
    const char* taj;
    bool valid;
    bool warns;
  } cases[] = {
      {"", true, false},
      {"   ", true, false},
      {"123456788", true, false},
      {"123456782", false, false},
      {"12345678", false, false},
      {"12345678X", false, false},
      {"A23456788", false, false},
      {" 123456788", false, false},   // the first nine characters, untrimmed
      {"1234567880", true, false},    // characters after the ninth are not examined
      {"612345678", true, true},
      {"712345670", true, true},
      {"800000000", true, true},
      {"000000000", true, false},
  };
  // An empty or blank TAJ counts as valid. Otherwise the first nine characters, untrimmed, must be
  // digits with a matching check digit, and anything after the ninth is ignored. The valid numbers
  // here that begin with 6, 7 or 8 pass but raise the made-up-number warning; 000000000 passes
  // silently.
  for (const Case& c : cases) {
    // A fresh MessageScript for each case, so each case sees only the messages it raised itself.
    testsupport::MessageScript script;
    EXPECT_EQ(CheckTaj(c.taj), c.valid) << c.taj;
    if (c.warns) {
      ASSERT_EQ(script.Messages().size(), 1u) << c.taj;
      EXPECT_EQ(script.Last().text, S("Ez valószínűleg képzett TAJ szám !"));
      EXPECT_EQ(script.Last().caption, "Figyelem!");
      EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
    } else {
      EXPECT_TRUE(script.Messages().empty()) << c.taj;
    }
  }
}

TEST(Email, CheckEmailRules) {
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"rendelo@minta.hu", true},
      {"dr.kovacs_b-1@mail.example.com", true},
      {"a@bc.de", true},
      {"a@b.hu", true},           // first dot at position 2 of a 4-character domain
      {"a@bcd.h", false},         // first dot among the last two characters
      {"a@.bcd", false},          // domain starts with a dot
      {"a@b.c", false},           // domain shorter than 4
      {"a@bcde", false},          // no dot at all
      {"@minta.hu", false},
      {"rendelominta.hu", false},
      {"a..b@minta.hu", false},
      {"a@minta..hu", false},
      {"a@b@minta.hu", false},    // a second "@" is not an allowed character
      {"kovács@minta.hu", false}, // accented letters are not allowed
      {"a b@minta.hu", false},
  };
  // The cases require one @ with a non-empty part before it, and only unaccented letters, digits,
  // dots, underscores and hyphens, with no doubled dot. The domain must have at least four
  // characters and a dot that is neither first nor among its last two characters.
  for (const Case& c : cases) EXPECT_EQ(CheckEmail(S(c.address)), c.valid) << c.address;
}

TEST(Forms, ScaleFormToScreenOnTheDesignAreaOnlyCentres) {
  QDialog form;
  form.resize(400, 300);
  auto* label = new QLabel("Név:", &form);
  label->setGeometry(10, 20, 50, 17);
  const QFont before = form.font();
  // A 1000 by 750 area gives a factor of 1, so size, child geometry and font stay the same and the
  // form is only centred: (1000-400)/2 = 300 and (750-300)/2 = 225.
  ScaleFormToRect(&form, -1, -1, QRect(0, 0, 1000, 750));
  EXPECT_EQ(form.size(), QSize(400, 300));
  EXPECT_EQ(label->geometry(), QRect(10, 20, 50, 17));
  EXPECT_EQ(form.font(), before);
  EXPECT_EQ(form.pos(), QPoint(300, 225));
}

TEST(Forms, ScaleFormToScreenShrinksGridsLabelsAndFixedSizes) {
  QDialog form;
  form.resize(500, 400);
  auto* grid = new QTableWidget(3, 2, &form);
  grid->setGeometry(100, 50, 300, 200);
  grid->setColumnWidth(0, 100);
  grid->setColumnWidth(1, 61);
  auto* label = new QLabel("Megnevezés:", &form);
  label->setGeometry(10, 10, 80, 17);
  QFont lf = label->font();
  lf.setPointSize(8);
  label->setFont(lf);
  // 800 x 600: factor 0.8 on both edges.
  ScaleFormToRect(&form, -1, -1, QRect(0, 0, 800, 600));
  EXPECT_EQ(form.size(), QSize(400, 320));
  // Child geometry scales by 0.8: 100, 50, 300, 200 become 80, 40, 240, 160. Grid columns then
  // lose one extra pixel after rounding.
  EXPECT_EQ(grid->geometry(), QRect(80, 40, 240, 160));
  EXPECT_EQ(grid->columnWidth(0), 79);  // nearest(100 x 0.8) - 1
  EXPECT_EQ(grid->columnWidth(1), 48);  // nearest(48.8) - 1
  // Labels are widened back and get 1.625 times their font size as height.
  EXPECT_EQ(label->width(), static_cast<int>(64 / 0.8));
  EXPECT_EQ(label->height(), static_cast<int>(label->font().pointSizeF() * 1.625));
  // The scaled form is centred on the 800 by 600 area: (800-400)/2 = 200 and (600-320)/2 = 140.
  EXPECT_EQ(form.pos(), QPoint(200, 140));

  QDialog big;
  big.resize(1024, 566);
  // With explicit design sizes the 0.8 factor applies to 1024 by 566: 819.2 rounds to 819 and
  // 452.8 rounds to 453.
  ScaleFormToRect(&big, 1024, 566, QRect(0, 0, 800, 600));
  EXPECT_EQ(big.size(), QSize(819, 453));  // nearest(1024 x 0.8), nearest(566 x 0.8)
}

TEST(Forms, AFormLargerThanTheWorkAreaIsKeptOnIt) {
  QDialog wide;
  wide.resize(1500, 600);  // a hand-sized form, 1920 px wide once scaled for 1280 x 1024
  ScaleFormToRect(&wide, -1, -1, QRect(0, 0, 1280, 1024));
  // The whole frame, not just the client area, must lie inside the work area.
  EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(wide.frameGeometry())) << wide.x() << " " << wide.width();
  // A layout that cannot shrink keeps its size, but its top left corner stays on the screen.
  QDialog stiff;
  stiff.setMinimumSize(1400, 300);
  stiff.resize(1400, 300);
  ScaleFormToRect(&stiff, -1, -1, QRect(0, 0, 1000, 750));
  // A minimum width of 1400 is wider than the 1000-pixel area, so x is clamped to 0. The height
  // still fits, so y is centred: (750-300)/2 = 225.
  EXPECT_EQ(stiff.pos(), QPoint(0, 225));
}

TEST(Forms, AcceleratorsAreDistinctLettersAndLeaveTheCaptions) {
  const QStringList captions{S("Praxis"), S("Beteg"), S("Beállítások"), S("Naptár"), S("Ápolás"),
                             S("Súgó"),   S("S&ablonok"), S("Pécs && Győr"), S("Sza"), S("123")};
  // Letters already used are skipped: Beállítások gets e because Beteg holds B. A caption with its
  // own marker keeps it, a doubled && stays a literal ampersand, and 123 gets no marker.
  const QStringList marked = WithAccelerators(captions);
  EXPECT_EQ(marked, QStringList({S("&Praxis"), S("&Beteg"), S("B&eállítások"), S("&Naptár"), S("Áp&olás"),
                                 S("&Súgó"), S("S&ablonok"), S("Pécs && &Győr"), S("S&za"), S("123")}));
  // The loop finds the first real marker in each caption, skipping && pairs, and checks that no
  // two captions share a letter, ignoring case.
  QSet<QChar> letters;
  for (int i = 0; i < marked.size(); ++i) {
    EXPECT_EQ(WithoutAccelerator(marked[i]), WithoutAccelerator(captions[i]));
    const QString& m = marked[i];
    for (int k = 0; k + 1 < m.size(); ++k) {
      if (m[k] != u'&') continue;
      if (m[k + 1] == u'&') {
        ++k;
        continue;
      }
      EXPECT_FALSE(letters.contains(m[k + 1].toLower())) << m.toStdString();
      letters.insert(m[k + 1].toLower());
      break;
    }
  }
  // Nine of the ten captions carry a marker; 123 has none.
  EXPECT_EQ(letters.size(), 9);
  EXPECT_EQ(WithoutAccelerator(S("Pécs && &Győr")), S("Pécs & Győr"));
}

TEST(Forms, CenterFormRoundsHalvesToEven) {
  QDialog form;
  form.resize(301, 201);
  CenterFormInRect(&form, QRect(0, 0, 1000, 750));
  EXPECT_EQ(form.pos(), QPoint(350, 274));  // 349.5 -> 350, 274.5 -> 274
}

TEST(Forms, AppendUnderlinedLineOnItsOwnLineThenAnEmptyOne) {
  QTextEdit edit;
  edit.setPlainText(S("Gyógyszer neve 10x"));
  AppendUnderlinedLine(&edit, "Scat. orig. No I (unum)");
  edit.append("signatura");
  // The underlined line goes into a new block after the existing text and is followed by an empty
  // block, so the next append lands after a blank line.
  EXPECT_EQ(edit.toPlainText(), S("Gyógyszer neve 10x\nScat. orig. No I (unum)\n\nsignatura"));
  // Moving one character right puts the cursor after the block's first character.
  // QTextCursor::charFormat then reports that character's format.
  auto underlined = [](QTextDocument* doc, int block) {
    QTextCursor c(doc->findBlockByNumber(block));
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat().fontUnderline();
  };
  EXPECT_FALSE(underlined(edit.document(), 0));
  EXPECT_TRUE(underlined(edit.document(), 1));
  EXPECT_FALSE(underlined(edit.document(), 3));
  // Typing at the caret continues on the empty line without underline.
  QTextEdit typed;
  AppendUnderlinedLine(&typed, "Fejléc");
  typed.textCursor().insertText("sima");
  EXPECT_EQ(typed.toPlainText(), S("Fejléc\nsima"));
  EXPECT_TRUE(underlined(typed.document(), 0));
  EXPECT_FALSE(underlined(typed.document(), 1));
  // The rich text carries the underline over to a second editor.
  QTextEdit copy;
  copy.setHtml(RichEditRtfText(&edit));
  EXPECT_EQ(copy.toPlainText(), edit.toPlainText());
  EXPECT_TRUE(underlined(copy.document(), 1));
}

TEST(Forms, CopyRichEditToReportFillsTheNamedRichObject) {
  auto report = platform::report::Report::FromXml(
      "<report name=\"rp\"><page name=\"Page1\"><band kind=\"title\" height=\"30\">"
      "<rich name=\"Rich1\" left=\"0\" top=\"0\" width=\"100\" height=\"5\" stretch=\"true\"><![CDATA[x]]></rich>"
      "</band></page></report>");
  QTextEdit rp;
  rp.setPlainText(S("Algopyrin 500 mg tabletta"));
  AppendUnderlinedLine(&rp, "Scat. orig. No I (unum)");
  rp.append("S. naponta 3x1");
  // CopyRichEditToReport returns false when the report has no object of the given name.
  EXPECT_TRUE(CopyRichEditToReport(*report, "Rich1", &rp));
  EXPECT_FALSE(CopyRichEditToReport(*report, "Rich2", &rp));
  const platform::report::PreparedReport prepared = report->Prepare();
  const platform::report::Item* rich = prepared.FindName(0, "Rich1");
  ASSERT_NE(rich, nullptr);
  // After Prepare the rich item holds the plain text, including the blank line after the
  // underlined one, and HTML that keeps the underline on that line only.
  EXPECT_EQ(rich->text, S("Algopyrin 500 mg tabletta\nScat. orig. No I (unum)\n\nS. naponta 3x1"));
  QTextDocument doc;
  doc.setHtml(rich->html);
  EXPECT_TRUE(doc.find("Scat. orig.").charFormat().fontUnderline());
  EXPECT_FALSE(doc.find("naponta").charFormat().fontUnderline());
}

TEST(Forms, ClickBrowserCentreClicksWhatLiesUnderTheCentre) {
  QDialog form;
  form.resize(400, 300);
  auto* browser = new QWidget(&form);
  browser->setGeometry(20, 20, 300, 200);
  auto* layout = new QVBoxLayout(browser);
  auto* link = new QPushButton("link", browser);
  link->setMinimumHeight(120);
  layout->addWidget(link);
  // The form is shown so that the layout has placed the button inside the browser before its
  // centre is clicked.
  form.show();
  int clicks = 0;
  QObject::connect(link, &QPushButton::clicked, [&] { ++clicks; });
  // The button has a minimum height of 120 and fills the browser's layout, so the centre of the
  // 300 by 200 browser lies on it and exactly one click reaches it.
  ClickBrowserCentre(&form, browser);
  EXPECT_EQ(clicks, 1);
}

TEST(System, FileSizeOfTheFirstMatch) {
  testsupport::TempProgramDir dir;
  dir.Write("a.txt", QByteArray(10, 'x'));
  dir.Write("b.txt", QByteArray(25, 'x'));
  EXPECT_EQ(FileSizeOf(dir.File("b.txt")), 25);
  // A wildcard takes the first matching file, here a.txt with 10 bytes. A missing file or a
  // pattern with no match gives 0.
  EXPECT_EQ(FileSizeOf(dir.File("*.txt")), 10);
  EXPECT_EQ(FileSizeOf(dir.File("nincs.txt")), 0);
  EXPECT_EQ(FileSizeOf(dir.File("*.zip")), 0);
}

TEST(System, FileVersionIsMajorMinorRelease) {
  const QString saved = QCoreApplication::applicationVersion();
  QCoreApplication::setApplicationVersion("3.14.2.777");
  // Only the first three parts of the application version are kept. An empty version gives an
  // empty text, and the global version is restored afterwards.
  EXPECT_EQ(GetFileVersionText(), "3.14.2");
  QCoreApplication::setApplicationVersion("");
  EXPECT_EQ(GetFileVersionText(), "");
  QCoreApplication::setApplicationVersion(saved);
}

TEST(System, DrivesLeaveOnlyLocalOnesAndCollectCdRoots) {
  // The file-system type decides the kind: iso9660 and udf are CD-ROM, nfs4 and cifs are network,
  // and ext4 and vfat are local.
  EXPECT_EQ(DriveKindFromMount("iso9660", "/dev/sr0"), DriveKind::CdRom);
  EXPECT_EQ(DriveKindFromMount("udf", "/dev/sdb1"), DriveKind::CdRom);
  EXPECT_EQ(DriveKindFromMount("nfs4", "srv:/export"), DriveKind::Network);
  EXPECT_EQ(DriveKindFromMount("cifs", "//srv/share"), DriveKind::Network);
  EXPECT_EQ(DriveKindFromMount("ext4", "/dev/sda1"), DriveKind::Local);
  EXPECT_EQ(DriveKindFromMount("vfat", "/dev/sdc1"), DriveKind::Local);

  // Replaces the probe so the test decides each root's kind. The previous probe is put back before
  // the real drive list is read.
  auto previous = SetDriveKindProbe([](const QString& root) {
    if (root.startsWith("/media/cd") || root == "D:/") return DriveKind::CdRom;
    if (root.startsWith("/net")) return DriveKind::Network;
    return DriveKind::Local;
  });
  QComboBox combo;
  combo.addItem("/media/cdrom", "/media/cdrom");
  combo.addItem("/", "/");
  combo.addItem("/net/szerver", "/net/szerver");
  combo.addItem("D");  // a drive letter without a root: "D:/"
  combo.addItem("/media/cd2", "/media/cd2");
  combo.addItem("/media/pendrive", "/media/pendrive");
  combo.setCurrentIndex(5);
  CollectCdDriveLetters(&combo);
  EXPECT_EQ(CdDriveRoots, QStringList({"/media/cdrom", "D:/", "/media/cd2"}));
  // One character per CD root, in order: /, D and / give /D/.
  EXPECT_EQ(CdDriveLetters, "/D/");
  RemoveCdAndNetworkDrives(&combo);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), "/");
  EXPECT_EQ(combo.itemText(1), "/media/pendrive");
  // The selected pendrive survives the removal at index 1, yet the current index afterwards is 0.
  EXPECT_EQ(combo.currentIndex(), 0);
  SetDriveKindProbe(previous);

  // The real list holds at least the root file system.
  QComboBox real;
  // FillDriveCombo lists the machine's real drives, with each root as the item data.
  FillDriveCombo(&real);
  EXPECT_GE(real.findData("/"), 0);
}

TEST(System, FilesForADriveGoIntoAFolderOnItNeverIntoItsRoot) {
  struct Case {
    const char *drive, *mount, *home, *folder;
  } cases[] = {
      {"/", "/", "/home/anna", "/home/anna/HalvenorMentes"},          // the system disk: the home's folder
      {"/home", "/home", "/home/anna", "/home/anna/HalvenorMentes"},  // a separate home volume
      {"/media/anna/PENDRIVE", "/media/anna/PENDRIVE", "", "/media/anna/PENDRIVE/HalvenorMentes"},
      {"/media/anna/PENDRIVE/", "/media/anna/PENDRIVE", "", "/media/anna/PENDRIVE/HalvenorMentes"},
      {"/", "/", "", "/HalvenorMentes"},                            // no home on it: still not the root
      {"/home/anna/mentes", "/", "/home/anna", "/home/anna/mentes"},  // a configured folder as it is
      {"", "", "", ""},
  };
  // The cases never give a drive's root itself, and a trailing slash makes no difference. On the
  // volume holding the home folder, files go to HalvenorMentes under the home; otherwise they go
  // to HalvenorMentes at the volume root. A path below its mount point is a configured folder used
  // as it is, and empty input gives empty.
  for (const Case& c : cases)
    EXPECT_EQ(FolderOnDrive(c.drive, c.mount, c.home), QString::fromLatin1(c.folder)) << c.drive << " " << c.home;

  // On this machine: whatever volume is chosen, the file's folder is not the volume's root.
  QComboBox real;
  FillDriveCombo(&real);
  for (int i = 0; i < real.count(); ++i) {
    const QString root = DriveRoot(&real, i);
    // Compares the folder of a file placed on each volume with the volume root, both after
    // cleanPath so slashes and dots do not hide a match.
    EXPECT_NE(QDir::cleanPath(QFileInfo(QDir(FolderOnDrive(root)).filePath("mentes.zip")).path()), QDir::cleanPath(root))
        << root.toStdString();
  }
  // A drive that is not there gets no file.
  EXPECT_EQ(FileOnDrive("/nincs/ilyen/meghajto", "mentes.zip"), "");
}

TEST(System, AConfiguredBackupFolderIsListedFirst) {
  QTemporaryDir folder;
  const QString previous = BackupDrive;
  // BackupDrive is a global. Set to a temporary folder, it becomes the first combo entry and is
  // used as it is, with no HalvenorMentes subfolder added.
  BackupDrive = folder.path();
  QComboBox combo;
  FillDriveCombo(&combo);
  ASSERT_GT(combo.count(), 1);
  EXPECT_EQ(DriveRoot(&combo, 0), folder.path());
  EXPECT_EQ(FolderOnDrive(folder.path()), folder.path());
  EXPECT_EQ(FileOnDrive(folder.path(), "mentes.zip"), QDir(folder.path()).filePath("mentes.zip"));
  BackupDrive = previous;
}

TEST(System, RunAndWaitKeepsEventsFlowingAndRunsInTheProgramsFolder) {
  testsupport::TempProgramDir dir;
  dir.Write("write.sh", "#!/bin/sh\nsleep 0.2\npwd > here.txt\n");
  QFile::setPermissions(dir.File("write.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  bool ticked = false;
  // The 50 ms timer can only fire during the script's 0.2 s sleep if RunAndWait keeps processing
  // events while it waits.
  QTimer::singleShot(50, [&] { ticked = true; });
  EXPECT_TRUE(RunAndWait(dir.File("write.sh"), ""));
  EXPECT_TRUE(ticked);  // the timer fired while we waited
  // Both sides go through canonicalFilePath, so a temporary path reached through a symbolic link
  // still compares equal to the folder pwd printed.
  EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(dir.Read("here.txt").trimmed())).canonicalFilePath(),
            QFileInfo(dir.Path()).canonicalFilePath());
  // A program that does not exist makes RunAndWait return false.
  EXPECT_FALSE(RunAndWait(dir.File("nincs-ilyen"), ""));
}

TEST(System, RunProgramReportsAFailedStart) {
  testsupport::MessageScript script;
  // A program that cannot be started is reported in an error box that quotes the whole command
  // line.
  RunProgram("/nincs/ilyen/program --kapcsolo", true);
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Nem sikerült futtatni: /nincs/ilyen/program --kapcsolo"));
  EXPECT_EQ(script.Last().caption, "Hiba!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  script.Clear();
  testsupport::TempProgramDir dir;
  // The double-quoted part reaches sh as one argument, so echo writes ok to the file. A successful
  // start shows no message.
  RunProgram(QStringLiteral("/bin/sh -c \"echo ok > '%1'\"").arg(dir.File("ki.txt")), true);
  EXPECT_TRUE(script.Messages().empty());
  EXPECT_EQ(dir.Read("ki.txt"), "ok\n");
}

TEST(System, WaitMsWaitsWhileEventsRun) {
  bool ticked = false;
  QTimer::singleShot(10, [&] { ticked = true; });
  QElapsedTimer t;
  t.start();
  // WaitMs keeps events running while it waits, so the 10 ms timer fires inside the 60 ms wait,
  // and the wait does not return before 60 ms have passed.
  WaitMs(60);
  EXPECT_GE(t.elapsed(), 60);
  EXPECT_TRUE(ticked);
}

// ---- Database helpers ------------------------------------------------------------------------

class RoutinesDbTest : public ::testing::Test {
 protected:
  // The databases are created once for the whole suite. Each test then points the data module at
  // the test server, and TearDown deletes the global adatok and sets it to null.
  static void SetUpTestSuite() { testsupport::FreshAllDatabases("routines_test"); }
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer("routines_test");
  }
  void TearDown() override {
    delete adatok;
    adatok = nullptr;
  }
  testsupport::TempProgramDir dir_;
};

TEST_F(RoutinesDbTest, LookupBnoFindsTheNameAndWarnsOnAnUnknownCode) {
  testsupport::MessageScript script;
  EXPECT_EQ(LookupBno("I10H0", false), S("Esszenciális (elsődleges) magas vérnyomás"));
  EXPECT_EQ(LookupBno("j0690", false), S("Heveny felső légúti fertőzés, k.m.n."));  // upper-cased
  EXPECT_TRUE(script.Messages().empty());
  // A blank code gives an empty name and no warning.
  EXPECT_EQ(LookupBno("   ", false), "");
  EXPECT_TRUE(script.Messages().empty());
  // With the second argument true, an unknown code gives - silently. With false, the same lookup
  // also shows the Hibás BNO kód! warning.
  EXPECT_EQ(LookupBno("X9999", true), "-");
  EXPECT_TRUE(script.Messages().empty());
  QString name;
  // The three-argument form returns the name through its last parameter.
  LookupBno("X9999", false, name);
  EXPECT_EQ(name, "-");
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Hibás BNO kód!"));
  EXPECT_EQ(script.Last().caption, "Figyelem!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  // A quote in the code is data, not SQL.
  EXPECT_EQ(LookupBno("I10H0' OR '1'='1", true), "-");
}

TEST_F(RoutinesDbTest, DoctorNameByStampComparesExactly) {
  QSqlDatabase db = adatok->Adat();
  platform::sql::Run(db, "DELETE FROM orvosok");
  platform::sql::Run(db, "INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES (?, ?), (?, ?), (?, ?)",
                     {"A1234", S("Dr. Első Éva"), "a1234", "Dr. Kisbetű", "55555", "Dr. Harmadik"});
  // Stamps are compared case-sensitively, so A1234 and a1234 are two doctors. A prefix such as
  // 5555 matches nothing and clears the name passed in.
  EXPECT_EQ(DoctorNameByStamp("A1234"), S("Dr. Első Éva"));
  EXPECT_EQ(DoctorNameByStamp("a1234"), S("Dr. Kisbetű"));
  QString name = "régi";
  DoctorNameByStamp("5555", name);
  EXPECT_EQ(name, "");
}

TEST_F(RoutinesDbTest, ColumnExistsIgnoresLetterCase) {
  QSqlDatabase db = adatok->Adat();
  EXPECT_TRUE(ColumnExists("orvosok", "orvosnev", db));
  EXPECT_TRUE(ColumnExists("ORVOSOK", "PecsetSzam", db));
  EXPECT_FALSE(ColumnExists("orvosok", "memo", db));
  EXPECT_FALSE(ColumnExists("nincstabla", "orvosnev", db));
  // A table may be qualified with its database name, and the check also works on the Torzs
  // connection.
  EXPECT_TRUE(ColumnExists("Torzsek.BNO", "nev", db));
  EXPECT_TRUE(ColumnExists("BNO", "BnoID", adatok->Torzs()));
}

TEST_F(RoutinesDbTest, LastScreeningDateOfTheCurrentPatient) {
  QSqlDatabase db = adatok->Adat();
  platform::sql::Run(db, "CREATE TABLE IF NOT EXISTS szures (szuresid INT AUTO_INCREMENT PRIMARY KEY, "
                         "betegID INT, Datum DATE)");
  platform::sql::Run(db, "DELETE FROM szures");
  platform::sql::Run(db, "INSERT INTO szures (betegID, Datum) VALUES (?, ?), (?, ?), (?, ?)",
                     {7, QDate(2023, 5, 1), 7, QDate(2024, 1, 9), 8, QDate(2024, 3, 3)});
  currentpatient::Keep keep;
  currentpatient::Set({.CurrentPatientId = 7});
  // Patient 7's later date wins over its earlier one, and patient 8's rows are ignored. Patient 9
  // has no screening, which gives an invalid QDate.
  EXPECT_EQ(LastScreeningDate(), QDate(2024, 1, 9));
  currentpatient::Set({.CurrentPatientId = 9});
  EXPECT_FALSE(LastScreeningDate().isValid());
}

TEST_F(RoutinesDbTest, CopyCurrentRecordAsNewCopiesAllButTheKey) {
  QSqlDatabase db = adatok->Adat();
  platform::sql::Run(db, "DROP TABLE IF EXISTS masolat");
  platform::sql::Run(db, "CREATE TABLE masolat (id INT AUTO_INCREMENT PRIMARY KEY, betegID INT, "
                         "datum DATE, szoveg VARCHAR(40))");
  const qint64 first = platform::sql::RowWriter(db, "masolat")
                           .Set("betegID", 3)
                           .Set("datum", QDate(2024, 2, 1))
                           .Set("szoveg", S("Őszi kártya"))
                           .Insert();
  // Returns a RowWriter filled from row first with every column except id, so Insert creates a new
  // row with a new key.
  platform::sql::RowWriter copy = CopyCurrentRecordAsNew(db, "masolat", "id", first);
  copy.Set("datum", QDate(2024, 6, 15));  // the caller changes what differs before posting
  const qint64 second = copy.Insert();
  EXPECT_GT(second, first);
  QSqlQuery q = platform::sql::Exec(db, "SELECT betegID, datum, szoveg FROM masolat WHERE id=?", {second});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 3);
  EXPECT_EQ(q.value(1).toDate(), QDate(2024, 6, 15));
  EXPECT_EQ(q.value(2).toString(), S("Őszi kártya"));
  // A missing row throws SqlError. A table name carrying extra SQL throws std::invalid_argument.
  EXPECT_THROW(CopyCurrentRecordAsNew(db, "masolat", "id", 9999), platform::sql::SqlError);
  EXPECT_THROW(CopyCurrentRecordAsNew(db, "masolat; DROP TABLE masolat", "id", first), std::invalid_argument);
}
