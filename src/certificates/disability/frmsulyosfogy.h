#pragma once
// "Igazolás súlyos fogyatékosság minősítéséről adókedvezményhez": records a severe-disability
// certificate of the patient for the tax allowance and prints it at once; an earlier one can be
// taken as its start.
#include <QDialog>
#include <QSqlRecord>
#include <memory>

#include "certificates/disability/disabilitystore.h"

namespace Ui {
class TfrmSulyosFogy;
}

class TfrmSulyosFogy : public QDialog {
 public:
  explicit TfrmSulyosFogy(int betegId, QWidget* parent = nullptr);
  ~TfrmSulyosFogy() override;

  void FormShow();
  // The condition's dates are open only while the condition is chosen.
  void raVeglClick();
  void raIdeiglClick();
  // Leaving the tax number: anything but digits is refused and the focus stays. True when accepted.
  bool edAdoazonExit();
  // "Korábbi igazolások": the chosen earlier certificate is taken into the form.
  void btnKorabbiSFClick();
  // Takes an earlier certificate's texts and condition.
  void Fill(const disabilitystore::Certificate& c);
  // "Rögzít és nyomtat": the checks, the certificate added and printed. True when stored.
  bool PrintBtClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnableDates();

  int betegId_;
  QSqlRecord patient_;
  bool checking_ = false;

  // The layout's widgets (frmsulyosfogy.ui).
  std::unique_ptr<Ui::TfrmSulyosFogy> ui_;
};

inline TfrmSulyosFogy* frmSulyosFogy = nullptr;

void ShowfrmSulyosFogy(int betegId);
