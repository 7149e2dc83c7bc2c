#pragma once
// "Korábbi igazolások": the patient's earlier severe-disability certificates, to view one as it
// was issued, to take one as the start of a new certificate, or to delete one.
#include <QDialog>
#include <memory>
#include <optional>

#include "certificates/disability/disabilitystore.h"

namespace Ui {
class TfrmKorabbiSF;
}

class TfrmKorabbiSF : public QDialog {
 public:
  explicit TfrmKorabbiSF(int betegId, QWidget* parent = nullptr);
  ~TfrmKorabbiSF() override;

  void FormShow();
  // "Megnéz": the chosen certificate in the preview.
  void btnMegnezClick();
  // " Kitöltés ennek alapján": the chosen certificate becomes the list's choice; the list closes.
  void btnKitoltClick();
  void TorlesBtnClick();

  std::optional<disabilitystore::Certificate> CurrentCertificate() const;
  // The certificate " Kitöltés ennek alapján" chose.
  const std::optional<disabilitystore::Certificate>& Chosen() const { return chosen_; }

 private:
  void Reload();

  int betegId_;
  std::optional<disabilitystore::Certificate> chosen_;

  // The layout's widgets (frmkorabbisf.ui).
  std::unique_ptr<Ui::TfrmKorabbiSF> ui_;
};

inline TfrmKorabbiSF* frmKorabbiSF = nullptr;

// The list of the patient's certificates; the one chosen to fill a new certificate from, if any.
std::optional<disabilitystore::Certificate> ShowfrmKorabbiSF(int betegId);
