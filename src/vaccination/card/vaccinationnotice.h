#pragma once
// The vaccination notice ("Oltási értesítő") of one dose: printed on the referral printer with
// the small referral margins, or made into a PDF in the jelentes folder and offered to the
// desktop's mail client.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "vaccination/card/vaccinereaders.h"
#include "platform/report/prepared.h"

namespace vaccinationnotice {

// Every report variable of the notice by name.
struct Notice {
  QString neve, szuldatum, taj, lakcim, anyja;
  QString datum, oltas, gysz, modja, helye, orvosnev;
  QString praxiscim, tel;
  QString stamp;  // the vaccinating doctor's stamp number (oltoorvos)
};

// The notice of an oltasok row for the current patient, read from the master data and the
// practice record.
Notice NoticeOf(const QSqlDatabase& adat, const QSqlDatabase& torzs, const QSqlRecord& dose);

// The patient's part of a notice, as a joined row or the current patient gives it.
struct NoticePatient {
  QString neve, szuldatum, taj, lakcim, anyja;  // taj trimmed, not yet formatted
};
// The one way a notice's patient part is made, for the card's notice and the batch alike: the
// name, the birth date as "yyyy.mm.dd", the TAJ trimmed and the address as the current patient
// carries them (currentpatient::AddressOf), and the mother's maiden name.
NoticePatient NoticePatientOf(const currentpatient::Patient& patient, const QString& mother);
// The notice of an oltasok row for the patient, the route and site texts taken from the lists.
Notice NoticeFor(const NoticePatient& patient, const QSqlRecord& dose, const std::vector<vaccinereaders::Code>& routes,
                 const std::vector<vaccinereaders::Code>& sites);

// How the page sits on the referral blank.
using PageSetup = printplace::PageSetup;

// frxOltlap filled: the printed notice carries the stamp place, the dotted signature line and
// "aláírás"; the e-mailed one the doctor's name, the stamp number and the closing line.
platform::report::PreparedReport PrepareOltlap(const Notice& notice, bool emailed, const PageSetup& page);

// The program folder + "jelentes/oltás_" + the patient's name + ".pdf".
QString PdfPath(const QString& patientName);
QString MailSubject(const QString& patientName);
QString MailBody(const QString& doctorName);

inline const char* const kMailFailed = "Hiba történt az e-mail küldés közben.";
// Appended to the visit's note for every notice e-mailed from the visit sheet.
inline const char* const kSentNote = " Oltási értesítő elküldve";

// Offers the PDF to the mail client with no recipient; false (after the error message) when no
// mail client took it.
bool SendMailWithAttachment(const QString& to, const QString& subject, const QString& body, const QString& path);

inline const char* const kPdfFailed = "Az értesítő PDF fájlja nem hozható létre: ";

// The notice of the dose (an oltasok row of the current patient) printed, or e-mailed as a PDF;
// a notice e-mailed from the visit sheet is noted in the visit's note once its PDF is made,
// whether or not a mail client took it. True when printed or taken.
bool IssueNotice(const QSqlRecord& dose, bool emailed, merkunit::Thonnan honnan);

}  // namespace vaccinationnotice
