/*
 * Writes small source trees to disk for the planted cases, and turns breaches into sorted
 * "file:line" strings that a test compares as one joined text.
 */
#include "plantedtree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace planted {

void Write(const QString& root, const Files& files) {
  for (const auto& [path, text] : files) {
    const QString file = root + u'/' + path;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
}

QStringList Places(const std::vector<architecture::Breach>& breaches) {
  QStringList places;
  for (const auto& b : breaches) places << QStringLiteral("%1:%2").arg(b.file).arg(b.line);
  // Several breaches on one line give one place, so the expected lists name each line once.
  places.removeDuplicates();
  places.sort();
  return places;
}

}  // namespace planted
