#pragma once
// "Szűrés": the current adult patient's screenings. The earlier ones can be corrected (written
// when the dialog closes); a new one is recorded for the open visit, with the examinations due
// proposed, at most once a year. From the departed-patients browser only the earlier ones show.
#include <QDialog>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "platform/ui/refusedrows.h"
#include "vaccination/screening/screeningstore.h"

namespace Ui {
class TSzuresDlg;
}

namespace szuresdlg {
inline constexpr int kHelpContext = 520;
inline const char* const kBadSerial = "A vizit sorszáma nem szám, a szűrést nem lehet rögzíteni!";
}  // namespace szuresdlg

// The page control whose active tab is filled sky blue.
class TSzuresPageControl : public QTabWidget {
 public:
  explicit TSzuresPageControl(QWidget* parent = nullptr);
};

class TSzuresDlg : public QDialog {
 public:
  explicit TSzuresDlg(QWidget* parent = nullptr);
  ~TSzuresDlg() override;

  void FormShow();
  // "Rögzít": true when the screening was stored.
  bool RogzitBtnClick();
  // Closing writes the corrections of earlier screenings; a failure keeps the dialog open.
  void done(int result) override;
  // Writes the corrections, each screening on its own; false (after the error message) when they
  // could not be written. A value the database refuses keeps its screening's corrections, nothing
  // of them stored, and the list stands on it, its field named; the other screenings are written.
  bool ApplyEdits();

 private:
  void ShowEarlier(int row);
  void TellRefused(const std::vector<platform::ui::RefusedRow>& refused);
  void KeepEdits();
  void ShowLiveBmi();
  void ShowEarlierList(int selectRow);
  void BNOBtnClick();
  void ShowNewFields();
  QString CheckedCodes() const;

  std::vector<screeningstore::Code> codes_;
  std::vector<screeningstore::Screening> rows_;
  std::vector<int> changed_;  // ids of the earlier screenings corrected
  int current_ = -1;          // the earlier screening shown
  bool loading_ = false;
  QDate previous_;            // the last screening's day; null when none

  // The layout's widgets (szuresdlg.ui).
  std::unique_ptr<Ui::TSzuresDlg> ui_;
};

inline TSzuresDlg* SzuresDlg = nullptr;

void ShowSzuresDlg();
