#pragma once
// "OteveslapDlg": a child's five-year sheet (family and newborn history, chronic conditions with
// their BNO codes, the status at five, the development checks, handedness, nursery, summary and
// school-entry clause), stored as the child's one row and printed on two pages. A first sheet
// is prefilled from the status examination on show and the child's anamnesis.
#include <QDialog>
#include <QHash>
#include <memory>

#include "certificates/fiveyear/fiveyearsheet.h"
#include "certificates/fiveyear/fiveyearstore.h"
#include "platform/sql/rowguard.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TWheelScroll;
namespace Ui {
class TOteveslapDlg;
}

namespace oteveslapdlg {
inline constexpr int kWheelStep = 40;
}  // namespace oteveslapdlg

class TOteveslapDlg : public QDialog {
 public:
  // shown: the status examination on show, which a first sheet starts from.
  explicit TOteveslapDlg(int betegId, fiveyearstore::Examination shown = {}, QWidget* parent = nullptr);
  ~TOteveslapDlg() override;

  void FormShow();
  // The stored sheet, or a first one prefilled; also after another workstation's store, when the
  // user asks for what is stored.
  void BetoltDB();
  // "Mentés és nyomtatás": stored, then printed; false (the dialog stays open with what was
  // typed, nothing printed) when the store failed or another workstation stored the sheet
  // since it was read (the user is then offered the stored sheet).
  bool btnPrintClick();
  // A "BNO" button: the code chosen in the BNO search goes into its field.
  void BnoButtonClick(QLineEdit* field);
  // One wheel message: the scroll box moves by 40 pixels.
  void ApplicationEvents1Message(int angleDelta);

  // The sheet as the controls hold it.
  fiveyearsheet::Sheet Entered() const;

 private:
  void Show(const fiveyearsheet::Sheet& sheet);
  void RogzitesDB();
  void Nyomtatas();

  int betegId_;
  fiveyearstore::Examination shown_;
  platform::sql::ReadCopy read_;  // the row as read, which a store writes over
  TWheelScroll* wheel_ = nullptr;

  // The fields by their column.
  QHash<QString, QLineEdit*> edits_;
  QHash<QString, QCheckBox*> ticks_;
  QHash<QString, QButtonGroup*> choices_;
  QButtonGroup* SzulMod;  // ids are the stored modes

  // The layout's widgets (oteveslapdlg.ui).
  std::unique_ptr<Ui::TOteveslapDlg> ui_;
};

inline TOteveslapDlg* OteveslapDlg = nullptr;

void ShowOteveslapDlg(int betegId, const fiveyearstore::Examination& shown);
