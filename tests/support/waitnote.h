#pragma once
// The wait note as the main window makes it, with a record of its showing (with its text) and
// hiding; the note goes with this object.
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include "core/uzenetdlg.h"

namespace testsupport {

class WaitNote : public QObject {
 public:
  WaitNote() {
    uzenetdlg::Create(&owner_);
    UzenetDlg->installEventFilter(this);
  }
  ~WaitNote() override {
    if (UzenetDlg) UzenetDlg->removeEventFilter(this);
  }
  WaitNote(const WaitNote&) = delete;
  WaitNote& operator=(const WaitNote&) = delete;

  // "shown: " and the text, or "hidden", in order.
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show)
      seen << QStringLiteral("shown: ") + watched->findChild<QLabel*>(QStringLiteral("UzenetLabel"))->text();
    if (e->type() == QEvent::Hide) seen << QStringLiteral("hidden");
    return false;
  }

 private:
  QWidget owner_;  // the main window's stand-in, never shown
};

}  // namespace testsupport
