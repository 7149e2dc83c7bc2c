#include "patients/postregister/iktatodlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <exception>
#include <utility>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridleave.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/refusedrows.h"
#include "platform/ui/workwindow.h"
#include "ui_iktatodlg.h"

namespace iktatodlg {

using namespace postregister;

namespace {
// The most characters a column's editor takes (0: no limit).
using LengthOf = platform::ui::LimitedTextDelegate::LimitOf;

// A value the database refuses is named by the column's title.
QList<std::pair<QString, QString>> Captions() {
  QList<std::pair<QString, QString>> captions;
  for (int c = 0; c < kColumnCount; ++c) captions.append({ColumnName(c), Title(c)});
  return captions;
}
}  // namespace

void IktatoModel::SetRows(std::vector<Entry> rows, View view) {
  beginResetModel();
  rows_ = std::move(rows);
  view_ = view;
  listed_.clear();
  unstored_.clear();
  for (const Entry& e : rows_) listed_[e.id] = e;
  endResetModel();
}

std::vector<IktatoModel::Unstored> IktatoModel::UnstoredEdits() const {
  std::vector<Unstored> unstored;
  for (int row = 0; row < int(rows_.size()); ++row)
    for (const auto& [cell, why] : unstored_)
      if (cell.first == rows_[row].id) unstored.push_back({index(row, cell.second), why});
  return unstored;
}

void IktatoModel::Refuse(const QModelIndex& cell, Tell tell) {
  if (refused_)
    refused_(cell, std::move(tell));
  else
    tell();
}

void IktatoModel::Stored(int row, int id) {
  Entry& e = rows_[row];
  e.id = id;
  listed_[id] = e;
}

void IktatoModel::Append(const Entry& entry) {
  beginInsertRows({}, int(rows_.size()), int(rows_.size()));
  rows_.push_back(entry);
  endInsertRows();
}

void IktatoModel::RemoveRow(int row) {
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

int IktatoModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int IktatoModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant IktatoModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const Entry& e = rows_[index.row()];
  if (index.column() == ColDatum) return merkunit::DisplayDateHu(e.datum);
  return e.Value(index.column()).toString();
}

bool IktatoModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  Entry& e = rows_[index.row()];
  const int column = index.column();
  QVariant stored;
  if (column == ColDatum) {
    const QString text = value.toString().trimmed();
    QDate date;
    if (!text.isEmpty() && !merkunit::TryParseDateHu(text, date)) {
      Refuse(index, [] { platform::ui::ShowError(QString::fromUtf8(kBadDate), QStringLiteral("Hiba!")); });
      return false;
    }
    // A stored row keeps its date: an undated row is one the closing clears.
    if (!date.isValid() && e.id > 0) {
      Refuse(index, [] { platform::ui::ShowWarning(QString::fromUtf8(kNoDate), QStringLiteral("Figyelem!")); });
      return false;
    }
    stored = date.isValid() ? QVariant(date) : QVariant();
  } else {
    Entry probe;
    probe.Set(column, value);
    stored = probe.Value(column);
  }
  bool written = true;
  if (e.id > 0) {
    const std::pair cell{e.id, column};
    // The refused value handed over unchanged (an editor the cursor opened on the cell, closed
    // again) is no new edit: it has been told.
    if (unstored_.contains(cell) && e.Value(column) == stored) return false;
    Entry& listed = listed_.at(e.id);
    try {
      const platform::sql::FieldCaptions captions(Captions());
      Update(adatok->Adat(), Listed(view_, listed), column, stored);
      listed.Set(column, stored);
      unstored_.erase(cell);
    } catch (const platform::sql::SqlError& error) {
      // Refused: what was typed stays on the screen; the row as listed is still what a next edit
      // is written over. The error is told as a store step tells it.
      written = false;
      if (const auto* value = dynamic_cast<const platform::sql::RefusedValue*>(&error))
        unstored_[cell] = value->Message();
      else
        unstored_.erase(cell);
      Refuse(index, [this, failure = std::current_exception()] {
        platform::ui::GuardedStore([&] { std::rethrow_exception(failure); }, [this] { if (reload_) reload_(); });
      });
    }
  }
  e.Set(column, stored);
  emit dataChanged(index, index);
  return written;
}

Qt::ItemFlags IktatoModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant IktatoModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return Title(section);
  return {};
}

}  // namespace iktatodlg

using namespace postregister;

