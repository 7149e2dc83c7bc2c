#pragma once
// "Út": adds a manual trip or edits the trip window's current trip.
#include <QDialog>
#include <memory>
#include <optional>

#include "patients/trips/triplog.h"

namespace Ui {
class TUjutDlg;
}

class TUjutDlg : public QDialog {
 public:
  explicit TUjutDlg(QWidget* parent = nullptr);
  ~TUjutDlg() override;

  // New: today and the practice's address. Edit: the fields of `trip`; a generated trip keeps
  // its date and destination.
  void FormShow(const std::optional<triplog::Trip>& trip);
  void LekerdezBtnClick();
  // Stores the trip; false (the dialog stays open) when that failed. An edit another workstation
  // overtook throws platform::sql::WriteConflict, with nothing stored.
  bool RogzitBtnClick();
  // After a conflict: shows the trip as stored now; closes the dialog when the trip is gone.
  void Reload();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTrip();

  std::optional<triplog::Trip> trip_;

  // The layout (ujutdlg.ui).
  std::unique_ptr<Ui::TUjutDlg> ui_;
};

inline TUjutDlg* UjutDlg = nullptr;

// isNew false edits the trip window's current trip.
void ShowUjutDlg(bool isNew);
