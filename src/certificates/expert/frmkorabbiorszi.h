#pragma once
// "Korábbi ORSZI beutalók": the current patient's saved referrals by date. One can be previewed,
// copied into the open referral as the start of a new one, or copied to be continued.
#include <QDialog>
#include <optional>

#include "certificates/expert/expertreferral.h"

class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TfrmKorabbiORSZI;
}

class TfrmKorabbiORSZI : public QDialog {
 public:
  explicit TfrmKorabbiORSZI(QWidget* parent = nullptr);
  ~TfrmKorabbiORSZI() override;

  // Lists the referrals with the newest selected; without any only "Kilép" works.
  void FormShow();
  // "  Megnéz": the selected referral in the preview.
  void btnMegnezClick();
  // " Kitöltés ennek alapján": true when the selected referral was taken as a new one's start.
  bool btnKitoltClick();
  // "Ezt folytatom": true when the selected referral was taken to be continued.
  bool FolytatBtnClick();

  // The referral taken by the last of the two buttons.
  const std::optional<expertreferral::Taken>& Chosen() const { return chosen_; }

 private:
  void TakeWidgets(const Ui::TfrmKorabbiORSZI& ui);
  // The selected row's referral; nullopt (said) when it is gone.
  std::optional<expertreferral::Referral> Selected();

  platform::ui::DataGrid* dgKorabbi;
  QPushButton* btnMegnez;
  QPushButton* btnKitolt;
  QPushButton* FolytatBtn;
  QPushButton* btnKilep;
  std::optional<expertreferral::Taken> chosen_;
};

inline TfrmKorabbiORSZI* frmKorabbiORSZI = nullptr;

// Shows the window over the open referral form; the referral to copy into it, if one was taken.
std::optional<expertreferral::Taken> ShowfrmKorabbiORSZI();
