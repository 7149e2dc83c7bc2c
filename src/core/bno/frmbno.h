#pragma once
// The BNO code search: lists the master table BNO with a search as you type by code prefix or
// by part of the name, keeps the practice's favourite codes and, when asked, offers the current
// patient's open care-programme diagnoses.
#include <QAbstractTableModel>
#include <QDialog>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

#include "core/bno/bnosearch.h"

class QAction;
class QButtonGroup;
class QMenu;
namespace Ui {
class TfrmBNO;
}

namespace frmbno {

enum class FavouriteAction { Add, Remove };

// What OK chose: the current row's code and name (both empty when the list was empty), and
// whether it came from the patient's care programmes.
struct Chosen {
  QString code;
  QString name;
  bool fromCarePrograms = false;
};

// The favourites action chosen when the pop-up menu was last opened; Ctrl+K repeats it. Kept
// for the whole program run, so a later opening of the dialog repeats it too.
FavouriteAction LastFavouriteAction();
void RememberFavouriteAction(FavouriteAction action);

inline const QColor kFavouriteColour{255, 255, 217};
inline constexpr int kHelpContext = 370;

// The grid's rows: one list with its highlighting.
class BnoTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetRows(std::vector<bnosearch::BnoItem> rows);
  const std::vector<bnosearch::BnoItem>& Rows() const { return rows_; }
  void SetHighlight(bnosearch::Filter filter, QSet<QString> favourites);
  void SetTitleColours(bnosearch::Column blueColumn);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<bnosearch::BnoItem> rows_;
  bnosearch::Filter filter_ = bnosearch::Filter::All;
  QSet<QString> favourites_;
  bnosearch::Column blueColumn_ = bnosearch::Column::Name;
};

}  // namespace frmbno

class TfrmBNO : public QDialog {
 public:
  // withCarePrograms: the third list offers the current patient's open care-programme codes.
  explicit TfrmBNO(bool withCarePrograms = false, QWidget* parent = nullptr);
  ~TfrmBNO() override;

  // Handlers.
  void FormShow();
  void RadioGroup1Click();
  // A character typed in the grid (backspace true for Backspace).
  void DBGrid1KeyPress(QChar key, bool backspace);
  void DBGrid1TitleClick();
  void PopupMenu1Popup();
  void KedvencItemClick();
  void OKBtnClick();
  void MegsemBtnClick();

  // What the grid shows now.
  bnosearch::Filter CurrentFilter() const;
  void SetFilter(bnosearch::Filter filter);  // as a click on the radio item
  bnosearch::Column FocusedColumn() const;
  void SetFocusedColumn(bnosearch::Column column);
  QString SearchText() const { return searchText_; }
  const std::vector<bnosearch::BnoItem>& VisibleRows() const { return GridModel->Rows(); }
  // The current grid row (nullptr when the list is empty).
  const bnosearch::BnoItem* CurrentItem() const;
  bool SelectCode(const QString& code);
  // What OK chose; empty before OK and after "Mégsem".
  const std::optional<frmbno::Chosen>& Chosen() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Made in code: the radio buttons' group, the grid's rows, the pop-up menu and its item.
  QButtonGroup* RadioGroup1;  // "Mind", "Kedvencek", "Gond. BNO-k"
  frmbno::BnoTableModel* GridModel;
  QAction* KedvencItem;  // "Kedvencekbe teszem" / "Kedvencekből törlöm", Ctrl+K
  QMenu* PopupMenu1;

  // The list behind the active filter, sorted; the grid shows its rows that pass the search.
  std::vector<bnosearch::BnoItem>& ActiveList();
  void ShowList(bool firstRow);
  void ApplyTitles();
  void RefreshHighlight();
  void ReloadFavourites();
  // The grid's focused column, also while the list is empty.
  int FocusedColumnIndex() const;

  std::vector<bnosearch::BnoItem> all_;
  std::vector<bnosearch::BnoItem> favourites_;
  std::vector<bnosearch::BnoItem> carePrograms_;
  QSet<QString> favouriteCodes_;
  QString searchText_;
  bnosearch::Column sortColumn_ = bnosearch::Column::Name;
  int focusColumnWhenEmpty_ = 1;
  const bool withCarePrograms_;
  bool loaded_ = false;
  std::optional<frmbno::Chosen> chosen_;

  // The layout's widgets (frmbno.ui).
  std::unique_ptr<Ui::TfrmBNO> ui_;
};

// The open dialog, nil otherwise.
inline TfrmBNO* frmBNO = nullptr;

// What OK chose; empty after "Mégsem" or the close box, or when the dialog could not be shown.
std::optional<frmbno::Chosen> ShowfrmBNO(bool withCarePrograms);
