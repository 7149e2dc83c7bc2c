/*
 * Runs the HTTP server on a thread of its own. The constructor starts the thread and blocks until
 * run() reports the port through a promise; the destructor stops the thread's event loop and waits
 * for it. Serve, OverrideStatus and OmitContentLength are called from the test's thread. Answer
 * runs on the server's thread, reads those settings and records each request, with both sides
 * holding the same mutex. Each connection gets one answer and is then closed.
 */
#include "support/httpserver.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>

namespace testsupport {

namespace {

// Codes not listed here get a generic phrase, but the status line still carries the real number.
QByteArray HttpReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

class HttpServer::Thread : public QThread {
 public:
  struct HttpServed {
    QByteArray body;
    int status = 200;
  };
  // Carries the port, or 0 when listening failed, to the constructor waiting on the other thread.
  std::promise<int> listening;
  mutable QMutex mutex;
  QHash<QString, HttpServed> paths;
  int overrideStatus = 0;
  bool omitLength = false;
  QStringList requests;
  int port = 0;

 protected:
  void run() override {
    // The server lives on run()'s stack, so it belongs to this thread and is destroyed when exec()
    // returns.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
      listening.set_value(0);
      return;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
      }
    });
    listening.set_value(server.serverPort());
    exec();
  }

 private:
  void Answer(QTcpSocket* socket) {
    // A request can arrive in pieces. The bytes read so far wait in the socket's "pending"
    // property until the blank line that ends the headers arrives. Any request body is ignored.
    QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
      socket->setProperty("pending", pending);
      return;
    }
    // For example, "GET /a.pdf?x=1 HTTP/1.1" gives the method "GET", and after the query is cut,
    // the path "/a.pdf".
    const QList<QByteArray> first = pending.left(pending.indexOf("\r\n")).split(' ');
    const QByteArray method = first.value(0);
    QString path = QString::fromUtf8(first.value(1));
    if (const qsizetype q = path.indexOf('?'); q >= 0) path.truncate(q);

    HttpServed answer{{}, 404};
    bool omit = false;
    {
      QMutexLocker lock(&mutex);
      requests << QString::fromLatin1(method) + ' ' + path;
      // An override takes precedence over every served path and sends an empty body.
      if (overrideStatus != 0) answer = {{}, overrideStatus};
      else if (paths.contains(path)) answer = paths.value(path);
      omit = omitLength;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + HttpReasonPhrase(answer.status) +
                      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!omit) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    // A HEAD request gets the same headers, including the body's Content-Length, but no body.
    if (method != "HEAD") socket->write(answer.body);
    // Closing the connection is what ends the body when Content-Length is left out.
    socket->disconnectFromHost();
  }
};

HttpServer::HttpServer() : thread_(std::make_unique<Thread>()) {
  std::future<int> port = thread_->listening.get_future();
  thread_->start();
  // get() blocks until run() has either listened or failed.
  thread_->port = port.get();
  if (thread_->port == 0) ADD_FAILURE() << "the test HTTP server cannot listen";
}

HttpServer::~HttpServer() {
  thread_->quit();
  thread_->wait();
}

QString HttpServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(thread_->port) + (path.startsWith('/') ? path : '/' + path);
}

int HttpServer::Port() const { return thread_->port; }

void HttpServer::Serve(const QString& path, const QByteArray& body, int status) {
  QMutexLocker lock(&thread_->mutex);
  // Stored with a leading slash so that it matches the path taken from the request line.
  thread_->paths.insert(path.startsWith('/') ? path : '/' + path, {body, status});
}

void HttpServer::OverrideStatus(int status) {
  QMutexLocker lock(&thread_->mutex);
  thread_->overrideStatus = status;
}

void HttpServer::OmitContentLength(bool omit) {
  QMutexLocker lock(&thread_->mutex);
  thread_->omitLength = omit;
}

QStringList HttpServer::Requests() const {
  QMutexLocker lock(&thread_->mutex);
  return thread_->requests;
}

}  // namespace testsupport
