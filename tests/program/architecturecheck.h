#pragma once
// The architecture note as a check: reads a source tree (src/, installer/, the seed scripts of
// db/ and the screen-fit tables tests/<library>/screenfit_test.cpp) and names, by file and line,
// each place that breaks one of the house rules. Reads text only: it needs no build.
#include <QString>
#include <vector>

namespace architecture {

enum class Rule {
  FormSql,            // SQL or a transaction in a form unit
  ForeignForm,        // another family's form variable or form widgets used
  DialogHeaderValue,  // a mutable value in a dialog header
  StringMode,         // a string for a mode or kind where the family has its enum
  ScreenFit,          // a form missing from its library's screen-fit table
  PositionalInsert,   // an INSERT without its column list
  IncludeUp,          // a lower library including a higher one
  FamilyCircle,       // families that include each other round a circle
};

inline constexpr Rule kAllRules[] = {Rule::FormSql,   Rule::ForeignForm,      Rule::DialogHeaderValue,
                                     Rule::StringMode, Rule::ScreenFit,       Rule::PositionalInsert,
                                     Rule::IncludeUp,  Rule::FamilyCircle};

struct Breach {
  QString file;  // relative to the tree's root, with "/"
  int line = 0;  // 1-based
  QString text;  // what is wrong there
};

QString RuleName(Rule rule);

// The breaches of one rule in the tree under root, in file and line order.
std::vector<Breach> Check(const QString& root, Rule rule);

// One line per breach: "file:line: text".
QString Describe(const std::vector<Breach>& breaches);

}  // namespace architecture
