/*
 * Lets the doctor edit the current patient's public-healthcare drug and medical-aid lists and
 * print the certificate. Each grid's GridModel is loaded from kgylists; an edit marks its row in
 * dirtyDrugs_ or dirtyAids_, beside the record as first read in readDrugs_ or readAids_.
 * StoreEdits saves the marked rows one by one: when a grid is left, and before any reload, delete,
 * import, print or close. A refused row stays marked, is shown once through toldDrugs_ or
 * toldAids_, and gets the cursor. Load rereads a list while carrying the edits still waiting over
 * to the same IDs, so a reload never loses typed values.
 */
#include "medication/kgy/kgydlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <algorithm>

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
#include "platform/ui/gridleave.h"
#include "platform/ui/guarded.h"
#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"
#include "platform/ui/refusedrows.h"
#include "platform/ui/workwindow.h"
#include "ui_kgydlg.h"

namespace kgyform {

using platform::ui::GridColumn;

// Editors hold no more than the column stores. The drug grid's form column offers a pick list
// of the usual forms; any other text may be typed.
platform::ui::PickListDelegate* MakeEditDelegate(platform::ui::DataGrid* grid, bool aidList) {
  // Maps a column index to its field name; an index outside the columns gives a default column
  // whose field is empty.
  auto field = [grid](int column) { return grid->Model()->Columns().value(column).field; };
  return new platform::ui::PickListDelegate(
      [aidList, field](int column) { return kgylists::EditLength(aidList, field(column)); },
      [aidList, field](const QModelIndex& index) {
        // Only the drug grid's FORMA column gets a pick list; an empty list leaves a plain text
        // editor.
        return !aidList && field(index.column()) == QLatin1String("FORMA") ? kgyrules::kFormaPickList : QStringList();
      },
      grid);
}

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

}  // namespace kgyform

TKgyDlg::TKgyDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKgyDlg>()) {
  ui_->setupUi(this);
  // Button ids 0 and 1 equal the kgycertificate::Purpose values, so checkedId() can be compared
  // with kBudgetReview when printing.
  Cel = new QButtonGroup(this);
  Cel->setObjectName(QStringLiteral("Cel"));
  Cel->addButton(ui_->Cel0, 0);
  Cel->addButton(ui_->Cel1, 1);
  kgyform::SetUpGrid(ui_->KgyGrid, kgyform::DrugColumns());
  ui_->KgyGrid->setItemDelegate(kgyform::MakeEditDelegate(ui_->KgyGrid, false));
  kgyform::SetUpGrid(ui_->KgyGyseGrid, kgyform::AidColumns());
  ui_->KgyGyseGrid->setItemDelegate(kgyform::MakeEditDelegate(ui_->KgyGyseGrid, true));
  Cel->button(kgycertificate::kEntitlement)->setChecked(true);

  connect(ui_->UjBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::UjBtnClick));
  connect(ui_->TorolBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::TorolBtnClick));
  connect(ui_->OssztorolBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::OssztorolBtnClick));
  connect(ui_->UjBtn2, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::UjBtn2Click));
  connect(ui_->TorolBtn2, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TKgyDlg::TorolBtn2Click));
  connect(ui_->AllgyimportBtn, &QPushButton::clicked, this,
          platform::ui::GuardedSlot(this, &TKgyDlg::AllgyimportBtnClick));
  // Print is guarded here rather than through GuardedSlot because closing depends on its result:
  // the window is accepted only after a successful print, and an error leaves printed false and
  // the window open.
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtnClick(); });
    if (printed) accept();
  });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  for (platform::ui::DataGrid* g : {ui_->KgyGrid, ui_->KgyGyseGrid}) {
    // Every edit a cell editor commits marks its row as waiting to be stored.
    g->Model()->onEdited = [this, g](int row, int) { Edited(g, row); };
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& index) {
      // Only a double click in the BNO column opens the BNO search; other columns ignore it.
      if (index.column() == g->Model()->ColumnOf(QStringLiteral("BNO"))) BnoCellDblClick(g, index.row());
    });
  }
  // Opening a cell's editor is not leaving the grid; the store runs once the leave is over. A
  // row another workstation changed offers to read the list again.
  new platform::ui::GridLeaveWatch(ui_->KgyGrid, [this] { KgyGridExit(); }, [this] {
    // Reading the list again drops every waiting edit of this list, not only the changed row's, so
    // Load carries none of them over.
    dirtyDrugs_.clear();
    RefreshDrugs();
  });
  new platform::ui::GridLeaveWatch(ui_->KgyGyseGrid, [this] { KgyGyseGridExit(); }, [this] {
    dirtyAids_.clear();
    RefreshAids();
  });

  merkunit::GiveAccelerators({ui_->UjBtn, ui_->TorolBtn, ui_->OssztorolBtn, ui_->UjBtn2, ui_->TorolBtn2,
                              ui_->AllgyimportBtn, ui_->PrintBtn, ui_->KilepBtn, ui_->SugoBtn});
  modal::WireHelp(this, kgydlg::kHelpContext);
}

