#pragma once
// Writing the staged monthly files to a CD. The burner is an outside program; the default runs
// the site's burn command (CdBurnCommand, "%1" standing for the staged folder; without one,
// xorriso on CdBurnDevice, /dev/sr0 by default) without a window and opens the tray with
// `eject`. Tests put a fake in its place. A disc counts as written only when the burner said
// so and a mounted disc holds the staged files.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace cdburner {

class Burner {
 public:
  virtual ~Burner() = default;
  // Whether a burner is installed and configured on this workstation.
  virtual bool Available() = 0;
  // Starts writing the folder's files; false when the burner could not start.
  virtual bool Start(const QString& folder) = 0;
  // Empty while the burner runs; then whether it ended successfully.
  virtual std::optional<bool> Finished() = 0;
  // Stops a burner that hangs.
  virtual void Stop() = 0;
  virtual void OpenTray() = 0;
};

// Replaces the burner and returns the previous one (tests put it back).
std::unique_ptr<Burner> SetBurner(std::unique_ptr<Burner> burner);
Burner& CurrentBurner();

// Whether one of the mounted discs holds every file of the folder, with the same name and
// size, and nothing else; an empty folder needs an empty disc.
bool DiscHolds(const QString& folder, const QStringList& discRoots);

}  // namespace cdburner
