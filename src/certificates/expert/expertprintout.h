#pragma once
// The four-page printout of a referral to the medical-expert committee: printed from the open
// form, or previewed from a stored referral. Both fill the same layout from a referral and a
// heading; a stored one prints its own date and the committee's older name.
#include <QDate>
#include <QString>

#include "certificates/expert/expertreferral.h"
#include "certificates/expert/expertstore.h"
#include "platform/report/prepared.h"

namespace expertprintout {

enum class Source { Form, Stored };

// The printed values that are not columns of the referral.
struct Heading {
  QString betegneve, szulido, szulhely, taj, lakcim;
  QString kiOrvosNeve, mneve, mcime, mtel, pecsetszam;
};

// A stored referral's heading: the patient's current name and address, birth data and current
// TAJ from the beteg row, the current doctor and practice, the stamp stored with the referral.
Heading StoredHeading(const expertreferral::Referral& referral, const expertstore::PatientRow& patient);

// frxOOSZI (Form) or frxKoOrszi (Stored) filled: every variable and check box from the
// referral, the place left empty for the hand.
platform::report::PreparedReport PrepareReferral(const expertreferral::Referral& referral, const Heading& heading,
                                                 Source source);

// A date as the printout shows it, from the form or stored alike: "yyyy.mm.dd"; empty when none.
QString DateText(const QDate& date);

}  // namespace expertprintout
