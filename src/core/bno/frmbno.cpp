/*
 * Implements the BNO search dialog and its grid model. The dialog keeps three in-memory lists (all
 * codes, favourites, care programmes) plus the set of favourite codes; ActiveList picks one by the
 * checked radio button, and ShowList filters it with the search text and hands the result to
 * BnoTableModel, which shows two columns and colours favourite rows. Keys typed on the grid are
 * caught by eventFilter and edit the search text, and a header click re-sorts the active list.
 * FormShow loads everything on the first show; OK stores the current row and accepts, while Mégsem
 * clears the choice and ends with result 2.
 */
#include "core/bno/frmbno.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/currentpatient.h"
#include "core/modal.h"
#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/busy.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_frmbno.h"

using bnosearch::BnoItem;
using bnosearch::Column;
using bnosearch::Filter;

namespace frmbno {

namespace {
// Lives for the whole process, not per dialog, and starts as Add.
FavouriteAction lastFavouriteAction = FavouriteAction::Add;
}  // namespace

FavouriteAction LastFavouriteAction() { return lastFavouriteAction; }
void RememberFavouriteAction(FavouriteAction action) { lastFavouriteAction = action; }

void BnoTableModel::SetRows(std::vector<BnoItem> rows) {
  // A full reset because the whole vector is replaced; the view's current index becomes invalid
  // afterwards, which is why ShowList reads the column and code before calling this.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void BnoTableModel::SetHighlight(Filter filter, QSet<QString> favourites) {
  filter_ = filter;
  favourites_ = std::move(favourites);
  // The range is guarded because index(-1, …) would be invalid on an empty list; both columns are
  // covered so the background colour is repainted.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 1));
}

void BnoTableModel::SetTitleColours(Column blueColumn) {
  blueColumn_ = blueColumn;
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int BnoTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int BnoTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant BnoTableModel::data(const QModelIndex& index, int role) const {
  // Guards against an index left over from a longer list.
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const BnoItem& item = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return index.column() == 0 ? item.code : item.name;
    case Qt::ToolTipRole:
      // A name longer than the column can still be read in full.
      return index.column() == 1 ? item.name : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == 0 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // In Favourites every row is a favourite, so all rows get the colour; in All only codes in
      // the set do, e.g. "J0690" is coloured when favourites_ contains it; care programmes fall
      // through with no background.
      if (filter_ == Filter::Favourites) return kFavouriteColour;
      if (filter_ == Filter::All) {
        if (favourites_.contains(item.code)) return kFavouriteColour;
        return QPalette().color(QPalette::Base);
      }
      return {};
    default:
      return {};
  }
}

QVariant BnoTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return section == 0 ? QStringLiteral("Kód") : QStringLiteral("Megnevezés");
  if (role == Qt::ForegroundRole) {
    // The header of the sort column is drawn blue and the other black.
    const Column column = section == 0 ? Column::Code : Column::Name;
    return QColor(column == blueColumn_ ? Qt::blue : Qt::black);
  }
  if (role == Qt::TextAlignmentRole && section == 0) return QVariant(Qt::AlignCenter);
  return {};
}

}  // namespace frmbno

namespace {

const QString kSearchByName = QStringLiteral("Keresés név szerint :");
const QString kSearchByNameAfterClick = QStringLiteral("Keresés név szerint: ");
const QString kSearchByCode = QStringLiteral("Keresés kód szerint: ");
const QString kAddFavourite = QStringLiteral("Kedvencekbe teszem");
const QString kRemoveFavourite = QStringLiteral("Kedvencekből törlöm");

}  // namespace

