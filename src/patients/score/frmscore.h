#pragma once
// "SCORE rizikóbecslés": the patient's ten-year risk of a fatal cardiovascular event read from
// the SCORE chart for sex, age, smoking, systolic pressure and total cholesterol.
#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Ui {
class TfrmScore;
}

namespace frmscore {
// Given by the caller: sex (1 male, anything else female) and age in whole years.
inline int Sex = 0;
inline int Age = 0;
}  // namespace frmscore

class TfrmScore : public QDialog {
 public:
  explicit TfrmScore(QWidget* parent = nullptr);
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
  QButtonGroup* dohanyzik_;

  // The layout's widgets (frmscore.ui).
  void TakeWidgets(const Ui::TfrmScore& ui);
  QLabel* NemLabel;          // "férfi" / "nő"
  QLabel* KorLabel;          // the age
  QRadioButton* IgenRadio;   // smokes
  QRadioButton* NemRadio;
  QLineEdit* VernyomasEdit;  // systolic pressure
  QLineEdit* KoleszterinEdit;
  QPushButton* KiszamolBtn;
  QLabel* KockazatLabel;     // "Fatális szív- és ..." line
  QLabel* SzazalekLabel;     // " v% " on its colour
  QLabel* KategoriaCimLabel; // "Ennek alapján ..." line
  QLabel* KategoriaLabel;
};

inline TfrmScore* frmScore = nullptr;

void ShowfrmScore(int sex, int age);
