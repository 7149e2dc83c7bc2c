/*
 * A picker dialog that lists institutions and returns the one chosen. Reload reads the list for
 * the mode, group and sort order into list_; ShowRows filters list_ by the search text into shown_
 * and fills the grid from it; PaintTitles colours the column that typing searches. Typed keys only
 * refilter list_, whereas title clicks and group changes read the list again and clear the search.
 * Current maps the grid's row into shown_, so shown_ and the grid rows must always be filled
 * together. OK stores the choice in chosen_ and counts it, and in Referral mode the context menu
 * pins or removes favourites.
 */
#include "certificates/institutions/intkeresdlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlField>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_intkeresdlg.h"

namespace {

using institutionstore::Group;
using institutionstore::Institution;
using institutionstore::Order;

// These indices follow the order of the columns set in the constructor.
constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;
// The search column's title is aqua, the other's in the button colour.
const QColor kSearchTitle(0x00, 0xFF, 0xFF);

const QString kAddFavourite = QStringLiteral("Kedvencekbe teszem");
const QString kRemoveFavourite = QStringLiteral("Kedvencekből törlöm");

// The field names match the grid's column keys, so each row lands in the code and name columns.
QSqlRecord RowOf(const Institution& i) {
  QSqlRecord r;
  for (const auto& [name, value] : {std::pair{QStringLiteral("SzKod"), i.code}, std::pair{QStringLiteral("SzNev"), i.name}}) {
    QSqlField f(name, QMetaType(QMetaType::QString));
    f.setValue(value);
    r.append(f);
  }
  return r;
}

}  // namespace

TIntkeresDlg::TIntkeresDlg(intkeresdlg::Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), ui_(std::make_unique<Ui::TIntkeresDlg>()) {
  ui_->setupUi(this);
  // CurrentGroup casts the checked id straight to Group, so the four buttons' ids must be the
  // enum's values 0 to 3.
  CsoportGroup = radiogroup::Make(this, QStringLiteral("Csoport"), 4);
  ui_->IntGrid->Model()->SetColumns(
      {platform::ui::GridColumn{QStringLiteral("SzKod"), QStringLiteral("Kód"), 90},
       platform::ui::GridColumn{QStringLiteral("SzNev"), QStringLiteral("Megnevezés"), 540}});
  ui_->IntGrid->ApplyColumnWidths();
  ui_->IntGrid->horizontalHeader()->setStretchLastSection(true);
  // Title clicks sort; columns stay where they are, so the code is always the first.
  ui_->IntGrid->horizontalHeader()->setSectionsMovable(false);
  ui_->IntGrid->onTypeSearch = [this](QChar key) { IntGridKeyPress(key); };
  ui_->IntGrid->onTitleClick = [this](int column) {
    // Guarded, because a title click reads the database again.
    platform::ui::Guarded([this, column] { IntGridTitleClick(column); });
  };
  // The column the cursor stands in is the one typing searches.
  connect(ui_->IntGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Only a move into another column changes the search column; the search text is kept
            // and applies to the new column at the next ShowRows.
            if (!current.isValid() || current.column() == searchColumn_) return;
            searchColumn_ = current.column();
            PaintTitles();
          });

  puInt = new QMenu(this);
  puInt->setObjectName(QStringLiteral("puInt"));
  Kedvencekbeteszem1 = new QAction(kAddFavourite, this);
  Kedvencekbeteszem1->setObjectName(QStringLiteral("Kedvencekbeteszem1"));
  Kedvencekbeteszem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  // With this context the Ctrl+K shortcut works only while focus is in the grid, which receives
  // the action only in Referral mode.
  Kedvencekbeteszem1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  puInt->addAction(Kedvencekbeteszem1);
  // A laboratory is chosen, never pinned: the grid then has neither the menu nor its shortcut.
  if (mode_ == intkeresdlg::Mode::Referral) {
    ui_->IntGrid->addAction(Kedvencekbeteszem1);
    ui_->IntGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->IntGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
      // The item's text is decided for the current row before the menu opens.
      puIntPopup();
      puInt->exec(ui_->IntGrid->viewport()->mapToGlobal(pos));
    });
  }
  connect(Kedvencekbeteszem1, &QAction::triggered, this,
          [this] { platform::ui::Guarded([this] { Kedvencekbeteszem1Click(); }); });
  connect(CsoportGroup, &QButtonGroup::idClicked, this, [this] { platform::ui::Guarded([this] { CsoportClick(); }); });
  auto choose = [this] {
    // A double click and OK share this path; the dialog closes only when a row was current.
    if (OKbtClick()) accept();
  };
  connect(ui_->IntGrid, &QAbstractItemView::doubleClicked, this, choose);
  connect(ui_->OKbt, &QPushButton::clicked, this, choose);
  connect(ui_->MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->OKbt, ui_->MegsemBt});
}

