#pragma once
// "Gondozottak": everyone under care, with the counts per group, a group or BNO filter and the
// list's printout.
#include <QDate>
#include <QDialog>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TGondlistDlg;
}

class TGondlistDlg : public QDialog {
 public:
  explicit TGondlistDlg(QWidget* parent = nullptr);
  ~TGondlistDlg() override;

  // Every open programme, counted into the group box; no filter.
  void FormShow();
  // The group chosen in OkaCombo ("mind": every programme); the BNO field is emptied.
  void OkaComboChange();
  // "Szűkítés BNO-ra": the programmes whose code starts with the field's text, whatever group.
  void BnoSzukitBtnClick();
  // "Nyomtat": the rows as listed; false when nothing was printed.
  bool PrintBtClick();

 private:
  void TakeWidgets(const Ui::TGondlistDlg& ui);
  platform::ui::DataGrid* GondlistGrid;
  QLineEdit* Bnomezo;
  QPushButton* BnoSzukitBtn;
  QGroupBox* GroupBox1;
  QVector<QLabel*> countLabels_;  // in the order of caregroups::CountLines()
  QComboBox* OkaCombo;
  QPushButton* PrintBt;
  QPushButton* KilepBtn;
};

inline TGondlistDlg* GondlistDlg = nullptr;

void ShowGondlistDlg();
