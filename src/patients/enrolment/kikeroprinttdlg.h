#pragma once
// "Kikérő nyomtatása": whether to print the records request and in how many copies. The
// answer is left in merkunit::RecordsRequestCopies (0 when declined).
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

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
  QLabel* Label1;         // "Nyomtassunk kikérőt?"
  QSpinBox* PeldanyEdit;  // 1 to 2
  QLabel* Label2;         // "példány"
  QPushButton* IgenBtn;
  QPushButton* NemBtn;
};

inline TKikeroprinttDlg* KikeroprinttDlg = nullptr;

void ShowKikeroprinttDlg();
