/*
 * Edits the practice's magistral recipes in memory and stores them in one step. Load reads the
 * stored recipes into read_ and a working copy rows_; the grid shows the names in rows_. PostEdits
 * copies the panel's fields into the recipe at current_, LoadEdits copies that recipe back into
 * the fields, and MoveTo does both when the grid row changes. RogzitBtnClick checks names and
 * quantities over all rows, passes read_ and rows_ to magirecipe::ApplyChanges, then rereads. The
 * loading_ flag stays set while the code itself fills the grid, so the row-change handler ignores
 * those changes.
 */
#include "medication/narcotics/magidlg.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "medication/druglist/gylistadlg.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_magidlg.h"

using magirecipe::kIngredients;

namespace magiform {

// The grid's only column; ShowRows builds its records under this field name, and the name edit
// writes through it.
const QString kNameField = QStringLiteral("MAGINEVE");

}  // namespace magiform

TMagiDlg::TMagiDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TMagiDlg>()) {
  ui_->setupUi(this);
  // Index i holds the widgets of ingredient i+1; the handlers' 1-based n maps to index n - 1.
  AnyagEdit = {ui_->Anyag1Edit, ui_->Anyag2Edit, ui_->Anyag3Edit, ui_->Anyag4Edit, ui_->Anyag5Edit,
               ui_->Anyag6Edit, ui_->Anyag7Edit, ui_->Anyag8Edit, ui_->Anyag9Edit, ui_->Anyag10Edit};
  DimEdit = {ui_->DimEdit1, ui_->DimEdit2, ui_->DimEdit3, ui_->DimEdit4, ui_->DimEdit5,
             ui_->DimEdit6, ui_->DimEdit7, ui_->DimEdit8, ui_->DimEdit9, ui_->DimEdit10};
  MenyEdit = {ui_->MenyEdit1, ui_->MenyEdit2, ui_->MenyEdit3, ui_->MenyEdit4, ui_->MenyEdit5,
              ui_->MenyEdit6, ui_->MenyEdit7, ui_->MenyEdit8, ui_->MenyEdit9, ui_->MenyEdit10};

  ui_->MagiGrid->Model()->SetColumns({{magiform::kNameField, QString(), 240}});
  ui_->MagiGrid->horizontalHeader()->hide();
  ui_->MagiGrid->horizontalHeader()->setStretchLastSection(true);
  // The ingredient names and the diagnosis edit go through eventFilter, which catches double
  // clicks, typed keys and leaving the field.
  for (QLineEdit* e : AnyagEdit) e->installEventFilter(this);
  for (QLineEdit* e : MenyEdit) e->setMaxLength(magirecipe::kQuantityLength);
  ui_->BnoEdit->setMaximumWidth(ui_->BnoEdit->fontMetrics().averageCharWidth() * 10);
  ui_->BnoEdit->installEventFilter(this);
  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->ModositBtn, ui_->TorolBtn, ui_->RogzitBtn, ui_->MegsemBtn, ui_->KilepBtn, ui_->SugoBtn});

  ui_->MagiGrid->onRowChanged = [this](int row) {
    // Skipped while loading_, so the dialog's own grid updates do not post the fields into the
    // wrong recipe.
    if (!loading_) platform::ui::Guarded([this, row] { MoveTo(row); });
  };
  connect(ui_->UjneveEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The typed name goes straight into rows_ and the grid, so the list shows it before storing;
    // nothing is written without a current recipe or while loading.
    if (current_ < 0 || loading_) return;
    rows_[current_].name = text;
    ui_->MagiGrid->Model()->SetValue(current_, magiform::kNameField, text);
  });
  connect(ui_->BnoEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The diagnosis is kept in upper case whatever is typed.
    if (text == text.toUpper()) return;
    // The cursor is restored because setText moves it to the end.
    const int cursor = ui_->BnoEdit->cursorPosition();
    ui_->BnoEdit->setText(text.toUpper());
    ui_->BnoEdit->setCursorPosition(cursor);
  });
  connect(ui_->BnoBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BnoBtnClick(); }); });
  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(ui_->ModositBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { ModositBtnClick(); }); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { MegsemBtnClick(); }); });
  connect(ui_->TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, magidlg::kHelpContext);
}

TMagiDlg::~TMagiDlg() {
  if (MagiDlg == this) MagiDlg = nullptr;
}