TIktatoDlg::TIktatoDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TIktatoDlg>()) {
  ui_->setupUi(this);
  auto* group = new QButtonGroup(this);
  group->addButton(ui_->MindRadio, int(postregister::View::All));
  group->addButton(ui_->KimenoRadio, int(postregister::View::Outgoing));
  group->addButton(ui_->BeerkezoRadio, int(postregister::View::Incoming));
  model_ = new iktatodlg::IktatoModel(this);
  model_->SetReload([this] {
    const QModelIndex current = ui_->DBGrid1->currentIndex();
    const int row = current.row();
    Load(row >= 0 && row < model_->rowCount() ? model_->Rows()[row].id : 0);
  });
  model_->SetRefused(
      [this](const QModelIndex& cell, iktatodlg::IktatoModel::Tell tell) { Refused(cell, std::move(tell)); });
  ui_->DBGrid1->setModel(model_);
  const iktatodlg::LengthOf length = [this](int column) { return lengths_.value(ColumnName(column).toLower()); };
  // Text editors take no more than their column holds; the direction picks "KI" or "BE".
  ui_->DBGrid1->setItemDelegate(new platform::ui::PickListDelegate(
      length,
      [](const QModelIndex& index) {
        return index.column() == ColJel ? QStringList{QStringLiteral("KI"), QStringLiteral("BE")} : QStringList();
      },
      ui_->DBGrid1));
  ui_->DBGrid1->setColumnWidth(ColIktSzam, 90);
  ui_->DBGrid1->setColumnWidth(ColDatum, 90);
  ui_->DBGrid1->setColumnWidth(ColJel, 60);
  ui_->DBGrid1->setColumnWidth(ColHonnan, 200);
  ui_->DBGrid1->setColumnWidth(ColHova, 200);
  merkunit::GiveAccelerators({ui_->UjBtn, ui_->OKBtn});
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { SetView(static_cast<postregister::View>(id)); });
  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui_->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (moving_ || !previous.isValid() || previous.row() == current.row()) return;
            // Stored once the move is over: a box and the cursor put back in the middle of it
            // leave the view holding an editor it no longer shows, and the cell cannot be opened.
            platform::ui::AfterThisEvent(this, [this, left = QPersistentModelIndex(previous)] {
              // Gone meanwhile, or the cursor back on it (a refusal told): the row was not left.
              if (!isVisible() || !left.isValid() || ui_->DBGrid1->currentIndex().row() == left.row()) return;
              PostRow(left.row());  // refused, the cursor goes back to it
            });
          });
}

TIktatoDlg::~TIktatoDlg() {
  if (IktatoDlg == this) IktatoDlg = nullptr;
}

void TIktatoDlg::FormShow() {
  view_ = postregister::View::All;
  ui_->MindRadio->setChecked(true);
  platform::ui::Guarded(
      [this] { lengths_ = platform::sql::TextColumnLengths(adatok->Adat(), QStringLiteral("iktato")); });
  Load();
  merkunit::ScaleFormToScreen(this);
  ui_->DBGrid1->setFocus();
}

void TIktatoDlg::Load(int keepId) {
  std::vector<Entry> rows;
  platform::ui::Guarded([&] { rows = Read(adatok->Adat(), view_); });
  int current = int(rows.size()) - 1;
  for (int i = 0; keepId > 0 && i < int(rows.size()); ++i)
    if (rows[i].id == keepId) current = i;
  moving_ = true;
  model_->SetRows(std::move(rows), view_);
  for (int c = 0; c < kColumnCount; ++c) ui_->DBGrid1->setColumnHidden(c, !Shown(view_, c));
  if (current >= 0) ui_->DBGrid1->setCurrentIndex(model_->index(current, ColIktSzam));
  moving_ = false;
}

void TIktatoDlg::SetView(postregister::View view) {
  const int row = ui_->DBGrid1->currentIndex().row();
  if (row >= 0 && !PostRow(row)) {
    // The typed row stays in sight until it has its date.
    QRadioButton* const radios[] = {ui_->MindRadio, ui_->KimenoRadio, ui_->BeerkezoRadio};
    radios[int(view_)]->setChecked(true);
    return;
  }
  view_ = view;
  Load();
  ui_->DBGrid1->setFocus();
}

void TIktatoDlg::UjBtnClick() {
  const int row = ui_->DBGrid1->currentIndex().row();
  if (row >= 0 && !PostRow(row)) return;
  Entry entry;
  entry.jel = DirectionOf(view_);
  model_->Append(entry);
  moving_ = true;
  ui_->DBGrid1->setCurrentIndex(model_->index(model_->rowCount() - 1, ColIktSzam));
  moving_ = false;
  ui_->DBGrid1->setFocus();
}

