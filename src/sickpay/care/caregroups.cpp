/*
 * Keeps one table of seven care groups, each with a two-character prefix and, per age class, its
 * names in the dialog, in the patient's list and in the list of everyone. From that table it
 * derives the stored GONDKOD codes, the list names, the count lines and the filter conditions. A
 * stored code is the prefix plus the age-class letter, or "000" for the "Egyéb" item, so
 * GroupCode, ItemOfCode and GroupName write and read the same codes. The ways of coming under care
 * and the end reasons map item indexes to the letters of fixed strings.
 */
#include "sickpay/care/caregroups.h"

#include <array>

namespace caregroups {
namespace {

// In each two-name array, index 0 is class A and index 1 is class B, as Index maps them.
struct Group {
  const char* prefix;  // "01".."07"
  const char* item[2];      // the dialog's item, class A and B
  const char* patient[2];   // the name in the patient's list
  const char* everyone[2];  // the name in the list of everyone
};

// The row order is the dialog's item order: an item's index is its position here, and "Egyéb"
// follows as item 7.
const std::array<Group, 7> kGroups = {{
    {"01", {"Obesitas, hypertonia", "Hypertonia"}, {"Obesitas, hypertonia", "Hypertonia"},
     {"Obesitas, hypertonia", "Felnőtt hypertonia"}},
    {"02", {"Szív-érrendszeri", "Ischaemiás szívbetegség"}, {"Szív-érrendszeri", "Ischaemiás szívbetegség"},
     {"Szív-érrendszeri", "Szív-érrendszeri"}},
    {"03", {"Diabetes mellitus", "Diabetes mellitus"}, {"Diabetes mellitus", "Diabetes mellitus"},
     {"Diabetes mellitus", "Diabetes mellitus"}},
    {"04", {"Asthma, allergia", "Asthma bronchiale"}, {"Asthma, allergia", "Asthma bronchiale"},
     {"Asthma, allergia", "Asthma, allergia"}},
    {"05", {"Mozgásszervi kórállapot", "Mozgásszervi kórállapot"}, {"Mozgásszervi", "Mozgásszervi"},
     {"Mozgásszervi", "Mozgásszervi"}},
    {"06", {"Daganatos betegség", "Daganatos betegség"}, {"Daganatos", "Daganatos"}, {"Daganatos", "Daganatos"}},
    {"07", {"Pszichiátriai betegség", "Pszichiátriai betegség"}, {"Pszichiátriai", "Pszichiátriai"},
     {"Pszichiátriai", "Pszichiátriai"}},
}};

const char* const kOtherCode = "000";
const char* const kOtherItemText = "Egyéb";
const char* const kOtherName = "egyéb";

// The literals in this file are UTF-8, so accented names go through fromUtf8.
QString U(const char* text) { return QString::fromUtf8(text); }
int Index(AgeClass ageClass) { return ageClass == AgeClass::A ? 0 : 1; }

const char* NameIn(const Group& g, int ageIndex, ListKind list) {
  return list == ListKind::Patient ? g.patient[ageIndex] : g.everyone[ageIndex];
}

}  // namespace

AgeClass AgeClassOn(const QDate& birthDate, const QDate& today) {
  if (!birthDate.isValid()) return AgeClass::B;
  // A patient stays in class A up to and including the day 216 months after birth and is B from
  // the next day on; an invalid birth date gives B.
  return today > birthDate.addMonths(216) ? AgeClass::B : AgeClass::A;
}

QChar Letter(AgeClass ageClass) { return ageClass == AgeClass::A ? u'A' : u'B'; }

QStringList DialogItems(AgeClass ageClass) {
  QStringList items;
  // One item per group in table order, then "Egyéb", giving kGroupItems items.
  for (const Group& g : kGroups) items << U(g.item[Index(ageClass)]);
  items << U(kOtherItemText);
  return items;
}

QString GroupCode(int item, AgeClass ageClass) {
  // Any index outside 0..6, including kOtherItem and the -1 of a combo with nothing selected,
  // stores "000"; for example, item 2 in class B stores "03B".
  if (item >= 0 && item < static_cast<int>(kGroups.size())) return U(kGroups[item].prefix) + Letter(ageClass);
  return U(kOtherCode);
}

std::optional<int> ItemOfCode(const QString& gondkod) {
  const QString code = gondkod.trimmed();
  if (code == U(kOtherCode)) return kOtherItem;
  // Only the first two characters are matched, so "02A", "02B" and even "02X" all select item 1;
  // "000" is whole-matched above.
  for (int i = 0; i < static_cast<int>(kGroups.size()); ++i)
    if (code.left(2) == U(kGroups[i].prefix)) return i;
  return std::nullopt;
}

QString GroupName(const QString& gondkod, ListKind list) {
  // Unlike ItemOfCode, a name needs the exact prefix plus A or B after trimming and upper-casing;
  // "02x" becomes "02X", matches no group and is named "egyéb".
  const QString code = gondkod.trimmed().toUpper();
  for (const Group& g : kGroups)
    for (int a = 0; a < 2; ++a)
      if (code == U(g.prefix) + Letter(a == 0 ? AgeClass::A : AgeClass::B)) return U(NameIn(g, a, list));
  return U(kOtherName);
}

const std::vector<CountLine>& CountLines() {
  // Built once on the first call. The lines differ from the groups: group 01 splits into one line
  // per age class, groups 02..07 count both classes on one line, and "Egyéb" counts only "000",
  // giving nine lines.
  static const std::vector<CountLine> lines = [] {
    std::vector<CountLine> l;
    l.push_back({U("Obesitas, hypertonia:   "), {QStringLiteral("01A")}});
    l.push_back({U("Felnőtt hypertonia:   "), {QStringLiteral("01B")}});
    const char* const rest[] = {"Szív-érrendszeri:   ", "Diabetes mellitus:   ", "Asthma, allergia:   ",
                                "Mozgásszervi:   ",     "Daganatos:   ",         "Pszichiátriai:   "};
    // rest[i - 1] pairs a caption with group i from index 1 on, so rest must keep its six entries
    // in table order.
    for (int i = 1; i < static_cast<int>(kGroups.size()); ++i) {
      const QString prefix = U(kGroups[i].prefix);
      l.push_back({U(rest[i - 1]), {prefix + u'A', prefix + u'B'}});
    }
    l.push_back({U("Egyéb:   "), {U(kOtherCode)}});
    return l;
  }();
  return lines;
}

Counts CountGroups(const QStringList& gondkods) {
  const std::vector<CountLine>& lines = CountLines();
  // total is the number of codes given, including codes that no line lists, so the per-line counts
  // can add up to less than total.
  Counts c{static_cast<int>(gondkods.size()), std::vector<int>(lines.size(), 0)};
  for (const QString& raw : gondkods) {
    const QString code = raw.trimmed().toUpper();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].codes.contains(code)) ++c.perLine[i];
  }
  return c;
}

