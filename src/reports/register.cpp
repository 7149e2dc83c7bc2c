/*
 * Registers the monthly reports, the statistics and the questionnaire into the core's service
 * slots, in that order.
 */
#include "reports/register.h"

#include "reports/monthly/monthlyservices.h"
#include "reports/osap/osapservices.h"
#include "reports/statistics/statisticsservices.h"

void RegisterReportServices() {
  RegisterMonthlyServices();
  RegisterStatisticsServices();
  RegisterOsapServices();
}
