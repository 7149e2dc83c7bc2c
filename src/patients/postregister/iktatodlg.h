#pragma once
// "Iktató - kimenő és beérkező postai küldemények": the practice's post register, edited in a
// grid. A stored row is written at each change; a typed row is stored when it is left, and
// only with a date: the window asks for a missing one rather than drop the row. What refuses an
// edit is told once the view is done with the editor or the move that handed it over, with the
// cursor then put on the refused cell.
#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QPersistentModelIndex>
#include <QString>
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
// window last stored it); refused, by the database or because another workstation changed the
// row, the typed value stays on the screen, and for the latter reading the view again is offered
// (`reload`). No refusal is told here: setData runs while the view commits an editor, so the
// step that tells it goes to `refused` with the cell.
class IktatoModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  using Tell = std::function<void()>;
  void SetRows(std::vector<postregister::Entry> rows, postregister::View view);
  std::vector<postregister::Entry>& Rows() { return rows_; }
  void Append(const postregister::Entry& entry);
  void RemoveRow(int row);
  // A typed row has been stored with `id`: it is now listed as typed.
  void Stored(int row, int id);
  void SetReload(std::function<void()> reload) { reload_ = std::move(reload); }
  void SetRefused(std::function<void(const QModelIndex& cell, Tell tell)> refused) { refused_ = std::move(refused); }
  // A stored row's cell whose edit the database refused: on the screen only, until it is mended.
  struct Unstored {
    QModelIndex cell;
    QString why;
  };
  std::vector<Unstored> UnstoredEdits() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // An edit that is refused hands the step that tells why to `refused` (told at once without one).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<postregister::Entry> rows_;
  // The stored rows by id, as listed or as last stored here: what an edit is written over.
  std::map<int, postregister::Entry> listed_;
  postregister::View view_ = postregister::View::All;
  std::function<void()> reload_;
  std::function<void(const QModelIndex& cell, Tell tell)> refused_;
  // (id, column) of the stored rows' cells the database refused, with why.
  std::map<std::pair<int, int>, QString> unstored_;
  void Refuse(const QModelIndex& cell, Tell tell);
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

  // Closing: a typed row without a date is asked about; undated rows of the view are cleared. An
  // edit refused as the closing hands it over, or a stored row's edit the database refused and
  // not yet mended, keeps the window open on it.
  void done(int result) override;

 private:
  // Lists the view; the row `keepId` stays current when it is still there, else the last row.
  void Load(int keepId = 0);
  void FocusDate(int row);
  void FocusCell(int row, int column);
  // An edit's refusal waits until the view is done with the editor that handed it over.
  void Refused(const QModelIndex& cell, iktatodlg::IktatoModel::Tell tell);
  // Tells the refusals waiting, then puts the cursor on the first one's cell; false when none waited.
  bool TellRefusals();
  struct Refusal {
    QPersistentModelIndex cell;
    iktatodlg::IktatoModel::Tell tell;
  };
  std::vector<Refusal> untold_;
  iktatodlg::IktatoModel* model_;
  postregister::View view_ = postregister::View::All;
  bool moving_ = false;  // the cursor is put back after a refused post
  QHash<QString, int> lengths_;  // the text columns' lengths, the editors' limits

  // The layout (iktatodlg.ui).
  std::unique_ptr<Ui::TIktatoDlg> ui_;
};

inline TIktatoDlg* IktatoDlg = nullptr;

void ShowIktatoDlg();
