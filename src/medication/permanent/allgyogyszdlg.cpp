/*
 * Runs the permanent-medication dialog for the current patient. The grid's rows come from
 * permanent::ReadPermanentList and are kept in read_. Edits mark rows in dirty_, and StoreEdits
 * writes them through permanent::SaveRow over the stored copy. Refresh rereads everything and
 * drops the marks, so every step that needs the rows stored (new item, delete, print, close) calls
 * StoreEdits with Tell::All before it. Closing goes through done, which runs FormClose's store and
 * closingwalk::Walk and decides from their result or exception whether the dialog may close.
 */
#include "medication/permanent/allgyogyszdlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <QStyledItemDelegate>
#include <QPushButton>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/uzenetdlg.h"
#include "medication/gyogyunit.h"
#include "medication/info/kolcsonhatdlg.h"
#include "medication/permanent/closingwalk.h"
#include "medication/permanent/javkontroll.h"
#include "medication/permanent/permanentreaders.h"
#include "medication/permanent/permanentrules.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/gridleave.h"
#include "platform/ui/guarded.h"
#include "platform/ui/refusedrows.h"
#include "platform/ui/messages.h"
#include "ui_allgyogyszdlg.h"

using platform::ui::GridColumn;

namespace {

// The entitlement and unit columns pick from their fixed lists.
class PickListDelegate : public QStyledItemDelegate {
 public:
  // The list is moved into the delegate when it is made; each editor is a non-editable combo, so
  // only a text from items_ can be committed.
  PickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* combo = new QComboBox(parent);
    combo->addItems(items_);
    return combo;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // A stored text missing from the list leaves the combo on its first item, because a
    // non-editable QComboBox only selects a matching text.
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }

 private:
  QStringList items_;
};

// Builds the grid's columns in display order: GYNEV is given with its remaining GridColumn fields
// set positionally, every other column goes through the editable helper, and SIGNAT is also
// elided.
QVector<GridColumn> AllgyogyColumns() {
  auto editable = [](const char* field, const char* title, int width) {
    GridColumn c{QString::fromLatin1(field), QString::fromUtf8(title), width};
    c.editable = true;
    return c;
  };
  auto elided = [](GridColumn c) {
    c.elide = true;
    return c;
  };
  return {{QStringLiteral("GYNEV"), QStringLiteral("Gyógyszer"), 220, false, false, true},
          editable("JOGCIM", "Jogcím", 60),
          editable("EGYSEG", "Egység", 100),
          editable("MENNY", "No.", 35),
          editable("HANYHAVI", "Hány havi", 60),
          editable("hanyszor", "Hányszor", 60),
          editable("mennyi", "Adag", 45),
          editable("adagegyseg", "Adag egység", 75),
          elided(editable("SIGNAT", "Signatura", 150)),
          editable("BNO", "BNO", 50),
          editable("JAVKELT", "Javaslat kelte", 85),
          editable("JAVERV", "Jav.érv. (hó)", 75),
          editable("JAVPECSET", "Jav. pecsét", 70),
          editable("Javnaplo", "Javaslat naplószáma", 120)};
}

}  // namespace

