/*
 * Loads the pictures of the insurer's tables through one replaceable source. A function-local
 * static holds the source in use, which starts as the folder reader. SetSource swaps it and hands
 * back the old one, and CurrentSource gives callers the one installed.
 */
#include "sickpay/sickcase/tablepictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "platform/programdir.h"

namespace tablepictures {

namespace {

// A function-local static is created on first use, so SetSource and CurrentSource share one slot
// whatever order files are initialised in.
std::unique_ptr<Source>& Installed() {
  static std::unique_ptr<Source> source = std::make_unique<FolderSource>();
  return source;
}

}  // namespace

Picture FolderSource::Load(const QString& name) {
  const QDir folder(platform::ProgramFile(QString::fromLatin1(kFolderName)));
  // The folder is checked before the name, so an absent collection reports NoCollection even for a
  // name that would be refused.
  if (!folder.exists()) return {Status::NoCollection, {}};
  // The name is the master table's; only a bare file name is looked for inside the folder.
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
    return {Status::NoPicture, {}};
  // The ".jpg" suffix is added here, so callers pass the picture's name alone ("T" and KEP).
  QImageReader reader(folder.filePath(name + QStringLiteral(".jpg")), "jpeg");
  QImage image = reader.read();
  if (image.isNull()) return {Status::NoPicture, {}};
  return {Status::Found, std::move(image)};
}

std::unique_ptr<Source> SetSource(std::unique_ptr<Source> source) {
  std::unique_ptr<Source> previous = std::move(Installed());
  // A null argument installs a fresh FolderSource, so CurrentSource always has an object to
  // return; the old source goes back to the caller so a test can restore it.
  Installed() = source ? std::move(source) : std::make_unique<FolderSource>();
  return previous;
}

Source& CurrentSource() { return *Installed(); }

}  // namespace tablepictures
