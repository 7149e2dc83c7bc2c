#pragma once
// Finding any person of the register (enrolled, ambulant or departed) by the TAJ number as
// typed, and the five texts the look-up window shows for the find.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace tajlookup {

struct Person {
  QString nev;
  QDate szuldatum;
  QString cim;
  QDate bedatum;
  QDate kidatum;
  QString amb;
};

// The first person (in the order of the register) whose TAJ equals the text exactly: no
// blanks dropped, no grouping ignored. Throws platform::sql::SqlError.
std::optional<Person> Find(const QSqlDatabase& db, const QString& taj);

struct Texts {
  QString nev;
  QString szuldatum;
  QString cim;
  QString bejelentkezett;  // with "     AMBULÁNS" after it for an ambulant person
  QString kijelentkezett;
  bool operator==(const Texts&) const = default;
};
// All empty when nobody was found.
Texts TextsOf(const std::optional<Person>& person);

inline const char* const kNotFound = "Ilyen TAJ számú beteget nem találtam.";
inline const char* const kAmbulantMark = "     AMBULÁNS";

}  // namespace tajlookup