TAllgyogyszDlg::TAllgyogyszDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAllgyogyszDlg>()) {
  ui_->setupUi(this);
  // Columns are set before the widths and delegates because Column() finds a position by field
  // name in the model's column list.
  qAllgyogy()->SetColumns(AllgyogyColumns());
  ui_->DBGrid1->ApplyColumnWidths();
  ui_->DBGrid1->setItemDelegateForColumn(Column(QStringLiteral("JOGCIM")),
                                         new PickListDelegate(permanent::kJogcimTexts, ui_->DBGrid1));
  ui_->DBGrid1->setItemDelegateForColumn(Column(QStringLiteral("EGYSEG")),
                                         new PickListDelegate(permanent::kEgysegTexts, ui_->DBGrid1));
  // Opening a cell's editor is not leaving the grid; the store runs once the leave is over.
  new platform::ui::GridLeaveWatch(ui_->DBGrid1, [this] { DBGrid1Exit(); }, [this] { Refresh(); });
  // Each edit the model reports marks its whole row for the next store; the column is not needed
  // because a row is written as a whole.
  qAllgyogy()->onEdited = [this](int row, int) { Edited(row); };
  connect(ui_->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            // Only a move to another column counts as leaving a cell, so moving up or down within
            // one column runs no entitlement check; a first selection with no previous cell is
            // ignored.
            if (!previous.isValid() || current.column() == previous.column()) return;
            // Checked once the move is over: a box and a cursor moved back in the middle of it
            // would meet an editor half opened.
            platform::ui::AfterThisEvent(this, [this, row = previous.row(), column = previous.column()] {
              // The dialog may have been closed by the time this runs, and the check is skipped
              // then.
              if (isVisible()) DBGrid1ColExit(row, column);
            });
          });
  connect(ui_->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == Column(QStringLiteral("BNO"))) DBGrid1DblClick();
  });

  merkunit::GiveAccelerators(
      {ui_->UjBtn, ui_->TorolBtn, ui_->PrintBt, ui_->KolcsonhatBtn, ui_->KilepBtn, ui_->SugoBtn});
  modal::WireHelp(this, allgyogyszdlg::kHelpContext);

  using platform::ui::GuardedSlot;
  connect(ui_->UjBtn, &QPushButton::clicked, this, GuardedSlot(this, &TAllgyogyszDlg::UjBtnClick));
  connect(ui_->TorolBtn, &QPushButton::clicked, this, GuardedSlot(this, &TAllgyogyszDlg::TorolBtnClick));
  connect(ui_->PrintBt, &QPushButton::clicked, this, GuardedSlot(this, &TAllgyogyszDlg::PrintBtClick));
  connect(ui_->KolcsonhatBtn, &QPushButton::clicked, this, GuardedSlot(this, &TAllgyogyszDlg::KolcsonhatBtnClick));
  // Kilép goes straight to reject, whose done override does the storing and checking.
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TAllgyogyszDlg::~TAllgyogyszDlg() = default;

platform::ui::GridModel* TAllgyogyszDlg::qAllgyogy() const { return ui_->DBGrid1->Model(); }

int TAllgyogyszDlg::Column(const QString& field) const {
  return qAllgyogy()->ColumnOf(field);
}

bool TAllgyogyszDlg::FormShow() {
  // Typing in a text cell stops at what its column holds.
  qAllgyogy()->LimitLengths(platform::sql::TextColumnLengths(adatok->Adat(), QStringLiteral("allgyogy")));
  setWindowTitle(QStringLiteral("Állandó gyógyszerek - ") + currentpatient::Get().CurrentPatientName +
                 QStringLiteral(" (") + currentpatient::Get().BirthDateText() + QStringLiteral(")"));
  Refresh();
  // Narrower on screens up to 1280 pixels, so that the scaling to the screen keeps it whole.
  resize(merkunit::WorkArea().width() <= 1280 ? 990 : 1130, 566);
  merkunit::ScaleFormToScreen(this, 1024, 566);
  // The grid is disabled when the patient has no rows, and focus goes to it only otherwise.
  if (ui_->DBGrid1->isEnabled()) ui_->DBGrid1->setFocus();
  return true;
}

// Pending edit marks and refusal notices are dropped before rereading, so a caller that wants
// edits kept must run StoreEdits first; the new rows replace read_, which later saves write over.
void TAllgyogyszDlg::Refresh() {
  dirty_.clear();
  told_.Clear();
  read_ = permanent::ReadPermanentList(currentpatient::Get().CurrentPatientId);
  qAllgyogy()->SetRows(read_);
  EnableByRows();
  if (qAllgyogy()->RowCount() > 0) ui_->DBGrid1->SetCurrentRow(0);
}

// Delete and the grid are enabled only while at least one row exists.
void TAllgyogyszDlg::EnableByRows() {
  const bool any = qAllgyogy()->RowCount() > 0;
  ui_->TorolBtn->setEnabled(any);
  ui_->DBGrid1->setEnabled(any);
}

void TAllgyogyszDlg::Edited(int row) {
  dirty_.insert(row);
  // told_ learns of each new edit so that a refusal of the row can be told again for it.
  told_.Edited(row);
}

void TAllgyogyszDlg::UjBtnClick() {
  // Pending edits are stored first because the Refresh after drug selection rereads the list and
  // would drop them.
  StoreEdits(platform::ui::Tell::All);
  gyogyunit::BlankPrescription = false;
  ShowGyogyvalDlg(drugselect::DrugPick::PermanentList);
  Refresh();
  if (qAllgyogy()->RowCount() > 0) ui_->DBGrid1->setFocus();
}

