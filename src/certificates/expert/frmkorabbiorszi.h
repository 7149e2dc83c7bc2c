#pragma once
// "Korábbi ORSZI beutalók": the current patient's saved referrals by date. One can be previewed,
// copied into the open referral as the start of a new one, or copied to be continued.
#include <QDialog>
#include <memory>
#include <optional>

#include "certificates/expert/expertreferral.h"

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
  // The selected row's referral; nullopt (said) when it is gone.
  std::optional<expertreferral::Referral> Selected();

  std::optional<expertreferral::Taken> chosen_;

  // The layout's widgets (frmkorabbiorszi.ui).
  std::unique_ptr<Ui::TfrmKorabbiORSZI> ui_;
};

inline TfrmKorabbiORSZI* frmKorabbiORSZI = nullptr;

// Shows the window over the open referral form; the referral to copy into it, if one was taken.
std::optional<expertreferral::Taken> ShowfrmKorabbiORSZI();
