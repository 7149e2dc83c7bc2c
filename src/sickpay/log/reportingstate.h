#pragma once
// What a sick-pay case still owes the insurer (tappenz.FLAG with F_JELENTVE and M_JELENTVE) and
// every move of it: the log's delete and re-send, a correction of a logged case, and the weekly
// report's steps. FLAG is compared byte-wise: "t" and "T", "u" and "U" mean different things.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace reportingstate {

enum class Flag {
  None,              // "" (or NULL): reported by its dates
  DeletionOwed,      // "t": deleted after its admission was reported
  DeletionReported,  // "T": final
  CorrectionOwed,    // "K"
  ResendOwed,        // "U": to be sent again in full
  CorrectedVersion,  // "u": sent again in full once the deletion of its earlier version is reported
  Other,             // any other letter: kept as it stands
};

// The stored text as a state, letter case exact.
Flag FlagOf(const QVariant& stored);
// The stored text of a state (Other has none: it is never written).
QString Code(Flag flag);
// "t" and "T": deleted for the rest of the system.
bool Deleted(Flag flag);

// The log's status text of a row's state; empty for the states it says nothing about.
QString StatusText(Flag flag);

// Deleting from the log: a case never reported simply goes; a reported one stays as a deletion
// owed ("t"), whatever it owed before.
enum class DeleteWay { Remove, MarkDeleted };
DeleteWay DeleteWayFor(bool admissionReported);

// How a correction saved in the log changed the case.
struct Change {
  bool taj = false;        // the TAJ of the person on sick pay
  bool logNumber = false;
  bool admission = false;  // any admission item (the two above included)
  bool closing = false;    // the closing date or mode, with a closing given
};

// What a saved correction leaves.
struct CorrectionResult {
  bool refused = false;   // a deleted case stays deleted: nothing is written
  Flag rowFlag = Flag::None;
  bool deletionCopy = false;  // a copy of the earlier version is added with "t"
  enum class Notice { None, Correction, DeletionAndResend } notice = Notice::None;
};
// The reported flags are those read when the correction was opened, `current` the row's state.
// A correction never brings a deleted case back, and never drops a duty still owed: a pending
// correction or re-send stays unless the change needs more (a deletion and a full re-send).
CorrectionResult Correct(bool admissionReported, bool closingReported, Flag current, const Change& change);

// ---- The weekly report ------------------------------------------------------------------------

// Its steps, in the order it takes them.
enum class WeeklyStep {
  Deletions,          // "t": a "T" record, then "T"
  Admissions,         // nothing extra owed, admitted in the week: an "F" record without closing
  Corrections,        // "K": a "K" record, then nothing extra owed
  Resends,            // "U": "F" (and "M" when closed), then nothing extra owed
  Closings,           // nothing extra owed, last day of incapacity in the week: an "M" record
  CorrectedVersions,  // "u": no record, then "U"
};
inline constexpr WeeklyStep kWeeklySteps[] = {WeeklyStep::Deletions,   WeeklyStep::Admissions,
                                              WeeklyStep::Corrections, WeeklyStep::Resends,
                                              WeeklyStep::Closings,    WeeklyStep::CorrectedVersions};

// A case's reporting columns.
struct CaseState {
  Flag flag = Flag::None;
  bool admissionReported = false;
  bool closingReported = false;
};

// One record a step writes: its type letter and whether it carries the closing fields.
struct Record {
  QChar type;
  bool withClosing = false;
};

// What a step does with a case: the records it writes (none: the step does not take the case, or
// takes it silently as CorrectedVersions does) and the state it leaves. `admittedInWeek`: the
// admission day lies in the week; `closedInWeek`: the day before the closing date does;
// `closed`: the case has a closing date.
struct StepOutcome {
  bool takes = false;
  std::vector<Record> records;
  CaseState after;
};
StepOutcome ApplyStep(WeeklyStep step, const CaseState& state, bool admittedInWeek, bool closedInWeek, bool closed);

// The messages of a correction (caption kCorrectionCaption, warning icon).
inline const QString kCorrectionCaption = QStringLiteral("Korrekció");
inline const QString kCorrectionNotice =
    QStringLiteral("A módosításról korrekciós rekordot fogok\rküldeni a következő jelentéssel.");
inline const QString kDeletionNotice =
    QStringLiteral("A módosításhoz törlési rekordot is fogok\rküldeni a következő jelentéssel.");

}  // namespace reportingstate
