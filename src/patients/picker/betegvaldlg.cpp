/*
 * The patient picker: a grid of patients from BetegvalModel, a panel of mode buttons naming what
 * the consultation loop does next, and incremental search typed straight into the grid. FormShow
 * loads the rows, reapplies the sort column kept in lastSortColumn across pickers, puts the cursor
 * on the current patient and sets which mode buttons show. OKBtnClick writes the chosen row into
 * the current-patient values and, for a visit, the eligibility stored for today, then accepts.
 * ShowBetegvalDlg saves and restores an outer picker's global pointer and action so that a nested
 * picker leaves them as they were.
 */
#include "patients/picker/betegvaldlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/currentpatient.h"
#include "core/modal.h"
#include "core/adatok.h"
#include "core/logger.h"
#include "core/mainwindow/mainmenu.h"
#include "core/servicekeys.h"
#include "core/merkroutines.h"
#include "core/services.h"
#include "platform/inifile.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_betegvaldlg.h"

using merkunit::TPickerAction;

namespace {

// Ties an action to the object name of its button in ModePanel; the constructor, FormShow and
// ModeButtonName all read kModes.
struct ModeDef {
  TPickerAction action;
  const char* name;
};

// The mode buttons of the layout and their actions.
const ModeDef kModes[] = {
    {merkunit::paVisit, "RendelesBtn"},
    {merkunit::paHomeVisit, "LakasonBtn"},
    {merkunit::paCounselling, "TanacsadasBtn"},
    {merkunit::paPreviousVisits, "ElozoekBtn"},
    {merkunit::paMasterData, "TorzsadatBtn"},
    {merkunit::paAnamnesis, "AnamnezisBtn"},
    {merkunit::paMasterCards, "TorzskartonBtn"},
    {merkunit::paFindings, "LeletekBtn"},
    {merkunit::paVaccinations, "OltasokBtn"},
    {merkunit::paPermanentDrugs, "AllgyogyBtn"},
    {merkunit::paPrescribedDrugs, "IrtgyogyBtn"},
};

// IsHighlighted compares the whole style sheet with this text, so a button counts as chosen only
// when it carries exactly this style.
const QString kHighlight = QStringLiteral("background-color: yellow;");

// Lives for the program run, shared by every picker; ForgetSortColumn sets it back to the name
// column.
int lastSortColumn = betegvaldlg::colNev;

}  // namespace

int betegvaldlg::LastSortColumn() { return lastSortColumn; }
void betegvaldlg::ForgetSortColumn() { lastSortColumn = colNev; }

TBetegvalDlg::TBetegvalDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBetegvalDlg>()) {
  ui_->setupUi(this);

  qBeteg = new betegvaldlg::BetegvalModel(this);
  qBeteg->setObjectName(QStringLiteral("qBeteg"));
  ui_->BetegGrid->setModel(qBeteg);
  ui_->BetegGrid->installEventFilter(this);
  // A title click selects that column, then sorts by it.
  connect(ui_->BetegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // With no current row, std::max puts the cursor on row 0 of the clicked column; an empty grid
    // is left alone.
    if (qBeteg->rowCount() > 0) ui_->BetegGrid->setCurrentIndex(qBeteg->index(std::max(CurrentRow(), 0), column));
    TitleClick(column);
  });
  connect(ui_->BetegGrid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { OKBtnClick(); });
  const int widths[betegvaldlg::kColumnCount] = {220, 40, 90, 250, 90, 70};
  for (int c = 0; c < betegvaldlg::kColumnCount; ++c) ui_->BetegGrid->setColumnWidth(c, widths[c]);
  // The last column takes what the window leaves, so no scroll bar shows for a few pixels.
  ui_->BetegGrid->horizontalHeader()->setStretchLastSection(true);

  for (const ModeDef& m : kModes) {
    auto* b = ui_->ModePanel->findChild<QPushButton*>(QString::fromLatin1(m.name));
    const TPickerAction action = m.action;
    connect(b, &QPushButton::clicked, this, [this, action] { ModeButtonClick(action); });
    // Keyed by action, so FormShow and ModeButtonClick repaint every button by comparing its key
    // with the chosen action.
    modeButtons_[action] = b;
  }

  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, betegvaldlg::kHelpContext);
  connect(ui_->NaptarBtn, &QPushButton::clicked, this, [this] { NaptarBtnClick(); });
  connect(ui_->AmbRejtBox, &QCheckBox::clicked, this, [this] { AmbRejtBoxClick(); });
  connect(ui_->BetegGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateOjoteLabel(); });
}

TBetegvalDlg::~TBetegvalDlg() {
  if (BetegvalDlg == this) BetegvalDlg = nullptr;
}

QString TBetegvalDlg::ModeButtonName(TPickerAction action) {
  for (const ModeDef& m : kModes)
    if (m.action == action) return QString::fromLatin1(m.name);
  return {};
}

