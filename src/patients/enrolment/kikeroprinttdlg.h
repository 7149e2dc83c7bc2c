#pragma once
// "Kikérő nyomtatása": whether to print the records request and in how many copies. The
// answer is left in merkunit::RecordsRequestCopies (0 when declined).
#include <QDialog>
#include <memory>

namespace Ui {
class TKikeroprinttDlg;
}

class TKikeroprinttDlg : public QDialog {
 public:
  explicit TKikeroprinttDlg(QWidget* parent = nullptr);
  ~TKikeroprinttDlg() override;

  void FormShow();
  void IgenBtnClick();
  void NemBtnClick();

  // Escape or the close box: no answer, so no letter.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The layout (kikeroprinttdlg.ui).
  std::unique_ptr<Ui::TKikeroprinttDlg> ui_;
};

inline TKikeroprinttDlg* KikeroprinttDlg = nullptr;

void ShowKikeroprinttDlg();
