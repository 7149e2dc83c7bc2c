#pragma once
// "Gondozottak": everyone under care, with the counts per group, a group or BNO filter and the
// list's printout.
#include <QDate>
#include <QDialog>
#include <QVector>
#include <memory>

class QLabel;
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
  QVector<QLabel*> countLabels_;  // in the order of caregroups::CountLines()
  std::unique_ptr<Ui::TGondlistDlg> ui_;
};

inline TGondlistDlg* GondlistDlg = nullptr;

void ShowGondlistDlg();
