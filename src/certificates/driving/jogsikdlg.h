#pragma once
// "Járművezetői vizsgálatok": the current patient's driving-licence and small-boat fitness
// examinations, opened from the visit sheet; a new examination of either kind, printing and
// deleting the chosen one.
#include <QDialog>
#include <memory>
#include <optional>

#include "certificates/driving/drivingrules.h"
#include "certificates/driving/drivingstore.h"

namespace Ui {
class TJogsikDlg;
}

namespace jogsikdlg {
inline constexpr int kHelpContext = 540;
}  // namespace jogsikdlg

class TJogsikDlg : public QDialog {
 public:
  explicit TJogsikDlg(QWidget* parent = nullptr);
  ~TJogsikDlg() override;

  void FormShow();
  // "Új gépjárművez." and "Új hajózási": the examination form of the kind, unless the patient's
  // birth place is missing; the list is read again afterwards.
  void UjBtnClick();
  void HajozasiBtnClick();
  // Prints the chosen examination; true when printed.
  bool PrintBtnClick();
  // Deletes the chosen examination after the question.
  void TorolBtnClick();

  // The chosen examination; none without rows.
  std::optional<drivingstore::Examination> CurrentExamination() const;

 private:
  void NewExamination(drivingrules::ExamKind kind);
  void Reload();
  void JogsiTableAfterScroll();

  // The layout's widgets (jogsikdlg.ui).
  std::unique_ptr<Ui::TJogsikDlg> ui_;
};

inline TJogsikDlg* JogsikDlg = nullptr;

void ShowJogsikDlg();
