#pragma once
// The vendor's lists in the central database Common: legal texts and protocol documents. Both
// are read only; their site addresses come from the site settings.
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace libraryreaders {

struct TLegalText {
  QString Megnev;
  QString Url;
};
struct TProtocol {
  QString dokunev;
  QString dokufile;
};

// Rows whose SFlag holds "H", by title.
std::vector<TLegalText> ReadLegalTexts(const QSqlDatabase& db);
// Rows whose flag holds "G", by title.
std::vector<TProtocol> ReadProtocols(const QSqlDatabase& db);

// The vendor's download server + "protokollok/" (site setting DownloadServer).
QString ProtocolLibraryAddress();
// The library address followed by the document's file name.
QString ProtocolDocumentAddress(const QString& libraryAddress, const QString& dokufile);

// The vendor lines of the about box and the portal links, from the site settings.
struct TVendor {
  QString name, phone, email, web;
  QString legalPortal;  // the portal's page of legal texts
};
TVendor Vendor();

// Opens an address in the system browser.
bool OpenInBrowser(const QUrl& url);

}  // namespace libraryreaders
