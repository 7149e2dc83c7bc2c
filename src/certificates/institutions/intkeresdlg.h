#pragma once
// "Intézmény keresés": the institution a referral or lab request is sent to, searched in the
// national catalogue or among the practice's favourites. Every choice is counted; the third
// choice of an institution makes it a favourite, and favourites can be pinned or removed by hand.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "certificates/institutions/institutionstore.h"

class QAction;
class QButtonGroup;
class QMenu;
namespace Ui {
class TIntkeresDlg;
}

namespace intkeresdlg {
// A referral may go anywhere; a lab request only to a laboratory.
enum class Mode { Referral = 0, Laboratory = 1 };
}  // namespace intkeresdlg

class TIntkeresDlg : public QDialog {
 public:
  explicit TIntkeresDlg(intkeresdlg::Mode mode, QWidget* parent = nullptr);
  ~TIntkeresDlg() override;

  void FormShow();
  void CsoportClick();
  // One typed character of the search (u'\b' for Backspace).
  void IntGridKeyPress(QChar key);
  void IntGridTitleClick(int column);
  // Decides what the favourites item does at the current row, as the pop-up menu opens.
  void puIntPopup();
  void Kedvencekbeteszem1Click();
  // The current row becomes the choice (and is counted); false when the list is empty.
  bool OKbtClick();
  // The institution chosen; empty until OK chose one.
  const std::optional<institutionstore::Institution>& Chosen() const { return chosen_; }

 private:
  institutionstore::Group CurrentGroup() const;
  bool SearchByCode() const;
  // Reads the group's list again, in the order of the sort column, and shows it unsearched.
  void Reload();
  void ShowRows();
  void PaintTitles();
  const institutionstore::Institution* Current() const;

  QButtonGroup* CsoportGroup;
  QMenu* puInt;
  QAction* Kedvencekbeteszem1;

  intkeresdlg::Mode mode_;
  institutionstore::Order order_ = institutionstore::Order::Name;
  int searchColumn_ = 1;  // the column typing searches (the code's or the name's)
  std::vector<institutionstore::Institution> list_;   // the group's list
  std::vector<institutionstore::Institution> shown_;  // what the search lets through
  QString searchText_;
  bool itemRemoves_ = false;  // the favourites item removes (else it adds)
  std::optional<institutionstore::Institution> chosen_;

  // The layout's widgets (intkeresdlg.ui).
  std::unique_ptr<Ui::TIntkeresDlg> ui_;
};

inline TIntkeresDlg* IntkeresDlg = nullptr;

// The institution chosen; empty when the picker was closed without a choice or could not be shown.
std::optional<institutionstore::Institution> ShowIntkeresDlg(intkeresdlg::Mode mode);
