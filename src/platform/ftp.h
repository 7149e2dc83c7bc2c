#pragma once
// FTP transfers (libcurl): passive mode, binary transfers, one connection per call, with
// progress that keeps the event loop alive. Passwords are never written to any log.
#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

namespace platform::ftp {

struct Server {
  QString host;
  int port = 21;
  QString user;
  QString password;
};

// A refused connection, a failed login, a server error or a broken transfer.
class FtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// done and total bytes; total is 0 while unknown.
using ByteSink = std::function<void(qint64 done, qint64 total)>;

// Stores the local file under remoteName in the login folder, replacing it.
void Upload(const Server& server, const QString& localFile, const QString& remoteName,
            const ByteSink& progress = {});
// Renames from to `to` in the login folder, replacing a file of that name (deleted first where
// the server refuses to rename over it). Throws FtpError when the server refuses.
void Rename(const Server& server, const QString& from, const QString& to);
// Deletes remoteName; false when the server did not (also when it has no such file).
bool Remove(const Server& server, const QString& remoteName);
// The size of remoteName on the server, -1 when the server has no such file.
qint64 RemoteSize(const Server& server, const QString& remoteName);
// Its modification time in local time; invalid when the server has no such file.
QDateTime RemoteTime(const Server& server, const QString& remoteName);
// Fetches remoteName into localFile; localFile is replaced only once the whole file came.
void Download(const Server& server, const QString& remoteName, const QString& localFile,
              const ByteSink& progress = {});

}  // namespace platform::ftp
