#pragma once
// The five-year child sheet: its fields (texts, ticks, choices and the birth mode) with their
// columns of oteveslap, the controls that show them and what the two printed pages make of them
// ("+" / "-" for a tick, the chosen words underlined, "-" for an empty BNO code).
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/controls/numberfield.h"
#include "platform/report/prepared.h"

namespace fiveyearsheet {

// A typed text: its column, the dialog's control, the report variable that prints it (none for
// a text that is kept but not printed) and the longest text the control takes (0: a memo).
struct TextField {
  const char* column;
  const char* control;
  const char* variable;
  int maxLength;
  bool bno = false;  // a BNO code: printed "-" when blank
  numberfield::Kind kind = numberfield::Kind::Text;  // a measurement holds a number
};
const std::vector<TextField>& TextFields();

// A tick: its column and check box; printed as "+" / "-" in its variable, or by underlining its
// words in the object.
struct TickField {
  const char* column;
  const char* control;
  const char* variable;
  const char* underlined;
};
const std::vector<TickField>& TickFields();

// A radio group stored as the chosen item's index (-1 for none): its column, the group's name,
// the items, the default, and the objects underlined for each index; with lastForOthers the last
// object stands for every index past it.
struct Choice {
  const char* column;
  const char* control;
  QStringList items;
  int byDefault;
  QStringList objects;
  bool lastForOthers = false;
};
const std::vector<Choice>& Choices();

// The birth mode (SzulMod, stored as the text "0" to "5"): the radio button and the underlined
// object of each value.
struct BirthMode {
  const char* control;
  const char* object;
};
const std::vector<BirthMode>& BirthModes();
// The stored text read as a mode; anything but "0" to "5" is the default, 0.
int BirthModeOf(const QString& stored);

// The text that goes with the newborn diseases' "egyéb" tick; kept only while it is ticked.
inline constexpr const char* kOtherNewbornText = "Egyebtext";
inline constexpr const char* kOtherNewbornTick = "Egyeb";

struct Sheet {
  QHash<QString, QString> texts;  // by column
  QHash<QString, bool> ticks;     // by column
  QHash<QString, int> choices;    // by column; -1: none
  int szulMod = 0;

  QString Text(const char* column) const { return texts.value(QString::fromLatin1(column)); }
  bool Tick(const char* column) const { return ticks.value(QString::fromLatin1(column)); }
  int ChoiceOf(const char* column) const { return choices.value(QString::fromLatin1(column), -1); }
};

// A sheet as the dialog starts it: every choice on its default, nothing typed or ticked.
Sheet Defaults();

// The object a choice's index underlines; empty for none.
QString UnderlinedObject(const Choice& c, int index);

// What the sheet's first page prints of the child.
struct Child {
  QString name;          // beteg.Nev
  QString birthDate;     // "yyyy.mm.dd"
  QString birthPlace, mother, postcode, settlement;
  QString taj;           // nine digits
};

// frxOtevesLap filled: two A4 pages. `printed` is the day the pages are dated.
platform::report::PreparedReport PrepareOtevesLap(const Sheet& sheet, const Child& child, const QDate& printed);

}  // namespace fiveyearsheet
