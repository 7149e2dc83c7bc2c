#pragma once
// The printed medical opinion of a firearms fitness examination (frxLofegyver): the practice,
// the patient, the document and the qualification, the chosen one underlined.
#include <QString>

#include "certificates/firearms/firearmsstore.h"
#include "platform/report/output.h"
#include "platform/report/prepared.h"

namespace firearmsopinion {

// What the opinion prints besides the examination row.
struct Header {
  QString operatorName, operatorAddress;
  QString name, birthPlace, birthDate, address;
};

// The practice and the current patient, with the place of birth the list read.
Header CurrentHeader(const QString& birthPlace);

// frxLofegyver filled: a fit examination prints its validity and underlines "Alkalmas", an unfit
// one prints no validity and underlines "Alkalmatlan".
platform::report::PreparedReport PrepareOpinion(const Header& h, const firearmsstore::Examination& e);

// Prints it on the list printer; true when printed.
bool PrintOpinion(const Header& h, const firearmsstore::Examination& e, platform::report::PrinterDialog dialog);

}  // namespace firearmsopinion
