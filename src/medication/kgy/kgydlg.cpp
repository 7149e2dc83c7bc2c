#include "medication/kgy/kgydlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/identifiers.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/gyogyunit.h"
#include "medication/kgy/kgycertificate.h"
#include "medication/kgy/kgylists.h"
#include "medication/kgy/kgyrules.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"
#include "ui_kgydlg.h"

namespace kgyform {

using platform::ui::GridColumn;

// Editors hold no more than the column stores. The drug grid's form column offers a pick list
// of the usual forms; any other text may be typed.
class EditDelegate : public QStyledItemDelegate {
 public:
  EditDelegate(platform::ui::DataGrid* grid, bool aidList) : QStyledItemDelegate(grid), grid_(grid), aids_(aidList) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString field = grid_->Model()->Columns().value(index.column()).field;
    const int length = kgylists::EditLength(aids_, field);
    if (!aids_ && field == QLatin1String("FORMA")) {
      auto* combo = new QComboBox(parent);
      combo->setObjectName(QStringLiteral("FormaPickList"));
      combo->setEditable(true);
      combo->addItems(kgyrules::kFormaPickList);
      combo->lineEdit()->setMaxLength(length);
      return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && length > 0) line->setMaxLength(length);
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      combo->setCurrentText(index.data(Qt::EditRole).toString());
    else
      QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      model->setData(index, combo->currentText(), Qt::EditRole);
    else
      QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  platform::ui::DataGrid* grid_;
  bool aids_;
};

QVector<GridColumn> DrugColumns() {
  return {{QStringLiteral("BNO"), QStringLiteral("BNO"), 55, false, true},
          {QStringLiteral("ATC"), QStringLiteral("ATC"), 70, false, false},
          {QStringLiteral("HATOANYAG"), QStringLiteral("Hatóanyag"), 120, false, false, true},
          {QStringLiteral("FORMA"), QStringLiteral("Forma"), 75, false, true},
          {QStringLiteral("GYNEV"), QStringLiteral("Gyógyszer neve"), 170, false, false, true},
          {QStringLiteral("JEL"), QStringLiteral("Jel"), 35, false, true},
          {QStringLiteral("MENNYISEG"), QStringLiteral("Napi mennyiség"), 100, false, true},
          {QStringLiteral("NAPIADAG"), QStringLiteral("Napi adagolás"), 160, false, true, true},
          {QStringLiteral("SZAKORVOS"), QStringLiteral("Szakorvos"), 75, false, true},
          {QStringLiteral("MEGJEGYZES"), QStringLiteral("Megjegyzés"), 100, false, true, true}};
}

QVector<GridColumn> AidColumns() {
  return {{QStringLiteral("BNO"), QStringLiteral("BNO"), 55, false, true},
          {QStringLiteral("ISOKOD"), QStringLiteral("ISOkód"), 100, false, false},  // twelve digits
          {QStringLiteral("MEGNEVEZES"), QStringLiteral("Segédeszköz neve"), 320, false, true, true},
          {QStringLiteral("MENNYISEG"), QStringLiteral("Havi mennyiség"), 110, false, true},
          {QStringLiteral("SZAKORVOS"), QStringLiteral("Szakorvos"), 90, false, true}};
}

void SetUpGrid(platform::ui::DataGrid* g, QVector<GridColumn> columns) {
  g->Model()->SetColumns(std::move(columns));
  g->ApplyColumnWidths();
  // A double click belongs to the BNO search; typing or a second click edits.
  g->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed);
}

bool Inside(const QWidget* area, const QWidget* w) { return w && (w == area || area->isAncestorOf(w)); }

int FieldColumn(const platform::ui::GridModel* m, const char* field) {
  for (int c = 0; c < m->Columns().size(); ++c)
    if (m->Columns()[c].field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return c;
  return -1;
}

}  // namespace kgyform

TKgyDlg::TKgyDlg(QWidget* parent) : QDialog(parent) {
  Ui::TKgyDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  kgyform::SetUpGrid(KgyGrid, kgyform::DrugColumns());
  KgyGrid->setItemDelegate(new kgyform::EditDelegate(KgyGrid, false));
  kgyform::SetUpGrid(KgyGyseGrid, kgyform::AidColumns());
  KgyGyseGrid->setItemDelegate(new kgyform::EditDelegate(KgyGyseGrid, true));
  Cel->button(kgycertificate::kEntitlement)->setChecked(true);

  connect(UjBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::UjBtnClick));
  connect(TorolBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::TorolBtnClick));
  connect(OssztorolBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::OssztorolBtnClick));
  connect(UjBtn2, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::UjBtn2Click));
  connect(TorolBtn2, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::TorolBtn2Click));
  connect(AllgyimportBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::AllgyimportBtnClick));
  connect(PrintBtn, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtnClick(); });
    if (printed) accept();
  });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  KgyGrid->Model()->onEdited = [this](int row, int) { dirtyDrugs_.insert(row); };
  KgyGyseGrid->Model()->onEdited = [this](int row, int) { dirtyAids_.insert(row); };
  for (platform::ui::DataGrid* g : {KgyGrid, KgyGyseGrid})
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& index) {
      if (index.column() == kgyform::FieldColumn(g->Model(), "BNO")) BnoCellDblClick(g, index.row());
    });
  connect(qApp, &QApplication::focusChanged, this, &TKgyDlg::FocusChanged);

  merkunit::GiveAccelerators({UjBtn, TorolBtn, OssztorolBtn, UjBtn2, TorolBtn2, AllgyimportBtn, PrintBtn, KilepBtn,
                              HelpBtn});
  modal::WireHelp(this, kgydlg::kHelpContext);
}

