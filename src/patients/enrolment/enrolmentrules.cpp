/*
 * Implements the enrolment rules as functions over strings and dates. The only state they read is
 * the first-name table behind names::SexFromFirstName, so ReadName's result depends on which table
 * was set. The found-outcome functions turn a found row's amb mark and departure into refuse, ask
 * or proceed. EnrolmentChange builds the jelent row through ChangeKindOfWay, and FirstSaveRefusal
 * checks the save fields in a fixed order.
 */
#include "patients/enrolment/enrolmentrules.h"

#include "core/merkroutines.h"
#include "patients/enrolment/names.h"

namespace enrolment {

namespace {
// amb holds "A" for an ambulant patient; any other value, empty included, counts as not ambulant.
const QString kAmbulantMark = QStringLiteral("A");

// The comparison lowercases, so "NÉ" matches too; a one-letter word is compared whole and never
// matches.
bool EndsInNe(const QString& word) { return word.right(2).toLower() == QStringLiteral("né"); }
}  // namespace

// Only the first character counts: "612345678" is temporary, an empty string is not.
bool IsTemporaryTaj(const QString& taj) {
  return taj.startsWith(u'6') || taj.startsWith(u'7') || taj.startsWith(u'8');
}

FoundOutcome EnrolmentFoundOutcome(const QString& amb, bool departed) {
  const bool ambulant = amb == kAmbulantMark;
  if (!ambulant && !departed) return {FoundAction::Refuse, QString::fromUtf8(kAlreadyEnrolled)};
  if (ambulant && !departed)
    return {FoundAction::Ask, QStringLiteral("Ez a beteg ambulánsként szerepel az adatbázisban.\rMost bejelentkezik a praxisba?")};
  if (!ambulant)
    return {FoundAction::Ask, QStringLiteral("Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ismét bejelentkezik a praxisba?")};
  return {FoundAction::Ask, QStringLiteral("Ez egy régebbi ambuláns beteg.\rMost bejelentkezik a praxisba?")};
}

// Unlike enrolment, an ambulant patient still on record is refused only in new mode; when editing,
// the default outcome is Proceed with no text.
FoundOutcome AmbulantFoundOutcome(const QString& amb, bool departed, bool newMode) {
  const bool ambulant = amb == kAmbulantMark;
  if (!ambulant && !departed) return {FoundAction::Refuse, QString::fromUtf8(kAlreadyEnrolled)};
  if (ambulant && !departed)
    return newMode ? FoundOutcome{FoundAction::Refuse, QStringLiteral("Ez a beteg már ambulánsként rögzítve van.")}
                   : FoundOutcome{};
  if (!ambulant)
    return {FoundAction::Ask, QStringLiteral("Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ambulánsként rögzítjük?")};
  return {FoundAction::Ask, QStringLiteral("Ez egy régebbi ambuláns, de törölt beteg.\rMost ismét rögzítjük ambulánsként?")};
}

NameReading ReadName(const QString& name) {
  NameReading r;
  const QStringList w = name.split(u' ', Qt::SkipEmptyParts);
  if (w.isEmpty()) return r;
  const int sex = names::SexFromFirstName(w.last());
  // SexFromFirstName gives 2 for a first name neither in the table nor ending in "né"; 2 falls
  // through both branches, leaving sexIndex -1 and no birth name.
  if (sex == 0) {
    r.sexIndex = 0;
    r.birthName = name;
  } else if (sex == 1) {
    r.sexIndex = 1;
    // A two-word "Kovács Jánosné" is married, and no pattern below fits two words, so its birth
    // name stays empty.
    const bool married = EndsInNe(w[0]) || (w.size() > 1 && EndsInNe(w[1]));
    if (!married) r.birthName = name;
    // "Szabóné Kiss Anna" gives "Kiss Anna"; a three-word name with "né" only in the second word
    // keeps an empty birth name.
    if (w.size() == 3 && EndsInNe(w[0])) r.birthName = w[1] + u' ' + w[2];
    if (w.size() == 4 && EndsInNe(w[0])) r.birthName = w[1] + u' ' + w[2] + u' ' + w[3];
    // "Nagy Péterné Kiss Éva" gives "Kiss Éva".
    if (w.size() == 4 && EndsInNe(w[1])) r.birthName = w[2] + u' ' + w[3];
  }
  return r;
}

// Born 29 days ago gives first doctor, 30 days ago transfer; a birth after today or an invalid
// date (daysTo is then 0) also gives first doctor.
int WayForBirthDate(const QDate& birth, const QDate& today) {
  return birth.daysTo(today) >= 30 ? kTransfer : kFirstDoctor;
}

// Any way other than kFirstDoctor, including out-of-range values, gets the transfer kind.
ChangeKind ChangeKindOfWay(int way) {
  if (way == kFirstDoctor) return {QStringLiteral("B"), QStringLiteral("5"), 5};
  return {QStringLiteral("Á"), QStringLiteral("6"), 6};
}

// Only the date, change code and reason come from the way; the two previous-doctor fields get the
// five-zero code and the rest stay as constructed.
betegsql::RegisterChange EnrolmentChange(int way, const QDate& date) {
  const ChangeKind kind = ChangeKindOfWay(way);
  betegsql::RegisterChange c;
  c.jdatum = date;
  c.jvalt = kind.jvalt;
  c.valtOk = kind.valtOk;
  c.elOrvos = QStringLiteral("00000");
  c.elKarton = QStringLiteral("00000");
  return c;
}

// "1234" is complete, "12a4" invalid, "123" and "12345" incomplete; digits are checked only at
// length four.
PostcodeShape ClassifyPostcode(const QString& text) {
  if (text.size() != 4) return PostcodeShape::Incomplete;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return PostcodeShape::Invalid;
  return PostcodeShape::Complete;
}

// A departure never set is invalid and gives false; the same month in another year also gives
// false.
bool LeftInSameMonth(const QDate& departure, const QDate& enrolment) {
  return departure.isValid() && departure.year() == enrolment.year() && departure.month() == enrolment.month();
}

// Dots, dashes and blanks are stripped only for the emptiness test, so a mask's "  .  .    " is
// Empty; parsing uses the full text. On Empty or Invalid, `date` is left unchanged.
DateText ClassifyDateText(const QString& text, QDate* date) {
  QString digits = text;
  digits.remove(u'.').remove(u'-');
  if (digits.trimmed().isEmpty()) return DateText::Empty;
  QDate parsed;
  if (!merkunit::TryParseDateHu(text, parsed)) return DateText::Invalid;
  if (date) *date = parsed;
  return DateText::Valid;
}

std::optional<Refusal> FirstSaveRefusal(const SaveInput& in) {
  if (in.identifierRequired && in.identifier.trimmed().isEmpty())
    return Refusal{Field::Taj, in.ambulant ? QStringLiteral("A beteg TAJ száma (vagy azonosítója) mindenképpen beírandó!")
                                           : QStringLiteral("A beteg TAJ száma mindenképpen beírandó!")};
  if (in.name.trimmed().isEmpty()) return Refusal{Field::Name, QStringLiteral("A beteg neve mindenképpen beírandó!")};
  // Only an empty birth date is refused here; text that is no date passes this check.
  if (ClassifyDateText(in.birthDateText) == DateText::Empty)
    return Refusal{Field::BirthDate, QStringLiteral("A beteg születési dátuma mindenképpen beírandó!")};
  if (in.sexIndex < 0) return Refusal{Field::Sex, QStringLiteral("Adja meg a beteg nemét!")};
  return std::nullopt;
}

bool IsForeignDocument(const QString& szemAzon) { return szemAzon.startsWith(u'3') || szemAzon.startsWith(u'8'); }

// Exact match: "6" and "7" need no identifier, while "61" does.
bool IdentifierRequired(const QString& szemAzon) { return szemAzon != u"6" && szemAzon != u"7"; }

int IdentifierLimit(const QString& szemAzon) { return szemAzon == kTajDocument ? 9 : 25; }

}  // namespace enrolment
