/*
 * Maintains the stored templates of one kind: the grid lists them by name, and the panel below
 * shows the current template's name, addressee and text. rows_ is reloaded from beutsablstore in
 * grid order, so grid row i is rows_[i]. editing_ holds a copy of the template being edited and
 * marks edit mode. Edit enters that mode. RogzitBtnClick writes the copy back through Append or
 * Update and reloads the list, and Alaphelyzetbe returns to rest. While editing_ is set, the grid
 * is disabled and its row changes no longer refresh the panel.
 */
#include "certificates/templates/sablonform.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_sablonform.h"

namespace {

using beutsablstore::Template;
using beutsablstore::TemplateKind;

// The same name serves as the grid column's key and as the field name of each row record, so the
// two must match for the names to appear.
const QString kName = QStringLiteral("SABLONNEV");
// The edit panel at rest takes the button colour; while editing it is sky blue.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

}  // namespace

TSablonForm::TSablonForm(TemplateKind kind, const Captions& captions, QWidget* parent)
    : QDialog(parent), kind_(kind), ui_(std::make_unique<Ui::TSablonForm>()) {
  ui_->setupUi(this);
  setWindowTitle(QString::fromUtf8(captions.caption));
  ui_->ListaLabel->setText(QString::fromUtf8(captions.listCaption));
  // A certificate template has no addressee.
  ui_->CelLabel->setVisible(kind == TemplateKind::Referral);
  ui_->DBEdit1->setVisible(kind == TemplateKind::Referral);
  ui_->SablonGrid->Model()->SetColumns({platform::ui::GridColumn{kName, QStringLiteral("Sablonnév"), 300}});
  ui_->SablonGrid->ApplyColumnWidths();
  ui_->SablonGrid->horizontalHeader()->setStretchLastSection(true);
  // The check keeps a row change during editing from overwriting the typed texts with the stored
  // ones.
  ui_->SablonGrid->onRowChanged = [this](int) {
    if (!editing_) ShowCurrent();
  };
  ui_->Panel1->setAutoFillBackground(true);
  // Every button handler runs inside platform::ui::Guarded rather than being connected directly.
  auto wire = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [handler] { platform::ui::Guarded(handler); });
  };
  wire(ui_->UjBtn, [this] { UjBtnClick(); });
  wire(ui_->ModositBtn, [this] { ModositBtnClick(); });
  wire(ui_->RogzitBtn, [this] { RogzitBtnClick(); });
  wire(ui_->MegsemBtn, [this] { MegsemBtnClick(); });
  wire(ui_->TorolBtn, [this] { TorolBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->ModositBtn, ui_->TorolBtn, ui_->RogzitBtn, ui_->MegsemBtn, ui_->KilepBtn});
  modal::WireHelp(this, captions.helpContext);
}

TSablonForm::~TSablonForm() = default;

void TSablonForm::FormShow() {
  // With selectId 0 the first row is selected, unless a stored template has id 0.
  Reload(0);
  Alaphelyzetbe();
  merkunit::ScaleFormToScreen(this);
}

// Rebuilds rows_ and the grid rows in the same order and selects the row whose id is selectId, or
// row 0 when none matches. For example, ids 5, 9 and 12 with selectId 9 select row 1.
void TSablonForm::Reload(int selectId) {
  rows_ = beutsablstore::List(adatok->Adat(), kind_);
  QVector<QSqlRecord> records;
  int selected = 0;
  for (const Template& t : rows_) {
    QSqlRecord r;
    QSqlField f(kName, QMetaType(QMetaType::QString));
    f.setValue(t.name);
    r.append(f);
    if (t.id == selectId) selected = records.size();
    records.push_back(r);
  }
  ui_->SablonGrid->Model()->SetRows(records);
  ui_->SablonGrid->SetCurrentRow(selected);
}

void TSablonForm::ShowCurrent() {
  const int row = ui_->SablonGrid->CurrentRow();
  // A row outside rows_, such as -1 on an empty list, shows a default Template and so clears the
  // three fields.
  const Template t = row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)] : Template{};
  ui_->UjneveEdit->setText(t.name);
  ui_->DBEdit1->setText(t.cel);
  ui_->DBMemo1->setPlainText(t.szoveg);
}

