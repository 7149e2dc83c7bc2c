#pragma once
// The records-request letter ("kikérő") sent to a transferring patient's previous family
// doctor, printed from the enrolment dialog.
#include <QString>

#include "platform/report/prepared.h"

namespace kikero {

// The patient as the enrolment dialog shows it.
struct Patient {
  QString name;
  QString birthDate;  // the birth-date field's text
  QString taj;        // unformatted; printed as "000 000 000"
  QString address;
};

// frxKikero filled with the practice and the patient.
platform::report::PreparedReport PrepareKikero(const Patient& patient);

// Asks whether to print and how many copies (ShowKikeroprinttDlg), then prints that many on the
// list printer without a printer dialog. False when declined or the printer failed.
bool KikerotIr(const Patient& patient);

}  // namespace kikero