void TMagiDlg::FormShow() {
  ui_->ReceptPanel->setEnabled(false);
  // With keepId 0 and current_ still -1, the clamp in Load selects the first recipe, if there is
  // one.
  Load(0);
  ui_->MagiGrid->setFocus();
  ingredientTyped_ = false;
  // The browse state shows the diagnosis name (once: a wrong code is reported once).
  Set_modosit();
  merkunit::ScaleFormToScreen(this);
}

void TMagiDlg::Load(int keepId) {
  const int before = current_;
  read_ = magirecipe::ReadRecipes(adatok->Adat());
  rows_ = read_;
  current_ = -1;
  // keepId 0 never matches, so the clamp below decides; for example a cursor at row 7 with 5 rows
  // reread lands on row 4, and no rows leave current_ at -1.
  for (int i = 0; i < int(rows_.size()); ++i)
    if (keepId != 0 && rows_[i].id == keepId) current_ = i;
  // A row that went (deleted, or never stored) leaves the cursor where it stood.
  if (current_ < 0 && !rows_.empty()) current_ = std::clamp(before, 0, int(rows_.size()) - 1);
  // Grid first, then fields: LoadEdits reads the recipe at the current_ set above.
  ShowRows();
  LoadEdits();
}

void TMagiDlg::ShowRows() {
  QVector<QSqlRecord> records;
  for (const magirecipe::Recipe& r : rows_) {
    QSqlRecord record;
    // Each record carries only the name; the rest of each recipe stays in rows_.
    record.append(QSqlField(magiform::kNameField, QMetaType(QMetaType::QString)));
    record.setValue(0, r.name);
    records << record;
  }
  // Set so that onRowChanged skips MoveTo if the grid reports the reload or the reselection below.
  loading_ = true;
  ui_->MagiGrid->Model()->SetRows(records);
  ui_->MagiGrid->ApplyColumnWidths();
  if (current_ >= 0) ui_->MagiGrid->SetCurrentRow(current_);
  loading_ = false;
}

void TMagiDlg::PostEdits() {
  // With no current recipe, or an index past rows_, nothing is posted.
  if (current_ < 0 || current_ >= int(rows_.size())) return;
  magirecipe::Recipe& r = rows_[current_];
  r.name = ui_->UjneveEdit->text();
  for (int i = 0; i < kIngredients; ++i) {
    r.ingredients[i].name = AnyagEdit[i]->text();
    r.ingredients[i].unit = DimEdit[i]->text();
    r.ingredients[i].quantity = MenyEdit[i]->text();
  }
  r.signatura = ui_->SignatEdit->text();
  r.bno = ui_->BnoEdit->text();
}

void TMagiDlg::LoadEdits() {
  // A default Recipe clears the fields when there is no current row.
  const magirecipe::Recipe empty;
  const magirecipe::Recipe& r = current_ >= 0 && current_ < int(rows_.size()) ? rows_[current_] : empty;
  loading_ = true;
  ui_->UjneveEdit->setText(r.name);
  for (int i = 0; i < kIngredients; ++i) {
    AnyagEdit[i]->setText(r.ingredients[i].name);
    DimEdit[i]->setText(r.ingredients[i].unit);
    MenyEdit[i]->setText(r.ingredients[i].quantity);
  }
  ui_->SignatEdit->setText(r.signatura);
  ui_->BnoEdit->setText(r.bno);
  loading_ = false;
}

void TMagiDlg::MoveTo(int row) {
  // Reselecting the current row, or an out-of-range row, does nothing, so unposted typing is not
  // overwritten.
  if (row == current_ || row < 0 || row >= int(rows_.size())) return;
  // The old recipe's fields must be posted before current_ changes, or they would land in the new
  // row.
  PostEdits();
  current_ = row;
  LoadEdits();
  // Shows the diagnosis name of the recipe just loaded; a code the lookup marks as unknown sends
  // focus to the code field.
  BnoEditExit();
}

void TMagiDlg::SetCurrentRow(int row) {
  ui_->MagiGrid->SetCurrentRow(row);
  // If the grid's own row change already ran MoveTo, this call returns early because row now
  // equals current_.
  MoveTo(row);
}

void TMagiDlg::Set_modosit() {
  state_ = State::Browse;
  // Nothing can be typed while there is no way to store it.
  ui_->ReceptPanel->setEnabled(false);
  ui_->UjneveEdit->hide();
  ui_->UjneveLabel->hide();
  ui_->MagiGrid->setEnabled(true);
  // An empty list leaves nothing to delete or modify.
  ui_->TorolBtn->setEnabled(!rows_.empty());
  ui_->ModositBtn->setEnabled(!rows_.empty());
  ui_->RogzitBtn->setText(QStringLiteral("Módosít"));
  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->ModositBtn, ui_->TorolBtn, ui_->RogzitBtn, ui_->MegsemBtn, ui_->KilepBtn, ui_->SugoBtn});
  ui_->RogzitBtn->hide();
  ui_->MegsemBtn->hide();
  BnoEditExit();
}

