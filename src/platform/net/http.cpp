/*
 * Runs one HTTP request per call through a libcurl multi handle. The caller blocks, but the loop
 * alternates short socket waits with Qt event processing, so the window keeps running. Received
 * bytes collect in a Transfer on the stack, whose write callback enforces the byte cap and whose
 * progress callback passes counts on. After the loop, the status, announced length and outcome are
 * turned into a Response, with the body kept only for a successful GET.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <mutex>

#include "platform/errortexts.h"

namespace platform::http {

namespace {

// libcurl's global init must run once before any handle is created; call_once also covers calls
// from several threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  QByteArray body;
  Progress progress;
  qint64 maxBytes = kDefaultMaxBytes;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl abort with a write error. tooLarge lets Perform
// report the cap instead: with a 64 MB cap, 63.9 MB held and a 200 KB chunk arriving, the chunk is
// refused.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const qint64 n = static_cast<qint64>(size * count);
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, static_cast<qsizetype>(n));
  return size * count;
}

QString TooLargeText(qint64 maxBytes) {
  // Whole megabytes, rounded down: 64 * 1024 * 1024 shows as 64.
  return QStringLiteral("a letöltendő adat nagyobb a megengedett %1 MB-nál").arg(maxBytes / (1024 * 1024));
}

int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // libcurl reports 0 while the total is unknown, which is passed on as -1. Returning 0 lets the
  // transfer continue.
  if (t->progress) t->progress(static_cast<qint64>(received), total > 0 ? static_cast<qint64>(total) : -1);
  return 0;
}

Response Perform(const QString& url, bool head, const Progress& progress, int timeoutSeconds, qint64 maxBytes) {
  GlobalInit();
  Response r;
  Transfer transfer{{}, progress, maxBytes};
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    r.error = QStringLiteral("libcurl init failed");
    return r;
  }
  const QByteArray address = url.toUtf8();
  curl_easy_setopt(easy, CURLOPT_URL, address.constData());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 20L);
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Requests to this machine bypass any configured proxy.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
  if (head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  // An announced length over the cap is refused before the body comes.
  if (!head) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  curl_multi_add_handle(multi, easy);

  CURLcode result = CURLE_OK;
  int running = 1;
  while (running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int messages = 0;
    // Only a finished transfer sets result, so a run that ends without such a message stays
    // CURLE_OK.
    while (CURLMsg* m = curl_multi_info_read(multi, &messages))
      if (m->msg == CURLMSG_DONE) result = m->data.result;
    if (!running) break;
    // Short waits: the window repaints and a local server on this thread gets to answer.
    curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
    r.contentLength = static_cast<qint64>(length);
  // The cap is checked first, because refusing a chunk also ends the transfer with an error code
  // that would otherwise be reported as a network failure.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = TooLargeText(maxBytes);
  } else if (result != CURLE_OK) {
    r.error = errors::Network(result, QString::fromUtf8(curl_easy_strerror(result)));
  } else if (status < 200 || status >= 300) {
    r.error = QStringLiteral("a szerver hibával válaszolt (HTTP %1)").arg(status);
  } else {
    r.ok = true;
    if (!head) r.body = std::move(transfer.body);
  }
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  return r;
}

}  // namespace

Response Head(const QString& url, int timeoutSeconds) { return Perform(url, true, {}, timeoutSeconds, 0); }

Response Get(const QString& url, const Progress& progress, int timeoutSeconds, qint64 maxBytes) {
  return Perform(url, false, progress, timeoutSeconds, maxBytes);
}

}  // namespace platform::http
