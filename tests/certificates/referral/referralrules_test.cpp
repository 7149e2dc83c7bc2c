// The referral dialog's rules without a form: the checks in the order the user is told, the
// letter's opening, the coded lists' presets and the texts the copy buttons add.
#include <gtest/gtest.h>

#include "certificates/referral/referralrules.h"
#include "support/text.h"

namespace referralrules_test {

using namespace referralrules;
using testsupport::S;

// One row of the check table: the request handed to Check, whether it is a lab request, and the
// field, message and caption expected back; an empty field means Check must report nothing, and
// then the two texts are not compared.
struct CheckCase {
  const char* name;
  Request request;
  bool lab;
  std::optional<Field> field;
  const char* message;
  const char* caption;
};

TEST(ReferralRules, ChecksReportTheFirstGapInOrder) {
  // Every field Check looks at is filled, so each case below fails only on what it changes.
  const Request complete{"123451234", "I10H0", 2, "", true};
  // Returns a copy of the complete request with one change applied, so each case differs from the
  // passing request by one or two fields only.
  auto with = [&](auto change) {
    Request r = complete;
    change(r);
    return r;
  };
  // The table fixes the order of the checks. "no diagnosis" also clears the means yet expects Bno,
  // so the diagnosis is checked before the means. "lab checks the fields first" clears both the
  // institution and the ticks yet expects Institution, so the tick check comes last and only when
  // lab is true. "blank code" shows that a code of blanks counts as none.
  const CheckCase cases[] = {
      {"nothing", {}, false, Field::Institution, "Nincs kiválasztva a továbbküldés helye!", "Hiba!"},
      {"blank code", with([](Request& r) { r.institutionCode = "   "; }), false, Field::Institution,
       "Nincs kiválasztva a továbbküldés helye!", "Hiba!"},
      {"no diagnosis", with([](Request& r) { r.bnoCode.clear(); r.meansIndex = -1; }), false, Field::Bno,
       "Nincs megadva továbbküldési diagnózis!", "Hiba!"},
      {"no means", with([](Request& r) { r.meansIndex = -1; }), false, Field::Means,
       "Nincs megadva a továbbküldés eszköze!", "Hiba!"},
      {"voucher means without number", with([](Request& r) { r.meansIndex = kVoucherMeans; }), false, Field::Voucher,
       "Adja meg az Utazási Költségtér. Utalvány számát!", "Hiba!"},
      {"voucher given", with([](Request& r) { r.meansIndex = kVoucherMeans; r.voucher = "AB123"; }), false,
       std::nullopt, "", ""},
      // A diagnosis is only required, not looked up: an unknown code passes.
      {"complete referral", with([](Request& r) { r.bnoCode = "XXXXX"; r.anyTestTicked = false; }), false,
       std::nullopt, "", ""},
      {"lab without tests", with([](Request& r) { r.anyTestTicked = false; }), true, Field::Tests,
       "Válasszon a vizsgálatok közül!", "Figyelem"},
      {"lab checks the fields first", with([](Request& r) { r.institutionCode.clear(); r.anyTestTicked = false; }),
       true, Field::Institution, "Nincs kiválasztva a továbbküldés helye!", "Hiba!"},
      {"complete lab", complete, true, std::nullopt, "", ""},
  };
  for (const CheckCase& c : cases) {
    const auto failure = Check(c.request, c.lab);
    // ASSERT ends the test when only one side has a failure, so the dereference of c.field below
    // is reached only when both hold one.
    ASSERT_EQ(failure.has_value(), c.field.has_value()) << c.name;
    if (!failure) continue;
    EXPECT_EQ(failure->field, *c.field) << c.name;
    EXPECT_EQ(failure->message, S(c.message)) << c.name;
    EXPECT_EQ(failure->caption, S(c.caption)) << c.name;
  }
}

TEST(ReferralRules, ListsAndPresets) {
  // Eight reasons in all; the named indices pick the referral and the lab reason out of the list.
  EXPECT_EQ(kReasons.size(), 8);
  EXPECT_EQ(kReasons[kReferralReason], S("konzílium"));
  EXPECT_EQ(kReasons[kLabReason], S("labor diagnosztika"));
  EXPECT_EQ(kMeans[kVoucherMeans], S("Utazási Költségtérítési Utalvánnyal "));
  EXPECT_EQ(kUrgencies[kUrgentForIncapacity], S("Keresőképtelenség miatt sürgős"));
  // The workstation's default means: 0 none, else the item plus one; anything else none.
  const std::pair<int, int> defaults[] = {{0, -1}, {1, 0}, {5, 4}, {6, -1}, {-1, -1}};
  // Traced: setting 1 gives index 0 and 5 gives 4, while 6 and -1 lie outside the range and give
  // -1, the same as setting 0; the setting is streamed so a failing row can be told apart.
  for (auto [setting, index] : defaults) EXPECT_EQ(MeansIndexForDefault(setting), index) << setting;
}

TEST(ReferralRules, TheLetterOpensByWhetherTheInstitutionAdmits) {
  // These codes differ only in their fifth character, and that alone changes the opening; "1234"
  // has no fifth character and gets the examination text, like "1111" below, which AdmitsPatient
  // rejects.
  EXPECT_EQ(LetterOpening("123415678"), S("Kérem betegem felvételét.\n"));
  EXPECT_EQ(LetterOpening("123425678"), S("Kérem betegem sz. szakvizsgálatát.\n"));
  EXPECT_EQ(LetterOpening("1234"), S("Kérem betegem sz. szakvizsgálatát.\n"));
  EXPECT_TRUE(AdmitsPatient("00001"));
  EXPECT_FALSE(AdmitsPatient("1111"));
}

TEST(ReferralRules, CopiedTexts) {
  // Blood pressure is written as "RR: 140/90 Hgmm" and the pulse as "P: 72/min", then the finding
  // follows with its surrounding blanks and newline trimmed.
  EXPECT_EQ(StatusText({"140", "90", "72"}, "  Szív, tüdő ép. \n"), S("RR: 140/90 Hgmm P: 72/min Szív, tüdő ép."));
  EXPECT_EQ(StatusText({"", "90", ""}, "ép"), "ep" == std::string() ? "" : "ep" == std::string("ep") ? S("ép") : "");
  // With only a pulse and no finding the RR part is left out, and the blank after "/min" stays at
  // the end.
  EXPECT_EQ(StatusText({"", "", "80"}, ""), "P: 80/min ");
  // The therapy is trimmed on both ends before the "Th: " prefix goes on.
  EXPECT_EQ(TherapyText(" Algopyrin\n"), "Th: Algopyrin");
  // Three blanks separate the code from its name.
  EXPECT_EQ(DiagnosisText(DiagnosisItem("I10H0", "Magasvérnyomás")), S("Dg: I10H0   Magasvérnyomás"));
  // A break before each copied text, an empty letter included.
  EXPECT_EQ(AppendAfterBreak("", ComplaintText(" fej fáj ")), S("\nfej fáj"));
  // A text that is not empty also gets exactly one break before the appended part.
  EXPECT_EQ(AppendAfterBreak("Kérem", "x"), "Kérem\nx");
  // Lines go below the text; an empty first line leaves one blank line.
  const QStringList care = CareProgrammeLines({S("Magasvérnyomás"), "-"});
  // Traced: "Kérem" does not end in a break, so two are added, one to end the line and one blank
  // line, before the heading and each care line.
  EXPECT_EQ(AppendLines("Kérem", care), S("Kérem\n\nGondozott betegségek:\nMagasvérnyomás\n-"));
  // An empty text gets a single break before the heading.
  EXPECT_EQ(AppendLines("", care), S("\nGondozott betegségek:\nMagasvérnyomás\n-"));
  // A text that already ends in a break gets no blank line, and each drug line is prefixed with "
  // - ".
  EXPECT_EQ(AppendLines("Kérem\n", PermanentDrugLines({"Algopyrin", "Cavinton"})),
            S("Kérem\nÁllandó gyógyszerek:\n - Algopyrin\n - Cavinton"));
}

}  // namespace referralrules_test
