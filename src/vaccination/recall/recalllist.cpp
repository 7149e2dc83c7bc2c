/*
 * Builds the recall list and its printout. Build pairs each child with each schedule slot and
 * keeps the slots whose due date falls in the window. It drops doses already registered. For the
 * 3- and 4-month slots, it dates the entry four weeks after the previous dose. The result is
 * stable-sorted by label, and PrepareOltandok turns the entries into the layout's table.
 */
#include "vaccination/recall/recalllist.h"

#include <algorithm>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace recalllist {

std::vector<Entry> Build(const std::vector<schedule::Child>& children, const schedule::Doses& doses,
                         const QDate& today, int ahead, int back) {
  // Both ends are included: with back 90 and ahead 7, due dates from 90 days before today to 7
  // days after qualify.
  const QDate first = today.addDays(-back);
  const QDate last = today.addDays(ahead);
  std::vector<Entry> entries;
  for (const schedule::Child& c : children)
    for (const schedule::Slot& slot : schedule::Slots()) {
      const QDate due = schedule::SlotDate(slot, c.birth);
      if (!due.isValid() || due < first || due > last) continue;
      auto add = [&](const QDate& day) {
        entries.push_back({QString::fromUtf8(slot.listLabel), c.name, c.birth, c.address, day});
      };
      if (doses.Has(c.id, slot.code)) continue;
      // The 3- and 4-month doses follow the one before by at least four weeks.
      const bool follows = slot.code == 4 || slot.code == 5;
      // before is set only for slot codes 4 and 5, and only when the previous slot's day can be
      // read. Otherwise the entry keeps the schedule's due date.
      const std::optional<QDate> before = follows ? doses.Day(c.id, slot.code - 1) : std::nullopt;
      if (!before) {
        add(due);
      } else if (before->isValid() && before->daysTo(today) > kDoseGapDays - ahead) {
        add(before->addDays(kDoseGapDays));
      }
    }
  // Labels compare as strings; equal labels keep the children's order, then the slot order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.oltas < b.oltas; });
  return entries;
}

platform::report::PreparedReport PrepareOltandok(const std::vector<Entry>& entries) {
  using namespace platform::report;
  auto report = Report::Load(QStringLiteral(":/vaccination/recall/layouts/frxOltandok.xml"));
  auto data = std::make_shared<TableDataset>(QStringList{QStringLiteral("Oltas"), QStringLiteral("esedekes"),
                                                         QStringLiteral("Nev"), QStringLiteral("Szuldatum"),
                                                         QStringLiteral("cim")});
  for (const Entry& e : entries)
    data->AddRow({e.oltas, merkunit::DisplayDateHu(e.esedekes), e.nev, merkunit::DisplayDateHu(e.szuldatum), e.cim});
  report->SetDataset(QStringLiteral("ListaTable"), data);
  // The practice name fills the "praxisnév" variable of the layout.
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  return report->Prepare();
}

}  // namespace recalllist
