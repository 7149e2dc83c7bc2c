#pragma once
// The referral to the insurer's medical-expert committee as one value: every stored field with
// its column of orszi and the form control it is typed in, the rule a typed date follows, and
// the referral being continued.
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace expertreferral {

enum class FieldKind { Text, Memo, Date, Choice, Check };

struct Field {
  QString column;   // orszi
  QString control;  // the form's control, also the printout's variable or check box
  FieldKind kind;
};
// Every stored field, in the order of the form.
const std::vector<Field>& Fields();

// The radio groups' items when nothing was chosen yet.
int DefaultChoice(const QString& column);
inline constexpr int kNoChoice = -1;

struct Referral {
  int id = 0;             // IDorszi; 0 before the first save
  QDate datum;            // the day of the last save
  QString pecsetszam;     // the stamp at the last save
  QHash<QString, QString> texts;  // text fields and memos by column
  QHash<QString, QDate> dates;    // by column; a missing or null date is an empty field
  QHash<QString, int> choices;    // by column; kNoChoice: none
  QHash<QString, bool> checks;    // by column

  QString Text(const char* column) const { return texts.value(QString::fromLatin1(column)); }
  QDate Date(const char* column) const { return dates.value(QString::fromLatin1(column)); }
  int Choice(const char* column) const { return choices.value(QString::fromLatin1(column), kNoChoice); }
  bool Check(const char* column) const { return checks.value(QString::fromLatin1(column)); }
};

// A stored referral taken in the earlier-referrals window: to be continued (its row is saved
// again) or as the start of a new one.
struct Taken {
  Referral referral;
  bool continued = false;
};

// What a date field's masked text ("yyyy.mm.dd", blanks where nothing is typed) holds.
struct TypedDate {
  bool empty = true;  // nothing typed at all
  QDate date;         // valid when a whole date was typed
  bool Valid() const { return empty || date.isValid(); }
};
TypedDate ReadTypedDate(const QString& maskedText);
// The masked text that shows the date; the blank mask for a null date.
QString MaskedText(const QDate& date);

inline const char* const kBadDate = "Érvénytelen dátum!";
inline const char* const kBadDateCaption = "Hiba";

// One row of the sick-pay cases section: from, to (null while open), diagnosis code and name.
struct SickPayRow {
  QDate from, to;
  QString bno, bnoName;
};
inline constexpr int kSickPayRows = 4;

}  // namespace expertreferral
