#pragma once
// "Jegyzőkönyv Lyssa-fertőzésre gyanús sérülésről": the protocol of the current patient's injury
// by an animal suspected of rabies, checked and printed in one or two copies on the list printer.
#include <QDialog>

#include "vaccination/rabies/lyssajegyzo.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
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
  // The layout's widgets (lyssajegyzodlg.ui).
  void TakeWidgets(const Ui::TLyssaJegyzoDlg& ui);
  lyssajegyzo::Protocol ProtocolShown() const;
  QWidget* FocusOf(lyssajegyzo::Answer answer) const;

  QScrollArea* ScrollBox1;
  QDateEdit* dtpKeszult;
  QLineEdit* edJelen;
  QLabel* lblNev;
  QLineEdit* edExpHely;
  QDateEdit* dtpExpIdo;
  QButtonGroup* raExpModja;  // ids are the items of lyssajegyzo::kExposureModes
  QLineEdit* edExpEgyeb;
  QPlainTextEdit* memExpKorulmeny;
  QList<QCheckBox*> bodyParts_;  // in the order of lyssajegyzo::kBodyParts
  QButtonGroup* raBorfelulet;
  QList<QCheckBox*> wound_;  // in the order of lyssajegyzo::kWoundProperties
  QDateEdit* dtpSebIdeje;
  QLineEdit* edAllatFaja;
  QButtonGroup* raAllatMegf;
  QLineEdit* edAllatGazdaja;
  QButtonGroup* raHatAllatorvos;
  QLineEdit* edAllatorvos;
  QLineEdit* edAOmeghiusult;
  QButtonGroup* raAllatNemFigy;
  QButtonGroup* raTetem;
  QLineEdit* edErintettHO;
  QCheckBox* chkApont;
  QCheckBox* chkBpont;
  QLineEdit* edAdag;
  QSpinBox* spNyPeldany;
  QPushButton* btnPrint;
  QPushButton* btnKilep;
  TWheelScroll* wheel_ = nullptr;
};

inline TLyssaJegyzoDlg* LyssaJegyzoDlg = nullptr;

void ShowLyssaJegyzoDlg();
