/*
 * Shows one picture from the table-picture collection in a dialog whose scroll area the mouse
 * wheel moves. The constructor loads the picture by name and either reports a missing collection
 * or picture at once or puts the image into the label, sized to it. FormShow places the window
 * each time it is shown, both from showEvent and from the show hook that ShowfrmKepmegj passes to
 * modal::Run. Wheel messages are handed to a TWheelScroll made over the scroll area. The global
 * frmKepmegj is the pointer modal::Run is given, and the destructor clears it.
 */
#include "sickpay/sickcase/frmkepmegj.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "core/controls/wheelscroll.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "sickpay/sickcase/tablepictures.h"
#include "ui_frmkepmegj.h"

TfrmKepmegj::TfrmKepmegj(const QString& pictureName, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmKepmegj>()) {
  ui_->setupUi(this);
  // The scroll bar's single step is 50 pixels, and tracking makes the picture move while the thumb
  // is dragged.
  ui_->sbKep->verticalScrollBar()->setSingleStep(50);
  ui_->sbKep->verticalScrollBar()->setTracking(true);
  const tablepictures::Picture picture = tablepictures::CurrentSource().Load(pictureName);
  const QString caption = QStringLiteral("Figyelem!");
  switch (picture.status) {
    case tablepictures::Status::NoCollection:
      platform::ui::ShowError(QStringLiteral("Nincs meg a Kepek.dll fájl!"), caption);
      break;
    case tablepictures::Status::NoPicture:
      platform::ui::ShowError(QStringLiteral("Nem találom a képet!"), caption);
      break;
    case tablepictures::Status::Found:
      ui_->iTPkep->setPixmap(QPixmap::fromImage(picture.image));
      // The label takes the image's own size, so the scroll area has the whole picture to scroll
      // through.
      ui_->iTPkep->resize(picture.image.size());
      break;
  }
  // While the window is active every wheel turn scrolls the picture.
  wheel_ = new TWheelScroll(this, ui_->sbKep, frmkepmegj::kWheelStep);
}

TfrmKepmegj::~TfrmKepmegj() {
  // The global is cleared only when it still points at this window.
  if (frmKepmegj == this) frmKepmegj = nullptr;
}

// The pixmap stays null when the load failed, so this tells whether anything is shown.
bool TfrmKepmegj::HasPicture() const { return !ui_->iTPkep->pixmap().isNull(); }

void TfrmKepmegj::FormShow() {
  // Not scaled: a fixed width at the top of the work area, as tall as the work area allows. The
  // frame counts, so the window's own frame (known once shown) is taken off its inside.
  const QRect area = merkunit::WorkArea();
  // With a work area 1920 wide starting at 0, left is 0 + 960 − 375 = 585, and the window is 750
  // wide and 4 pixels shorter than the area.
  const QRect outer(area.left() + area.width() / 2 - frmkepmegj::kWidth / 2, area.top() + 4, frmkepmegj::kWidth,
                    area.height() - 4);
  // These margins are the frame's thickness on each side: the gap between the frame geometry and
  // the client geometry.
  const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  // Taking the margins off the outer rectangle gives the client rectangle, so the window's frame
  // ends up exactly on `outer`.
  setGeometry(outer - frame);
}

void TfrmKepmegj::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The base handler runs first, so the frame geometry is known when FormShow measures it.
  FormShow();
}

void TfrmKepmegj::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowfrmKepmegj(const QString& pictureName) {
  // The dialog is built lazily with the work window as its parent, and the show hook places it
  // before it appears.
  modal::Run<TfrmKepmegj>(frmKepmegj, [&pictureName] { return new TfrmKepmegj(pictureName, platform::ui::WorkWindow()); },
                          {.show = [](TfrmKepmegj& f) {
                            f.FormShow();
                            return true;
                          }});
}