void TSablonForm::PaintPanel(bool editing) {
  ui_->Panel1->setEnabled(editing);
  QPalette p = ui_->Panel1->palette();
  // At rest the panel takes the dialog's button colour, so only edit mode stands out.
  p.setColor(QPalette::Window, editing ? kSkyBlue : palette().color(QPalette::Button));
  ui_->Panel1->setPalette(p);
}

void TSablonForm::Alaphelyzetbe() {
  // editing_ is cleared before ShowCurrent so the panel shows the stored texts again and drops any
  // typed ones.
  editing_.reset();
  ShowCurrent();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->UjneveEdit, ui_->UjneveLbl, ui_->RogzitBtn, ui_->MegsemBtn})
    w->hide();
  ui_->SablonGrid->setEnabled(true);
  ui_->UjBtn->setEnabled(true);
  // With no templates there is no row to delete or modify, so both buttons are hidden.
  const bool any = !rows_.empty();
  ui_->TorolBtn->setVisible(any);
  ui_->ModositBtn->setVisible(any);
  PaintPanel(false);
  ui_->SablonGrid->setFocus();
}

// The copy keeps its id; id 0 makes RogzitBtnClick append instead of update.
void TSablonForm::Edit(const Template& t, const QString& storeCaption) {
  editing_ = t;
  ui_->UjneveEdit->setText(t.name);
  ui_->DBEdit1->setText(t.cel);
  ui_->DBMemo1->setPlainText(t.szoveg);
  ui_->SablonGrid->setEnabled(false);
  ui_->UjBtn->setEnabled(false);
  ui_->UjneveEdit->show();
  ui_->UjneveLbl->show();
  ui_->TorolBtn->hide();
  ui_->ModositBtn->hide();
  ui_->RogzitBtn->setText(storeCaption);
  ui_->RogzitBtn->show();
  ui_->MegsemBtn->show();
  PaintPanel(true);
  ui_->UjneveEdit->setFocus();
}

void TSablonForm::UjBtnClick() {
  Template t;
  t.kind = kind_;
  Edit(t, QStringLiteral("Új rögzítése"));
}

void TSablonForm::ModositBtnClick() {
  const int row = ui_->SablonGrid->CurrentRow();
  if (row < 0 || row >= int(rows_.size())) return;
  Edit(rows_[std::size_t(row)], QStringLiteral("Módosítás"));
}

void TSablonForm::RogzitBtnClick() {
  if (!editing_) return;
  Template t = *editing_;
  t.name = ui_->UjneveEdit->text();
  // Certificate templates always store an empty addressee, whatever the hidden field holds.
  t.cel = kind_ == TemplateKind::Referral ? ui_->DBEdit1->text() : QString();
  t.szoveg = ui_->DBMemo1->toPlainText();
  // Append returns the new id, which Reload then uses to select the new row.
  if (t.id == 0)
    t.id = beutsablstore::Append(adatok->Adat(), t);
  else
    beutsablstore::Update(adatok->Adat(), *editing_, t);  // a conflict leaves the typed template in edit
  // Cleared before Reload so the grid's row-change handler no longer sees the form as editing.
  editing_.reset();
  Reload(t.id);
  Alaphelyzetbe();
}

void TSablonForm::MegsemBtnClick() { Alaphelyzetbe(); }

void TSablonForm::TorolBtnClick() {
  const int row = ui_->SablonGrid->CurrentRow();
  if (row >= 0 && row < int(rows_.size()) &&
      platform::ui::AskYesNo(QStringLiteral("Töröljük a kijelölt sablont?"), QStringLiteral("Törlés"))) {
    beutsablstore::Delete(adatok->Adat(), rows_[std::size_t(row)].id);
    Reload(0);
    // Keeps the position after a delete. Deleting row 2 of 3 leaves 2 rows and selects min(2, 1) =
    // 1; deleting the only row gives -1.
    ui_->SablonGrid->SetCurrentRow(std::min(row, int(rows_.size()) - 1));
  }
  // Runs whether or not anything was deleted, so a declined question also returns to rest.
  Alaphelyzetbe();
}
