/*
 * Holds the nursing sheet's rules, kept apart from its widgets. VisitMinutes and FirstFailure
 * check single visits. VisitCache keeps the sheet's visits with a parallel per-visit changed flag,
 * so a save can pass only the edited ones to the store and then hand the result to MarkSaved.
 * PrepareAplap fills the frxAplap layout from the header texts and the visits.
 */
#include "sickpay/nursing/nursingsheet.h"

#include <cstdlib>
#include <memory>

#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace nursingsheet {

std::optional<int> VisitMinutes(const QTime& arrival, const QTime& departure) {
  const QTime midnight(0, 0);
  // A time of 00:00 counts as not entered, so a visit at exactly midnight gets no minutes.
  if (!arrival.isValid() || !departure.isValid() || arrival == midnight || departure == midnight)
    return std::nullopt;
  // abs makes the typing order irrelevant, and integer division drops leftover seconds: arrival
  // 10:30 and departure 09:45 give -2700 seconds, which becomes 45.
  return std::abs(arrival.secsTo(departure)) / 60;
}

std::optional<Failure> FirstFailure(const std::vector<nursingstore::Visit>& visits) {
  for (int i = 0; i < static_cast<int>(visits.size()); ++i) {
    const nursingstore::Visit& v = visits[i];
    // The date is checked before the types, so a visit missing both reports the date message. An
    // empty list gives no failure.
    if (!v.datum.isValid()) return Failure{i, QString::fromUtf8(kNoDate)};
    if (!v.tipusA && !v.tipusK && !v.tipusG && !v.tipusE) return Failure{i, QString::fromUtf8(kNoType)};
  }
  return std::nullopt;
}

void VisitCache::Reset(std::vector<nursingstore::Visit> visits) {
  visits_ = std::move(visits);
  // changed_ always holds one flag per visit at the same index, and every method below keeps the
  // two vectors the same length.
  changed_.assign(visits_.size(), false);
}

nursingstore::Visit& VisitCache::Edit(int index) {
  // The flag is set before the reference is handed out, so any change made through it is pending.
  // The index must lie in 0..Count()-1.
  changed_[index] = true;
  return visits_[index];
}

void VisitCache::Append(nursingstore::Visit visit) {
  visits_.push_back(std::move(visit));
  // An appended visit is not pending until it is edited.
  changed_.push_back(false);
}

void VisitCache::Remove(int index) {
  visits_.erase(visits_.begin() + index);
  changed_.erase(changed_.begin() + index);
}

std::vector<nursingstore::Visit> VisitCache::Pending() const {
  std::vector<nursingstore::Visit> pending;
  for (std::size_t i = 0; i < visits_.size(); ++i)
    if (changed_[i]) pending.push_back(visits_[i]);
  return pending;
}

void VisitCache::MarkSaved(const std::vector<nursingstore::Visit>& saved) {
  // Visits are matched by id, not by position. Afterwards every flag is cleared, including those
  // of visits that were not in saved.
  for (const nursingstore::Visit& s : saved)
    for (nursingstore::Visit& v : visits_)
      if (v.id == s.id) v.stored = s.stored;
  changed_.assign(visits_.size(), false);
}

platform::report::PreparedReport PrepareAplap(const SheetHeader& header,
                                              const std::vector<nursingstore::Visit>& visits) {
  auto report = platform::report::Report::Load(QStringLiteral(":/sickpay/nursing/layouts/frxAplap.xml"));
  report->SetVariable(QStringLiteral("név"), header.nev);
  report->SetVariable(QStringLiteral("taj"), header.taj);
  report->SetVariable(QStringLiteral("dg"), header.dg);
  report->SetVariable(QStringLiteral("indok"), header.indok);
  report->SetVariable(QStringLiteral("vege"), header.vege);
  report->SetVariable(QStringLiteral("ertekeles"), header.ertekeles);
  report->SetVariable(QStringLiteral("ossz"), header.ossz);
  const QStringList fields{QStringLiteral("SORSZAM"), QStringLiteral("DATUM"),   QStringLiteral("TEVEKENYS"),
                           QStringLiteral("A"),       QStringLiteral("K"),       QStringLiteral("G"),
                           QStringLiteral("E"),       QStringLiteral("IDO"),     QStringLiteral("MEGJEGYZES")};
  auto data = std::make_shared<platform::report::TableDataset>(fields);
  // Ticked types print as X and unticked ones as blank; a missing ido prints as an empty cell.
  const auto cross = [](bool ticked) { return ticked ? QStringLiteral("X") : QString(); };
  for (const nursingstore::Visit& v : visits)
    data->AddRow({v.sorszam, merkunit::DisplayDateHu(v.datum), v.tevekenys, cross(v.tipusA), cross(v.tipusK),
                  cross(v.tipusG), cross(v.tipusE), v.ido ? QString::number(*v.ido) : QString(), v.megjegyzes});
  report->SetDataset(QStringLiteral("apolasok"), data);
  return report->Prepare();
}

}  // namespace nursingsheet