TKgyDlg::~TKgyDlg() {
  // The global pointer is cleared only while it still points to this window.
  if (KgyDlg == this) KgyDlg = nullptr;
}

platform::ui::GridModel* TKgyDlg::qKgy() const { return ui_->KgyGrid->Model(); }
platform::ui::GridModel* TKgyDlg::qKgy_gyse() const { return ui_->KgyGyseGrid->Model(); }

bool TKgyDlg::FormShow() {
  setWindowTitle(QStringLiteral("Közgyógyellátás igénylés - ") + currentpatient::Get().CurrentPatientName +
                 QStringLiteral(" (") + currentpatient::Get().BirthDateText() + u')');
  // Selects the first row of each list; the stores run first, though at the first showing no row
  // is marked yet.
  RefreshDrugs(0);
  RefreshAids(0);
  ui_->OssztorolBtn->setEnabled(true);
  ui_->AllgyimportBtn->setEnabled(kgylists::HasPermanentItems(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  merkunit::ScaleFormToScreen(this);
  // The keyboard starts on the drug list, or on adding the first drug.
  if (ui_->KgyGrid->isEnabled())
    ui_->KgyGrid->setFocus();
  else
    ui_->UjBtn->setFocus();
  return true;
}

void TKgyDlg::RefreshDrugs(int selectRow) {
  // Waiting edits are stored before the list is reread; rows refused here stay marked, and Load
  // puts their values back.
  StoreDrugs(platform::ui::Tell::All);
  QSqlQuery q = kgylists::SelectDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  Load(ui_->KgyGrid, q, dirtyDrugs_, readDrugs_, selectRow);
  UpdateDrugControls();
}

void TKgyDlg::RefreshAids(int selectRow) {
  StoreAids(platform::ui::Tell::All);
  QSqlQuery q = kgylists::SelectAids(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  Load(ui_->KgyGyseGrid, q, dirtyAids_, readAids_, selectRow);
  UpdateAidControls();
}

void TKgyDlg::Load(platform::ui::DataGrid* grid, QSqlQuery& query, QSet<int>& dirty, QVector<QSqlRecord>& read,
                   int selectRow) {
  platform::ui::GridModel* m = grid->Model();
  struct Waiting {
    QSqlRecord read, edited;
  };
  // Waiting edits are keyed by ID because a reload can renumber the rows.
  QHash<QString, Waiting> waiting;  // by ID
  // Marked rows at or past the end of the model have no record to carry over and are skipped.
  for (int row : std::as_const(dirty))
    if (row < m->RowCount())
      waiting.insert(m->Value(row, QStringLiteral("ID")).toString(), {read.value(row), m->Record(row)});
  const QModelIndex at = grid->currentIndex();
  // The current row is remembered by ID, so it can be found again after the reload.
  const QString atId = at.isValid() ? m->Value(at.row(), QStringLiteral("ID")).toString() : QString();
  m->Load(query);
  read = m->Records();
  dirty.clear();
  (grid == ui_->KgyGrid ? toldDrugs_ : toldAids_).Clear();
  int refusedAt = -1;
  for (int row = 0; row < m->RowCount(); ++row) {
    const QString id = m->Value(row, QStringLiteral("ID")).toString();
    // A row whose ID no longer comes back, for example one deleted at another workstation, loses
    // its waiting edit.
    if (!waiting.contains(id)) continue;
    const Waiting& w = waiting[id];
    for (const platform::ui::GridColumn& c : m->Columns())
      if (c.editable) m->SetValue(row, c.field, w.edited.value(c.field));
    // The row keeps the record as first read, so the later save is given that record and not the
    // one just loaded.
    read[row] = w.read;
    dirty.insert(row);
    if (id == atId) refusedAt = row;
  }
  // The current row stays where it was when that row still waits to be stored, in the same column.
  // Otherwise selectRow is chosen, and a negative or too-large value falls to the last row: after
  // deleting row 4 of 5, selectRow 4 in 4 rows selects row 3.
  if (refusedAt >= 0)
    grid->setCurrentIndex(m->index(refusedAt, at.column()));
  else if (m->RowCount() > 0)
    grid->SetCurrentRow(selectRow < 0 || selectRow >= m->RowCount() ? m->RowCount() - 1 : selectRow);
}

void TKgyDlg::UpdateDrugControls() {
  const bool any = qKgy()->RowCount() > 0;
  ui_->TorolBtn->setEnabled(any);
  // An empty grid is disabled, which is why FormShow then focuses the new-drug button.
  ui_->KgyGrid->setEnabled(any);
  // Emptied by a delete, nothing is left to delete; a new row enables it again.
  if (any) ui_->OssztorolBtn->setEnabled(true);
}

void TKgyDlg::UpdateAidControls() {
  const bool any = qKgy_gyse()->RowCount() > 0;
  ui_->TorolBtn2->setEnabled(any);
  ui_->KgyGyseGrid->setEnabled(any);
}

void TKgyDlg::UjBtnClick() {
  gyogyunit::BlankPrescription = false;
  const std::optional<drugchoice::PickedDrug> pick = ShowGyogyvalDlg(drugselect::DrugPick::Kgy);
  // The list is reread only when something was actually added.
  if (pick && kgylists::AddPickedDrug(adatok->Adat(), adatok->Torzs(), currentpatient::Get().CurrentPatientId, *pick))
    RefreshDrugs();
}

void TKgyDlg::UjBtn2Click() {
  const std::optional<gylista::Picked> aid = ShowGylistaDlg(gylista::Mode::Kgy);
  if (aid && kgylists::AddPickedAid(adatok->Adat(), currentpatient::Get().CurrentPatientId, aid->code, aid->name))
    RefreshAids();
}

void TKgyDlg::AllgyimportBtnClick() {
  // Both lists are stored before either result is checked, so a refusal in the drug list does not
  // keep the aid edits from being saved; a refusal in either stops the import.
  const bool drugsStored = StoreDrugs(platform::ui::Tell::All);
  const bool aidsStored = StoreAids(platform::ui::Tell::All);
  if (!drugsStored || !aidsStored) return;
  const kgylists::ImportResult added =
      kgylists::ImportPermanent(adatok->Adat(), adatok->Torzs(), currentpatient::Get().CurrentPatientId);
  // Each list is reread only when the import added rows to it.
  if (added.drugs > 0) RefreshDrugs();
  if (added.aids > 0) RefreshAids();
}

void TKgyDlg::TorolBtnClick() {
  const int row = ui_->KgyGrid->CurrentRow();
  // No current row, or one past the end, leaves nothing to delete.
  if (row < 0 || row >= qKgy()->RowCount()) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteOneText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  // The row's own edits go with it; a refused edit of another row stops the delete.
  const bool edited = dirtyDrugs_.remove(row);
  if (!StoreDrugs(platform::ui::Tell::All)) {
    // The store was refused elsewhere and the delete is dropped, so this row's own edit is marked
    // again rather than lost.
    if (edited) dirtyDrugs_.insert(row);
    return;
  }
  // The row number still names the same record here, because storing does not reload the list.
  kgylists::DeleteDrug(adatok->Adat(), qKgy()->Value(row, QStringLiteral("ID")));
  // Keeps the selection at the deleted row's position, or at the new last row when the last one
  // went.
  RefreshDrugs(row);
  // With the list empty, delete-all is disabled; UpdateDrugControls enables it again once a row
  // comes.
  if (qKgy()->RowCount() == 0) ui_->OssztorolBtn->setEnabled(false);
}

void TKgyDlg::OssztorolBtnClick() {
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteAllText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  dirtyDrugs_.clear();  // the rows go, their edits with them
  // Deletes every drug of the patient in the database, whether or not it was shown.
  kgylists::DeleteAllDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  RefreshDrugs();
  if (qKgy()->RowCount() == 0) ui_->OssztorolBtn->setEnabled(false);
}

void TKgyDlg::TorolBtn2Click() {
  const int row = ui_->KgyGyseGrid->CurrentRow();
  if (row < 0 || row >= qKgy_gyse()->RowCount()) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(kgydlg::kDeleteOneText), QString::fromUtf8(kgydlg::kDeleteCaption)))
    return;
  const bool edited = dirtyAids_.remove(row);
  if (!StoreAids(platform::ui::Tell::All)) {
    if (edited) dirtyAids_.insert(row);
    return;
  }
  kgylists::DeleteAid(adatok->Adat(), qKgy_gyse()->Value(row, QStringLiteral("ID")));
  RefreshAids(row);
}

// Leaving the grid tells only refusals not told before, so leaving again with the same refused
// value stays silent.
bool TKgyDlg::KgyGridExit() { return StoreDrugs(platform::ui::Tell::News); }

bool TKgyDlg::KgyGyseGridExit() { return StoreAids(platform::ui::Tell::News); }

bool TKgyDlg::StoreDrugs(platform::ui::Tell tell) {
  return StoreEdits(ui_->KgyGrid, dirtyDrugs_, readDrugs_, &kgylists::SaveDrugRow, QStringLiteral("GYNEV"),
                    toldDrugs_, tell);
}

bool TKgyDlg::StoreAids(platform::ui::Tell tell) {
  return StoreEdits(ui_->KgyGyseGrid, dirtyAids_, readAids_, &kgylists::SaveAidRow, QStringLiteral("MEGNEVEZES"),
                    toldAids_, tell);
}

// Saves each marked row through save, which gets the record as first read and the edited record,
// then takes the edited record as the new first-read state. Returns true only when no row was
// refused.
bool TKgyDlg::StoreEdits(platform::ui::DataGrid* grid, QSet<int>& dirty, QVector<QSqlRecord>& read, SaveRow save,
                         const QString& nameField, platform::ui::RefusalsTold& told, platform::ui::Tell tell) {
  platform::ui::GridModel* m = grid->Model();
  std::vector<platform::ui::RefusedRow> refused;
  {
    const platform::sql::FieldCaptions captions(m->Captions());
    refused = platform::ui::StoreEachEdited(dirty, [&](int row) {
      // A marked row past the end of the model, left from a shortened list, is just unmarked.
      if (row < m->RowCount()) {
        save(adatok->Adat(), read.value(row), m->Record(row));
        read[row] = m->Record(row);
      }
      dirty.remove(row);  // a refused row never gets here and stays edited
    });
  }
  if (refused.empty()) return true;
  // Refusals told before are filtered out according to tell.
  const std::vector<platform::ui::RefusedRow> shown = told.ToTell(refused, tell);
  if (shown.empty()) return false;  // told already: the cursor stays where the user put it
  platform::ui::ShowRefusedRows(shown, [m, &nameField](int row) { return m->Value(row, nameField).toString(); });
  const int column = m->ColumnOf(shown.front().column);
  // A refused column the grid does not show falls back to the first column.
  grid->setCurrentIndex(m->index(shown.front().row, std::max(column, 0)));
  grid->setFocus();
  return false;
}

void TKgyDlg::BnoCellDblClick(platform::ui::DataGrid* grid, int row) {
  if (row < 0 || row >= grid->Model()->RowCount()) return;
  const auto bno = ShowfrmBNO(false);
  // A cancelled search leaves the cell as it was.
  if (!bno) return;
  grid->Model()->SetValue(row, QStringLiteral("BNO"), bno->code);
  // Marked here explicitly, so the chosen code is stored with the row's other edits.
  Edited(grid, row);
}

// Marks the row dirty and tells the refusal memory that the row changed, so a new refusal of it is
// shown again.
void TKgyDlg::Edited(platform::ui::DataGrid* grid, int row) {
  (grid == ui_->KgyGrid ? dirtyDrugs_ : dirtyAids_).insert(row);
  (grid == ui_->KgyGrid ? toldDrugs_ : toldAids_).Edited(row);
}

bool TKgyDlg::PrintBtnClick() {
  const bool drugsStored = StoreDrugs(platform::ui::Tell::All);
  const bool aidsStored = StoreAids(platform::ui::Tell::All);
  if (!drugsStored || !aidsStored) return false;  // the certificate prints what is stored
  const QSqlDatabase adat = adatok->Adat();
  const int id = currentpatient::Get().CurrentPatientId;
  kgycertificate::PatientData patient = kgycertificate::ReadPatient(adat, id);
  // A missing or blank birthplace is asked for before printing.
  if (patient.szulhely.trimmed().isEmpty()) {
    QString answer;
    const bool answered = platform::ui::inputquery::InputQuery(
        {QString::fromUtf8(kgydlg::kBirthplaceCaption), QString::fromUtf8(kgydlg::kBirthplacePrompt), {}, false, 60},
        answer);
    QString store;
    // The answer is stored only when BirthplaceToStore accepts it; otherwise the birthplace stays
    // empty on the certificate.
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
  // Any id other than budget review, including none checked, prints as entitlement.
  c.purpose = Cel->checkedId() == kgycertificate::kBudgetReview ? kgycertificate::kBudgetReview
                                                                : kgycertificate::kEntitlement;
  c.betegId = id;
  // Returns the print's result, and the Print button closes the window only when it is true.
  return platform::report::Print(kgycertificate::Prepare(adat, c),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void TKgyDlg::done(int result) {
  // Closing with Esc or the window's cross leaves the grids without a focus change. A refused
  // value keeps the dialog open on it; any other database error has been shown and does not trap
  // the user in the dialog.
  bool stored = true;
  // Both lists are stored before the result is combined, so one refusal does not skip the other
  // list's store.
  platform::ui::Guarded([&] {
    const bool drugsStored = StoreDrugs(platform::ui::Tell::All);
    const bool aidsStored = StoreAids(platform::ui::Tell::All);
    stored = drugsStored && aidsStored;
  });
  // A refused value keeps the window open; a thrown error has left stored at true, so the window
  // closes.
  if (stored) QDialog::done(result);
}

void ShowKgyDlg() {
  // The window's parent is the program's work window.
  modal::Run<TKgyDlg>(KgyDlg, [] { return new TKgyDlg(platform::ui::WorkWindow()); },
                      {.show = [](TKgyDlg& f) { return f.FormShow(); }});
}
