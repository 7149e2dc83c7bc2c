#pragma once
// The rules of the referral, lab-request and certificate dialog: the coded lists stored in
// beutalo, the checks a referral or lab request must pass before it is stored, and the texts the
// copy buttons add to the letter. Widget-free; the form calls them.
#include <QString>
#include <QStringList>
#include <optional>

#include "patients/visit/openvisit.h"

namespace referralrules {

// The document kinds, stored in beutalo.tipus; also the dialog's page indexes.
enum class DocumentKind { Referral = 0, LabRequest = 1, Certificate = 2 };

// Reasons of a referral (TOV_OK is the item index).
inline const QStringList kReasons{
    QStringLiteral("nincs továbbküldés"),     QStringLiteral("labor diagnosztika"),
    QStringLiteral("képalkotó diagnosztika"), QStringLiteral("egyéb diagnosztika"),
    QStringLiteral("konzílium"),              QStringLiteral("terápia"),
    QStringLiteral("adminisztratív ok"),      QStringLiteral("saját labor diagnosztika")};
inline constexpr int kReferralReason = 4;  // preselected on the referral page
inline constexpr int kLabReason = 1;       // preselected on the lab page

// Means of a referral (TOV_ESZK is the item index plus 1). The last one needs a voucher number;
// its text ends in a blank, as the printed forms have always carried it.
inline const QStringList kMeans{QStringLiteral("Utiköltség utalvánnyal"),
                                QStringLiteral("OEP-finansz. betegszállító járművel"),
                                QStringLiteral("Nem térített utazással"), QStringLiteral("Laborminta"),
                                QStringLiteral("Utazási Költségtérítési Utalvánnyal ")};
inline constexpr int kVoucherMeans = 4;  // item index of the means that needs the voucher number
inline constexpr int kVoucherLength = 11;

// Urgency (surgosseg is the item index). Urgent for incapacity may be chosen only while the
// patient has an open sick-pay case.
inline const QStringList kUrgencies{QStringLiteral("Nem sürgős"), QStringLiteral("Keresőképtelenség miatt sürgős"),
                                    QStringLiteral("Orvosszakmai okból sürgős")};
inline constexpr int kUrgentForIncapacity = 1;

inline constexpr int kInstitutionCodeLength = 9;
inline constexpr int kSmallLetterLength = 400;  // characters typed into a small-size letter
inline constexpr int kCertificateLength = 300;

// The means list's item preset by the workstation's default (0: none chosen, else item + 1);
// -1 for no choice.
int MeansIndexForDefault(int defaultReferralDevice);

// An institution that admits the patient: "1" in the code's fifth place.
bool AdmitsPatient(const QString& institutionCode);
// The letter's opening line once an institution is chosen for an empty letter.
QString LetterOpening(const QString& institutionCode);

// ---- Checks before storing ---------------------------------------------------------------

// What the referral and lab pages hold that the checks read.
struct Request {
  QString institutionCode;
  QString bnoCode;
  int meansIndex = -1;  // -1: none chosen
  QString voucher;
  bool anyTestTicked = false;  // lab request only
};

// The control a failed check focuses, the same on both pages.
enum class Field { Institution, Bno, Means, Voucher, Tests };

struct CheckFailure {
  Field field;
  QString message;
  QString caption;
};

// The first check a referral (or, with `lab`, a lab request) fails, in the order the user is
// told; none when it may be stored.
std::optional<CheckFailure> Check(const Request& request, bool lab);

inline const char* const kNoSickPay = "A beteg nincs táppénzen, ezért ez nem választható!";

// ---- Texts the copy buttons add ------------------------------------------------------------

// The letter with a line break and `text` after it (an empty letter starts with the break, as
// it always has).
QString AppendAfterBreak(const QString& letter, const QString& text);
// The letter with `lines` added as lines of their own.
QString AppendLines(const QString& letter, const QStringList& lines);

// "Panaszt másol", "Terápiát másol", "Státuszt másol", "Dg-t másol": the text after the break.
QString ComplaintText(const QString& complaint);
QString TherapyText(const QString& therapy);
QString StatusText(const openvisit::VitalSigns& vitals, const QString& status);
QString DiagnosisText(const QString& chosenItem);
// The diagnosis chooser's item of a diagnosis of the visit: code, three blanks, name.
QString DiagnosisItem(const QString& code, const QString& name);

// "Gondozást másol": an empty line, the heading and one line per care-programme diagnosis name.
QStringList CareProgrammeLines(const QStringList& diagnosisNames);
// "Áll. gyógysz. másol": the heading and " - " before each permanent drug.
QStringList PermanentDrugLines(const QStringList& drugNames);
inline const char* const kNoCareProgramme = "Nincs gondozott betegsége.";
inline const char* const kNoPermanentDrug = "Nincs állandó gyógyszere.";

}  // namespace referralrules
