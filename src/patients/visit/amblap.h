#pragma once
// The ambulant sheet ("Ambuláns lap") an ambulant patient receives each time the visit sheet is
// saved: the question's answer, the filled layout frxAmblap in its three paper layouts and the
// print run.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

#include "platform/report/prepared.h"

namespace amblap {

enum Layout { kA4 = 0, kReferralSize = 1, kTwoOnA4 = 2 };

// What the saved visit sheet shows.
struct Visit {
  QDate date;
  QTime arrival;
  QString panasz, statusz, terapia, megjegyzes;
  QString rrsyst, rrdiast, pulzus;  // field texts
  QStringList diagnoses;            // names (BNoSzoveg) in list order
};

// The patient as printed.
struct Patient {
  QString name, birthDate, taj, address;
};

// The patient as stored now (name, birth date "yyyy.MM.dd", trimmed TAJ, postcode and address),
// so a sheet printed right after the ambulant data were edited shows the new data; the
// current-patient values when the row is missing.
Patient CurrentPatient(const QSqlDatabase& adat, int patientId);

// "RR: 120/80 Hgmm " when a systolic value was typed, then "Pulzus: 72/min " when a pulse was.
QString VitalSignsText(const QString& rrsyst, const QString& rrdiast, const QString& pulzus);

// frxAmblap filled for the layout: the A4 page; or the referral-size page; or that page turned
// to landscape and joined two-up onto A4 sheets.
platform::report::PreparedReport PrepareAmblap(const Visit& visit, const Patient& patient, int layout);
// The printer index of a layout: the referral printer for the referral size, else the list printer.
int PrinterIndex(int layout);

// The question before printing: the layout chosen (kA4, kReferralSize, kTwoOnA4; -1 none
// chosen), empty when the answer was no. The visit sheet asks with ShowAmblapDlg.
using Question = std::function<std::optional<int>()>;

// After an ambulant patient's visit was stored: asks and prints two copies without a printer
// dialog. Nothing, not even the question, for a patient who is not ambulant. True when printed.
bool AmblapNyomtatas(const Visit& visit, const Question& ask);

}  // namespace amblap
