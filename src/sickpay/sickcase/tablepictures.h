#pragma once
// The pictures of the insurer's sick-pay tables, which come with the master data and lie outside
// this program. By default they are JPEG files named as the picture plus ".jpg" in the folder
// "Kepek" of the program folder; tests put a source of their own in its place.
#include <QImage>
#include <QString>
#include <memory>

namespace tablepictures {

enum class Status { Found, NoCollection, NoPicture };

struct Picture {
  Status status = Status::NoPicture;
  QImage image;  // null unless found
};

class Source {
 public:
  virtual ~Source() = default;
  // The picture kept under `name` ("T" and the table row's KEP).
  virtual Picture Load(const QString& name) = 0;
};

// The folder "Kepek" of the program folder: no folder is no collection; a missing file or one
// that is no readable JPEG is no picture.
class FolderSource : public Source {
 public:
  Picture Load(const QString& name) override;
};

// The folder's name inside the program folder.
inline constexpr const char* kFolderName = "Kepek";

// Replaces the source in use and returns the previous one (a null one restores the folder).
std::unique_ptr<Source> SetSource(std::unique_ptr<Source> source);
Source& CurrentSource();

}  // namespace tablepictures
