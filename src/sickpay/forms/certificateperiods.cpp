/*
 * Splits a sick-pay case into certificate stretches and turns the ticked ones into print runs.
 * Periods starts at the admission with a first stretch of 7 or 14 days, then adds 14-day stretches
 * and cuts the last one at the end day. PrintRuns reads that table, possibly after the user edited
 * it, and picks for each ticked row the form and halves to fill.
 */
#include "sickpay/forms/certificateperiods.h"

#include "core/routines/dates.h"

namespace certificateperiods {

QString PaperText(Paper paper) {
  return paper == Paper::Large ? QStringLiteral("nagy alakú") : QStringLiteral("kis alakú");
}

QString Datumint(const QDate& from, const QDate& to) {
  return merkunit::FormatDateHu(from) + QStringLiteral(" - ") + merkunit::FormatDateHu(to);
}

void SetStretch(Period& period, const QDate& from, const QDate& to) {
  period.datumtol = from;
  period.datumig = to;
  period.datumint = Datumint(from, to);
}

bool LargeFirstForm(const QString& admissionMode, Caller caller) {
  const QString mode = admissionMode.trimmed().left(1);
  if (caller == Caller::CaseDialog) return mode == QLatin1String("I") || mode == QLatin1String("V");
  return mode != QLatin1String("H") && mode != QLatin1String("A");
}

namespace {

Period Make(const QDate& from, const QDate& to, Paper paper) {
  Period p;
  p.tppapir = paper;
  SetStretch(p, from, to);
  return p;
}

}  // namespace

std::vector<Period> Periods(const Case& c, const QDate& today) {
  std::vector<Period> periods;
  const QDate a = c.admission;
  // The closing day is already a day fit for work, so the last certified day is the one before it.
  const QDate end = c.closing ? c.closing->addDays(-1) : today;
  if (!a.isValid() || !end.isValid() || end < a) return periods;
  // Example: large first form, admission on day 0, end on day 24. The first period covers days 0–6
  // and the loop adds 7–20. With s = 21, s + 13 = 34 lies past the end, so 21–24 becomes a short
  // last period.
  const int width = c.largeFirst ? 7 : 14;
  const QDate firstEnd = std::min(a.addDays(width - 1), end);
  periods.push_back(Make(a, firstEnd, c.largeFirst ? Paper::Large : Paper::Small));
  QDate s = a.addDays(width);
  while (s.addDays(13) <= end) {
    periods.push_back(Make(s, s.addDays(13), Paper::Small));
    s = s.addDays(14);
  }
  if (s <= end) periods.push_back(Make(s, end, Paper::Small));
  // The vector holds at least the first period here, because end >= a was checked above.
  periods.back().Jel = true;
  return periods;
}

std::vector<PrintRun> PrintRuns(const std::vector<Period>& periods, bool closed) {
  std::vector<PrintRun> runs;
  size_t i = 0;
  // A large first period is never sent through the small-form loop, even when it is not ticked.
  if (!periods.empty() && periods.front().tppapir == Paper::Large) {
    if (periods.front().Jel) {
      PrintRun large;
      large.kkepes = periods.size() == 1 && closed;
      runs.push_back(large);
    }
    i = 1;
  }
  for (; i < periods.size(); ++i) {
    const Period& p = periods[i];
    if (!p.Jel) continue;
    PrintRun run;
    // Only the table's last row carries the closing data, and only for a closed case.
    run.kkepes = closed && i + 1 == periods.size();
    run.leftFrom = p.datumtol;
    // A daysTo of more than 6 means eight or more days. Example: days 7–20 fill the left half with
    // 7–13 and the right half with 14–20.
    if (p.datumtol.daysTo(p.datumig) > 6) {
      run.form = PrintRun::Form::SmallBothHalves;
      run.leftTo = p.datumtol.addDays(6);
      run.rightFrom = p.datumtol.addDays(7);
      run.rightTo = p.datumig;
    } else {
      run.form = PrintRun::Form::SmallLeft;
      run.leftTo = p.datumig;
    }
    runs.push_back(run);
  }
  return runs;
}

}  // namespace certificateperiods
