#pragma once
// The drug-list picker "Gyógyszerlista": another dialog picks one drug, formula, magistral
// recipe, medical aid or raw material by name. The caller's mode flag decides the pages; the
// choice is written into the caller's values (picktargets.h), nothing on "Mégsem".
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVector>

#include "medication/druglist/druglistpick.h"
#include "platform/ui/colouredtabbar.h"
#include "platform/ui/datagrid.h"

namespace gylista {
// The shown pages, as page indexes in tab order (rebuilt when the picker is shown).
inline QVector<int> VisibleTabPages;
}  // namespace gylista

// The tab row: the active tab sky blue, every caption in black.
class TGylistaTabBar : public platform::ui::ColouredTabBar {
 public:
  explicit TGylistaTabBar(QWidget* parent = nullptr) : ColouredTabBar(parent, Qt::AlignLeft | Qt::AlignTop) {}

 protected:
  QString Caption(int i) const override;
};

class TGylistaDlg : public QDialog {
 public:
  explicit TGylistaDlg(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  TGylistaTabBar* TabBar;
  QWidget* Pages[gylista::kPageCount];
  platform::ui::DataGrid* GyDBGrid;
  platform::ui::DataGrid* TapszerGrid;
  platform::ui::DataGrid* MagiGrid;
  platform::ui::DataGrid* GyseGrid;
  platform::ui::DataGrid* AlapanyagGrid;
  QLabel* Keresomezo;
  QPushButton* OKbt;
  QPushButton* MegsemBtn;

  platform::ui::DataGrid* Grid(int page) const;
  int ActivePage() const { return PageControl1->currentIndex(); }
  void SetActivePage(int page) { PageControl1->setCurrentIndex(page); }
  bool IsTabShown(int page) const { return PageControl1->isTabVisible(page); }
  gylista::Mode CurrentMode() const { return mode_; }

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
  gylista::Mode mode_ = gylista::Mode::Default;
  bool shown_ = false;
  bool closed_ = false;
};

inline TGylistaDlg* GylistaDlg = nullptr;

// Shows the picker in the mode the caller's flag chooses.
void ShowGylistaDlg();