TIntkeresDlg::~TIntkeresDlg() {
  // The global pointer is cleared only when it still points at this dialog.
  if (IntkeresDlg == this) IntkeresDlg = nullptr;
}

void TIntkeresDlg::FormShow() {
  // The group choice is hidden in Laboratory mode, where CurrentGroup ignores it anyway.
  ui_->Csoport->setVisible(mode_ == intkeresdlg::Mode::Referral);
  // Each showing starts again on All, in name order, searching by name.
  radiogroup::Choose(CsoportGroup, static_cast<int>(Group::All));
  order_ = Order::Name;
  searchColumn_ = kNameColumn;
  Reload();
  merkunit::ScaleFormToScreen(this);
  ui_->IntGrid->setFocus();
}

Group TIntkeresDlg::CurrentGroup() const {
  if (mode_ == intkeresdlg::Mode::Laboratory) return Group::All;
  const int id = CsoportGroup->checkedId();
  // No checked button counts as All.
  return id < 0 ? Group::All : static_cast<Group>(id);
}

bool TIntkeresDlg::SearchByCode() const { return searchColumn_ == kCodeColumn; }

void TIntkeresDlg::Reload() {
  // Laboratory mode always lists laboratories; favourites come from the practice database, every
  // other list from the master database.
  if (mode_ == intkeresdlg::Mode::Laboratory)
    list_ = institutionstore::Laboratories(adatok->Torzs(), order_);
  else if (CurrentGroup() == Group::Favourites)
    list_ = institutionstore::Favourites(adatok->Adat(), order_);
  else
    list_ = institutionstore::Catalogue(adatok->Torzs(), CurrentGroup(), order_);
  // Clearing the text here is why a reload always shows every row of the new list.
  searchText_.clear();
  ui_->Keresomezo->clear();
  ShowRows();
  PaintTitles();
}

void TIntkeresDlg::ShowRows() {
  // The cursor is placed back in the search column, so the currentChanged handler sees no change
  // of column.
  const int column = searchColumn_;
  shown_.clear();
  const bool byCode = SearchByCode();
  for (const Institution& i : list_)
    if (institutionstore::Matches(i, searchText_, byCode)) shown_.push_back(i);
  QVector<QSqlRecord> rows;
  rows.reserve(int(shown_.size()));
  for (const Institution& i : shown_) rows.push_back(RowOf(i));
  ui_->IntGrid->Model()->SetRows(rows);
  // An empty result leaves no current row, so Current returns null and OK chooses nothing.
  if (!shown_.empty()) ui_->IntGrid->setCurrentIndex(ui_->IntGrid->Model()->index(0, column));
}

void TIntkeresDlg::PaintTitles() {
  // Every title is reset to the button colour first, so only the one search column stays aqua.
  ui_->IntGrid->Model()->ResetTitleColors(palette().color(QPalette::Button));
  ui_->IntGrid->Model()->SetTitleColor(SearchByCode() ? kCodeColumn : kNameColumn, kSearchTitle);
}

