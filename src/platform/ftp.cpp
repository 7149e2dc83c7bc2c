/*
 * Uploads, downloads, renames, removes and inspects files on an FTP server through libcurl easy
 * handles. Each operation opens its own Easy handle, applies Prepare's common options, sets its
 * own callbacks and runs one curl_easy_perform. Progress goes through Xfer, which also keeps the
 * GUI event loop alive. Failures become FtpError with Hungarian text, while a missing remote file
 * is reported by return value from Remove, RemoteSize and RemoteTime.
 */
#include "platform/ftp.h"

#include <curl/curl.h>

#include <QFile>
#include <QUrl>
#include <memory>
#include <mutex>

#include "platform/busy.h"
#include "platform/errortexts.h"
#include "platform/privatefile.h"

namespace platform::ftp {
namespace {

// Owns one easy handle and frees it on destruction; throws FtpError when no handle is created.
struct Easy {
  CURL* handle;
  Easy() : handle(curl_easy_init()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!handle) throw FtpError("Az FTP kapcsolat nem hozható létre.");
  }
  ~Easy() { curl_easy_cleanup(handle); }
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;
};

// QUrl percent-encodes the name, so "a b.zip" on port 21 yields the path "/a%20b.zip".
QByteArray UrlOf(const Server& s, const QString& name) {
  QUrl url;
  url.setScheme(QStringLiteral("ftp"));
  url.setHost(s.host);
  url.setPort(s.port);
  url.setPath(u'/' + name);
  return url.toEncoded();
}

struct Transfer {
  ByteSink sink;
  bool upload = false;
};

// Reports the upload or download counts to the sink as the direction asks; returning 0 lets the
// transfer go on.
int Xfer(void* state, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
  auto* t = static_cast<Transfer*>(state);
  if (t->sink) {
    if (t->upload)
      t->sink(ulnow, ultotal);
    else
      t->sink(dlnow, dltotal);
  }
  KeepAlive();
  return 0;
}

void Prepare(Easy& e, const Server& s, const QString& name, QByteArray& url, QByteArray& user, QByteArray& pass) {
  url = UrlOf(s, name);
  user = s.user.toUtf8();
  pass = s.password.toUtf8();
  curl_easy_setopt(e.handle, CURLOPT_URL, url.constData());
  curl_easy_setopt(e.handle, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(e.handle, CURLOPT_PASSWORD, pass.constData());
  curl_easy_setopt(e.handle, CURLOPT_NOSIGNAL, 1L);
  // Connecting may take at most 30 seconds.
  curl_easy_setopt(e.handle, CURLOPT_CONNECTTIMEOUT, 30L);
  // Passive mode; a transfer that stalls for a minute is given up.
  curl_easy_setopt(e.handle, CURLOPT_FTPPORT, nullptr);
  curl_easy_setopt(e.handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e.handle, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(e.handle, CURLOPT_TRANSFERTEXT, 0L);  // binary (TYPE I)
}

[[noreturn]] void Fail(CURLcode code, const char* detail) {
  // The server's own answer, as the library's text, goes to the log only.
  QString library = QString::fromUtf8(curl_easy_strerror(code));
  // The error buffer's detail is appended in parentheses, trimmed, when libcurl filled it.
  if (detail && *detail) library += QStringLiteral(" (") + QString::fromUtf8(detail).trimmed() + u')';
  throw FtpError((QStringLiteral("FTP hiba: ") + errors::Network(code, library)).toStdString());
}

bool NotThere(CURLcode code) {
  // Both codes are read as "the file is not on the server" rather than as a failure.
  return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE;
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* state) {
  auto* f = static_cast<QFile*>(state);
  const qint64 n = f->read(buffer, static_cast<qint64>(size * count));
  // A read error aborts the upload instead of sending a short file.
  return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

size_t WriteToFile(char* buffer, size_t size, size_t count, void* state) {
  auto* f = static_cast<files::PrivateFile*>(state);
  // Returning 0 instead of the full count makes libcurl stop with a write error when the local
  // file cannot take the data.
  return f->Write(buffer, static_cast<qint64>(size * count)) ? size * count : 0;
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// Asks for the file's size and time without transferring it.
CURLcode Head(const Server& s, const QString& name, qint64* size, QDateTime* time) {
  Easy e;
  QByteArray url, user, pass;
  Prepare(e, s, name, url, user, pass);
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(e.handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(e.handle, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(e.handle, CURLOPT_FILETIME, 1L);
  // The answers come as header lines; nothing is to be written anywhere.
  curl_easy_setopt(e.handle, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(e.handle, CURLOPT_HEADERFUNCTION, &Discard);
  const CURLcode code = curl_easy_perform(e.handle);
  if (code != CURLE_OK) {
    if (NotThere(code)) return code;
    Fail(code, error);
  }
  // Without a known size or time, libcurl leaves -1, so size is -1 and time is an invalid
  // QDateTime.
  curl_off_t length = -1, seconds = -1;
  curl_easy_getinfo(e.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  curl_easy_getinfo(e.handle, CURLINFO_FILETIME_T, &seconds);
  if (size) *size = length;
  if (time) *time = seconds >= 0 ? QDateTime::fromSecsSinceEpoch(seconds).toLocalTime() : QDateTime();
  return code;
}

struct SList {
  curl_slist* list = nullptr;
  ~SList() { curl_slist_free_all(list); }
  void Add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

// Sends FTP commands in the login folder without transferring anything.
CURLcode Commands(const Server& s, const QStringList& commands, char* error) {
  for (const QString& c : commands)
    if (c.contains(u'\r') || c.contains(u'\n')) throw FtpError("Érvénytelen FTP fájlnév.");
  Easy e;
  QByteArray url, user, pass;
  Prepare(e, s, QString(), url, user, pass);
  SList quote;
  for (const QString& c : commands) quote.Add(c.toUtf8());
  curl_easy_setopt(e.handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(e.handle, CURLOPT_NOBODY, 1L);
  // QUOTE commands run after login; with NOBODY no file is transferred.
  curl_easy_setopt(e.handle, CURLOPT_QUOTE, quote.list);
  curl_easy_setopt(e.handle, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(e.handle, CURLOPT_HEADERFUNCTION, &Discard);
  return curl_easy_perform(e.handle);
}

}  // namespace

void Rename(const Server& server, const QString& from, const QString& to) {
  char error[CURL_ERROR_SIZE] = {};
  const QStringList rename{QStringLiteral("RNFR ") + from, QStringLiteral("RNTO ") + to};
  // A first refusal is followed by deleting the target and one retry; only a failing retry throws.
  if (Commands(server, rename, error) == CURLE_OK) return;
  // Some servers rename only onto a free name.
  Remove(server, to);
  error[0] = 0;
  const CURLcode code = Commands(server, rename, error);
  if (code != CURLE_OK) Fail(code, error);
}

bool Remove(const Server& server, const QString& remoteName) {
  char error[CURL_ERROR_SIZE] = {};
  // Any failure, a missing file included, gives false.
  return Commands(server, {QStringLiteral("DELE ") + remoteName}, error) == CURLE_OK;
}

void Upload(const Server& server, const QString& localFile, const QString& remoteName, const ByteSink& progress) {
  QFile f(localFile);
  if (!f.open(QIODevice::ReadOnly)) throw FtpError(("A fájl nem olvasható: " + localFile).toStdString());
  Easy e;
  QByteArray url, user, pass;
  Prepare(e, server, remoteName, url, user, pass);
  char error[CURL_ERROR_SIZE] = {};
  Transfer t{progress, true};
  curl_easy_setopt(e.handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(e.handle, CURLOPT_UPLOAD, 1L);
  // Append is off, so an existing remote file is overwritten.
  curl_easy_setopt(e.handle, CURLOPT_APPEND, 0L);
  curl_easy_setopt(e.handle, CURLOPT_READFUNCTION, &ReadFromFile);
  curl_easy_setopt(e.handle, CURLOPT_READDATA, &f);
  // The size is given in advance so the progress total is known.
  curl_easy_setopt(e.handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(f.size()));
  curl_easy_setopt(e.handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e.handle, CURLOPT_XFERINFOFUNCTION, &Xfer);
  curl_easy_setopt(e.handle, CURLOPT_XFERINFODATA, &t);
  const CURLcode code = curl_easy_perform(e.handle);
  if (code != CURLE_OK) Fail(code, error);
}

qint64 RemoteSize(const Server& server, const QString& remoteName) {
  qint64 size = -1;
  // -1 both when the file is missing and when the server gives no size.
  if (NotThere(Head(server, remoteName, &size, nullptr))) return -1;
  return size;
}

QDateTime RemoteTime(const Server& server, const QString& remoteName) {
  QDateTime time;
  if (NotThere(Head(server, remoteName, nullptr, &time))) return {};
  return time;
}

void Download(const Server& server, const QString& remoteName, const QString& localFile, const ByteSink& progress) {
  files::PrivateFile f(localFile);
  if (!f.Open()) throw FtpError(("A fájl nem írható: " + localFile).toStdString());
  Easy e;
  QByteArray url, user, pass;
  Prepare(e, server, remoteName, url, user, pass);
  char error[CURL_ERROR_SIZE] = {};
  Transfer t{progress, false};
  curl_easy_setopt(e.handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(e.handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(e.handle, CURLOPT_WRITEDATA, &f);
  curl_easy_setopt(e.handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e.handle, CURLOPT_XFERINFOFUNCTION, &Xfer);
  curl_easy_setopt(e.handle, CURLOPT_XFERINFODATA, &t);
  const CURLcode code = curl_easy_perform(e.handle);
  if (code != CURLE_OK) {
    // The partial local file is dropped before the error is thrown.
    f.Cancel();
    Fail(code, error);
  }
  // The download counts only once the private file is committed; a failing commit throws too.
  if (!f.Commit()) throw FtpError(("A fájl nem írható: " + localFile).toStdString());
}

}  // namespace platform::ftp
