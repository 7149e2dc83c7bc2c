/*
 * Implements the referral dialog's widget-free rules. It maps the workstation's default means to a
 * list index and tells from the institution code whether the letter asks for admission or for an
 * examination. It runs the checks before storing in a fixed order and builds the texts the copy
 * buttons add to the letter. Each function reads only its arguments and the header's constant
 * lists.
 */
#include "certificates/referral/referralrules.h"

namespace referralrules {

// Valid defaults run from 1 to kMeans.size(), which is 5; 0 and anything outside that range give
// -1. For example, default 5 gives index 4, the voucher means.
int MeansIndexForDefault(int defaultReferralDevice) {
  if (defaultReferralDevice < 1 || defaultReferralDevice > kMeans.size()) return -1;
  return defaultReferralDevice - 1;
}

bool AdmitsPatient(const QString& institutionCode) {
  // The size test keeps at(4) in range, so a code shorter than five characters never admits.
  return institutionCode.size() >= 5 && institutionCode.at(4) == u'1';
}

QString LetterOpening(const QString& institutionCode) {
  return AdmitsPatient(institutionCode) ? QStringLiteral("Kérem betegem felvételét.\n")
                                        : QStringLiteral("Kérem betegem sz. szakvizsgálatát.\n");
}

// The checks run in the order institution, diagnosis, means, voucher, tests, and the first failure
// is returned, so the user hears of one fault at a time. A field holding only blanks counts as
// empty.
std::optional<CheckFailure> Check(const Request& request, bool lab) {
  const QString error = QStringLiteral("Hiba!");
  if (request.institutionCode.trimmed().isEmpty())
    return CheckFailure{Field::Institution, QStringLiteral("Nincs kiválasztva a továbbküldés helye!"), error};
  if (request.bnoCode.trimmed().isEmpty())
    return CheckFailure{Field::Bno, QStringLiteral("Nincs megadva továbbküldési diagnózis!"), error};
  if (request.meansIndex < 0)
    return CheckFailure{Field::Means, QStringLiteral("Nincs megadva a továbbküldés eszköze!"), error};
  // The voucher number is demanded only for the voucher means (index 4).
  if (request.meansIndex == kVoucherMeans && request.voucher.trimmed().isEmpty())
    return CheckFailure{Field::Voucher, QStringLiteral("Adja meg az Utazási Költségtér. Utalvány számát!"), error};
  if (lab && !request.anyTestTicked)
    return CheckFailure{Field::Tests, QStringLiteral("Válasszon a vizsgálatok közül!"), QStringLiteral("Figyelem")};
  return std::nullopt;
}

QString AppendAfterBreak(const QString& letter, const QString& text) { return letter + u'\n' + text; }

QString AppendLines(const QString& letter, const QStringList& lines) {
  if (lines.isEmpty()) return letter;
  // An empty letter gets the lines with no leading break, so letter "" with lines {"a", "b"} gives
  // "a\nb".
  if (letter.isEmpty()) return lines.join(u'\n');
  // A letter ending in a line break already stands on a fresh line.
  return (letter.endsWith(u'\n') ? letter : letter + u'\n') + lines.join(u'\n');
}

QString ComplaintText(const QString& complaint) { return complaint.trimmed(); }

QString TherapyText(const QString& therapy) { return QStringLiteral("Th: ") + therapy.trimmed(); }

// Blood pressure is written only when systolic is filled, and diastolic is then taken as it
// stands; pulse is written only when filled. Each part ends in a blank so the status follows it.
// For example, 120, 80, 72 and "ok" give "RR: 120/80 Hgmm P: 72/min ok".
QString StatusText(const openvisit::VitalSigns& vitals, const QString& status) {
  QString text;
  if (!vitals.systolic.isEmpty())
    text += QStringLiteral("RR: ") + vitals.systolic + u'/' + vitals.diastolic + QStringLiteral(" Hgmm ");
  if (!vitals.pulse.isEmpty()) text += QStringLiteral("P: ") + vitals.pulse + QStringLiteral("/min ");
  return text + status.trimmed();
}

QString DiagnosisText(const QString& chosenItem) { return QStringLiteral("Dg: ") + chosenItem; }

QString DiagnosisItem(const QString& code, const QString& name) { return code + QStringLiteral("   ") + name; }

QStringList CareProgrammeLines(const QStringList& diagnosisNames) {
  // The leading empty string makes AppendLines put a blank line before the heading.
  return QStringList{QString(), QStringLiteral("Gondozott betegségek:")} + diagnosisNames;
}

QStringList PermanentDrugLines(const QStringList& drugNames) {
  QStringList lines{QStringLiteral("Állandó gyógyszerek:")};
  for (const QString& name : drugNames) lines << QStringLiteral(" - ") + name;
  return lines;
}

}  // namespace referralrules
