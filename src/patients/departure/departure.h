#pragma once
// De-registration and the departed-patients list, without widgets: the reasons, the check for
// an open care programme, the departure itself (one transaction with its register-change row),
// and the rows, order, search and markers of the departed browser.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace departure {

// "Kijelentkezés oka:" in item order; TAVOKA is the item number (1-based) as text.
inline const QStringList kReasons = {
    QStringLiteral("Átjelentkezett más orvoshoz"), QStringLiteral("Elköltözött"), QStringLiteral("Meghalt"),
    QStringLiteral("19 éven felüli kijelentése")};
inline const QString kDiedReason = QStringLiteral("3");

inline const char* const kCareProgrammeOpen =
    "A beteg gondozott! Kijelentés előtt lépjen a rendelésbe\rés gondozását szüntesse meg.";
inline const char* const kSaveFailed = "Nem sikerült az adatokat rögzíteni!";
inline const char* const kBeforeEnrolment = "A kijelentkezés dátuma nem lehet korábbi, mint a bejelentkezésé (%1)!";

// The patient's row as the de-registration window shows and writes it.
struct Patient {
  int id = 0;
  bool found = false;
  QString name;
  QString address;  // CIM
  QVariant karton;
  QString taj;
  bool ambulant = false;  // AMB = "A"
  QDate enrolled;         // BEDATUM
};
Patient ReadPatient(const QSqlDatabase& db, int betegId);

// A care programme of the patient without an end date (VEGE empty or zero).
bool HasOpenCareProgramme(const QSqlDatabase& db, int betegId);

// Why a departure on `date` may not be written; empty when it may.
QString Refusal(const QSqlDatabase& db, const Patient& patient, const QDate& date);

// Writes the departure in one transaction: TAVOZOTT; for an enrolled patient also KIDATUM,
// TAVOKA (`reason`, 1-based) and the "K" row of jelent. Throws platform::sql::SqlError, with
// nothing written.
void Depart(const QSqlDatabase& db, const Patient& patient, const QDate& date, int reason);

// One row of the departed browser.
struct DepartedRow {
  QVariant karton;  // null for ambulant rows
  int betegId = 0;
  QString nev;
  QDate szuldatum;
  QString taj;
  QString cim;
  QString fullcim;  // postcode, a blank and the address
  QDate bedatum;
  QDate kidatum;
  QString nem;
  QString amb;
  QString tavoka;
};

// The searchable columns, each with its order and its search label.
enum class SortColumn { Name, BirthDate, Taj, Card };
QString SearchLabel(SortColumn column);

// Everybody whose TAVOZOTT is set, in the order of the column.
std::vector<DepartedRow> ReadDeparted(const QSqlDatabase& db, SortColumn order);

// The text a searchable column is matched on.
QString SearchText(const DepartedRow& row, SortColumn column);
// The first row, from the top, whose column begins with `prefix` (case ignored); -1 when none.
int FindPrefix(const std::vector<DepartedRow>& rows, SortColumn column, const QString& prefix);

// The browser's search text typed into the grid: Backspace removes the last character, any
// other key is appended; a miss drops it again and asks for a beep. An empty text goes to row 0.
class IncrementalSearch {
 public:
  struct Result {
    int row = -1;  // row to move to; -1: stay
    bool beep = false;
  };
  const QString& Text() const { return text_; }
  void Clear() { text_.clear(); }
  Result Key(const std::vector<DepartedRow>& rows, SortColumn column, QChar key);

 private:
  QString text_;
};

// The adult screening ("Szűrés") once the span from birth to departure exceeds 19 years of
// 365.25 days, else the child status examination ("Status"). A row without a departure date
// (a deleted ambulant patient) is judged at `today`.
bool AdultAtDeparture(const DepartedRow& row, const QDate& today);

}  // namespace departure
