#pragma once
// Points the data module at the test server, as the login would: Torzsek for the master data,
// the practice database for the practice's and the visits' connections. Creates the data
// module if there is none; a suite that deletes it in TearDown sets it back to nullptr.
// Header only: the support library does not link the core.
#include <QString>

#include "core/adatok.h"
#include "support/database.h"

namespace testsupport {

inline Tadatok& PointDataModuleAtTestServer(const QString& practiceDb) {
  if (!adatok) adatok = new Tadatok;
  const ServerInfo& s = Server();
  adatok->SetTarget(Tadatok::TorzsConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Torzsek")});
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, s.port, s.user, s.password, practiceDb});
  adatok->SetTarget(Tadatok::RendelConnection, {s.host, s.port, s.user, s.password, practiceDb});
  return *adatok;
}

}  // namespace testsupport
