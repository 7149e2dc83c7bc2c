#pragma once
// "Helygroup" of the backup and restore dialogs: a local drive (with the scanned documents
// optionally) or the online storage, which has no drive and no scan archive.
#include <QGroupBox>
#include <QString>
#include <memory>

class QButtonGroup;
namespace Ui {
class TBackupPlace;
}

class TBackupPlace : public QGroupBox {
 public:
  explicit TBackupPlace(QWidget* parent);
  ~TBackupPlace() override;

  int Index() const;
  void SetIndex(int index);
  // A place chosen: the online storage takes neither a drive nor the scanned documents.
  void Click();
  // The online storage can be chosen only while the network is there.
  void OfferOnline(bool available);
  // Lists the writable local drives (no CD, no network drive) and chooses `preferred` when
  // it is one of them.
  void FillDrives(const QString& preferred);
  // The chosen drive's root; empty when none is chosen.
  QString Drive() const;
  // Whether the scanned documents go too.
  bool WithScans() const;

 private:
  QButtonGroup* HelyButtons;  // 0 "helyi tároló:", 1 "internetes tárhely"

  // The layout (backupplace.ui).
  std::unique_ptr<Ui::TBackupPlace> ui_;
};
