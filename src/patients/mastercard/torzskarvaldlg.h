#pragma once
// "Törzskarton": the dates of the current patient's master cards; opens one for viewing and
// editing or starts a new one.
#include <QDialog>
#include <QList>
#include <memory>

#include "patients/mastercard/mastercarddata.h"

namespace Ui {
class TTorzskarvalDlg;
}

namespace torzskarvaldlg {
inline constexpr int kHelpContext = 480;
}  // namespace torzskarvaldlg

class TTorzskarvalDlg : public QDialog {
 public:
  explicit TTorzskarvalDlg(QWidget* parent = nullptr);
  ~TTorzskarvalDlg() override;

  void FormShow();
  void FormActivate();
  void UjkartonBtnClick();
  void MegnezBtnClick();

  // The cards listed, oldest first; the selected one, or none.
  const QList<mastercard::CardDate>& Cards() const { return cards_; }
  int SelectedCardId() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads the patient's cards again, shows them and enables "Megnéz" when there is one.
  void LoadCards();
  void MoveToLast();
  QList<mastercard::CardDate> cards_;

  // The layout (torzskarvaldlg.ui).
  std::unique_ptr<Ui::TTorzskarvalDlg> ui_;
};

inline TTorzskarvalDlg* TorzskarvalDlg = nullptr;

void ShowTorzskarvalDlg();
