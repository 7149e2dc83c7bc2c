#pragma once
// A burner for tests: installed or not, it "writes" the staged folder into a folder standing for
// the disc, succeeds or fails as told, and can hang until stopped.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "reports/monthly/cdburner.h"

namespace reportstest {

class FakeBurner : public cdburner::Burner {
 public:
  struct State {
    bool available = true;
    bool starts = true;
    bool succeeds = true;
    bool copies = true;        // puts the staged files onto the disc
    int runningChecks = 0;     // Finished() says "still running" this many times
    bool hangs = false;        // runs until stopped
    QString disc;              // the folder standing for the mounted disc
    int trayOpened = 0;
    bool stopped = false;
    QString burnedFolder;
  };
  explicit FakeBurner(std::shared_ptr<State> state) : s_(std::move(state)) {}
  bool Available() override { return s_->available; }
  bool Start(const QString& folder) override {
    s_->burnedFolder = folder;
    return s_->starts;
  }
  std::optional<bool> Finished() override {
    if (s_->stopped) return false;
    if (s_->hangs) return std::nullopt;
    if (s_->runningChecks > 0) {
      --s_->runningChecks;
      return std::nullopt;
    }
    if (s_->copies && !s_->disc.isEmpty())
      for (const QFileInfo& f : QDir(s_->burnedFolder).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), QDir(s_->disc).filePath(f.fileName()));
    return s_->succeeds;
  }
  void Stop() override { s_->stopped = true; }
  void OpenTray() override { ++s_->trayOpened; }

 private:
  std::shared_ptr<State> s_;
};

// Installs a fake burner for the scope.
class FakeBurnerScope {
 public:
  FakeBurnerScope() : state(std::make_shared<FakeBurner::State>()) {
    previous_ = cdburner::SetBurner(std::make_unique<FakeBurner>(state));
  }
  ~FakeBurnerScope() { cdburner::SetBurner(std::move(previous_)); }
  std::shared_ptr<FakeBurner::State> state;

 private:
  std::unique_ptr<cdburner::Burner> previous_;
};

}  // namespace reportstest
