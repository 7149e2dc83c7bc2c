/*
 * Turns an Order into printed output. Check finds the first missing choice, Prepare loads the
 * layout for the order's kind and sets its variables from the order, and PrintOnListPrinter sends
 * the prepared report to the list printer with the list printout's options. Choice indexes become
 * texts through the kind's item lists, and the requested time is printed only when
 * RequestedTimeApplies.
 */
#include "certificates/transport/transportorder.h"

#include <utility>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

namespace transportorder {
namespace {

// Any index outside the list, including -1 for no choice, gives an empty text, so an unchosen item
// prints blank.
QString Item(const QStringList& items, int index) { return index >= 0 && index < items.size() ? items[index] : QString(); }

}  // namespace

bool RequestedTimeApplies(const Order& order) {
  // A transport order asks for the time through urgency index kOnTime; an ambulance order asks
  // through its ticked box.
  return order.kind == Kind::Transport ? order.urgency == kOnTime : order.onTimeTicked;
}

// Returns only the first failure, in the order urgency, mode, second mode (transport only),
// escort.
std::optional<CheckFailure> Check(const Order& order) {
  if (order.urgency < 0) return CheckFailure{Field::Urgency, QStringLiteral("Nincs megjelölve a sürgősség.")};
  if (order.mode < 0) return CheckFailure{Field::Mode, QStringLiteral("Nincs megjelölve a teljesítés módja.")};
  if (order.kind == Kind::Transport && order.mode2 < 0)
    return CheckFailure{Field::Mode2, QStringLiteral("Nincs megjelölve a teljesítés módja.")};
  if (order.escort < 0) return CheckFailure{Field::Escort, QStringLiteral("Nincs megjelölve a kíséret.")};
  return std::nullopt;
}

// The minute is not zero-padded. Hour 8 and minute 5 give the formatted date, three blanks, "8 óra
// 5 perc".
QString TimeText(const QDate& date, int hour, int minute) {
  return merkunit::FormatDateHu(date) + QStringLiteral("   ") + QString::number(hour) + QStringLiteral(" óra  ") +
         QString::number(minute) + QStringLiteral(" perc");
}

platform::report::PreparedReport Prepare(const Order& o) {
  const bool transport = o.kind == Kind::Transport;
  auto report = platform::report::Report::Load(transport ? QStringLiteral(":/certificates/transport/layouts/frxBetegszall.xml")
                                                         : QStringLiteral(":/certificates/transport/layouts/frxMentesi.xml"));
  // Index kOtherPayer is "Egyéb:", the only payer whose name and address are printed.
  const bool otherPayer = o.payer == kOtherPayer;
  const std::pair<const char*, QString> common[] = {
      {"nev", o.name},
      {"szul", o.birthDate},
      {"taj", o.taj},
      {"lakcim", o.address},
      {"dg", o.diagnosis},
      {"bno", o.bno},
      {"honnan", o.from},
      {"hova", o.to},
      {"hely", o.place},
      {"surg", Item(transport ? kTransportUrgencies : kAmbulanceUrgencies, o.urgency)},
      {"idore", RequestedTimeApplies(o) ? TimeText(o.requestedDate, o.requestedHour, o.requestedMinute) : QString()},
      {"modja", Item(transport ? kTransportModes : kAmbulanceModes, o.mode)},
      {"kiseret", Item(transport ? kTransportEscorts : kAmbulanceEscorts, o.escort)},
      {"datumido", TimeText(o.orderDate, o.orderHour, o.orderMinute)},
      {"cegnev", o.operatorName},
      {"oepkod", o.providerCode},
      {"orvosneve", o.doctorName},
  };
  // Variables both layouts share; an urgency, mode or escort index is read against the list of the
  // order's own kind.
  for (const auto& [name, value] : common) report->SetVariable(QString::fromUtf8(name), value);
  if (transport) {
    const std::pair<const char*, QString> own[] = {
        {"koltsegviselo", Item(kPayers, o.payer)},
        {"kneve", otherPayer ? QStringLiteral("Neve: ") + o.payerName : QString()},
        {"kcime", otherPayer ? QStringLiteral("Címe: ") + o.payerPostcode + u' ' + o.payerAddress : QString()},
        {"terites", Item(kFeeCategories, o.feeCategory)},
        {"indok", Item(kReasons, o.reason)},
        {"modja2", Item(kTransportModes2, o.mode2)},
    };
    for (const auto& [name, value] : own) report->SetVariable(QString::fromUtf8(name), value);
  } else {
    const std::pair<const char*, QString> own[] = {
        {"thtext", o.therapy}, {"igenytext", o.needs}, {"orvoskod", o.doctorStamp}};
    for (const auto& [name, value] : own) report->SetVariable(QString::fromUtf8(name), value);
  }
  // All variables are set before Prepare, so the layout is filled in a single pass.
  return report->Prepare();
}

bool PrintOnListPrinter(const platform::report::PreparedReport& report) {
  return platform::report::Print(report, printplace::PrintOptionsFor(printplace::Printout::List));
}

}  // namespace transportorder
