#pragma once
// HTTP downloads (libcurl). Each call blocks its caller but keeps the Qt event loop running
// between network waits, so labels and progress bars stay alive while a file arrives.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace platform::http {

struct Response {
  bool ok = false;        // transfer complete with a 2xx status
  int status = 0;         // HTTP status, 0 when no answer arrived
  QString error;          // why it failed (for the log), empty when ok
  QByteArray body;        // GET only
  std::optional<qint64> contentLength;  // when the server named one
};

// Bytes received so far and the total the server announced (-1 when unknown).
using Progress = std::function<void(qint64 received, qint64 total)>;

// Seconds a request may take before it counts as failed.
inline constexpr int kDefaultTimeoutSeconds = 120;
// Bytes a body may have: it is held in memory, so an endless or outsized answer must end the
// transfer rather than fill the workstation. A larger announced length fails at once, a body
// that grows past it fails when it does.
inline constexpr qint64 kDefaultMaxBytes = 64LL * 1024 * 1024;

Response Head(const QString& url, int timeoutSeconds = kDefaultTimeoutSeconds);
Response Get(const QString& url, const Progress& progress = {}, int timeoutSeconds = kDefaultTimeoutSeconds,
             qint64 maxBytes = kDefaultMaxBytes);

}  // namespace platform::http
