#pragma once
// "Dátum választás": picks one day, left in appointments::ChosenDate.
#include <QDialog>

class QDateEdit;
class QPushButton;

class TDatumvalDlg : public QDialog {
 public:
  explicit TDatumvalDlg(QWidget* parent = nullptr);
  ~TDatumvalDlg() override;

  QDateEdit* DatumEdit;
  QPushButton* OKBtn;

  void FormShow();
  void OKBtnClick();
};

inline TDatumvalDlg* DatumvalDlg = nullptr;

// True when OK was pressed; the day is then in appointments::ChosenDate.
bool ShowDatumvalDlg();
