#pragma once
// "Adata leletek": the current patient's result files of the second laboratory in the lab
// folder; the ticked ones are stored as findings of the open findings dialog.
#include <QDialog>
#include <memory>
#include <vector>

#include "patients/lab/labstore.h"

namespace Ui {
class TAdataDlg;
}

namespace adatadlg {
inline const char* const kNothingFound = "Ennek a betegnek nem találtam leletet.";
inline const char* const kFound = "A betegnek az alábbi leleteket találtam:";
inline const char* const kNoFolder = "A labor leletek mappája nem létezik.";
inline const char* const kAlreadyStored = " (már bemásolva)";
inline const char* const kNotStored = "A leleteket nem sikerült bemásolni, semmit nem rögzítettünk:\r";
inline const char* const kSkipped = "A labor leletek mappájának ezeket a fájljait nem olvastam be:\r";
}  // namespace adatadlg

class TAdataDlg : public QDialog {
 public:
  explicit TAdataDlg(QWidget* parent = nullptr);
  ~TAdataDlg() override;

  void FormShow();
  // False when nothing was stored (after its message).
  bool BemasolBtnClick();
  const std::vector<labstore::AdataItem>& Items() const { return items_; }

 private:
  std::vector<labstore::AdataItem> items_;

  // The layout (adatadlg.ui).
  std::unique_ptr<Ui::TAdataDlg> ui_;
};

inline TAdataDlg* AdataDlg = nullptr;

// Needs the open findings dialog: its list shows the stored results.
void ShowAdataDlg();