void TKgyDlg::TakeWidgets(const Ui::TKgyDlg& ui) {
  GyogyszerGroup = ui.GyogyszerGroup;
  KgyGrid = ui.KgyGrid;
  UjBtn = ui.UjBtn;
  TorolBtn = ui.TorolBtn;
  OssztorolBtn = ui.OssztorolBtn;
  GyseGroup = ui.GyseGroup;
  KgyGyseGrid = ui.KgyGyseGrid;
  UjBtn2 = ui.UjBtn2;
  TorolBtn2 = ui.TorolBtn2;
  AllgyimportBtn = ui.AllgyimportBtn;
  CelGroup = ui.CelGroup;
  PrintBtn = ui.PrintBtn;
  KilepBtn = ui.KilepBtn;
  HelpBtn = ui.SugoBtn;
  // The purpose's two choices answer as one group: 0 entitlement, 1 budget review.
  Cel = new QButtonGroup(this);
  Cel->setObjectName(QStringLiteral("Cel"));
  Cel->addButton(ui.Cel0, 0);
  Cel->addButton(ui.Cel1, 1);
}

TKgyDlg::~TKgyDlg() {
  if (KgyDlg == this) KgyDlg = nullptr;
}

bool TKgyDlg::FormShow() {
  setWindowTitle(QStringLiteral("Közgyógyellátás igénylés - ") + currentpatient::Get().CurrentPatientName +
                 QStringLiteral(" (") + currentpatient::Get().BirthDateText() + u')');
  RefreshDrugs(0);
  RefreshAids(0);
  OssztorolBtn->setEnabled(true);
  AllgyimportBtn->setEnabled(kgylists::HasPermanentItems(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  merkunit::ScaleFormToScreen(this);
  // The keyboard starts on the drug list, or on adding the first drug.
  if (KgyGrid->isEnabled())
    KgyGrid->setFocus();
  else
    UjBtn->setFocus();
  return true;
}

void TKgyDlg::RefreshDrugs(int selectRow) {
  KgyGridExit();
  QSqlQuery q = kgylists::SelectDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  qKgy()->Load(q);
  dirtyDrugs_.clear();
  if (qKgy()->RowCount() > 0)
    KgyGrid->SetCurrentRow(selectRow < 0 || selectRow >= qKgy()->RowCount() ? qKgy()->RowCount() - 1 : selectRow);
  UpdateDrugControls();
}

void TKgyDlg::RefreshAids(int selectRow) {
  KgyGyseGridExit();
  QSqlQuery q = kgylists::SelectAids(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  qKgy_gyse()->Load(q);
  dirtyAids_.clear();
  if (qKgy_gyse()->RowCount() > 0)
    KgyGyseGrid->SetCurrentRow(selectRow < 0 || selectRow >= qKgy_gyse()->RowCount() ? qKgy_gyse()->RowCount() - 1
                                                                                      : selectRow);
  UpdateAidControls();
}

void TKgyDlg::UpdateDrugControls() {
  const bool any = qKgy()->RowCount() > 0;
  TorolBtn->setEnabled(any);
  KgyGrid->setEnabled(any);
  // Emptied by a delete, nothing is left to delete; a new row enables it again.
  if (any) OssztorolBtn->setEnabled(true);
}

void TKgyDlg::UpdateAidControls() {
  const bool any = qKgy_gyse()->RowCount() > 0;
  TorolBtn2->setEnabled(any);
  KgyGyseGrid->setEnabled(any);
}

void TKgyDlg::UjBtnClick() {
  gyogyunit::BlankPrescription = false;
  const std::optional<drugchoice::PickedDrug> pick = ShowGyogyvalDlg(drugselect::DrugPick::Kgy);
  if (pick && kgylists::AddPickedDrug(adatok->Adat(), adatok->Torzs(), currentpatient::Get().CurrentPatientId, *pick))
    RefreshDrugs();
}

void TKgyDlg::UjBtn2Click() {
  const std::optional<gylista::Picked> aid = ShowGylistaDlg(gylista::Mode::Kgy);
  if (aid && kgylists::AddPickedAid(adatok->Adat(), currentpatient::Get().CurrentPatientId, aid->code, aid->name))
    RefreshAids();
}

void TKgyDlg::AllgyimportBtnClick() {
  KgyGridExit();
  KgyGyseGridExit();
  const kgylists::ImportResult added =
      kgylists::ImportPermanent(adatok->Adat(), adatok->Torzs(), currentpatient::Get().CurrentPatientId);
  if (added.drugs > 0) RefreshDrugs();
  if (added.aids > 0) RefreshAids();
}

void TKgyDlg::TorolBtnClick() {
  const int row = KgyGrid->CurrentRow();
  if (row < 0 || row >= qKgy()->RowCount()) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteOneText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  KgyGridExit();
  kgylists::DeleteDrug(adatok->Adat(), qKgy()->Value(row, QStringLiteral("ID")));
  RefreshDrugs(row);
  if (qKgy()->RowCount() == 0) OssztorolBtn->setEnabled(false);
}

void TKgyDlg::OssztorolBtnClick() {
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteAllText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  dirtyDrugs_.clear();  // the rows go, their edits with them
  kgylists::DeleteAllDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  RefreshDrugs();
  if (qKgy()->RowCount() == 0) OssztorolBtn->setEnabled(false);
}

void TKgyDlg::TorolBtn2Click() {
  const int row = KgyGyseGrid->CurrentRow();
  if (row < 0 || row >= qKgy_gyse()->RowCount()) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteOneText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  KgyGyseGridExit();
  kgylists::DeleteAid(adatok->Adat(), qKgy_gyse()->Value(row, QStringLiteral("ID")));
  RefreshAids(row);
}

void TKgyDlg::KgyGridExit() {
  for (int row : std::as_const(dirtyDrugs_))
    if (row < qKgy()->RowCount()) kgylists::SaveDrugRow(adatok->Adat(), qKgy()->Record(row));
  dirtyDrugs_.clear();
}

void TKgyDlg::KgyGyseGridExit() {
  for (int row : std::as_const(dirtyAids_))
    if (row < qKgy_gyse()->RowCount()) kgylists::SaveAidRow(adatok->Adat(), qKgy_gyse()->Record(row));
  dirtyAids_.clear();
}

void TKgyDlg::BnoCellDblClick(platform::ui::DataGrid* grid, int row) {
  if (row < 0 || row >= grid->Model()->RowCount()) return;
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  grid->Model()->SetValue(row, QStringLiteral("BNO"), bno->code);
  (grid == KgyGrid ? dirtyDrugs_ : dirtyAids_).insert(row);
}

void TKgyDlg::FocusChanged(QWidget* old, QWidget* now) {
  if (kgyform::Inside(KgyGrid, old) && !kgyform::Inside(KgyGrid, now))
    platform::ui::Guarded([this] { KgyGridExit(); });
  if (kgyform::Inside(KgyGyseGrid, old) && !kgyform::Inside(KgyGyseGrid, now))
    platform::ui::Guarded([this] { KgyGyseGridExit(); });
}

bool TKgyDlg::PrintBtnClick() {
  KgyGridExit();
  KgyGyseGridExit();
  const QSqlDatabase adat = adatok->Adat();
  const int id = currentpatient::Get().CurrentPatientId;
  kgycertificate::PatientData patient = kgycertificate::ReadPatient(adat, id);
  if (patient.szulhely.trimmed().isEmpty()) {
    QString answer;
    const bool answered = platform::ui::inputquery::InputQuery(
        {QString::fromUtf8(kgydlg::kBirthplaceCaption), QString::fromUtf8(kgydlg::kBirthplacePrompt), {}, false, 60},
        answer);
    QString store;
    if (kgyrules::BirthplaceToStore(answered, answer, store)) {
      // A birthplace another workstation stored meanwhile is kept and printed.
      patient.szulhely = kgycertificate::StoreBirthplace(adat, id, store) ? store
                                                                          : kgycertificate::ReadPatient(adat, id).szulhely;
    }
  }
  kgycertificate::Certificate c;
  c.nev = currentpatient::Get().CurrentPatientName;
  c.szulnev = patient.szulnev;
  c.anyjaneve = patient.anyjaneve;
  c.szul = kgycertificate::BirthText(patient.szulhely, currentpatient::Get().BirthDateText());
  c.lakcim = currentpatient::Get().CurrentPatientAddress;
  c.tartcim = patient.tartcim;
  c.taj = merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj);
  c.orvosneve = merkunit::CurrentDoctorName;
  c.pecsetszam = merkunit::CurrentDoctorStamp;
  c.antszkod = merkunit::ProviderCode;
  c.engszam = kgycertificate::ReadAntszEngszam(adat);
  c.rendelo = merkunit::OperatorAddress;
  c.tel = merkunit::OperatorPhone;
  c.purpose = Cel->checkedId() == kgycertificate::kBudgetReview ? kgycertificate::kBudgetReview
                                                                : kgycertificate::kEntitlement;
  c.betegId = id;
  return platform::report::Print(kgycertificate::Prepare(adat, c),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void TKgyDlg::done(int result) {
  // Closing with Esc or the window's cross leaves the grids without a focus change.
  platform::ui::Guarded([this] {
    KgyGridExit();
    KgyGyseGridExit();
  });
  QDialog::done(result);
}

void ShowKgyDlg() {
  modal::Run<TKgyDlg>(KgyDlg, [] { return new TKgyDlg(QApplication::activeWindow()); },
                      {.show = [](TKgyDlg& f) { return f.FormShow(); }});
}
