#pragma once
// The master-card printout of a patient ("Törzskarton"): personal data, anamnesis, the latest
// master card (chronic diagnoses, operations, examination findings) and, for children, the
// vaccinations. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "platform/report/prepared.h"

namespace mastercardprint {

// Age in days from which the adult layout is printed: above 18 years of 365.25 days.
bool UsesAdultLayout(const QDate& birthDate, const QDate& today);
// "frxTkartonF" for an adult, "frxTkarton" for a child.
QString LayoutName(const QDate& birthDate, const QDate& today);

// The printout of the patient's master card as of `today`. Reads the patient row, the
// anamnesis, the vaccinations and the master cards; a chronic code missing from the BNO book is
// reported ("Hibás BNO kód!") and printed with the name "-". Header values come from the
// current-patient state.
platform::report::PreparedReport PrepareTkarton(const QSqlDatabase& adat, int patientId, const QDate& today);

}  // namespace mastercardprint
