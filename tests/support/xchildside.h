#pragma once
// The child's side of support/xchild.h, for the programs the X tests start: its lines to the test
// on stdout, the test's lines from stdin, and its end once the test closes stdin (or has gone).
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <cstdio>
#include <functional>
#include <memory>

namespace testsupport::xchildside {

inline void Say(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Gives each line the test sends to `heard`, and quits the application once stdin closes.
inline void Listen(std::function<void(const QByteArray&)> heard = {}) {
  auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
  auto pending = std::make_shared<QByteArray>();
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pending, heard] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      notifier->setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending->append(buffer, got);
    for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
      const QByteArray line = pending->left(end);
      pending->remove(0, end + 1);
      if (heard) heard(line);
    }
  });
}

}  // namespace testsupport::xchildside
