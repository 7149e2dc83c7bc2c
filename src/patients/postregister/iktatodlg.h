#pragma once
// "Iktató - kimenő és beérkező postai küldemények": the practice's post register, edited in a
// grid. A stored row is written at each change; a typed row is stored when it is left, and
// only with a date: the window asks for a missing one rather than drop the row.
#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "patients/postregister/postregister.h"

namespace Ui {
class TIktatoDlg;
}

namespace iktatodlg {

// The rows of a view. An edit of a stored row is written over the row as listed (or as this
// window last stored it); refused because another workstation changed the row, the typed value
// stays on the screen and reading the view again is offered (`reload`, run once the edit is over).
class IktatoModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetRows(std::vector<postregister::Entry> rows, postregister::View view);
  std::vector<postregister::Entry>& Rows() { return rows_; }
  void Append(const postregister::Entry& entry);
  void RemoveRow(int row);
  // A typed row has been stored with `id`: it is now listed as typed.
  void Stored(int row, int id);
  void SetReload(std::function<void()> reload) { reload_ = std::move(reload); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<postregister::Entry> rows_;
  // The stored rows by id, as listed or as last stored here: what an edit is written over.
  std::map<int, postregister::Entry> listed_;
  postregister::View view_ = postregister::View::All;
  std::function<void()> reload_;
};

}  // namespace iktatodlg

class TIktatoDlg : public QDialog {
 public:
  explicit TIktatoDlg(QWidget* parent = nullptr);
  ~TIktatoDlg() override;

  void FormShow();
  void SetView(postregister::View view);
  postregister::View CurrentView() const { return view_; }
  // Adds an empty row at the end (preset to the direction of the view) and starts its number.
  void UjBtnClick();
  void OKBtnClick();
  // Stores the row when it was typed; false, with the cursor on the date asked for when it has
  // none, or on the field of a value the database refused (the row and field named).
  bool PostRow(int row);
  iktatodlg::IktatoModel& Model() { return *model_; }

  // Closing: a typed row without a date is asked about; undated rows of the view are cleared.
  void done(int result) override;

 private:
  // Lists the view; the row `keepId` stays current when it is still there, else the last row.
  void Load(int keepId = 0);
  void FocusDate(int row);
  void FocusCell(int row, int column);
  iktatodlg::IktatoModel* model_;
  postregister::View view_ = postregister::View::All;
  bool moving_ = false;  // the cursor is put back after a refused post
  QHash<QString, int> lengths_;  // the text columns' lengths, the editors' limits

  // The layout (iktatodlg.ui).
  std::unique_ptr<Ui::TIktatoDlg> ui_;
};

inline TIktatoDlg* IktatoDlg = nullptr;

void ShowIktatoDlg();
