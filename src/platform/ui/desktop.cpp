#include "platform/ui/desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

#include "platform/settings.h"

namespace platform::desktop {

bool Open(const QUrl& url) { return OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url); }

bool OpenFile(const QString& path) { return Open(QUrl::fromLocalFile(path)); }

bool OfferMail(const MailMessage& message) {
  if (MailClient) return MailClient(message);
  QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject, QStringLiteral("--body"),
                   message.body};
  if (!message.attachment.isEmpty()) args << QStringLiteral("--attach") << message.attachment;
  if (!message.to.isEmpty()) args << message.to;
  // The client may keep running until the user sends the message: it is left running, owned by
  // the application; a launcher that ends at once says by its exit code whether a client took it.
  auto* process = new QProcess(QCoreApplication::instance());
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->start(SiteSetting(QStringLiteral("MailCommand"), QStringLiteral("xdg-email")), args);
  if (!process->waitForStarted()) {
    process->deleteLater();
    return false;
  }
  if (process->waitForFinished(5000))
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  return true;
}

}  // namespace platform::desktop