void TAllgyogyszDlg::TorolBtnClick() {
  const int row = ui_->DBGrid1->CurrentRow();
  // With no current row, for example on an empty grid, nothing happens.
  if (row < 0 || row >= qAllgyogy()->RowCount()) return;
  if (!platform::ui::AskYesNo(allgyogyszdlg::kDeleteQuestion, QStringLiteral("Figyelem!"), platform::ui::Icon::Question))
    return;
  StoreEdits(platform::ui::Tell::All);
  // The row is deleted by its ID column after every pending edit is stored, so the following
  // Refresh loses no other row's change.
  permanent::DeleteRow(qAllgyogy()->Value(row, QStringLiteral("ID")).toInt());
  Refresh();
}

void TAllgyogyszDlg::DBGrid1Exit() { StoreEdits(platform::ui::Tell::News); }

void TAllgyogyszDlg::StoreEdits(platform::ui::Tell tell) {
  // A row with a value the database refuses keeps its edit and stops none of the others.
  const std::vector<platform::ui::RefusedRow> refused = platform::ui::StoreEachEdited(dirty_, [this](int row) {
    // Each dirty row is saved from its read_ copy and its current record, and read_ keeps what
    // SaveRow returns. A mark whose row index is past the row count is only removed. Rows reported
    // refused stay in dirty_.
    if (row < qAllgyogy()->RowCount()) read_[row] = permanent::SaveRow(read_.value(row), qAllgyogy()->Record(row));
    dirty_.remove(row);
  });
  // With Tell::News a refusal already told for the same edit is filtered out; Tell::All reports
  // every refused row.
  const std::vector<platform::ui::RefusedRow> shown = told_.ToTell(refused, tell);
  if (shown.empty()) return;  // nothing refused, or told already on an earlier leave
  // A negative column lookup for the refused field falls back to the first column.
  ui_->DBGrid1->setCurrentIndex(qAllgyogy()->index(shown.front().row, std::max(Column(shown.front().column), 0)));
  ui_->DBGrid1->setFocus();
  // Throwing stops the calling step; the message names each refused row by its GYNEV drug name.
  throw platform::sql::RefusedValue(
      platform::ui::RefusedRowsText(shown, [this](int row) { return qAllgyogy()->Value(row, QStringLiteral("GYNEV")).toString(); }),
      0, QString(), shown.front().column);
}

bool TAllgyogyszDlg::DBGrid1ColExit(int row, int column) {
  // Only the JOGCIM column is checked; any other column, or a row index outside the grid, passes.
  // For example, leaving JOGCIM with a text not in the known list shows the warning, puts the
  // cursor back on that cell and returns false.
  if (column != Column(QStringLiteral("JOGCIM")) || row < 0 || row >= qAllgyogy()->RowCount()) return true;
  if (permanent::IsKnownJogcim(qAllgyogy()->Value(row, QStringLiteral("JOGCIM")).toString())) return true;
  platform::ui::MessageBox(closingwalk::kBadJogcim, QStringLiteral("Hiba"), platform::ui::Icon::Warning,
                           platform::ui::Buttons::Ok);
  ui_->DBGrid1->setCurrentIndex(qAllgyogy()->index(row, column));
  return false;
}

void TAllgyogyszDlg::DBGrid1DblClick() {
  const int row = ui_->DBGrid1->CurrentRow();
  if (row < 0 || row >= qAllgyogy()->RowCount()) return;
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  // The picked code is set by code and then marked edited, so the next store writes it; a
  // cancelled picker leaves the row as it was.
  qAllgyogy()->SetValue(row, QStringLiteral("BNO"), bno->code);
  Edited(row);
}

void TAllgyogyszDlg::Jav_kontroll(bool) {
  // Drug selection checks its own row through javkontroll; the dialog checks its current one.
  const int row = ui_->DBGrid1->CurrentRow();
  if (row < 0 || row >= qAllgyogy()->RowCount()) return;
  javkontroll::Jav_kontroll(gyogyunit::InHand(), qAllgyogy()->Value(row, QStringLiteral("FAJTA")).toInt(),
                            qAllgyogy()->Value(row, QStringLiteral("JOGCIM")).toString(),
                            qAllgyogy()->Value(row, QStringLiteral("TTT")).toString());
}