TfrmBNO::TfrmBNO(bool withCarePrograms, QWidget* parent)
    : QDialog(parent), withCarePrograms_(withCarePrograms), ui_(std::make_unique<Ui::TfrmBNO>()) {
  ui_->setupUi(this);
  // The ids 0, 1 and 2 are what CurrentFilter maps to All, Favourites and CarePrograms, so they
  // must stay in step.
  RadioGroup1 = new QButtonGroup(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->addButton(ui_->MindRadio, 0);
  RadioGroup1->addButton(ui_->KedvencRadio, 1);
  RadioGroup1->addButton(ui_->GondozasRadio, 2);

  GridModel = new frmbno::BnoTableModel(this);
  GridModel->setObjectName(QStringLiteral("GridModel"));
  ui_->DBGrid1->setModel(GridModel);
  ui_->DBGrid1->verticalHeader()->hide();
  ui_->DBGrid1->horizontalHeader()->setStretchLastSection(true);
  ui_->DBGrid1->setColumnWidth(0, 70);
  // The filter sends typed characters to the search text; because it consumes them, the grid never
  // handles them itself.
  ui_->DBGrid1->installEventFilter(this);

  PopupMenu1 = new QMenu(this);
  KedvencItem = new QAction(kAddFavourite, this);
  KedvencItem->setObjectName(QStringLiteral("KedvencItem"));
  KedvencItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  // Added to the grid as well as to the menu, so Ctrl+K works while the grid or its children have
  // focus without opening the menu.
  KedvencItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  PopupMenu1->addAction(KedvencItem);
  ui_->DBGrid1->addAction(KedvencItem);

  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { platform::ui::Guarded([this] { RadioGroup1Click(); }); });
  connect(ui_->DBGrid1, &QTableView::doubleClicked, this, [this] { OKBtnClick(); });
  connect(ui_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { DBGrid1TitleClick(); });
  connect(ui_->DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // Sets the item's text and the remembered action before the menu appears; no menu is shown for
    // care programmes.
    PopupMenu1Popup();
    if (CurrentFilter() != Filter::CarePrograms) PopupMenu1->exec(ui_->DBGrid1->viewport()->mapToGlobal(pos));
  });
  connect(KedvencItem, &QAction::triggered, this, [this] { platform::ui::Guarded([this] { KedvencItemClick(); }); });
  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
  modal::WireHelp(this, frmbno::kHelpContext);
}

TfrmBNO::~TfrmBNO() {
  // The global pointer is cleared only when it still points at this dialog.
  if (frmBNO == this) frmBNO = nullptr;
}

void TfrmBNO::showEvent(QShowEvent* event) {
  // loaded_ makes the loading and resetting in FormShow run on the first show only.
  if (!loaded_) FormShow();
  QDialog::showEvent(event);
}

void TfrmBNO::FormShow() {
  loaded_ = true;
  {
    platform::BusyCursor busy;
    sortColumn_ = Column::Name;
    searchText_.clear();
    ui_->KeresText->clear();
    ui_->KeresLabel->setText(kSearchByName);
    GridModel->SetTitleColours(Column::Name);
    all_ = bnosearch::LoadAllCodes(adatok->Torzs());
    // The master list is sorted by name once here; later sorts reorder all_ in place.
    bnosearch::SortBy(all_, Column::Name);
    favouriteCodes_ = bnosearch::LoadFavouriteCodes(adatok->Adat());
    // setChecked emits no idClicked, so RadioGroup1Click does not run; ShowList below relies on
    // the button already being checked so that ActiveList returns all_.
    ui_->MindRadio->setChecked(true);
    ShowList(true);
    SetFocusedColumn(Column::Name);
  }
  if (withCarePrograms_) {
    // Care programmes are loaded only here, once per dialog, after the busy cursor has gone.
    carePrograms_ = bnosearch::LoadCarePrograms(adatok->Adat(), currentpatient::Get().CurrentPatientId);
    bnosearch::SortBy(carePrograms_, Column::Name);
    ui_->GondozasRadio->setVisible(true);
  } else {
    // Removed from the group so checkedId can never be 2 and SetFilter refuses CarePrograms.
    RadioGroup1->removeButton(ui_->GondozasRadio);
    ui_->GondozasRadio->hide();
  }
  merkunit::ScaleFormToScreen(this);
  // Typing searches at once: the grid has the focus, on the name column.
  ui_->DBGrid1->setFocus();
}

Filter TfrmBNO::CurrentFilter() const {
  // checkedId is -1 when no button is checked, which falls back to All.
  switch (RadioGroup1->checkedId()) {
    case 1:
      return Filter::Favourites;
    case 2:
      return Filter::CarePrograms;
    default:
      return Filter::All;
  }
}

void TfrmBNO::SetFilter(Filter filter) {
  QRadioButton* r = filter == Filter::Favourites ? ui_->KedvencRadio
                    : filter == Filter::CarePrograms ? ui_->GondozasRadio
                                                     : ui_->MindRadio;
  if (!RadioGroup1->buttons().contains(r)) return;
  r->setChecked(true);
  // Called by hand because setChecked does not emit idClicked.
  RadioGroup1Click();
}

Column TfrmBNO::FocusedColumn() const {
  return FocusedColumnIndex() == 0 ? Column::Code : Column::Name;
}

