#pragma once
// "Törzskarton": one master card of the current patient, viewed and edited, or a new one
// started as a copy of the newest card or from the child status examination just saved.
#include <QDialog>
#include <QMap>
#include <array>

#include "patients/mastercard/mastercardrules.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class TTorzskarDlg;
}

namespace torzskardlg {
// The card's mode, kept by ShowTorzskarDlg.
enum : int { kViewEdit = 0, kNew = 1, kFromStatus = 2 };
inline int Mode = kViewEdit;
// The card the list has selected (mode 0); 0 stands for the newest card.
inline int SelectedCardId = 0;
}  // namespace torzskardlg

class TTorzskarDlg : public QDialog {
 public:
  explicit TTorzskarDlg(QWidget* parent = nullptr);
  ~TTorzskarDlg() override;

  // The edit of a column.
  QLineEdit* Edit(const QString& column) const { return edits_.value(column); }

  // false when the card to show is gone (after its message).
  bool FormShow();
  // Stores the card; false when it was refused or failed (the card stays open).
  bool RogzitBtnClick();
  void MegsemBtnClick();
  // The "BNO" buttons and leaving the chronic-disease codes (n from 1 to 5).
  void BNOBtnClick(int n);
  void BNOBtn1Click() { BNOBtnClick(1); }
  void BNOBtn2Click() { BNOBtnClick(2); }
  void BNOBtn3Click() { BNOBtnClick(3); }
  void BNOBtn4Click() { BNOBtnClick(4); }
  void BNOBtn5Click() { BNOBtnClick(5); }
  // false when the code is not in the BNO book (the focus goes back to it).
  bool EditCHR_BNOExit(int n);
  // false after "Hibás évszám!" (n from 1 to 5).
  bool EditMUTETEVEExit(int n);

  // The card as its edits show it.
  mastercard::Texts Texts() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  // The layout's widgets (torzskardlg.ui).
  void TakeWidgets(const Ui::TTorzskarDlg& ui);
  QDateEdit* DatumPicker;
  QLineEdit* EditSULY;
  QLineEdit* EditMAGASSAG;
  QLineEdit* EditRRSYST;
  QLineEdit* EditRRDIAST;
  std::array<QLineEdit*, 5> EditCHR_BNO{};   // CHR_BNO1 ... CHR_BNO5
  std::array<QPushButton*, 5> BNOBtn{};      // "BNO" 1 ... 5
  std::array<QLabel*, 5> BNONevLabel{};      // the names of the codes
  std::array<QLineEdit*, 5> EditMUTET{};     // MUTET, MUTET2 ... MUTET5
  std::array<QLineEdit*, 5> EditMUTETEVE{};  // MUTETEVE, MUTET2EVE ... MUTET5EVE
  QGroupBox* SzokasokGroup;                  // contraception and smoking
  QPushButton* RogzitBtn;
  QPushButton* MegsemBtn;

  void ShowTexts(const mastercard::Texts& texts);
  void SizeShortEdits();
  void Refocus(QWidget* w);
  QMap<QString, QLineEdit*> edits_;
  int cardId_ = 0;  // the card edited; 0 for a new card
  bool closing_ = false;
};

inline TTorzskarDlg* TorzskarDlg = nullptr;

// mode: torzskardlg::kViewEdit, kNew or kFromStatus (which reads merkunit::StatusDefaults).
// Returns the dialog's result (QDialog::Accepted after a save).
int ShowTorzskarDlg(int mode);