// Fills the patient header variables and one dataset row per grid row, in grid order. PrintBtClick
// calls it right after storing and rereading, so it prints the stored list.
platform::report::PreparedReport TAllgyogyszDlg::PrepareAllgyogy() {
  auto report = platform::report::Report::Load(QStringLiteral(":/medication/permanent/layouts/frxAllgyogy.xml"));
  report->SetVariable(QStringLiteral("név"), currentpatient::Get().CurrentPatientName);
  report->SetVariable(QStringLiteral("szuldatum"), currentpatient::Get().BirthDateText());
  report->SetVariable(QStringLiteral("taj"), merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj));
  report->SetVariable(QStringLiteral("lakcim"), currentpatient::Get().CurrentPatientAddress);
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("GYNEV"), QStringLiteral("EGYSEG"), QStringLiteral("MENNY"), QStringLiteral("ujsignat")});
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r)
    data->AddRow({qAllgyogy()->Value(r, QStringLiteral("GYNEV")), qAllgyogy()->Value(r, QStringLiteral("EGYSEG")),
                  qAllgyogy()->Value(r, QStringLiteral("MENNY")), qAllgyogy()->Value(r, QStringLiteral("ujsignat"))});
  report->SetDataset(QStringLiteral("allgyogy"), data);
  return report->Prepare();
}

void TAllgyogyszDlg::PrintBtClick() {
  // Rows are stored and reread before the list is prepared, so the printout shows what the
  // database holds.
  StoreEdits(platform::ui::Tell::All);
  ui_->DBGrid1->setEnabled(false);
  Refresh();
  platform::report::Preview(PrepareAllgyogy(),
                            printplace::PreviewFor(printplace::Printout::List));
}

void TAllgyogyszDlg::KolcsonhatBtnClick() {
  QStringList codes;
  for (int r = 0; r < qAllgyogy()->RowCount(); ++r) codes << qAllgyogy()->Value(r, QStringLiteral("TTT")).toString();
  // kolcsonhatdlg::DrugCodes reduces the rows' TTT codes, and the interaction report opens only
  // with at least two codes left. For example, three rows reduced to one code show kTooFewDrugs
  // instead.
  codes = kolcsonhatdlg::DrugCodes(codes);
  if (codes.size() < 2) {
    platform::ui::MessageBox(kolcsonhatdlg::kTooFewDrugs, QStringLiteral(" "), platform::ui::Icon::Information,
                             platform::ui::Buttons::Ok);
    return;
  }
  ShowKolcsonhatDlg(codes);
}

bool TAllgyogyszDlg::FormClose() {
  // A refused edit throws out of here to done before any check runs.
  StoreEdits(platform::ui::Tell::All);
  // One processEvents call lets the wait window paint before the walk.
  if (uzenetdlg::ShowWait(QStringLiteral("Ellenőrzés folyamatban..."))) QCoreApplication::processEvents();
  // Grid repaints are off during the walk because it sets cell values row by row.
  ui_->DBGrid1->setUpdatesEnabled(false);
  struct Restore {
    TAllgyogyszDlg* form;
    // Restores repaints and hides the wait window on every exit, including an exception from Walk
    // or from a save inside it.
    ~Restore() {
      form->ui_->DBGrid1->setUpdatesEnabled(true);
      uzenetdlg::HideWait();
    }
  } restore{this};
  // Walk may save rows it corrects, updating read_ as it goes.
  const closingwalk::Result result = closingwalk::Walk(*qAllgyogy(), read_, gyogyunit::InHand());
  if (result.ok) return true;
  ui_->DBGrid1->setFocus();
  // A negative column lookup for the failing field falls back to column 0.
  const int column = std::max(Column(result.field), 0);
  ui_->DBGrid1->setCurrentIndex(qAllgyogy()->index(result.row, column));
  return false;
}

void TAllgyogyszDlg::done(int result) {
  // A failing row keeps the dialog open; a database error has been shown and does not trap the
  // user in it. A row another workstation changed keeps it open with the edits, unless the
  // stored rows are read again.
  bool ok = false;
  // Handlers are tried in order, so WriteConflict and RefusedValue are matched before the general
  // SqlError handler, which lets the dialog close.
  try {
    ok = FormClose();
  } catch (const platform::sql::WriteConflict& conflict) {
    if (platform::ui::OfferReload(conflict)) Refresh();
    return;
  } catch (const platform::sql::RefusedValue& refusal) {
    // A value the row cannot take (a number cell holding no number, a character the database
    // cannot hold, a text longer than its column): nothing of the row was written, the dialog
    // stays open to mend it.
    platform::ui::ShowStepError(refusal);
    return;
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    ok = true;
  }
  if (!ok) return;
  QDialog::done(result);
}

void ShowAllgyogyszDlg() {
  modal::Run<TAllgyogyszDlg>(AllgyogyszDlg, [] { return new TAllgyogyszDlg; },
                             {.show = [](TAllgyogyszDlg& f) { return f.FormShow(); }});
}
