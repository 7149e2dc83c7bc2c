#pragma once
// Scanner acquisition for the findings: one page per request from a source the user chooses.
// The dialog talks to this interface; the program uses SANE, tests may put in their own.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace scanner {

struct Source {
  QString name;         // the device name the backend knows it by
  QString description;  // vendor and model, as offered to the user
};

class Scanner {
 public:
  virtual ~Scanner() = default;
  // False when no scanner library is installed or it cannot start.
  virtual bool Available() = 0;
  virtual std::vector<Source> Sources() = 0;
  // One page from the source; a null image and the reason on failure.
  virtual QImage Acquire(const QString& sourceName, QString* error) = 0;
};

// SANE: every device its configuration lists (SANE_CONFIG_DIR chooses the configuration).
// Pages are taken at `dpi` (nearest the device allows), in colour when it offers colour.
std::unique_ptr<Scanner> MakeSaneScanner(int dpi = 150);

// The scanner the findings dialog uses (SANE unless replaced); an empty factory restores SANE.
using Factory = std::function<std::unique_ptr<Scanner>()>;
void SetFactory(Factory factory);
std::unique_ptr<Scanner> Make();

// Lets the user choose among several sources; -1 when cancelled. One source is taken as it is.
using SourceChooser = std::function<int(const std::vector<Source>& sources)>;
void SetSourceChooser(SourceChooser chooser);
int ChooseSource(const std::vector<Source>& sources);

}  // namespace scanner