void TMagiDlg::BnoEditExit() {
  // A '-' from the lookup counts as an unknown code, and focus goes back to the code field.
  ui_->BNOText1->setText(merkunit::LookupBno(ui_->BnoEdit->text(), false));
  if (ui_->BNOText1->text() == QLatin1String("-")) ui_->BnoEdit->setFocus();
}

void TMagiDlg::BnoBtnClick() {
  // A cancelled picker changes nothing; otherwise the code and the name both come from the pick,
  // without a lookup.
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  ui_->BnoEdit->setText(bno->code);
  ui_->BNOText1->setText(bno->name);
}

void TMagiDlg::UjBtnClick() {
  // The current recipe's fields are posted before the blank recipe is appended and made current,
  // so switching loses nothing.
  PostEdits();
  rows_.push_back({});
  current_ = int(rows_.size()) - 1;
  ShowRows();
  LoadEdits();
  state_ = State::New;
  ui_->ReceptPanel->setEnabled(true);
  ui_->UjneveEdit->show();
  ui_->UjneveLabel->show();
  // The grid is disabled while a new recipe is edited, so the cursor cannot leave the unstored
  // row.
  ui_->MagiGrid->setEnabled(false);
  ui_->TorolBtn->setEnabled(false);
  ui_->ModositBtn->setEnabled(false);
  ui_->RogzitBtn->setText(QStringLiteral("Új rögzítése"));
  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->ModositBtn, ui_->TorolBtn, ui_->RogzitBtn, ui_->MegsemBtn, ui_->KilepBtn, ui_->SugoBtn});
  ui_->RogzitBtn->show();
  ui_->MegsemBtn->show();
  BnoEditExit();
  ui_->UjneveEdit->setFocus();
}

void TMagiDlg::ModositBtnClick() {
  if (current_ < 0) return;
  // A New state is kept, so the store button keeps reading "Új rögzítése"; the grid stays enabled,
  // and edits to several recipes wait in rows_ for one store.
  if (state_ != State::New) state_ = State::Modify;
  ui_->UjneveEdit->show();
  ui_->UjneveLabel->show();
  ui_->ReceptPanel->setEnabled(true);
  ui_->RogzitBtn->setText(state_ == State::New ? QStringLiteral("Új rögzítése") : QStringLiteral("Módosít"));
  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->ModositBtn, ui_->TorolBtn, ui_->RogzitBtn, ui_->MegsemBtn, ui_->KilepBtn, ui_->SugoBtn});
  ui_->RogzitBtn->show();
  ui_->MegsemBtn->show();
  ui_->UjneveEdit->setFocus();
}

void TMagiDlg::RogzitBtnClick() {
  PostEdits();
  // FirstUnnamed and FirstBadQuantity check every row of rows_, not only the current one, and the
  // dialog moves to the first recipe that fails before warning.
  const int unnamed = magirecipe::FirstUnnamed(read_, rows_);
  if (unnamed >= 0) {
    if (unnamed != current_) SetCurrentRow(unnamed);
    platform::ui::ShowWarning(QString::fromUtf8(magirecipe::kNoName), QString::fromUtf8(magirecipe::kNoNameCaption));
    ui_->UjneveEdit->setFocus();
    return;
  }
  if (const auto bad = magirecipe::FirstBadQuantity(read_, rows_)) {
    if (bad->row != current_) SetCurrentRow(bad->row);
    // bad->ingredient is 1-based, as in the message's first argument, so its edit sits at
    // ingredient - 1.
    QLineEdit* edit = MenyEdit[bad->ingredient - 1];
    platform::ui::ShowWarning(QString::fromUtf8(magirecipe::kBadQuantity).arg(bad->ingredient).arg(edit->text()),
                              QString::fromUtf8(magirecipe::kBadQuantityCaption));
    edit->setFocus();
    return;
  }
  // All the session's changes or none; a failure leaves them in the dialog.
  const std::vector<int> ids = magirecipe::ApplyChanges(adatok->Adat(), read_, rows_);
  // ids is indexed by row, so ids[current_] gives the stored id even of a recipe that was new, and
  // Load keeps that recipe selected.
  Load(current_ >= 0 ? ids[current_] : 0);
  Set_modosit();
  ui_->ReceptPanel->setEnabled(false);
  ui_->MagiGrid->setFocus();
}