QPushButton* TBetegvalDlg::ModeButton(TPickerAction action) const {
  auto it = modeButtons_.find(action);
  return it == modeButtons_.end() ? nullptr : it->second;
}

bool TBetegvalDlg::IsHighlighted(const QPushButton* button) {
  return button && button->styleSheet() == kHighlight;
}

int TBetegvalDlg::CurrentRow() const {
  // An empty model gives -1 even if the view still holds a stale index.
  if (qBeteg->rowCount() == 0) return -1;
  const QModelIndex i = ui_->BetegGrid->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TBetegvalDlg::SetCurrentRow(int row) {
  if (row < 0 || row >= qBeteg->rowCount()) return;
  // The cursor keeps its column; without a current index the last sort column is used.
  int column = ui_->BetegGrid->currentIndex().isValid() ? ui_->BetegGrid->currentIndex().column() : lastSortColumn;
  const QModelIndex i = qBeteg->index(row, column);
  ui_->BetegGrid->setCurrentIndex(i);
  ui_->BetegGrid->scrollTo(i);
}

void TBetegvalDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs only on the first show; later show events, such as after restoring a minimised
  // window, keep the picker's state.
  if (showHandled_) return;
  showHandled_ = true;
  FormShow();
  // Queued with a zero delay so the empty-register check runs after the show event, once the
  // window is on screen.
  QTimer::singleShot(0, this, [this] { FormFirstPaint(); });
}

void TBetegvalDlg::FormShow() {
  using namespace betegvaldlg;
  // The chosen action's button, or no buttons at all for a plain pick.
  const bool pickOnly = merkunit::PickerAction == merkunit::paPickOnly;
  ui_->ModePanel->setVisible(!pickOnly);
  ui_->NaptarBtn->setVisible(!pickOnly);
  if (!pickOnly) {
    for (auto& [action, b] : modeButtons_) b->setStyleSheet(action == merkunit::PickerAction ? kHighlight : QString());
  }
  // The hide-ambulant switch as this workstation left it (setting it programmatically does
  // not run the click handler).
  platform::IniFile ini(merkunit::LocalSettingsPath());
  // The switch is read only when the settings file exists; otherwise it keeps its state from the
  // layout.
  if (ini.Exists())
    ui_->AmbRejtBox->setChecked(ini.ReadBool(QStringLiteral("Other"), QStringLiteral("amb_rejt"), false));
  OpenQuery();
  // Sorted as the last picker was.
  const int column = lastSortColumn;
  // The cursor is set in the sort column first, because TitleClick scrolls to the current row in
  // that column.
  ui_->BetegGrid->setCurrentIndex(qBeteg->index(0, column));
  TitleClick(column);
  // The current patient's row, else the first.
  int row =
      currentpatient::Get().CurrentPatientId > 0 ? qBeteg->RowOfPatient(currentpatient::Get().CurrentPatientId) : -1;
  // A negative row, as when no patient is current, falls back to the first row.
  if (qBeteg->rowCount() > 0) ui_->BetegGrid->setCurrentIndex(qBeteg->index(row < 0 ? 0 : row, column));
  // Typing goes to the search at once, which starts empty.
  ui_->BetegGrid->setFocus();
  ui_->Keresomezo->clear();
  confirmed_ = false;
  // No counselling in a paediatric practice; unbuilt actions cannot be chosen.
  ModeButton(merkunit::paCounselling)->setVisible(merkunit::EditionCode != QStringLiteral("GY"));
  for (const ModeDef& m : kModes) ModeButton(m.action)->setEnabled(mainmenu::ActionAvailable(m.action));
  // The column closes up over a hidden button at once, not only at the first paint.
  layout()->activate();
  ui_->ModePanel->layout()->activate();
  ui_->NaptarBtn->setEnabled(services::Has(servicekeys::menu::NaptarMenu));
  UpdateOjoteLabel();
  merkunit::ScaleFormToScreen(this);
}

void TBetegvalDlg::FormFirstPaint() {
  // Only an empty register gets here: after the warning the picker is rejected with confirmed_
  // still false, so ShowBetegvalDlg returns false.
  if (qBeteg->rowCount() > 0) return;
  platform::ui::ShowWarning(QString::fromUtf8(betegvaldlg::kNoPatients), QStringLiteral("Figyelem!"));
  qBeteg->SetRows({});
  reject();
}

void TBetegvalDlg::OpenQuery() {
  // The hide-ambulant switch filters the rows as they are loaded, so changing it needs this
  // reload.
  qBeteg->SetRows(betegvaldlg::LoadPickerRows(adatok->Adat(), ui_->AmbRejtBox->isChecked()));
}

void TBetegvalDlg::PaintTitles(int) { ui_->BetegGrid->horizontalHeader()->viewport()->update(); }

