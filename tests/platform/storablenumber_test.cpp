// A field's text read as the number its column stores: what counts as a whole or a decimal
// number, that a blank stays the store's to decide, and that anything else is refused by the
// field's caption rather than read as 0.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "platform/sql/storablenumber.h"
#include "platform/ui/guarded.h"
#include "support/locales.h"

namespace {

using platform::sql::NotANumber;

struct Case {
  const char* text;
  std::optional<double> whole;    // nothing: refused as a whole number
  std::optional<double> decimal;  // nothing: refused as a decimal number
};

TEST(StorableNumber, AFieldsTextIsItsNumberOrRefusedByTheFieldsCaption) {
  const Case cases[] = {
      {"12", 12, 12},          {" 12 ", 12, 12},    {"-3", -3, -3},         {"+7", 7, 7},
      {"0", 0, 0},             {"18,5", {}, 18.5},  {"18.5", {}, 18.5},     {",5", {}, 0.5},
      {"12,", {}, 12},         {"1x5", {}, {}},     {"1,2,3", {}, {}},      {"1 000", {}, {}},
      {"1e3", {}, {}},         {"inf", {}, {}},     {"nan", {}, {}},        {"-", {}, {}},
      {"١٢", {}, {}},          {"99999999999", {}, 99999999999.0},
      // A group separator as the Hungarian or the C locale writes one: no whole number, whichever
      // locale the workstation has (a comma stays a decimal comma).
      {"1 5", {}, {}},         {"12 0", {}, {}},    {"1,000", {}, 1},       {"1\u00a0000", {}, {}},
  };
  const testsupport::DefaultLocaleKept back;
  for (const QLocale& locale : testsupport::NumberLocales()) {
    QLocale::setDefault(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(locale.name().toStdString() + ' ' + c.text);
      const QString text = QString::fromUtf8(c.text);
      try {
        const std::optional<int> v = platform::sql::WholeNumberIn(QStringLiteral("Távolság"), text);
        ASSERT_TRUE(c.whole) << "taken as " << *v;
        EXPECT_EQ(v, std::optional<int>(int(*c.whole)));
      } catch (const NotANumber& e) {
        EXPECT_FALSE(c.whole);
        EXPECT_EQ(e.Message(), QStringLiteral("A(z) „Távolság” mezőbe csak egész számot lehet írni."));
        EXPECT_EQ(e.Field(), QStringLiteral("Távolság"));
      }
      try {
        const std::optional<double> v = platform::sql::DecimalNumberIn(QStringLiteral("Súly"), text);
        ASSERT_TRUE(c.decimal) << "taken as " << *v;
        EXPECT_DOUBLE_EQ(v.value_or(-1), *c.decimal);
      } catch (const NotANumber& e) {
        EXPECT_FALSE(c.decimal);
        EXPECT_EQ(e.Message(), QStringLiteral("A(z) „Súly” mezőbe csak számot lehet írni."));
      }
    }
  }
  // A blank field holds no number: what it stores stays the store's choice.
  for (const char* blank : {"", "  "}) {
    EXPECT_FALSE(platform::sql::WholeNumberIn(QStringLiteral("Távolság"), QString::fromUtf8(blank)));
    EXPECT_FALSE(platform::sql::DecimalNumberIn(QStringLiteral("Súly"), QString::fromUtf8(blank)));
    EXPECT_TRUE(platform::sql::WholeOrNull(QStringLiteral("Távolság"), QString::fromUtf8(blank)).isNull());
  }
}

// The refusal is the user's to mend: said as it is, without the database error's prefix.
TEST(StorableNumber, TheRefusalIsShownAsItIs) {
  try {
    platform::sql::WholeNumberIn(QStringLiteral("Pulzus"), QStringLiteral("sok"));
    FAIL() << "taken";
  } catch (const NotANumber& e) {
    EXPECT_EQ(platform::ui::DatabaseErrorText(e), QStringLiteral("A(z) „Pulzus” mezőbe csak egész számot lehet írni."));
  }
}

}  // namespace
