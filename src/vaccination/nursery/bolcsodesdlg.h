#pragma once
// "Bölcsödés státuszlap": the current child's nursery status sheet. The first opening prefills
// it from the anamnesis and the latest status examination; printing stores it as the child's one
// sheet and prints it on the list printer.
#include <QDialog>
#include <QHash>
#include <memory>

#include "platform/sql/rowguard.h"
#include "vaccination/nursery/nurserysheet.h"

class QButtonGroup;
class QLineEdit;
namespace Ui {
class TBolcsodesDlg;
}
class TWheelScroll;

namespace bolcsodesdlg {
inline constexpr int kWheelStep = 40;  // pixels the scroll box moves for one wheel message
enum class Mode { New, Existing };      // no sheet stored yet, or the child's stored sheet
}  // namespace bolcsodesdlg

class TBolcsodesDlg : public QDialog {
 public:
  explicit TBolcsodesDlg(QWidget* parent = nullptr);
  ~TBolcsodesDlg() override;

  void FormShow();
  // "Nyomtatás": stores the sheet once every choice is answered; true when it was also printed
  // (the dialog then closes). When another workstation stored the child's sheet since it was
  // read, nothing is stored or printed and the user is offered the stored sheet.
  bool btnPrintClick();
  // A click on a cell of the teeth chart (row 0 upper, 1 lower; columns 0 to 9).
  void smFogakCellClick(int row, int column);
  // One wheel message: forward turns move towards the top.
  void ApplicationEvents1Message(int angleDelta);
  bolcsodesdlg::Mode Mode() const { return mode_; }

 private:
  // The child's stored sheet, or a first one prefilled.
  void LoadSheet();
  void ShowSheet(const nurserysheet::Sheet& sheet);
  void ShowTeeth();
  nurserysheet::Sheet SheetShown() const;

  QHash<QString, QLineEdit*> edits_;      // the text fields by column
  QHash<QString, QButtonGroup*> groups_;  // the choices by column; ids are the word indexes
  std::array<std::array<bool, nurserysheet::kTeeth>, 2> teeth_{};
  TWheelScroll* wheel_ = nullptr;
  bolcsodesdlg::Mode mode_ = bolcsodesdlg::Mode::New;
  platform::sql::ReadCopy read_;  // the row as read, which a store writes over

  // The layout's widgets (bolcsodesdlg.ui).
  std::unique_ptr<Ui::TBolcsodesDlg> ui_;
};

inline TBolcsodesDlg* BolcsodesDlg = nullptr;

void ShowBolcsodesDlg();
