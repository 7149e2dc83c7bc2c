/*
 * Composes the injury certificate's texts from the form's choices and fills the frxLatlelet
 * layout. Index arguments outside the choice lists, including -1, give empty text. PrepareLatlelet
 * copies every Certificate field into the report variable of the same name, then prepares it.
 */
#include "patients/injury/latlelet.h"

#include "platform/report/report.h"

namespace latlelet {

QString DateTimeText(const QDate& date, int hour, int minute) {
  // For hour 9 and minute 5 the time part reads "9 óra  5 perc"; there is no zero padding.
  return date.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("   ") + QString::number(hour) +
         QStringLiteral(" óra  ") + QString::number(minute) + QStringLiteral(" perc");
}

QString ArrivalText(int mode, const QString& other) {
  if (mode < 0 || mode >= kArrivalModes.size()) return {};
  // Only item 2 ("vagy:") carries the typed text: "vagy:" and "gyalog" give "vagy: gyalog". For
  // the other modes the typed text is ignored.
  return mode == 2 ? kArrivalModes[mode] + u' ' + other : kArrivalModes[mode];
}

QString HealingText(int item, const QString& days) {
  if (item < 0 || item >= kHealingTimes.size()) return {};
  // Item 1 with "21" days gives "8 napon túli  kb.: 21 nap". The days are taken as typed, with no
  // check.
  return kHealingTimes[item] + QStringLiteral("  kb.: ") + days + QStringLiteral(" nap");
}

QString DiagnosisText(const QStringList& names) { return names.join(QStringLiteral(", ")); }

platform::report::PreparedReport PrepareLatlelet(const Certificate& c) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/injury/layouts/frxLatlelet.xml"));
  const std::pair<const char*, const QString*> variables[] = {
      {"nev", &c.nev},         {"szul", &c.szul},           {"anyja", &c.anyja},
      {"lakcim", &c.lakcim},   {"szig", &c.szig},           {"foglalk", &c.foglalk},
      {"munkaltato", &c.munkaltato}, {"datumido", &c.datumido}, {"modja", &c.modja},
      {"kisero", &c.kisero},   {"elozmeny", &c.elozmeny},   {"panasz", &c.panasz},
      {"statusz", &c.statusz}, {"RR", &c.RR},               {"pulzus", &c.pulzus},
      {"idegrsz", &c.idegrsz}, {"alkohol", &c.alkohol},     {"sebek", &c.sebek},
      {"leletek", &c.leletek}, {"ellatas", &c.ellatas},     {"dg", &c.dg},
      {"gyogytartam", &c.gyogytartam}, {"megjegyzes", &c.megjegyzes}, {"keszdatum", &c.keszdatum},
      {"ceg", &c.ceg},         {"cegcim", &c.cegcim},       {"orvosneve", &c.orvosneve}};
  // Each name must match a variable in the layout; the value is copied as it is.
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromLatin1(name), *value);
  return report->Prepare();
}

}  // namespace latlelet
