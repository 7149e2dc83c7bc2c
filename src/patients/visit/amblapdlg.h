#pragma once
// "Nyomtatás": whether to print the ambulant sheet and on which paper.
#include <QDialog>
#include <memory>
#include <optional>

class QButtonGroup;
namespace Ui {
class TAmblapDlg;
}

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
  QButtonGroup* group_;  // the radio buttons, ids the layouts of amblap
  std::optional<int> answer_;

  // The layout (amblapdlg.ui).
  std::unique_ptr<Ui::TAmblapDlg> ui_;
};

inline TAmblapDlg* AmblapDlg = nullptr;

// The answer, as TAmblapDlg::Answer gives it.
std::optional<int> ShowAmblapDlg();