void TfrmBNO::SetFocusedColumn(Column column) {
  // With no current index the row is -1, so 0 is used; the row is then clamped to the last row.
  const int row = std::max(0, ui_->DBGrid1->currentIndex().row());
  const int col = column == Column::Code ? 0 : 1;
  // Remembered so that the next ShowList, and an empty list, keep this column.
  focusColumnWhenEmpty_ = col;
  if (GridModel->rowCount() == 0) return;
  ui_->DBGrid1->setCurrentIndex(GridModel->index(std::min(row, GridModel->rowCount() - 1), col));
}

const BnoItem* TfrmBNO::CurrentItem() const {
  const int row = ui_->DBGrid1->currentIndex().row();
  // nullptr both when there is no current index (row -1) and when the row is past the list.
  if (row < 0 || row >= int(GridModel->Rows().size())) return nullptr;
  return &GridModel->Rows()[row];
}

// Selects the first visible row with this code, keeping the focused column; false when the code is
// filtered out.
bool TfrmBNO::SelectCode(const QString& code) {
  const auto& rows = GridModel->Rows();
  for (int i = 0; i < int(rows.size()); ++i)
    if (rows[i].code == code) {
      ui_->DBGrid1->setCurrentIndex(GridModel->index(i, FocusedColumnIndex()));
      return true;
    }
  return false;
}

int TfrmBNO::FocusedColumnIndex() const {
  const QModelIndex current = ui_->DBGrid1->currentIndex();
  // After a model reset the index is invalid, so the remembered column is used.
  return current.isValid() ? current.column() : focusColumnWhenEmpty_;
}

// Returns a reference, so SortBy on it reorders the stored list and the order survives later
// filtering.
std::vector<BnoItem>& TfrmBNO::ActiveList() {
  switch (CurrentFilter()) {
    case Filter::Favourites:
      return favourites_;
    case Filter::CarePrograms:
      return carePrograms_;
    default:
      return all_;
  }
}

void TfrmBNO::ShowList(bool firstRow) {
  // Both values are read before SetRows, because the model reset clears the current index.
  const int col = FocusedColumnIndex();
  const QString keep = !firstRow && CurrentItem() ? CurrentItem()->code : QString();
  const bool searching = CurrentFilter() != Filter::CarePrograms;
  // The search column is the focused column, not the sort column: with the code column focused and
  // text "j0", only codes starting with J0 remain. Care programmes are shown unfiltered.
  GridModel->SetRows(searching ? bnosearch::Filtered(ActiveList(), searchText_, col == 0 ? Column::Code : Column::Name)
                               : ActiveList());
  RefreshHighlight();
  focusColumnWhenEmpty_ = col;
  if (GridModel->rowCount() == 0) return;
  // When firstRow is false and the previous code is still visible, it is selected again; otherwise
  // the first row is selected in the focused column.
  if (keep.isEmpty() || !SelectCode(keep)) ui_->DBGrid1->setCurrentIndex(GridModel->index(0, col));
}

void TfrmBNO::ApplyTitles() {
  GridModel->SetTitleColours(sortColumn_);
}

// The model keeps its own copy of the set, so this must run again after ReloadFavourites for the
// colours to change.
void TfrmBNO::RefreshHighlight() { GridModel->SetHighlight(CurrentFilter(), favouriteCodes_); }

void TfrmBNO::ReloadFavourites() {
  favouriteCodes_ = bnosearch::LoadFavouriteCodes(adatok->Adat());
}

void TfrmBNO::RadioGroup1Click() {
  const Filter filter = CurrentFilter();
  if (filter == Filter::Favourites) {
    // Reloaded from the database each time the radio button is chosen, so codes added under All
    // show up.
    favourites_ = bnosearch::LoadFavourites(adatok->Adat());
    bnosearch::SortBy(favourites_, Column::Name);
  }
  // Switching to All or Favourites clears the search and goes back to sorting by name; the
  // care-programme list keeps its order from FormShow.
  if (filter != Filter::CarePrograms) {
    searchText_.clear();
    ui_->KeresText->clear();
    ui_->KeresLabel->setText(kSearchByName);
    sortColumn_ = Column::Name;
    bnosearch::SortBy(ActiveList(), Column::Name);
  }
  ApplyTitles();
  ShowList(true);
  ui_->DBGrid1->setFocus();
  ui_->DBGrid1->viewport()->update();
}

void TfrmBNO::DBGrid1KeyPress(QChar key, bool backspace) {
  // Typing is ignored while care programmes are shown.
  if (CurrentFilter() == Filter::CarePrograms) return;
  searchText_ = bnosearch::EditSearchText(searchText_, key, backspace);
  ui_->KeresText->setText(searchText_);
  // Each keystroke refilters the whole sorted list, so "d" then "di" each start from all rows and
  // select the first match.
  ShowList(true);
}

