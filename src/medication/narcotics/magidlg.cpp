#include "medication/narcotics/magidlg.h"

#include <QApplication>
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
#include "ui_magidlg.h"

using magirecipe::kIngredients;

namespace magiform {

const QString kNameField = QStringLiteral("MAGINEVE");

}  // namespace magiform

TMagiDlg::TMagiDlg(QWidget* parent) : QDialog(parent) {
  Ui::TMagiDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);

  MagiGrid->Model()->SetColumns({{magiform::kNameField, QString(), 240}});
  MagiGrid->horizontalHeader()->hide();
  MagiGrid->horizontalHeader()->setStretchLastSection(true);
  for (QLineEdit* e : AnyagEdit) e->installEventFilter(this);
  for (QLineEdit* e : MenyEdit) e->setMaxLength(magirecipe::kQuantityLength);
  BnoEdit->setMaximumWidth(BnoEdit->fontMetrics().averageCharWidth() * 10);
  BnoEdit->installEventFilter(this);
  merkunit::GiveAccelerators({UjBtn, ModositBtn, TorolBtn, RogzitBtn, MegsemBtn, KilepBtn, HelpBtn});

  MagiGrid->onRowChanged = [this](int row) {
    if (!loading_) platform::ui::Guarded([this, row] { MoveTo(row); });
  };
  connect(UjneveEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (current_ < 0 || loading_) return;
    rows_[current_].name = text;
    MagiGrid->Model()->SetValue(current_, magiform::kNameField, text);
  });
  connect(BnoEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The diagnosis is kept in upper case whatever is typed.
    if (text == text.toUpper()) return;
    const int cursor = BnoEdit->cursorPosition();
    BnoEdit->setText(text.toUpper());
    BnoEdit->setCursorPosition(cursor);
  });
  connect(BnoBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BnoBtnClick(); }); });
  connect(UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(ModositBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ModositBtnClick(); }); });
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { MegsemBtnClick(); }); });
  connect(TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, magidlg::kHelpContext);
}

void TMagiDlg::TakeWidgets(const Ui::TMagiDlg& ui) {
  MagiGrid = ui.MagiGrid;
  UjneveLabel = ui.UjneveLabel;
  UjneveEdit = ui.UjneveEdit;
  ReceptPanel = ui.ReceptPanel;
  AnyagEdit = {ui.Anyag1Edit, ui.Anyag2Edit, ui.Anyag3Edit, ui.Anyag4Edit, ui.Anyag5Edit,
               ui.Anyag6Edit, ui.Anyag7Edit, ui.Anyag8Edit, ui.Anyag9Edit, ui.Anyag10Edit};
  DimEdit = {ui.DimEdit1, ui.DimEdit2, ui.DimEdit3, ui.DimEdit4, ui.DimEdit5,
             ui.DimEdit6, ui.DimEdit7, ui.DimEdit8, ui.DimEdit9, ui.DimEdit10};
  MenyEdit = {ui.MenyEdit1, ui.MenyEdit2, ui.MenyEdit3, ui.MenyEdit4, ui.MenyEdit5,
              ui.MenyEdit6, ui.MenyEdit7, ui.MenyEdit8, ui.MenyEdit9, ui.MenyEdit10};
  SignatEdit = ui.SignatEdit;
  BnoBtn = ui.BnoBtn;
  BnoEdit = ui.BnoEdit;
  BNOText1 = ui.BNOText1;
  UjBtn = ui.UjBtn;
  ModositBtn = ui.ModositBtn;
  TorolBtn = ui.TorolBtn;
  RogzitBtn = ui.RogzitBtn;
  MegsemBtn = ui.MegsemBtn;
  KilepBtn = ui.KilepBtn;
  HelpBtn = ui.SugoBtn;
}

TMagiDlg::~TMagiDlg() {
  if (MagiDlg == this) MagiDlg = nullptr;
}

void TMagiDlg::FormShow() {
  ReceptPanel->setEnabled(false);
  Load(0);
  MagiGrid->setFocus();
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
  for (int i = 0; i < int(rows_.size()); ++i)
    if (keepId != 0 && rows_[i].id == keepId) current_ = i;
  // A row that went (deleted, or never stored) leaves the cursor where it stood.
  if (current_ < 0 && !rows_.empty()) current_ = std::clamp(before, 0, int(rows_.size()) - 1);
  ShowRows();
  LoadEdits();
}

