#pragma once
// "Törzskarton": one master card of the current patient, viewed and edited, or a new one
// started as a copy of the newest card or from the child status examination just saved.
#include <QDialog>
#include <QMap>
#include <array>
#include <memory>

#include "patients/mastercard/mastercardrules.h"
#include "platform/sql/rowguard.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class TTorzskarDlg;
}

namespace torzskardlg {
// What the card shows: a stored card to view and edit, a new card from the newest one, or a new
// card filled from the child status examination just saved.
enum class CardMode { ViewEdit, New, FromStatus };
}  // namespace torzskardlg

class TTorzskarDlg : public QDialog {
 public:
  // cardId: the card the list selected (ViewEdit); 0 stands for the newest card.
  explicit TTorzskarDlg(torzskardlg::CardMode mode, int cardId = 0, QWidget* parent = nullptr);
  ~TTorzskarDlg() override;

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
  std::array<QLineEdit*, 5> EditCHR_BNO{};   // CHR_BNO1 ... CHR_BNO5
  std::array<QPushButton*, 5> BNOBtn{};      // "BNO" 1 ... 5
  std::array<QLabel*, 5> BNONevLabel{};      // the names of the codes
  std::array<QLineEdit*, 5> EditMUTET{};     // MUTET, MUTET2 ... MUTET5
  std::array<QLineEdit*, 5> EditMUTETEVE{};  // MUTETEVE, MUTET2EVE ... MUTET5EVE

  void ShowTexts(const mastercard::Texts& texts);
  // Shows the stored card again (after another workstation changed it).
  void Reload();
  void SizeShortEdits();
  void Refocus(QWidget* w);
  // The edit of a column.
  QLineEdit* Edit(const QString& column) const { return edits_.value(column); }
  QMap<QString, QLineEdit*> edits_;
  const torzskardlg::CardMode mode_;
  const int selectedCardId_;
  int cardId_ = 0;  // the card edited; 0 for a new card
  platform::sql::ReadCopy read_;  // the edited card as read; empty for a new card
  bool closing_ = false;

  // The layout (torzskardlg.ui).
  std::unique_ptr<Ui::TTorzskarDlg> ui_;
};

inline TTorzskarDlg* TorzskarDlg = nullptr;

// FromStatus reads merkunit::StatusDefaults; cardId as the form takes it.
// Returns the dialog's result (QDialog::Accepted after a save).
int ShowTorzskarDlg(torzskardlg::CardMode mode, int cardId = 0);
