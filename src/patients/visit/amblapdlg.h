#pragma once
// "Nyomtatás": whether to print the ambulant sheet and on which paper.
#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QButtonGroup;

class TAmblapDlg : public QDialog {
 public:
  explicit TAmblapDlg(QWidget* parent = nullptr);
  ~TAmblapDlg() override;

  void FormShow();
  void IgenBtnClick();
  void NemBtnClick();
  // The radio group's index, -1 when nothing is chosen.
  int ItemIndex() const;
  // After exec(): the layout chosen with Igen (-1 none chosen); empty for Nem or a closed form.
  std::optional<int> Answer() const { return answer_; }

 private:
  QLabel* Label1;  // "Nyomtassunk ambuláns lapot?"
  QGroupBox* RadioGroup1;
  QRadioButton* A4Radio;       // "A4 méret"
  QRadioButton* BeutaloRadio;  // "beutaló méret"
  QRadioButton* KetRadio;      // "2 példány egy A4 lapon"
  QPushButton* IgenBtn;
  QPushButton* NemBtn;
  QButtonGroup* group_;
  std::optional<int> answer_;
};

inline TAmblapDlg* AmblapDlg = nullptr;

// The answer, as TAmblapDlg::Answer gives it.
std::optional<int> ShowAmblapDlg();