void TIntkeresDlg::CsoportClick() {
  order_ = Order::Name;
  searchColumn_ = kNameColumn;
  Reload();
  ui_->IntGrid->setFocus();
}

void TIntkeresDlg::IntGridKeyPress(QChar key) {
  // Keys that ApplySearchKey does not take leave the text and the rows untouched.
  if (!platform::ui::ApplySearchKey(searchText_, key)) return;
  ui_->Keresomezo->setText(searchText_);
  ShowRows();
}

void TIntkeresDlg::IntGridTitleClick(int column) {
  // The list is read again in the clicked column's order, unsearched: the search text is empty
  // again, so every row shows.
  searchColumn_ = column == kCodeColumn ? kCodeColumn : kNameColumn;
  order_ = searchColumn_ == kCodeColumn ? Order::Code : Order::Name;
  Reload();
}

const Institution* TIntkeresDlg::Current() const {
  const int row = ui_->IntGrid->CurrentRow();
  // The pointer refers into shown_ and is valid only until the next ShowRows.
  return row >= 0 && row < int(shown_.size()) ? &shown_[std::size_t(row)] : nullptr;
}

void TIntkeresDlg::puIntPopup() {
  // In the Favourites group the item always removes; elsewhere the favourites are read to see
  // whether the current code is among them, and a code chosen only once or twice is not, so the
  // item pins it.
  if (CurrentGroup() == Group::Favourites) {
    itemRemoves_ = true;
  } else {
    const Institution* current = Current();
    itemRemoves_ = false;
    if (current)
      for (const Institution& f : institutionstore::Favourites(adatok->Adat(), Order::Name))
        if (f.code == current->code) itemRemoves_ = true;
  }
  Kedvencekbeteszem1->setText(itemRemoves_ ? kRemoveFavourite : kAddFavourite);
}

void TIntkeresDlg::Kedvencekbeteszem1Click() {
  // The action exists in Laboratory mode too, so this guard keeps a laboratory from ever being
  // pinned or removed.
  if (mode_ != intkeresdlg::Mode::Referral) return;
  const Institution* current = Current();
  if (!current) return;
  const QString code = current->code;
  if (CurrentGroup() == Group::Favourites) {
    institutionstore::Remove(adatok->Adat(), code);
    // Row and search text are saved because Reload clears both.
    const int row = ui_->IntGrid->CurrentRow();
    const QString search = searchText_;
    Reload();
    // The list stays searched as it was, near where the removed row stood.
    searchText_ = search;
    ui_->Keresomezo->setText(searchText_);
    ShowRows();
    // For example, removing the last of five rows (row 4) leaves four, so the cursor goes to row
    // 3.
    ui_->IntGrid->SetCurrentRow(std::min(row, int(shown_.size()) - 1));
    return;
  }
  if (itemRemoves_)
    institutionstore::Remove(adatok->Adat(), code);
  else
    institutionstore::Pin(adatok->Adat(), code);
  // In the catalogue groups the list does not depend on favourite status, so nothing is read
  // again; the grid is only repainted.
  ui_->IntGrid->viewport()->update();
}

bool TIntkeresDlg::OKbtClick() {
  const Institution* current = Current();
  if (!current) return false;
  // chosen_ is set before counting, so a failed count still returns the choice.
  chosen_ = *current;
  // The choice stands even when it cannot be counted (the error is shown).
  platform::ui::Guarded([code = current->code] { institutionstore::CountChoice(adatok->Adat(), code); });
  return true;
}

std::optional<institutionstore::Institution> ShowIntkeresDlg(intkeresdlg::Mode mode) {
  // The dialog is parented to the work window and prepared through FormShow when shown; the result
  // is what Chosen holds.
  return modal::Choose<TIntkeresDlg>(IntkeresDlg, [mode] { return new TIntkeresDlg(mode, platform::ui::WorkWindow()); },
                                     &TIntkeresDlg::Chosen, {.show = modal::FormShow<TIntkeresDlg>});
}
