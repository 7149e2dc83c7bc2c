/*
 * Holds the licence restriction list and the texts the examination form shows. All builds the list
 * once from a table of codes with optional wordings and returns the same vector on every later
 * call. CodeText reformats a code, ItemText appends the wording, and Items gives the combo's texts
 * in table order. The examination form looks up a stored restriction by exact text, so changing a
 * wording or the code format leaves earlier stored restrictions unselected.
 */
#include "certificates/driving/licencerestrictions.h"

namespace licencerestrictions {

const std::vector<Restriction>& All() {
  // Wordings only where the program's own list gives them; no wording is made up for a code
  // that a licence prints.
  static const std::vector<Restriction> all = [] {
    // nullptr marks a code with no wording; the row order is the order the form offers the items
    // in.
    const std::pair<const char*, const char*> rows[] = {
        {"01.01", "szemüveg"},
        {"01.02", nullptr}, {"01.03", nullptr}, {"01.04", nullptr}, {"01.05", nullptr}, {"01.06", nullptr}, {"02.01", nullptr},
        {"02.02", nullptr}, {"03.01", nullptr}, {"03.02", nullptr}, {"05.01", nullptr}, {"05.02", nullptr}, {"05.03", nullptr},
        {"05.04", nullptr}, {"05.05", nullptr}, {"05.06", nullptr}, {"05.07", nullptr}, {"05.08", nullptr}, {"10.01", nullptr},
        {"10.02", nullptr}, {"10.03", nullptr}, {"10.04", nullptr}, {"10.05", nullptr}, {"15.01", nullptr}, {"15.02", nullptr},
        {"15.03", nullptr}, {"15.04", nullptr}, {"20.01", nullptr}, {"20.02", nullptr}, {"20.03", nullptr}, {"20.04", nullptr},
        {"20.05", nullptr}, {"20.06", nullptr}, {"20.07", nullptr}, {"20.08", nullptr}, {"20.09", nullptr}, {"20.10", nullptr},
        {"20.11", nullptr}, {"20.12", nullptr}, {"20.13", nullptr}, {"20.14", nullptr}, {"25.01", nullptr}, {"25.02", nullptr},
        {"25.03", nullptr}, {"25.04", nullptr}, {"25.05", nullptr}, {"25.06", nullptr}, {"25.07", nullptr}, {"25.08", nullptr},
        {"25.09", nullptr}, {"30.01", nullptr}, {"30.02", nullptr}, {"30.03", nullptr}, {"30.04", nullptr}, {"30.05", nullptr},
        {"30.06", nullptr}, {"30.07", nullptr}, {"30.08", nullptr}, {"30.09", nullptr}, {"30.10", nullptr}, {"30.11", nullptr},
        {"35.01", nullptr}, {"35.02", nullptr}, {"35.03", nullptr}, {"35.04", nullptr}, {"35.05", nullptr}, {"40.01", nullptr},
        {"40.02", nullptr}, {"40.03", nullptr}, {"40.04", nullptr}, {"40.05", nullptr}, {"40.06", nullptr}, {"40.07", nullptr},
        {"40.08", nullptr}, {"40.09", nullptr}, {"40.10", nullptr}, {"40.11", nullptr}, {"40.12", nullptr}, {"40.13", nullptr},
        {"42.01", nullptr}, {"42.02", nullptr}, {"42.03", nullptr}, {"42.04", nullptr}, {"42.05", nullptr}, {"42.06", nullptr},
        {"43.01", nullptr}, {"43.02", nullptr}, {"43.03", nullptr}, {"43.04", nullptr}, {"43.05", nullptr}, {"43.06", nullptr},
        {"43.07", nullptr},
        {"44", "Átalakított motorkerékpárok"},
        {"44.01", nullptr}, {"44.02", nullptr}, {"44.03", nullptr}, {"44.04", nullptr}, {"44.05", nullptr}, {"44.06", nullptr},
        {"44.07", nullptr}, {"44.08", nullptr}, {"45", nullptr}, {"50", nullptr}, {"51", nullptr}, {"55", nullptr},
        {"70", nullptr}, {"71", nullptr}, {"72", nullptr}, {"73", nullptr}, {"78", nullptr},
        {"100", "Gépjárművezetésre egészségügyi szempontból alkalmatlan"},
        {"101", "1. egészségügyi csoportban alkalmas"},
        {"102", "2. egészségügyi csoportban alkalmas"},
        {"103", nullptr}, {"104", nullptr}, {"105", nullptr}, {"110", nullptr}, {"111", nullptr}, {"130", nullptr},
        {"131", nullptr}, {"132", nullptr}, {"133", nullptr},
        {"180", "Maximális sebesség 80 km/h"},
        {"181", nullptr}, {"182", nullptr}, {"183", nullptr}, {"184", nullptr}, {"185", nullptr}, {"186", nullptr},
    };
    std::vector<Restriction> list;
    // Codes are plain ASCII and are read as Latin-1, while wordings carry accented letters and are
    // read as UTF-8; a null wording becomes an empty string.
    for (const auto& [code, wording] : rows)
      list.push_back({QString::fromLatin1(code), wording ? QString::fromUtf8(wording) : QString()});
    return list;
  }();
  return all;
}

QString CodeText(const QString& code) {
  // Only the first point splits the code. For example, "01.01" has its point at 2, giving "01" +
  // ". " + "01" + "." = "01. 01."; "44" and "100" have no point and are returned unchanged.
  const int point = code.indexOf(u'.');
  if (point < 0) return code;
  return code.left(point) + QStringLiteral(". ") + code.mid(point + 1) + u'.';
}

QString ItemText(const Restriction& r) {
  // For example, {"01.01", "szemüveg"} gives "01. 01. szemüveg", {"01.02", none} gives "01. 02.",
  // and {"180", …} gives "180 Maximális sebesség 80 km/h".
  return r.wording.isEmpty() ? CodeText(r.code) : CodeText(r.code) + u' ' + r.wording;
}

QStringList Items() {
  QStringList items;
  // Each call builds a new string list from the cached vector.
  for (const Restriction& r : All()) items << ItemText(r);
  return items;
}

}  // namespace licencerestrictions
