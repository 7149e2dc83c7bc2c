#pragma once
// The drug-list picker "Gyógyszerlista": another dialog picks one drug, formula, magistral
// recipe, medical aid or raw material by name. The caller's mode decides the pages; the choice
// comes back from the entry routine, none on "Mégsem".
#include <QDialog>
#include <QVector>
#include <memory>
#include <optional>

#include "medication/druglist/druglistpick.h"
#include "platform/ui/datagrid.h"

namespace Ui {
class TGylistaDlg;
}

class TGylistaDlg : public QDialog {
 public:
  explicit TGylistaDlg(gylista::Mode mode = gylista::Mode::Default, QWidget* parent = nullptr);
  ~TGylistaDlg() override;  // where Ui::TGylistaDlg is complete

  int ActivePage() const;
  void SetActivePage(int page);
  bool IsTabShown(int page) const;
  // The shown pages, in tab order.
  QVector<int> VisibleTabPages() const;
  gylista::Mode CurrentMode() const { return mode_; }
  // What OK chose; none before OK or when the page has nothing for the mode.
  std::optional<gylista::Picked> Chosen() const { return chosen_; }

  bool FormShow();
  void PageControl1Change();
  // A typed key on the page's grid (u'\b' Backspace).
  void GridKeyPress(int page, QChar key);
  void OKbtClick();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // The list of a page (gylista::Page).
  platform::ui::DataGrid* Grid(int page) const;

  const gylista::Mode mode_;
  std::optional<gylista::Picked> chosen_;
  bool shown_ = false;
  bool closed_ = false;

  // The layout's widgets (gylistadlg.ui, the lists in drug selection's drugtabs.ui).
  std::unique_ptr<Ui::TGylistaDlg> ui_;
};

inline TGylistaDlg* GylistaDlg = nullptr;

// Shows the picker in the caller's mode; returns the choice, none when cancelled.
std::optional<gylista::Picked> ShowGylistaDlg(gylista::Mode mode);
