#pragma once
// The nursery status sheet of one child: its fields, the choices a sheet must answer before it
// is printed, the teeth chart and the printed report with the chosen words underlined.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/controls/numberfield.h"
#include "platform/report/prepared.h"

namespace nurserysheet {

// A text field: its column of Bolcsode, the form's control and the report variable that prints
// it (none for the texts a choice prints). maxLength is the column's width (0: a memo); kind says
// whether it holds a number (a measurement, a count).
struct TextField {
  const char* column;
  const char* control;
  const char* variable;
  int maxLength;
  numberfield::Kind kind = numberfield::Kind::Text;
};
// In the order of the form.
const std::vector<TextField>& TextFields();

// A choice: its column, the form's group, the words in index order, the message shown when it
// is unanswered, the layout objects holding the words, and the text printed after one word.
struct Choice {
  const char* column;
  const char* control;
  QStringList words;
  const char* unanswered;
  QStringList objects;
  const char* textColumn = nullptr;  // the typed text that goes with the word at textIndex
  int textIndex = -1;
  const char* textVariable = nullptr;
};
// In the order they are checked.
const std::vector<Choice>& Choices();

inline constexpr int kTeeth = 10;  // positions in each row of the chart
enum class Jaw { Upper = 0, Lower = 1 };  // F and A columns

struct Sheet {
  QDate datum;
  QHash<QString, QString> texts;  // by column
  QHash<QString, int> choices;    // by column; missing or -1: unanswered
  std::array<std::array<bool, kTeeth>, 2> teeth{};

  QString Text(const char* column) const { return texts.value(QString::fromLatin1(column)); }
  int ChoiceOf(const char* column) const { return choices.value(QString::fromLatin1(column), -1); }
  bool Tooth(Jaw jaw, int position) const { return teeth[int(jaw)][position]; }
  void ToggleTooth(Jaw jaw, int position) { teeth[int(jaw)][position] = !teeth[int(jaw)][position]; }
};

// The column of a tooth ("F1".."F10", "A1".."A10"); position 0 to 9.
QString ToothColumn(Jaw jaw, int position);
// The stored mark of a tooth: "I" when present.
inline QString ToothMark(bool present) { return present ? QStringLiteral("I") : QString(); }

// The first choice the sheet leaves unanswered, in check order; nullopt when all are answered.
std::optional<std::size_t> FirstUnanswered(const Sheet& sheet);

// What the sheet's heading shows of the child.
struct Child {
  QString name, mother, address;
};

// frxBolcsode filled: one A4 page.
platform::report::PreparedReport PrepareBolcsode(const Sheet& sheet, const Child& child);

}  // namespace nurserysheet
