/*
 * Reads the vendor's legal-text and protocol lists from the database the caller passes, and builds
 * addresses and vendor details from the site settings. Each list read runs one query with a bound
 * parameter.
 */
#include "core/library/libraryreaders.h"

#include <QSqlQuery>

#include "platform/settings.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"

namespace libraryreaders {

std::vector<TLegalText> ReadLegalTexts(const QSqlDatabase& db) {
  // The flag column can hold several letters; the LIKE pattern picks rows with H anywhere in it,
  // so a flag of GH also matches.
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT Megnev, Url FROM Jogszabalyok WHERE SFlag LIKE ? ORDER BY Megnev"), {"%H%"});
  std::vector<TLegalText> rows;
  while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toString()});
  return rows;
}

std::vector<TProtocol> ReadProtocols(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT dokunev, dokufile FROM Protokoll WHERE flag LIKE ? ORDER BY dokunev"), {"%G%"});
  std::vector<TProtocol> rows;
  while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toString()});
  return rows;
}

QString ProtocolLibraryAddress() {
  QString server = platform::SiteSetting(QStringLiteral("DownloadServer"));
  // A slash is added only when it is missing, so "srv/dl" and "srv/dl/" both give
  // "srv/dl/protokollok/".
  if (!server.endsWith('/')) server += '/';
  return server + QStringLiteral("protokollok/");
}

QString ProtocolDocumentAddress(const QString& libraryAddress, const QString& dokufile) {
  // File names with blanks or accents must reach the server as one path segment.
  return libraryAddress + QString::fromLatin1(QUrl::toPercentEncoding(dokufile, "/"));
}

TVendor Vendor() {
  using platform::SiteSetting;
  return {SiteSetting(QStringLiteral("VendorName")), SiteSetting(QStringLiteral("VendorPhone")),
          SiteSetting(QStringLiteral("VendorEmail")), SiteSetting(QStringLiteral("VendorWeb")),
          SiteSetting(QStringLiteral("LegalPortalUrl"))};
}

bool OpenInBrowser(const QUrl& url) {
  // An empty address is refused before it reaches the desktop.
  if (url.isEmpty()) return false;
  return platform::desktop::Open(url);
}

}  // namespace libraryreaders
