#pragma once
// The printed fitness opinion of a stored examination: frxJogsi for a driving licence, frxHajo
// for a small boat, two copies on one A4 sheet.
#include <QSqlDatabase>
#include <QString>

#include "certificates/driving/drivingstore.h"
#include "platform/report/prepared.h"

namespace fitnessopinion {

// What the opinion prints besides the examination row.
struct Header {
  QString operatorName, operatorAddress, serviceCode;
  QString name, birthDate, birthPlace, address, motherMaidenName;
};

// The layout the examination's kind picks, filled.
platform::report::PreparedReport PrepareOpinion(const Header& h, const drivingstore::Examination& e);

// The header for the current patient: the practice's operator and service code, the patient's
// name, birth date and address, and the birth place and mother's maiden name of its row.
Header CurrentHeader(const QSqlDatabase& adat);

// Asks for paper ("A nyomtatáshoz tegyen lapot a nyomtatóba."); on Yes prints the opinion of the
// examination for the current patient on the list printer, with the printer dialog only while
// Ctrl is held. True when it was printed.
bool PrintOpinion(const QSqlDatabase& adat, const drivingstore::Examination& e);

}  // namespace fitnessopinion
