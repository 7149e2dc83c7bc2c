#pragma once
// "Útnyilvántartás": the practice's car journeys of a month, home-visit trips generated from the
// visits and manual trips, their distances and the printout.
#include <QDialog>
#include <QPixmap>
#include <memory>
#include <vector>

#include "patients/trips/triplog.h"

namespace Ui {
class TUtakDlg;
}

namespace utakdlg {
inline constexpr int kHelpContext = 680;
inline constexpr int kVisitColumn = 4;  // ">": a generated trip's visit
}  // namespace utakdlg

class TUtakDlg : public QDialog {
 public:
  explicit TUtakDlg(QWidget* parent = nullptr);
  ~TUtakDlg() override;

  // Today's month, then Gridfeltoltes.
  void FormShow();
  // Rebuilds the month's generated trips and shows the month.
  void Gridfeltoltes();
  // Shows the month's trips as stored (after an edit), keeping the current row where it can.
  void Refresh();
  void Szummaz();

  void UjBtnClick();
  void ModositBtnClick();
  void TorolBtnClick();
  void LekerdezBtnClick();
  void NyomtatBtnClick();
  // A click on a cell of the ">" column of a generated trip shows the visit of that day.
  void UtakGridCellClick(int row, int column);

  int Year() const;
  int Month() const;
  const std::vector<triplog::Trip>& Trips() const { return trips_; }
  // The trip of the grid's current row, or nullptr.
  const triplog::Trip* CurrentTrip() const;

 private:
  void FillGrid(int currentId);
  void SetButtons();
  std::vector<triplog::Trip> trips_;
  QPixmap icon_;

  // The layout (utakdlg.ui).
  std::unique_ptr<Ui::TUtakDlg> ui_;
};

inline TUtakDlg* UtakDlg = nullptr;

void ShowUtakDlg();
