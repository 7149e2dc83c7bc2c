#pragma once
// The restriction codes a fitness examination may enter into a driving licence, in the order
// the form offers them: the harmonised codes of the European licence (01 to 78) and the
// national codes (100 to 186). An item is the code as a licence prints it ("01. 01.", "44")
// followed by its wording where the program has one; the item's whole text is what an
// examination stores.
#include <QString>
#include <QStringList>
#include <vector>

namespace licencerestrictions {

struct Restriction {
  QString code;     // "01.01", "44", "100"
  QString wording;  // empty where the program has none
};

const std::vector<Restriction>& All();

// The code as an item shows it: "01. 01." for a code with a sub-code, the code itself else.
QString CodeText(const QString& code);
// The item's text: the code text, then a blank and the wording when there is one.
QString ItemText(const Restriction& r);
// Every item in order.
QStringList Items();

}  // namespace licencerestrictions
