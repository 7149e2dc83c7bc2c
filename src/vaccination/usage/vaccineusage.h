#pragma once
// The vaccine usage of a period: the mandatory vaccinations with a vaccinating doctor's stamp
// recorded, per product and batch (BCG never counted), and its printout.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "platform/report/prepared.h"

namespace vaccineusage {

struct Usage {
  QString oltoanyag;
  QString gyariszam;
  int ossz = 0;
};

std::vector<Usage> ReadUsage(const QSqlDatabase& adat, const QDate& from, const QDate& to);

// frxOltOssz.
platform::report::PreparedReport PrepareOltOssz(const std::vector<Usage>& rows, const QDate& from, const QDate& to);

}  // namespace vaccineusage
