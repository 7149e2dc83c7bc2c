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

const QString kName = QStringLiteral("SABLONNEV");
// The edit panel at rest takes the button colour; while editing it is sky blue.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

}  // namespace

TSablonForm::TSablonForm(TemplateKind kind, const Captions& captions, QWidget* parent) : QDialog(parent), kind_(kind) {
  Ui::TSablonForm ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  setWindowTitle(QString::fromUtf8(captions.caption));
  ListaLabel->setText(QString::fromUtf8(captions.listCaption));
  // A certificate template has no addressee.
  CelLabel->setVisible(kind == TemplateKind::Referral);
  DBEdit1->setVisible(kind == TemplateKind::Referral);
  SablonGrid->Model()->SetColumns({platform::ui::GridColumn{kName, QStringLiteral("Sablonnév"), 300}});
  SablonGrid->ApplyColumnWidths();
  SablonGrid->horizontalHeader()->setStretchLastSection(true);
  SablonGrid->onRowChanged = [this](int) {
    if (!editing_) ShowCurrent();
  };
  Panel1->setAutoFillBackground(true);
  auto wire = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [handler] { platform::ui::Guarded(handler); });
  };
  wire(UjBtn, [this] { UjBtnClick(); });
  wire(ModositBtn, [this] { ModositBtnClick(); });
  wire(RogzitBtn, [this] { RogzitBtnClick(); });
  wire(MegsemBtn, [this] { MegsemBtnClick(); });
  wire(TorolBtn, [this] { TorolBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({UjBtn, ModositBtn, TorolBtn, RogzitBtn, MegsemBtn, KilepBtn});
  modal::WireHelp(this, captions.helpContext);
}

TSablonForm::~TSablonForm() = default;

void TSablonForm::TakeWidgets(const Ui::TSablonForm& ui) {
  SablonGrid = ui.SablonGrid;
  ListaLabel = ui.ListaLabel;
  Panel1 = ui.Panel1;
  CelLabel = ui.CelLabel;
  DBEdit1 = ui.DBEdit1;
  DBMemo1 = ui.DBMemo1;
  UjneveLbl = ui.UjneveLbl;
  UjneveEdit = ui.UjneveEdit;
  UjBtn = ui.UjBtn;
  ModositBtn = ui.ModositBtn;
  TorolBtn = ui.TorolBtn;
  RogzitBtn = ui.RogzitBtn;
  MegsemBtn = ui.MegsemBtn;
  KilepBtn = ui.KilepBtn;
}

void TSablonForm::FormShow() {
  Reload(0);
  Alaphelyzetbe();
  merkunit::ScaleFormToScreen(this);
}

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
  SablonGrid->Model()->SetRows(records);
  SablonGrid->SetCurrentRow(selected);
}

void TSablonForm::ShowCurrent() {
  const int row = SablonGrid->CurrentRow();
  const Template t = row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)] : Template{};
  UjneveEdit->setText(t.name);
  DBEdit1->setText(t.cel);
  DBMemo1->setPlainText(t.szoveg);
}

void TSablonForm::PaintPanel(bool editing) {
  Panel1->setEnabled(editing);
  QPalette p = Panel1->palette();
  p.setColor(QPalette::Window, editing ? kSkyBlue : palette().color(QPalette::Button));
  Panel1->setPalette(p);
}

void TSablonForm::Alaphelyzetbe() {
  editing_.reset();
  ShowCurrent();
  for (QWidget* w : std::initializer_list<QWidget*>{UjneveEdit, UjneveLbl, RogzitBtn, MegsemBtn}) w->hide();
  SablonGrid->setEnabled(true);
  UjBtn->setEnabled(true);
  const bool any = !rows_.empty();
  TorolBtn->setVisible(any);
  ModositBtn->setVisible(any);
  PaintPanel(false);
  SablonGrid->setFocus();
}

void TSablonForm::Edit(const Template& t, const QString& storeCaption) {
  editing_ = t;
  UjneveEdit->setText(t.name);
  DBEdit1->setText(t.cel);
  DBMemo1->setPlainText(t.szoveg);
  SablonGrid->setEnabled(false);
  UjBtn->setEnabled(false);
  UjneveEdit->show();
  UjneveLbl->show();
  TorolBtn->hide();
  ModositBtn->hide();
  RogzitBtn->setText(storeCaption);
  RogzitBtn->show();
  MegsemBtn->show();
  PaintPanel(true);
  UjneveEdit->setFocus();
}

void TSablonForm::UjBtnClick() {
  Template t;
  t.kind = kind_;
  Edit(t, QStringLiteral("Új rögzítése"));
}

void TSablonForm::ModositBtnClick() {
  const int row = SablonGrid->CurrentRow();
  if (row < 0 || row >= int(rows_.size())) return;
  Edit(rows_[std::size_t(row)], QStringLiteral("Módosítás"));
}

void TSablonForm::RogzitBtnClick() {
  if (!editing_) return;
  Template t = *editing_;
  t.name = UjneveEdit->text();
  t.cel = kind_ == TemplateKind::Referral ? DBEdit1->text() : QString();
  t.szoveg = DBMemo1->toPlainText();
  if (t.id == 0)
    t.id = beutsablstore::Append(adatok->Adat(), t);
  else
    beutsablstore::Update(adatok->Adat(), *editing_, t);  // a conflict leaves the typed template in edit
  editing_.reset();
  Reload(t.id);
  Alaphelyzetbe();
}

void TSablonForm::MegsemBtnClick() { Alaphelyzetbe(); }

void TSablonForm::TorolBtnClick() {
  const int row = SablonGrid->CurrentRow();
  if (row >= 0 && row < int(rows_.size()) &&
      platform::ui::AskYesNo(QStringLiteral("Töröljük a kijelölt sablont?"), QStringLiteral("Törlés"))) {
    beutsablstore::Delete(adatok->Adat(), rows_[std::size_t(row)].id);
    Reload(0);
    SablonGrid->SetCurrentRow(std::min(row, int(rows_.size()) - 1));
  }
  Alaphelyzetbe();
}
