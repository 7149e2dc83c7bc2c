/*
 * Fills the rabies vaccination report layout. The patient and vaccine fields become variables,
 * each dose gets a date and a doctor, the print date is split into year, month and day, and one
 * box is ticked for the reason the course ended early.
 */
#include "vaccination/rabies/lyssaoltasjel.h"

#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace lyssaoltasjel {

platform::report::PreparedReport PrepareLyssaOltasiJel(const Report& v) {
  auto r = platform::report::Report::Load(QStringLiteral(":/vaccination/rabies/layouts/frxLyssaOltasiJel.xml"));
  const std::pair<const char*, QString> variables[] = {
      {"oltottneve", v.oltottneve},
      {"szuldatum", v.szuldatum},
      {"lakcim", v.lakcim},
      {"orvosneve", v.orvosneve},
      {"rendelocime", v.rendelocime},
      {"oltoanyag", v.oltoanyag},
      {"gysz", v.gysz},
      {"egyeb", v.reason == kOtherReason ? v.egyeb : QString()},
      {"adag", v.adag},
      {"ev", v.today.toString(QStringLiteral("yyyy"))},
      {"ho", v.today.toString(QStringLiteral("MM"))},
      {"nap", v.today.toString(QStringLiteral("dd"))},
  };
  for (const auto& [name, value] : variables) r->SetVariable(QString::fromLatin1(name), value);
  for (int i = 0; i < kDoses; ++i) {
    const Dose& d = v.doses[i];
    // Slots are numbered from 1: doses[0] fills oltido1 and orvosnev1. A dose not ticked prints
    // empty even when a date or a doctor was entered.
    r->SetVariable(QStringLiteral("oltido%1").arg(i + 1), d.given ? merkunit::FormatDateHu(d.date) : QString());
    r->SetVariable(QStringLiteral("orvosnev%1").arg(i + 1), d.given ? d.doctor : QString());
  }
  // Only box reason+1 is ticked: reason 2 ticks chkOltsor3, and -1 ticks none.
  for (int i = 0; i < 3; ++i) r->GetObject(QStringLiteral("chkOltsor%1").arg(i + 1)).checked = i == v.reason;
  platform::report::PreparedReport prepared = r->Prepare();
  prepared.copies = v.copies;
  return prepared;
}

}  // namespace lyssaoltasjel