void TMagiDlg::ShowRows() {
  QVector<QSqlRecord> records;
  for (const magirecipe::Recipe& r : rows_) {
    QSqlRecord record;
    record.append(QSqlField(magiform::kNameField, QMetaType(QMetaType::QString)));
    record.setValue(0, r.name);
    records << record;
  }
  loading_ = true;
  MagiGrid->Model()->SetRows(records);
  MagiGrid->ApplyColumnWidths();
  if (current_ >= 0) MagiGrid->SetCurrentRow(current_);
  loading_ = false;
}

void TMagiDlg::PostEdits() {
  if (current_ < 0 || current_ >= int(rows_.size())) return;
  magirecipe::Recipe& r = rows_[current_];
  r.name = UjneveEdit->text();
  for (int i = 0; i < kIngredients; ++i) {
    r.ingredients[i].name = AnyagEdit[i]->text();
    r.ingredients[i].unit = DimEdit[i]->text();
    r.ingredients[i].quantity = MenyEdit[i]->text();
  }
  r.signatura = SignatEdit->text();
  r.bno = BnoEdit->text();
}

void TMagiDlg::LoadEdits() {
  const magirecipe::Recipe empty;
  const magirecipe::Recipe& r = current_ >= 0 && current_ < int(rows_.size()) ? rows_[current_] : empty;
  loading_ = true;
  UjneveEdit->setText(r.name);
  for (int i = 0; i < kIngredients; ++i) {
    AnyagEdit[i]->setText(r.ingredients[i].name);
    DimEdit[i]->setText(r.ingredients[i].unit);
    MenyEdit[i]->setText(r.ingredients[i].quantity);
  }
  SignatEdit->setText(r.signatura);
  BnoEdit->setText(r.bno);
  loading_ = false;
}

void TMagiDlg::MoveTo(int row) {
  if (row == current_ || row < 0 || row >= int(rows_.size())) return;
  PostEdits();
  current_ = row;
  LoadEdits();
  BnoEditExit();
}

void TMagiDlg::SetCurrentRow(int row) {
  MagiGrid->SetCurrentRow(row);
  MoveTo(row);
}

void TMagiDlg::Set_modosit() {
  state_ = State::Browse;
  // Nothing can be typed while there is no way to store it.
  ReceptPanel->setEnabled(false);
  UjneveEdit->hide();
  UjneveLabel->hide();
  MagiGrid->setEnabled(true);
  TorolBtn->setEnabled(!rows_.empty());
  ModositBtn->setEnabled(!rows_.empty());
  RogzitBtn->setText(QStringLiteral("Módosít"));
  merkunit::GiveAccelerators({UjBtn, ModositBtn, TorolBtn, RogzitBtn, MegsemBtn, KilepBtn, HelpBtn});
  RogzitBtn->hide();
  MegsemBtn->hide();
  BnoEditExit();
}

void TMagiDlg::BnoEditExit() {
  BNOText1->setText(merkunit::LookupBno(BnoEdit->text(), false));
  if (BNOText1->text() == QLatin1String("-")) BnoEdit->setFocus();
}

void TMagiDlg::BnoBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BnoEdit->setText(bno->code);
  BNOText1->setText(bno->name);
}

void TMagiDlg::UjBtnClick() {
  PostEdits();
  rows_.push_back({});
  current_ = int(rows_.size()) - 1;
  ShowRows();
  LoadEdits();
  state_ = State::New;
  ReceptPanel->setEnabled(true);
  UjneveEdit->show();
  UjneveLabel->show();
  MagiGrid->setEnabled(false);
  TorolBtn->setEnabled(false);
  ModositBtn->setEnabled(false);
  RogzitBtn->setText(QStringLiteral("Új rögzítése"));
  merkunit::GiveAccelerators({UjBtn, ModositBtn, TorolBtn, RogzitBtn, MegsemBtn, KilepBtn, HelpBtn});
  RogzitBtn->show();
  MegsemBtn->show();
  BnoEditExit();
  UjneveEdit->setFocus();
}

void TMagiDlg::ModositBtnClick() {
  if (current_ < 0) return;
  if (state_ != State::New) state_ = State::Modify;
  UjneveEdit->show();
  UjneveLabel->show();
  ReceptPanel->setEnabled(true);
  RogzitBtn->setText(state_ == State::New ? QStringLiteral("Új rögzítése") : QStringLiteral("Módosít"));
  merkunit::GiveAccelerators({UjBtn, ModositBtn, TorolBtn, RogzitBtn, MegsemBtn, KilepBtn, HelpBtn});
  RogzitBtn->show();
  MegsemBtn->show();
  UjneveEdit->setFocus();
}