bool TIktatoDlg::PostRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return true;
  Entry& e = model_->Rows()[row];
  if (e.id > 0) return true;
  if (!e.HasContent()) {
    // Nothing typed: the empty row simply goes.
    moving_ = true;
    model_->RemoveRow(row);
    moving_ = false;
    return true;
  }
  if (!e.datum.isValid()) {
    platform::ui::ShowWarning(QString::fromUtf8(kNoDate), QStringLiteral("Figyelem!"));
    FocusDate(row);
    return false;
  }
  int id = 0;
  std::vector<platform::ui::RefusedRow> refused;
  const bool stored = platform::ui::Guarded([&] {
    const platform::sql::FieldCaptions captions(iktatodlg::Captions());
    refused = platform::ui::StoreEachRow({row}, [&](int) { id = Insert(adatok->Adat(), e); });
  });
  if (stored && refused.empty()) {
    model_->Stored(row, id);
    return true;
  }
  if (refused.empty()) {
    FocusDate(row);
    return false;
  }
  // As the grid shows the row: its number and date.
  platform::ui::ShowRefusedRows(refused, [&e](int) {
    return QStringList{e.iktSzam, merkunit::DisplayDateHu(e.datum)}.join(u' ').trimmed();
  });
  int column = ColDatum;
  for (int c = 0; c < kColumnCount; ++c)
    if (ColumnName(c).compare(refused.front().column, Qt::CaseInsensitive) == 0) column = c;
  FocusCell(row, column);
  return false;
}

void TIktatoDlg::FocusDate(int row) { FocusCell(row, ColDatum); }

void TIktatoDlg::FocusCell(int row, int column) {
  if (row < 0 || row >= model_->rowCount()) return;
  // The cursor alone is put there; the user opens the cell to mend it. An editor the move opened
  // would stay open unfocused when the window is not yet active again after a box, and the view
  // would open no other.
  QTableView* grid = ui_->DBGrid1;
  const QAbstractItemView::EditTriggers triggers = grid->editTriggers();
  grid->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
  moving_ = true;
  grid->setCurrentIndex(model_->index(row, column));
  moving_ = false;
  grid->setEditTriggers(triggers);
  grid->setFocus();
}

void TIktatoDlg::Refused(const QModelIndex& cell, iktatodlg::IktatoModel::Tell tell) {
  untold_.push_back({cell, std::move(tell)});
  if (untold_.size() == 1) platform::ui::AfterThisEvent(this, [this] { TellRefusals(); });
}

bool TIktatoDlg::TellRefusals() {
  if (untold_.empty()) return false;
  const std::vector<Refusal> untold = std::exchange(untold_, {});
  for (const Refusal& r : untold) r.tell();
  // A view read again meanwhile has no such cell.
  if (const QPersistentModelIndex& cell = untold.front().cell; cell.isValid()) FocusCell(cell.row(), cell.column());
  return true;
}

void TIktatoDlg::OKBtnClick() {
  const int row = ui_->DBGrid1->currentIndex().row();
  if (row >= 0 && !PostRow(row)) return;
  accept();
}

void TIktatoDlg::done(int result) {
  // Typed rows without a date are asked about rather than dropped.
  // Taking the focus from an open cell editor hands its text to the model.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != ui_->DBGrid1 && ui_->DBGrid1->isAncestorOf(focus))
    ui_->DBGrid1->setFocus();
  // What that text met is told now and the window stays open on it, as it does on a stored row's
  // edit the database refused and the user has not mended.
  if (TellRefusals()) return;
  if (const auto unstored = model_->UnstoredEdits(); !unstored.empty()) {
    platform::ui::ShowWarning(unstored.front().why, platform::ui::ApplicationTitle());
    FocusCell(unstored.front().cell.row(), unstored.front().cell.column());
    return;
  }
  // Every typed row that can be is stored; the first refused one keeps the window open on it.
  QModelIndex refused;
  for (int row = 0; row < model_->rowCount(); ++row) {
    Entry& e = model_->Rows()[row];
    if (e.id > 0 || !e.HasContent()) continue;
    if (e.datum.isValid()) {
      if (!PostRow(row) && !refused.isValid()) refused = ui_->DBGrid1->currentIndex();
      continue;
    }
    if (platform::ui::AskYesNo(QString::fromUtf8(kAskDate), QStringLiteral("Figyelem!"),
                               platform::ui::Icon::Warning)) {
      FocusDate(row);
      return;
    }
  }
  if (refused.isValid()) {
    FocusCell(refused.row(), refused.column());
    return;
  }
  ui_->DBGrid1->setUpdatesEnabled(false);
  platform::ui::Guarded([&] { DeleteUndated(adatok->Adat(), view_); });
  ui_->DBGrid1->setUpdatesEnabled(true);
  QDialog::done(result);
}

void ShowIktatoDlg() {
  modal::Run<TIktatoDlg>(IktatoDlg, [] { return new TIktatoDlg(platform::ui::WorkWindow()); },
                         {.show = [](TIktatoDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
