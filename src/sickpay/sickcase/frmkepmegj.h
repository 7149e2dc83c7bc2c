#pragma once
// "OEP táblázat": the insurer's sick-pay table for a diagnosis, shown as a picture that scrolls
// by the mouse wheel.
#include <QDialog>
#include <memory>

class TWheelScroll;
namespace Ui {
class TfrmKepmegj;
}

namespace frmkepmegj {
inline constexpr int kWheelStep = 40;  // pixels one wheel message scrolls
inline constexpr int kWidth = 750;
}  // namespace frmkepmegj

class TfrmKepmegj : public QDialog {
 public:
  // Loads the picture kept under `pictureName`; a missing collection or picture is said at once
  // and the window stays empty.
  explicit TfrmKepmegj(const QString& pictureName, QWidget* parent = nullptr);
  ~TfrmKepmegj() override;

  // Places the window in the work area and the picture at the top, centred.
  void FormShow();
  // One wheel message: forward turns move towards the top.
  void ApplicationEvents1Message(int angleDelta);
  bool HasPicture() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TWheelScroll* wheel_;
  std::unique_ptr<Ui::TfrmKepmegj> ui_;
};

inline TfrmKepmegj* frmKepmegj = nullptr;

void ShowfrmKepmegj(const QString& pictureName);