void TMagiDlg::RogzitBtnClick() {
  PostEdits();
  const int unnamed = magirecipe::FirstUnnamed(read_, rows_);
  if (unnamed >= 0) {
    if (unnamed != current_) SetCurrentRow(unnamed);
    platform::ui::ShowWarning(QString::fromUtf8(magirecipe::kNoName), QString::fromUtf8(magirecipe::kNoNameCaption));
    UjneveEdit->setFocus();
    return;
  }
  if (const auto bad = magirecipe::FirstBadQuantity(read_, rows_)) {
    if (bad->row != current_) SetCurrentRow(bad->row);
    QLineEdit* edit = MenyEdit[bad->ingredient - 1];
    platform::ui::ShowWarning(QString::fromUtf8(magirecipe::kBadQuantity).arg(bad->ingredient).arg(edit->text()),
                              QString::fromUtf8(magirecipe::kBadQuantityCaption));
    edit->setFocus();
    return;
  }
  // All the session's changes or none; a failure leaves them in the dialog.
  const std::vector<int> ids = magirecipe::ApplyChanges(adatok->Adat(), read_, rows_);
  Load(current_ >= 0 ? ids[current_] : 0);
  Set_modosit();
  ReceptPanel->setEnabled(false);
  MagiGrid->setFocus();
}

void TMagiDlg::MegsemBtnClick() {
  Load(current_ >= 0 ? rows_[current_].id : 0);
  Set_modosit();
  ReceptPanel->setEnabled(false);
  MagiGrid->setFocus();
}

void TMagiDlg::TorolBtnClick() {
  if (current_ < 0) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(magirecipe::kAskDelete), QString::fromUtf8(magirecipe::kDeleteCaption))) {
    // A recipe being edited stays as it is: leaving its state would strand the typed changes.
    if (state_ == State::Browse) Set_modosit();
    return;
  }
  magirecipe::DeleteRecipe(adatok->Adat(), rows_[current_].id);
  // The list comes back as stored: changes typed into other recipes go with the refresh.
  Load(0);
  Set_modosit();
}

void TMagiDlg::AnyagEditDblClick(int n) {
  if (current_ < 0 || n < 1 || n > kIngredients) return;
  const std::optional<gylista::Picked> ingredient = ShowGylistaDlg(gylista::Mode::MagiIngredient);
  if (!ingredient || ingredient->name.isEmpty()) return;
  AnyagEdit[n - 1]->setText(ingredient->name);
  rows_[current_].ingredients[n - 1].code = ingredient->code;
}

void TMagiDlg::AnyagEditKeyPress(int n) {
  if (n >= 1 && n <= magirecipe::kTypedCheckIngredients) ingredientTyped_ = true;
}

void TMagiDlg::AnyagEditExit(int n) {
  if (current_ < 0 || n < 1 || n > kIngredients) return;
  QString& code = rows_[current_].ingredients[n - 1].code;
  if (!magirecipe::AsksAboutTypedCode(n, ingredientTyped_, code)) return;
  if (platform::ui::AskYesNo(QString::fromUtf8(magirecipe::kAskClearCode), QString())) code.clear();
  ingredientTyped_ = false;
  DimEdit[n - 1]->setFocus();
}

int TMagiDlg::IngredientOf(QObject* watched) const {
  for (int i = 0; i < kIngredients; ++i)
    if (watched == AnyagEdit[i]) return i + 1;
  return 0;
}

bool TMagiDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BnoEdit && event->type() == QEvent::FocusOut && controls::LeavesTheField(event)) {
    // After the focus has moved: the handler may hand it back.
    QMetaObject::invokeMethod(
        this, [this] { platform::ui::Guarded([this] { BnoEditExit(); }); }, Qt::QueuedConnection);
    return false;
  }
  const int n = IngredientOf(watched);
  if (n == 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      platform::ui::Guarded([this, n] { AnyagEditDblClick(n); });
      return true;
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) AnyagEditKeyPress(n);
      break;
    case QEvent::FocusOut:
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
  modal::Run<TMagiDlg>(MagiDlg, [] { return new TMagiDlg(QApplication::activeWindow()); },
                       {.show = [](TMagiDlg& f) {
                         f.FormShow();
                         return true;
                       }});
}
