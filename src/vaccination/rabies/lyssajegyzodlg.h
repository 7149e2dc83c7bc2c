#pragma once
// "Jegyzőkönyv Lyssa-fertőzésre gyanús sérülésről": the protocol of the current patient's injury
// by an animal suspected of rabies, checked and printed in one or two copies on the list printer.
#include <QDialog>
#include <memory>

#include "vaccination/rabies/lyssajegyzo.h"

class QButtonGroup;
class QCheckBox;
namespace Ui {
class TLyssaJegyzoDlg;
}
class TWheelScroll;

namespace lyssajegyzodlg {
inline constexpr int kWheelStep = 40;  // pixels the scroll box moves for one wheel message
}  // namespace lyssajegyzodlg

class TLyssaJegyzoDlg : public QDialog {
 public:
  explicit TLyssaJegyzoDlg(QWidget* parent = nullptr);
  ~TLyssaJegyzoDlg() override;

  void FormShow();
  // "Nyomtatás": true when the protocol was printed (the dialog then closes).
  bool btnPrintClick();
  // "Az állat megfigyelhető*:" answered: "igen" clears and disables the reason it could not be.
  void raAllatMegfClick();
  // One wheel message: forward turns move towards the top.
  void ApplicationEvents1Message(int angleDelta);

 private:
  lyssajegyzo::Protocol ProtocolShown() const;
  QWidget* FocusOf(lyssajegyzo::Answer answer) const;

  QButtonGroup* raExpModja;  // ids are the items of lyssajegyzo::kExposureModes
  QList<QCheckBox*> bodyParts_;  // in the order of lyssajegyzo::kBodyParts
  QButtonGroup* raBorfelulet;
  QList<QCheckBox*> wound_;  // in the order of lyssajegyzo::kWoundProperties
  QButtonGroup* raAllatMegf;
  QButtonGroup* raHatAllatorvos;
  QButtonGroup* raAllatNemFigy;
  QButtonGroup* raTetem;
  TWheelScroll* wheel_ = nullptr;

  // The layout's widgets (lyssajegyzodlg.ui).
  std::unique_ptr<Ui::TLyssaJegyzoDlg> ui_;
};

inline TLyssaJegyzoDlg* LyssaJegyzoDlg = nullptr;

void ShowLyssaJegyzoDlg();