void TBetegvalDlg::TitleClick(int column) {
  using namespace betegvaldlg;
  // The header is repainted, the search label changed and the search cleared only when SortBy
  // returns true; lastSortColumn is stored in either case.
  if (qBeteg->SortBy(column)) {
    PaintTitles(column);
    ui_->KeresesLbl->setText(SearchLabel(column));
    ui_->Keresomezo->clear();
    search_.Clear();
    const int row = CurrentRow();
    if (row >= 0) ui_->BetegGrid->scrollTo(qBeteg->index(row, column));
  }
  lastSortColumn = column;
}

void TBetegvalDlg::GridKeyPress(QChar key) {
  int column = ui_->BetegGrid->currentIndex().isValid() ? ui_->BetegGrid->currentIndex().column() : lastSortColumn;
  // The search runs in the cursor's column; a non-negative result row moves the cursor there, and
  // the beep flag sounds a beep.
  const auto result = search_.Key(*qBeteg, column, key);
  ui_->Keresomezo->setText(search_.Text());
  if (result.row >= 0) SetCurrentRow(result.row);
  if (result.beep) platform::ui::Beep();
}

bool TBetegvalDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->BetegGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Backspace and single printable characters without Ctrl or Alt go to the search and are
    // consumed; arrows, Enter and shortcuts fall through to the grid.
    if (key->key() == Qt::Key_Backspace) {
      GridKeyPress(u'\b');
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      GridKeyPress(text[0]);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TBetegvalDlg::AmbRejtBoxClick() {
  platform::IniFile ini(merkunit::LocalSettingsPath());
  // The choice is saved only to an existing settings file; after the reload the cursor goes to row
  // 0, because the previous row may be gone.
  if (ini.Exists()) ini.WriteBool(QStringLiteral("Other"), QStringLiteral("amb_rejt"), ui_->AmbRejtBox->isChecked());
  const int column =
      ui_->BetegGrid->currentIndex().isValid() ? ui_->BetegGrid->currentIndex().column() : lastSortColumn;
  OpenQuery();
  if (qBeteg->rowCount() > 0) ui_->BetegGrid->setCurrentIndex(qBeteg->index(0, column));
  UpdateOjoteLabel();
}

void TBetegvalDlg::ModeButtonClick(TPickerAction action) {
  // The global action changes at once, so it stays changed even if the picker is then cancelled.
  merkunit::PickerAction = action;
  for (auto& [a, b] : modeButtons_) b->setStyleSheet(a == action ? kHighlight : QString());
  ui_->BetegGrid->setFocus();
}

void TBetegvalDlg::NaptarBtnClick() { services::Run(servicekeys::menu::NaptarMenu); }

void TBetegvalDlg::UpdateOjoteLabel() {
  const int row = CurrentRow();
  // The date shown is the current row's ojotedat; no row gives an empty label.
  ui_->OjoteDatLbl->setText(row < 0 ? QString() : merkunit::DisplayDateHu(qBeteg->Row(row).ojotedat));
}

void TBetegvalDlg::OKBtnClick() {
  const int row = CurrentRow();
  // Nothing listed (every remaining patient hidden): nothing to choose, the picker stays open.
  if (row < 0) return;
  const betegvaldlg::BetegRow r = qBeteg->Row(row);
  betegvaldlg::SetCurrentPatient(r);
  if (merkunit::PickerAction == merkunit::paVisit) {
    const QDate today = QDate::currentDate();
    // Only a visit checks eligibility; when one is stored for today, a copy of the current patient
    // gets its result and is written back with Set.
    if (auto eligibility = betegvaldlg::StoredEligibilityForToday(adatok->Adat(), r.betegId, today)) {
      currentpatient::Patient p = currentpatient::Get();
      p.CurrentPatientEligibility = eligibility->result;
      currentpatient::Set(p);
      // The patient is named by the register's key only: no TAJ or other personal data in the log.
      try {
        ulogger::LogLine(ulogger::Debug,
                         QStringLiteral("Betegval: betegID: %1, ojotekell=false, beteg.ojotedat=%2, beteg.ojoteres=%3")
                             .arg(r.betegId)
                             .arg(merkunit::FormatDateHu(eligibility->checked))
                             .arg(currentpatient::Get().CurrentPatientEligibility));
      } catch (...) {
      }
    }
  }
  // Set before accept so that Confirmed already reads true when the modal run asks it.
  confirmed_ = true;
  accept();
}

bool ShowBetegvalDlg(TPickerAction action) {
  // A picker opened while another is open (the calendar's "Beteg előjegyzés" from the picker's
  // calendar) hands the open one back its action and its form; the answer is each picker's own.
  TBetegvalDlg* const outer = BetegvalDlg;
  const TPickerAction outerAction = merkunit::PickerAction;
  merkunit::PickerAction = action;
  const bool confirmed = modal::Choose<TBetegvalDlg>(
      BetegvalDlg, [] { return new TBetegvalDlg(platform::ui::WorkWindow()); }, &TBetegvalDlg::Confirmed);
  if (outer) {
    BetegvalDlg = outer;
    merkunit::PickerAction = outerAction;
  }
  return confirmed;
}