void TMagiDlg::MegsemBtnClick() {
  // Rereading drops every unsaved edit; a recipe that matches no stored id leaves Load to place
  // the cursor by position.
  Load(current_ >= 0 ? rows_[current_].id : 0);
  Set_modosit();
  ui_->ReceptPanel->setEnabled(false);
  ui_->MagiGrid->setFocus();
}

void TMagiDlg::TorolBtnClick() {
  if (current_ < 0) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(magirecipe::kAskDelete), QString::fromUtf8(magirecipe::kDeleteCaption))) {
    // A recipe being edited stays as it is: leaving its state would strand the typed changes.
    if (state_ == State::Browse) Set_modosit();
    return;
  }
  // The delete goes straight to the database, not through ApplyChanges.
  magirecipe::DeleteRecipe(adatok->Adat(), rows_[current_].id);
  // The list comes back as stored: changes typed into other recipes go with the refresh.
  Load(0);
  Set_modosit();
}

void TMagiDlg::AnyagEditDblClick(int n) {
  // n is 1-based and must name one of the ingredient rows; without a current recipe nothing is
  // picked.
  if (current_ < 0 || n < 1 || n > kIngredients) return;
  const std::optional<gylista::Picked> ingredient = ShowGylistaDlg(gylista::Mode::MagiIngredient);
  if (!ingredient || ingredient->name.isEmpty()) return;
  AnyagEdit[n - 1]->setText(ingredient->name);
  // The code goes into rows_ at once, while the name sits in the edit until the next PostEdits.
  rows_[current_].ingredients[n - 1].code = ingredient->code;
}

void TMagiDlg::AnyagEditKeyPress(int n) {
  // Only keys in the first kTypedCheckIngredients names set the flag that AsksAboutTypedCode reads
  // when the field is left.
  if (n >= 1 && n <= magirecipe::kTypedCheckIngredients) ingredientTyped_ = true;
}

void TMagiDlg::AnyagEditExit(int n) {
  if (current_ < 0 || n < 1 || n > kIngredients) return;
  QString& code = rows_[current_].ingredients[n - 1].code;
  // When AsksAboutTypedCode holds, the user may clear the stored code; either answer resets the
  // flag and moves focus to the unit field.
  if (!magirecipe::AsksAboutTypedCode(n, ingredientTyped_, code)) return;
  if (platform::ui::AskYesNo(QString::fromUtf8(magirecipe::kAskClearCode), QString())) code.clear();
  ingredientTyped_ = false;
  DimEdit[n - 1]->setFocus();
}

int TMagiDlg::IngredientOf(QObject* watched) const {
  // Maps a watched edit to its 1-based ingredient number; 0 means the object is not an ingredient
  // name.
  for (int i = 0; i < kIngredients; ++i)
    if (watched == AnyagEdit[i]) return i + 1;
  return 0;
}

bool TMagiDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->BnoEdit && event->type() == QEvent::FocusOut && controls::LeavesTheField(event)) {
    // After the focus has moved: the handler may hand it back.
    QMetaObject::invokeMethod(
        this, [this] { platform::ui::Guarded([this] { BnoEditExit(); }); }, Qt::QueuedConnection);
    // Returning false lets the edit handle its focus loss as usual.
    return false;
  }
  const int n = IngredientOf(watched);
  if (n == 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      platform::ui::Guarded([this, n] { AnyagEditDblClick(n); });
      // Returning true consumes the double click, so the edit does not handle it as well.
      return true;
    case QEvent::KeyPress:
      // Keys that produce no text, such as arrows or Tab, do not mark the name as typed.
      if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) AnyagEditKeyPress(n);
      break;
    case QEvent::FocusOut:
      // Queued like the diagnosis exit, so the handler runs after focus has moved and can hand it
      // back.
      if (controls::LeavesTheField(event))
        QMetaObject::invokeMethod(
            this, [this, n] { platform::ui::Guarded([this, n] { AnyagEditExit(n); }); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void ShowMagiDlg() {
  modal::Run<TMagiDlg>(MagiDlg, [] { return new TMagiDlg(platform::ui::WorkWindow()); },
                       {.show = [](TMagiDlg& f) {
                         // FormShow has no failure path, so the show step always reports true.
                         f.FormShow();
                         return true;
                       }});
}
