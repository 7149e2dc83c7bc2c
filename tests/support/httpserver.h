#pragma once
// A small HTTP server on the loopback interface for tests of downloads: it serves given paths
// with given bytes and answers everything else with 404. It runs on a thread of its own, so a
// client that blocks the test's thread is served as well as one that keeps the event loop
// running.
//
//   testsupport::HttpServer server;
//   server.Serve("/protokollok/a.pdf", bytes);
//   Download(server.Url("/protokollok/a.pdf"));
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

class HttpServer {
 public:
  HttpServer();  // listening on a free port when constructed; fails the test if it cannot
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:<port>" followed by the path ("/a/b.txt"); Url() is the root with "/".
  QString Url(const QString& path = QStringLiteral("/")) const;
  int Port() const;

  // GET and HEAD of `path` (without query) answer `status` with `body`.
  void Serve(const QString& path, const QByteArray& body, int status = 200);
  // Every request is answered with this status and an empty body (0: as served).
  void OverrideStatus(int status);
  // Leave the Content-Length header out (the body then ends when the connection closes).
  void OmitContentLength(bool omit);
  // Requests in arrival order, as "GET /path".
  QStringList Requests() const;

 private:
  class Thread;
  std::unique_ptr<Thread> thread_;
};

}  // namespace testsupport
