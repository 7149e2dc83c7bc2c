#pragma once
// The adult screenings of a patient (szures), the screening codes of the master data and the
// risk flags of the adult anamnesis.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "platform/sql/rowguard.h"
#include "vaccination/screening/screeningrules.h"

namespace screeningstore {

struct Code {
  QString code;  // Szurkod, three characters
  QString text;  // Szurtext
};

// The codes above "200", in code order.
std::vector<Code> ReadCodes(const QSqlDatabase& torzs);
// The text of the code; empty when the list lacks it.
QString TextOf(const std::vector<Code>& codes, const QString& code);

screeningrules::Risks ReadRisks(const QSqlDatabase& adat, int patientId);

struct Screening {
  int id = 0;  // 0: not stored yet
  int patientId = 0;
  QDate date;
  bool baseline = false;  // ST21EV
  int serial = 0;         // RSORSZAM
  std::optional<int> weight, height, waist, systolic, diastolic;
  QString bno;
  QString status;
  QString codes;  // SZURKODOK
  // The columns an edit writes, as read: the edit is written only while the row still holds
  // them. Empty for a screening not read from the table.
  platform::sql::ReadCopy shown;
};

// The patient's screenings, oldest first (by day, then as stored).
std::vector<Screening> ReadScreenings(const QSqlDatabase& adat, int patientId);

// Stores a new screening and returns its id. The patient's row is locked while the last
// screening is read again, so two workstations cannot both store one within the year: none
// (nothing stored) when another screening of the patient lies within 366 days of `today`.
std::optional<int> AppendScreening(const QSqlDatabase& adat, const Screening& screening, const QDate& today);

// Writes the edits of earlier screenings, all or none, each only while its row still holds what
// was read (WriteConflict otherwise).
void UpdateScreenings(const QSqlDatabase& adat, const std::vector<Screening>& screenings);

}  // namespace screeningstore
