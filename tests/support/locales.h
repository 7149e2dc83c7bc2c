#pragma once
// The workstation locales a number field is tried in (Hungarian, whose group separator is a
// space, and C, whose is a comma), and the default locale put back however a case ends.
#include <QLocale>
#include <array>

namespace testsupport {

struct DefaultLocaleKept {
  QLocale was;
  ~DefaultLocaleKept() { QLocale::setDefault(was); }
};

inline std::array<QLocale, 2> NumberLocales() { return {QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale::c()}; }

// Numbers written with a group separator, as those locales write them.
inline constexpr const char* kGroupedNumbers[] = {"1 5", "12 0", "1 000", "1,000"};

}  // namespace testsupport
