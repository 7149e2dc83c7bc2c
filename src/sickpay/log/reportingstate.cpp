/*
 * Maps the stored FLAG text to states and back, and decides each move of a case's reporting state
 * as pure functions over the values passed in. Correct turns a saved correction into the row's
 * next flag, a possible deletion copy and a notice. ApplyStep says which records one weekly step
 * writes for a case and what state it leaves. Nothing here reads or writes the database: callers
 * pass in what they read and store what comes back.
 */
#include "sickpay/log/reportingstate.h"

namespace reportingstate {

// NULL and the empty text both read as None. The comparison is exact, so a letter such as "k"
// lands in Other, not in a known state.
Flag FlagOf(const QVariant& stored) {
  const QString code = stored.isNull() ? QString() : stored.toString();
  if (code.isEmpty()) return Flag::None;
  if (code == QLatin1String("t")) return Flag::DeletionOwed;
  if (code == QLatin1String("T")) return Flag::DeletionReported;
  if (code == QLatin1String("K")) return Flag::CorrectionOwed;
  if (code == QLatin1String("U")) return Flag::ResendOwed;
  if (code == QLatin1String("u")) return Flag::CorrectedVersion;
  return Flag::Other;
}

// None and Other both give the empty text, so storing the result for None clears FLAG.
QString Code(Flag flag) {
  switch (flag) {
    case Flag::DeletionOwed: return QStringLiteral("t");
    case Flag::DeletionReported: return QStringLiteral("T");
    case Flag::CorrectionOwed: return QStringLiteral("K");
    case Flag::ResendOwed: return QStringLiteral("U");
    case Flag::CorrectedVersion: return QStringLiteral("u");
    case Flag::None:
    case Flag::Other: break;
  }
  return QStringLiteral("");
}

bool Deleted(Flag flag) { return flag == Flag::DeletionOwed || flag == Flag::DeletionReported; }

QString StatusText(Flag flag) {
  switch (flag) {
    case Flag::DeletionOwed:
      return QStringLiteral(" Törölt táppénz, törlési rekord a következő jelentésben lesz elküldve");
    case Flag::DeletionReported: return QStringLiteral(" Törölt táppénz, törlési rekord jelentésben elküldve");
    case Flag::ResendOwed: return QStringLiteral(" A táppénz a következő jelentésben ismét el lesz küldve");
    default: return {};
  }
}

DeleteWay DeleteWayFor(bool admissionReported) {
  return admissionReported ? DeleteWay::MarkDeleted : DeleteWay::Remove;
}

// With the admission reported, current None and only an admission item changed, owed is Correction
// and the row becomes "K" with the correction notice. With current "U" and the TAJ changed, the
// row becomes "u" with a deletion copy and the deletion notice.
CorrectionResult Correct(bool admissionReported, bool closingReported, Flag current, const Change& change) {
  CorrectionResult r;
  if (Deleted(current)) {
    r.refused = true;
    return r;
  }
  const bool pending =
      current == Flag::CorrectionOwed || current == Flag::ResendOwed || current == Flag::CorrectedVersion;
  // What the change alone owes the insurer.
  enum class Owed { Nothing, Correction, DeletionAndResend } owed = Owed::Nothing;
  // A change to a part not yet reported owes nothing extra. With only the admission reported, a
  // new closing date is left for the weekly Closings step.
  if (admissionReported || closingReported) {
    if (change.taj || change.logNumber) owed = Owed::DeletionAndResend;
    else if ((admissionReported && change.admission) || (closingReported && change.closing)) owed = Owed::Correction;
  }
  switch (owed) {
    case Owed::DeletionAndResend:
      // A corrected version was never reported itself: its earlier version's deletion is already
      // owed, and the row goes out in full after it.
      if (current == Flag::CorrectedVersion) {
        r.rowFlag = Flag::CorrectedVersion;
      } else {
        r.rowFlag = Flag::CorrectedVersion;
        r.deletionCopy = true;
        r.notice = CorrectionResult::Notice::DeletionAndResend;
      }
      break;
    case Owed::Correction:
      // A full re-send already carries the change.
      if (current == Flag::ResendOwed || current == Flag::CorrectedVersion) {
        r.rowFlag = current;
      } else {
        r.rowFlag = Flag::CorrectionOwed;
        r.notice = CorrectionResult::Notice::Correction;
      }
      break;
    // When nothing is owed, a pending K, U or u is kept, so a harmless edit never drops that duty;
    // otherwise the flag is cleared.
    case Owed::Nothing: r.rowFlag = pending ? current : Flag::None; break;
  }
  // An unknown letter is kept unless the change needs a new duty.
  if (current == Flag::Other && r.rowFlag == Flag::None) r.rowFlag = Flag::Other;
  return r;
}

// Each step takes a case only in the state it handles. Resends comes before CorrectedVersions in
// kWeeklySteps, so a "u" turned "U" here goes out in full on the following report, after its
// earlier version's deletion.
StepOutcome ApplyStep(WeeklyStep step, const CaseState& state, bool admittedInWeek, bool closedInWeek, bool closed) {
  StepOutcome o;
  o.after = state;
  // A case nothing extra is owed for: an older row may hold NULL, read as the empty text.
  const bool plain = state.flag == Flag::None;
  switch (step) {
    case WeeklyStep::Deletions:
      if (state.flag != Flag::DeletionOwed) break;
      o.takes = true;
      // The deletion record carries the closing fields only when the case has a closing date.
      o.records = {{u'T', closed}};
      o.after.flag = Flag::DeletionReported;
      break;
    case WeeklyStep::Admissions:
      if (!plain || !admittedInWeek) break;
      o.takes = true;
      o.records = {{u'F', false}};
      o.after.admissionReported = true;
      break;
    case WeeklyStep::Corrections:
      if (state.flag != Flag::CorrectionOwed) break;
      o.takes = true;
      o.records = {{u'K', closed}};
      o.after.flag = Flag::None;
      break;
    case WeeklyStep::Resends:
      if (state.flag != Flag::ResendOwed) break;
      o.takes = true;
      // For a closed case this gives an "F" with closing fields plus an "M", and both reported
      // columns become true.
      o.records = {{u'F', closed}};
      o.after.admissionReported = true;
      if (closed) {
        o.records.push_back({u'M', true});
        o.after.closingReported = true;
      }
      o.after.flag = Flag::None;
      break;
    case WeeklyStep::Closings:
      if (!plain || !closedInWeek) break;
      o.takes = true;
      o.records = {{u'M', true}};
      o.after.closingReported = true;
      break;
    case WeeklyStep::CorrectedVersions:
      if (state.flag != Flag::CorrectedVersion) break;
      o.takes = true;
      o.after.flag = Flag::ResendOwed;
      break;
  }
  return o;
}

}  // namespace reportingstate
