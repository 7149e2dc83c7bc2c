#pragma once
// What every benchmark on generated practice data shares: the size options
// (--patients=N, --visits=N) and a fresh practice database on the benchmark's own MariaDB with
// the data module pointed at it.
#include <QSqlDatabase>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/adatok.h"
#include "support/database.h"

namespace benchpractice {

inline void ParseSizes(int argc, char** argv, int& patients, int& visits) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--patients=", 11) == 0) patients = std::max(1, std::atoi(argv[i] + 11));
    if (std::strncmp(argv[i], "--visits=", 9) == 0) visits = std::max(1, std::atoi(argv[i] + 9));
  }
}

// Needs the application object.
inline QSqlDatabase FreshPractice(const QString& name) {
  testsupport::FreshDatabase(name, QStringLiteral("practice"));
  const auto& s = testsupport::Server();
  adatok = new Tadatok;
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, s.port, s.user, s.password, name});
  return adatok->Adat();
}

}  // namespace benchpractice
