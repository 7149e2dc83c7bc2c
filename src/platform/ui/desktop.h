#pragma once
// Handing a file or address to the desktop: the PDF or spreadsheet a list was saved into, a
// finding's document, a mail address, a web page, a message for the mail client. Tests set
// OpenUrl and MailClient so nothing is launched.
#include <QString>
#include <QUrl>
#include <functional>

namespace platform::desktop {

// When set, it receives every address in place of the desktop's handler.
inline std::function<bool(const QUrl&)> OpenUrl;

// False when nothing could be started for it.
bool Open(const QUrl& url);
bool OpenFile(const QString& path);

// A message the user completes and sends in the mail client.
struct MailMessage {
  QString to;  // empty: the user chooses the recipient
  QString subject;
  QString body;
  QString attachment;  // a file's path; empty: none
};

// When set, it receives every message in place of the mail client.
inline std::function<bool(const MailMessage&)> MailClient;

// Offers the message to the desktop's mail client (the site setting MailCommand, xdg-email
// unless set); false when none took it.
bool OfferMail(const MailMessage& message);

}  // namespace platform::desktop
