/*
 * Holds the open visit sheet's values in one file-wide Visit that the rest of the program reads.
 * The open sheet creates a Publication, which makes itself owner_, resets the values and receives
 * every SetText through its sink, so the sheet follows texts written elsewhere. Its destructor
 * only drops the ownership, so the values stay readable afterwards. Other code reads them through
 * Current, TextOf and ForDocument, marks referrals, sick pay and prescriptions, and appends lines
 * to the texts.
 */
#include "patients/visit/openvisit.h"

#include "patients/visit/visitreaders.h"

namespace openvisit {

namespace {

Visit visit_;
Publication* owner_ = nullptr;

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  // The text is trimmed first, so " 12 " gives 12, while "" or "12a" gives nothing.
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString& Field(Visit& v, Text text) {
  switch (text) {
    case Text::Complaint: return v.complaint;
    case Text::Status: return v.status;
    case Text::Therapy: return v.therapy;
    // Note, and any value the switch does not list, falls through to the note field.
    case Text::Note: break;
  }
  return v.note;
}

}  // namespace

std::optional<int> Visit::Serial() const { return WholeNumber(serialText); }

const visitdiagnoses::Diagnosis* Visit::CurrentDiagnosis() const {
  if (diagnoses.empty()) return nullptr;
  // An index outside the list, such as -1 or the size, falls back to the first diagnosis.
  const bool chosen = currentDiagnosis >= 0 && currentDiagnosis < int(diagnoses.size());
  return &diagnoses[chosen ? size_t(currentDiagnosis) : 0];
}

std::optional<int> DocumentDay::Serial() const {
  // An empty serial counts as 0 only for a document without a visit. With a visit, an empty serial
  // gives nothing.
  if (serialText.trimmed().isEmpty() && !ofVisit) return 0;
  return WholeNumber(serialText);
}

bool SheetOpen() { return owner_ != nullptr; }

const Visit& Current() { return visit_; }

DocumentDay ForDocument(const QDate& fallbackDate) {
  // With no sheet open, only the fallback date is set.
  if (!SheetOpen()) return {.date = fallbackDate};
  // If the visit has no valid date, the fallback date is used while the visit's numbers are kept.
  return {.date = visit_.date.isValid() ? visit_.date : fallbackDate,
          .serialText = visit_.serialText,
          .naploszam = visit_.naploszam,
          .rendelId = visit_.rendelId,
          .ofVisit = true};
}

void MarkReferralMade(bool made) { visit_.referralMade = made; }
void MarkSickPayStarted(bool started) { visit_.sickPayStarted = started; }
void MarkPrescriptionWritten(bool written) { visit_.prescriptionWritten = written; }

QString TextOf(Text text) { return Field(visit_, text); }

void SetText(Text text, const QString& value) {
  Field(visit_, text) = value;
  // The sink is told only while a sheet owns the values; with no owner, the value is just stored.
  if (owner_ && owner_->textSet_) owner_->textSet_(text, value);
}

void AppendText(Text text, const QString& line) {
  // Old text "a" and line "b" give "a\nb"; blank old text gives "b" alone.
  const QString old = TextOf(text).trimmed();
  SetText(text, old.isEmpty() ? line : old + QLatin1Char('\n') + line);
}

bool FindOpenSickPayCase(const QSqlDatabase& adat, int patientId, const QDate& today) {
  const auto open = visitreaders::OpenSickPayCase(adat, patientId, today);
  if (!open) return false;
  // The days run from the case start to today, so a start three days earlier gives "3".
  visit_.sickPay = {QString::number(open->tnaploszam), QString::number(open->start.daysTo(today)), open->bno};
  return true;
}

Publication::Publication(TextSink textSet) : textSet_(std::move(textSet)) {
  // The newest Publication becomes the owner, and creating it clears the values of any earlier
  // visit.
  owner_ = this;
  Reset();
}

Publication::~Publication() {
  // The values stay readable after the sheet closed (its caller reads whether it was saved).
  if (owner_ == this) owner_ = nullptr;
}

Visit& Publication::Edit() { return visit_; }

void Publication::Reset() { visit_ = Visit{}; }

}  // namespace openvisit
