#pragma once
// "SCORE rizikóbecslés": the patient's ten-year risk of a fatal cardiovascular event read from
// the SCORE chart for sex, age, smoking, systolic pressure and total cholesterol.
#include <QDialog>
#include <memory>

class QButtonGroup;
namespace Ui {
class TfrmScore;
}

class TfrmScore : public QDialog {
 public:
  // sex: 1 male, anything else female; age in whole years.
  TfrmScore(int sex, int age, QWidget* parent = nullptr);
  ~TfrmScore() override;

  void FormShow();
  // The checks on leaving a field; false after the message (the field gets the focus back).
  bool VernyomasEditExit();
  bool KoleszterinEditExit();
  // Computes and shows the result; false when a value is missing or wrong (after its message).
  bool KiszamolBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int sex_;
  int age_;
  QButtonGroup* dohanyzik_;

  // The layout (frmscore.ui).
  std::unique_ptr<Ui::TfrmScore> ui_;
};

inline TfrmScore* frmScore = nullptr;

void ShowfrmScore(int sex, int age);
