#pragma once
// The current patient's earlier visits as the previous-visits dialog shows them: which rows it
// lists, the header and the formatted text of one visit (diagnoses, referral destinations, a
// sick-pay intake of the day), and the "Rendelési lap" reprint. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/report/prepared.h"

namespace visithistory {

// The patient's visit rows (every column of rendel): with a valid `only` date just that day's;
// otherwise all but the one dated `exclude` (none left out for an invalid date), by date.
std::vector<QSqlRecord> PreviousVisits(const QSqlDatabase& adat, int patientId, const QDate& exclude,
                                       const QDate& only);

struct SickPayIntake {
  QDate start;  // TVDATUM
  QString bno, kind, takenUp;  // TDG, tpjellege, felvmodja
};

// What the text of a visit gathers from other tables.
struct VisitExtras {
  QStringList diagnoses;  // code, two blanks, name, in stored order
  QStringList referrals;  // destinations (Cel) of the visit's referrals and lab requests
  bool certificate = false;  // a certificate was issued at the visit
  std::optional<SickPayIntake> sickPay;  // the first case taken up on the visit's day
};
VisitExtras ReadExtras(const QSqlDatabase& adat, int patientId, const QSqlRecord& visit);

// The header fields above the text.
struct Header {
  QString time;       // "HH:MM"
  QString date;       // "yyyy.mm.dd"
  QString naploszam;
  bool ambulant = false;  // ELL_FORM "2": the marker and the payer are shown
  int placeIndex = -1;    // position of ELL_HELY in "1234A"
  QString payer;      // "TB terhére" / "Nem TB terhére"
  QString doctor;     // "Ellátó orvos: " line
};
Header VisitHeader(const QSqlRecord& visit);

// "RR: 120/80 Hgmm   Pulzus: 72 /min" of the general practice.
QString VitalSignsLine(const QSqlRecord& visit);
// The visit's text as rich text: a bold heading line per section, its lines, an empty line
// between sections; no vital signs in the paediatric practice.
QString VisitHtml(const QSqlRecord& visit, const VisitExtras& extras, bool generalPractice);

// The visit reprinted on the "Rendelési lap" layout for the current patient.
platform::report::PreparedReport PrepareRendelesiLap(const QSqlRecord& visit, const QStringList& diagnoses,
                                                     bool generalPractice);

}  // namespace visithistory
