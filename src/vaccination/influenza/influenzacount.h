#pragma once
// The weekly influenza surveillance count: the visits of a period with the influenza-like
// diagnosis (J0690) or an influenza code (J1000 to J1180), one per such diagnosis, by the
// public-health age bands of the patient's age today; and all visits of the period.
#include <QDate>
#include <QSqlDatabase>
#include <vector>

#include "platform/report/prepared.h"
#include "vaccination/agegroups/publichealthbands.h"

namespace influenzacount {

struct Period {
  QDate from, to;
};
// The week before the current one, Monday to Sunday.
Period DefaultWeek(const QDate& today);

// Every band with its cases; bands without cases have no count. Departed and ambulant patients'
// visits count too.
std::vector<publichealthbands::Band> CountCases(const QSqlDatabase& adat, const Period& period, const QDate& today);
int CountVisits(const QSqlDatabase& adat, const Period& period);

// frxInflu: the practice, the period and the bands with the period's visits.
platform::report::PreparedReport PrepareInflu(const std::vector<publichealthbands::Band>& bands, const Period& period,
                                              const QString& visitsText);

}  // namespace influenzacount
