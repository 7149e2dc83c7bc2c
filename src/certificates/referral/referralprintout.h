#pragma once
// The printed referral, lab request and certificate: which layout a document and size take, the
// texts the forms print (urgency, journal number, addressee, the two columns of tests), the page
// setup of the workstation, and the printer they go to. Widget-free; the dialog collects the
// values and calls Prepare…, tests read the prepared pages.
#include <QDate>
#include <QString>
#include <QStringList>

#include "certificates/referral/referralrules.h"
#include "core/printplace.h"
#include "patients/visit/openvisit.h"
#include "platform/report/prepared.h"

namespace referralprintout {

// The two sizes of every form: a quarter of an A4 sheet, or half of one.
enum class Size { Small = 0, Large = 1 };

// Left and top margin (mm) and orientation of a size, from the workstation's print settings.
using PageSetup = printplace::PageSetup;
PageSetup SetupFor(Size size);

// The practice that signs the form.
struct Practice {
  QString name;
  QString address;
  QString phone;
  QString providerCode;
};
Practice CurrentPractice();

// The patient block every form prints.
struct Patient {
  QString name;
  QString birthDate;  // as shown
  QString taj;        // formatted
  QString address;
  QString mother;     // referral and lab request only
};

// A referral (its letter) or a lab request (its ticked tests).
struct Letter {
  referralrules::DocumentKind kind = referralrules::DocumentKind::Referral;
  Size size = Size::Small;
  Practice practice;
  Patient patient;
  QDate date;
  QString journalNumber;  // the visit's journal number as JournalNumber builds it
  QString addressee;      // the name after "T."
  QString institutionCode;
  int urgency = 0;
  openvisit::SickPayCase sickPay;  // the open case an urgency for incapacity names
  bool territorial = true;         // "területi ellátási kötelezettség" ticked
  QString letter;                  // referral
  QStringList tests;               // lab request: the ticked tests' names in list order
  QString bnoCode;                 // lab request
  QString bnoName;                 // its name as looked up ("-" for an unknown code)
};

struct Certificate {
  Size size = Size::Small;
  Patient patient;
  QDate date;
  QString text;
};

// The urgency line(s) a form prints for an urgency item (empty when not urgent).
QString UrgencyText(referralrules::DocumentKind kind, int urgency, const openvisit::SickPayCase& sickPay);

// How many tests the left column takes before the rest go to the right one.
int TestColumnLimit(Size size);
struct TestColumns {
  QString left;
  QString right;
};
// The tests in list order, each name ended by a line break, split after the column limit.
TestColumns SplitTests(const QStringList& names, Size size);

// "Naplósz.: 0" and the journal number.
QString JournalText(const QString& journalNumber);

// The referral or lab request on frxBeutKicsi or frxBeutNagy; the certificate on frxIgazolas or
// frxIgnagy; each with the page setup given.
platform::report::PreparedReport PrepareBeutalo(const Letter& letter, const PageSetup& setup);
platform::report::PreparedReport PrepareIgazolas(const Certificate& certificate, const PageSetup& setup);

// Prints on the workstation's referral printer, offering the printer dialog while Ctrl is held.
// False when the dialog was cancelled or the printer failed (a failure is said).
bool PrintOnReferralPrinter(const platform::report::PreparedReport& report);

// The question before printing a referral, lab request or certificate that is not stored.
inline const char* const kPrintOnlyQuestion =
    "Mentés nélkül a beutalás nem tárolódik a rendelési lapon és nem jelenik meg a statisztikákban sem.\r"
    " Biztos, hogy nem szeretné mindezt elmenteni?";
inline const char* const kPrintOnlyCaption = "Nyomtatás mentés nélkül?";
// A referral or lab request prints the visit's journal number, built from its serial.
inline const char* const kBadSerialReferral = "A vizit sorszáma nem szám, a beutalót nem lehet kinyomtatni!";
inline const char* const kBadSerialLab = "A vizit sorszáma nem szám, a laborkérőt nem lehet kinyomtatni!";

}  // namespace referralprintout
