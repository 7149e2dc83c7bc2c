#pragma once
// "A praxisból kijelentkezett betegek": everybody whose TAVOZOTT is set, searched on four
// columns; the chosen person becomes the current patient, whose archived chart the buttons
// open through the dialogs the visit sheet uses (read-only while the browser is open).
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "patients/departure/departedchoice.h"
#include "patients/departure/departure.h"

namespace Ui {
class TKijelentkezettekDlg;
}

namespace kijelentkezettekdlg {

// The colour of a died patient's row and of the legend's sample.
inline const QColor kDiedColour(202, 196, 154);
// The grid's columns in order.
enum Column { ColNev, ColAmb, ColSzul, ColCim, ColTaj, ColKarton, ColBe, ColKi, kColumnCount };

class DepartedModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetRows(std::vector<departure::DepartedRow> rows);
  const std::vector<departure::DepartedRow>& Rows() const { return rows_; }
  void SetSortColumn(int column);
  void SetColouring(bool on) { colouring_ = on; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<departure::DepartedRow> rows_;
  int sortColumn_ = ColNev;
  bool colouring_ = true;
};

// The search column of a grid column; false for the columns that cannot be searched.
bool SearchColumnOf(int column, departure::SortColumn* out);

}  // namespace kijelentkezettekdlg

class TKijelentkezettekDlg : public QDialog {
 public:
  explicit TKijelentkezettekDlg(QWidget* parent = nullptr);
  ~TKijelentkezettekDlg() override;

  void FormShow();
  // The grid title clicked: sorts by a searchable column and empties the search.
  void TitleClick(int column);
  // A key typed in the grid; false when the grid should handle it itself.
  bool GridKey(QChar key);
  // The cell cursor moved to another row.
  void RowChanged();
  const kijelentkezettekdlg::DepartedModel& Model() const { return *model_; }
  int CurrentRow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(departure::SortColumn order, int sortColumn);
  void Open(const QString& key);
  void OpenMasterData();
  void PlaceSearch();
  QString StatusKey() const;

  kijelentkezettekdlg::DepartedModel* model_;
  departure::IncrementalSearch search_;
  departedchoice::Publication chosen_;  // the departure date of the row under the cursor
  departure::SortColumn order_ = departure::SortColumn::Name;

  // The layout (kijelentkezettekdlg.ui).
  std::unique_ptr<Ui::TKijelentkezettekDlg> ui_;
};

inline TKijelentkezettekDlg* KijelentkezettekDlg = nullptr;

void ShowKijelentkezettekDlg();
