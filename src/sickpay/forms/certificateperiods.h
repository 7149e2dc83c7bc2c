#pragma once
// The stretches of a sick-pay case that the insurer's certificate forms cover: a first form (the
// large one of seven days, or a small one of fourteen) from the admission, then small forms of
// fourteen days until the case ends or until today, and the print runs a chosen set of them
// makes. The case dialog and the sick-pay log compute them the same way.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace certificateperiods {

enum class Paper { Large, Small };
// "nagy alakú" or "kis alakú", as the periods dialog shows it.
QString PaperText(Paper paper);

// One row of the period table: one certificate form.
struct Period {
  bool Jel = false;  // print this one
  QString datumint;  // "yyyy.mm.dd - yyyy.mm.dd"
  Paper tppapir = Paper::Small;
  QDate datumtol;
  QDate datumig;  // both days included
};

// The shown text of a stretch.
QString Datumint(const QDate& from, const QDate& to);
// A period moved to another stretch (its paper and tick kept).
void SetStretch(Period& period, const QDate& from, const QDate& to);

// Who computes: the case dialog gives the admission mode "D" a small first form, the log a large
// one.
enum class Caller { CaseDialog, Log };
// Whether the first form is the large one for an admission-mode letter.
bool LargeFirstForm(const QString& admissionMode, Caller caller);

struct Case {
  QDate admission;
  std::optional<QDate> closing;  // the first day fit for work; none while the case is open
  bool largeFirst = true;
};

// The periods in date order, covering every day from the admission to the day before the closing
// (to today while the case is open) exactly once; only the last one ticked. Empty when that end
// lies before the admission (a closing not after the admission, an admission after today).
std::vector<Period> Periods(const Case& c, const QDate& today);
// Said instead of the periods dialog when there is no period to print.
inline const char* const kNoPeriod =
    "Nincs nyomtatható táppénzes időszak: a keresőképesség napja nem későbbi a táppénzre vételnél, "
    "vagy a táppénzre vétel a mai napnál későbbi.";

// One form to print: the large form, or a small one with its left half or both halves filled.
struct PrintRun {
  enum class Form { Large, SmallLeft, SmallBothHalves } form = Form::Large;
  bool kkepes = false;  // with the closing data
  QDate leftFrom, leftTo;    // the small form's left half
  QDate rightFrom, rightTo;  // its right half (both halves only)
};

// What printing the table makes, in table order: a ticked large first form (with the closing
// data only when it is the only period of a closed case), then each further ticked period on a
// small form, two-sided when it spans more than seven days; only the last period of a closed case
// carries the closing data.
std::vector<PrintRun> PrintRuns(const std::vector<Period>& periods, bool closed);

}  // namespace certificateperiods