void TfrmBNO::DBGrid1TitleClick() {
  if (CurrentFilter() == Filter::CarePrograms) return;
  platform::BusyCursor busy;
  // The code is taken before sorting, because ShowList(true) jumps to the first row; with the
  // search cleared the row is still visible, so SelectCode finds it.
  const QString remembered = CurrentItem() ? CurrentItem()->code : QString();
  // The sort follows the grid's focused column; the clicked section's index is not used.
  sortColumn_ = FocusedColumn();
  ui_->KeresLabel->setText(sortColumn_ == Column::Code ? kSearchByCode : kSearchByNameAfterClick);
  searchText_.clear();
  ui_->KeresText->clear();
  bnosearch::SortBy(ActiveList(), sortColumn_);
  ApplyTitles();
  ShowList(true);
  if (!remembered.isEmpty()) SelectCode(remembered);
}

void TfrmBNO::PopupMenu1Popup() {
  switch (CurrentFilter()) {
    case Filter::All: {
      const BnoItem* item = CurrentItem();
      // With no current row the item offers Add.
      const bool favourite = item && favouriteCodes_.contains(item->code);
      KedvencItem->setText(favourite ? kRemoveFavourite : kAddFavourite);
      frmbno::RememberFavouriteAction(favourite ? frmbno::FavouriteAction::Remove : frmbno::FavouriteAction::Add);
      break;
    }
    case Filter::Favourites:
      KedvencItem->setText(kRemoveFavourite);
      frmbno::RememberFavouriteAction(frmbno::FavouriteAction::Remove);
      break;
    case Filter::CarePrograms:
      break;
  }
}

void TfrmBNO::KedvencItemClick() {
  const BnoItem* item = CurrentItem();
  switch (CurrentFilter()) {
    case Filter::All:
      if (!item) return;
      // Acts as the last menu opening chose, without checking again whether the code is already a
      // favourite.
      if (frmbno::LastFavouriteAction() == frmbno::FavouriteAction::Add)
        bnosearch::AddFavourite(adatok->Adat(), item->code);
      else
        bnosearch::RemoveFavourite(adatok->Adat(), item->code);
      ReloadFavourites();
      RefreshHighlight();
      ui_->DBGrid1->viewport()->update();
      break;
    case Filter::Favourites: {
      if (!item) return;
      bnosearch::RemoveFavourite(adatok->Adat(), item->code);
      ReloadFavourites();
      // The row number is taken before reloading so the cursor stays in place after the removed
      // row disappears: removing index 4 of 5 rows leaves 4, and it is clamped to 3.
      const int row = ui_->DBGrid1->currentIndex().row();
      favourites_ = bnosearch::LoadFavourites(adatok->Adat());
      // The favourites are re-sorted by the current sort column, and ShowList still applies the
      // search text.
      bnosearch::SortBy(favourites_, sortColumn_);
      ShowList(true);
      if (GridModel->rowCount() > 0)
        ui_->DBGrid1->setCurrentIndex(GridModel->index(std::min(row, GridModel->rowCount() - 1), FocusedColumnIndex()));
      break;
    }
    case Filter::CarePrograms:
      break;
  }
}

void TfrmBNO::OKBtnClick() {
  const BnoItem* item = CurrentItem();
  // An empty list still accepts, with an empty code and name.
  chosen_ = frmbno::Chosen{item ? item->code : QString(), item ? item->name : QString(),
                           CurrentFilter() == Filter::CarePrograms};
  accept();
}

void TfrmBNO::MegsemBtnClick() {
  chosen_.reset();
  // Ends with 2 rather than QDialog::Rejected (0).
  done(2);
}

void TfrmBNO::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape goes through MegsemBtnClick so chosen_ is cleared and the result is 2, instead of
    // QDialog's own reject.
    MegsemBtnClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfrmBNO::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->DBGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) {
      DBGrid1KeyPress(QChar(), true);
      return true;
    }
    const QString text = key->text();
    // Only one printable character without Ctrl or Alt is taken (Shift is allowed for capitals);
    // arrows, Enter and shortcuts go on to the grid.
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      DBGrid1KeyPress(text[0], false);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<frmbno::Chosen> ShowfrmBNO(bool withCarePrograms) {
  return modal::Choose<TfrmBNO>(frmBNO, [withCarePrograms] { return new TfrmBNO(withCarePrograms); }, &TfrmBNO::Chosen,
                                {.show = modal::FormShow<TfrmBNO>});
}