QStringList FilterItems() {
  // The index order must match FilterOf: 0 is "mind", 1 and 2 are the two classes of group 01,
  // 3..8 are groups 02..07 and 9 is "Egyéb".
  return {U("mind"),
          U("Obezitás és hypertonia"),
          U("Felnőtt hypertonia"),
          U("Szív-érrendszeri betegség"),
          U("Diabetes mellitus"),
          U("Asthma, allergia"),
          U("Mozgásszervi kórállapot"),
          U("Daganatos betegség"),
          U("Pszichiátriai betegség"),
          U("Egyéb")};
}

std::optional<FilterCondition> FilterOf(int item) {
  if (item == 1) return FilterCondition{QStringLiteral(" and gondozas.GONDKOD=?"), QStringLiteral("01A")};
  if (item == 2) return FilterCondition{QStringLiteral(" and gondozas.GONDKOD=?"), QStringLiteral("01B")};
  // Items 3..8 map to table rows 1..6 and match the prefix with a LIKE pattern, so both class
  // letters fall under it; item 5, for example, gives "04%".
  if (item >= 3 && item <= 8)
    return FilterCondition{QStringLiteral(" and gondozas.GONDKOD like ?"), U(kGroups[item - 2].prefix) + u'%'};
  if (item == 9) return FilterCondition{QStringLiteral(" and gondozas.GONDKOD=?"), U(kOtherCode)};
  // Item 0 and any negative index or index above 9 add no condition.
  return std::nullopt;
}

namespace {
// Letter i belongs to WayItems()[i]; in the same way, kEndCodes gives one letter to each of the
// four EndReasonItems.
const char* const kWayCodes = "HSG";
const char* const kEndCodes = "ABGE";
}  // namespace

QStringList WayItems() {
  return {U("Háziorvos által kiszűrt"), U("Szakellátásból küldve"), U("Gondozó intézetből küldve")};
}

// An index outside 0..2 gives an empty code.
QString WayCode(int item) { return item >= 0 && item < 3 ? QString(QChar::fromLatin1(kWayCodes[item])) : QString(); }

std::optional<int> WayItemOfCode(const QString& code) {
  const QString c = code.trimmed().toUpper();
  // The trimmed, upper-cased code is compared with each one-letter code; an empty or unknown code
  // gives none.
  for (int i = 0; i < 3; ++i)
    if (c == QChar::fromLatin1(kWayCodes[i])) return i;
  return std::nullopt;
}

QStringList EndReasonItems() { return {U("Átadva"), U("Beteg kérésére"), U("Gyógyult"), U("Meghalt")}; }

QString EndReasonCode(int item) {
  return item >= 0 && item < 4 ? QString(QChar::fromLatin1(kEndCodes[item])) : QString();
}

}  // namespace caregroups
