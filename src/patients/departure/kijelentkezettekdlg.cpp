/*
 * Browses the patients whose departure is recorded, in a table model that can be sorted and
 * searched as you type on four columns, and makes the row under the cell cursor the current
 * patient. Load reads the rows in the chosen order and resets the search. The grid's event filter
 * turns typed keys into GridKey calls. Every move of the cursor goes through RowChanged, which
 * fills the shared current patient, publishes the row's departure date through chosen_ and enables
 * the buttons. The buttons run registered services for that patient, and closing the dialog zeroes
 * the current patient's id.
 */
#include "patients/departure/kijelentkezettekdlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/departure/departedchoice.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/enrolment/bejelentdlg.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_kijelentkezettekdlg.h"

namespace {

// The browser's choice stops being the current patient (the other values stay as they were).
void DropDepartedPatient() {
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientId = 0;
  currentpatient::Set(p);
}

}  // namespace

namespace kijelentkezettekdlg {

using departure::SortColumn;

// Only name, birth date, TAJ and card map to a search order. Both the header click and the typed
// keys use this to ignore the other four columns, and *out stays untouched for them.
bool SearchColumnOf(int column, SortColumn* out) {
  switch (column) {
    case ColNev: *out = SortColumn::Name; return true;
    case ColSzul: *out = SortColumn::BirthDate; return true;
    case ColTaj: *out = SortColumn::Taj; return true;
    case ColKarton: *out = SortColumn::Card; return true;
    default: return false;
  }
}

// This is a full reset, so the view's current index becomes invalid; Load sets the cursor again
// afterwards.
void DepartedModel::SetRows(std::vector<departure::DepartedRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Every title is reported as changed, because the highlighted background moves from the old sort
// column to the new one.
void DepartedModel::SetSortColumn(int column) {
  sortColumn_ = column;
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int DepartedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int DepartedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant DepartedModel::data(const QModelIndex& index, int role) const {
  // A row past the end of the stored vector gives an empty value rather than a read out of range.
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const departure::DepartedRow& r = rows_[index.row()];
  // A died row is recognised by its trimmed departure reason, and only while colouring is on;
  // FormShow turns colouring off outside the "PR" edition.
  if (role == Qt::BackgroundRole)
    return colouring_ && r.tavoka.trimmed() == departure::kDiedReason ? QVariant(kDiedColour) : QVariant();
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColNev: return r.nev;
    case ColAmb: return r.amb;
    case ColSzul: return merkunit::DisplayDateHu(r.szuldatum);
    case ColCim: return r.fullcim;
    case ColTaj: return r.taj;
    // A null card number shows as an empty cell.
    case ColKarton: return r.karton.isNull() ? QString() : r.karton.toString();
    case ColBe: return merkunit::DisplayDateHu(r.bedatum);
    case ColKi: return merkunit::DisplayDateHu(r.kidatum);
  }
  return {};
}

QVariant DepartedModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    static const char* const titles[kColumnCount] = {"Név",  "Amb",    "Szül. dátum",   "Lakcím",
                                                     "TAJ", "Karton", "Bejelentkezés", "Kijelentkezés"};
    // The titles follow the order of the Column enum, so a new column needs its title at the same
    // position.
    return QString::fromUtf8(titles[section]);
  }
  // The sort column's title is aqua, the other searchable ones the button face.
  if (role == Qt::BackgroundRole && section < 6)
    return section == sortColumn_ ? QColor(Qt::cyan) : QApplication::palette().color(QPalette::Button);
  return {};
}

}  // namespace kijelentkezettekdlg

using namespace kijelentkezettekdlg;

TKijelentkezettekDlg::TKijelentkezettekDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TKijelentkezettekDlg>()) {
  ui_->setupUi(this);
  model_ = new DepartedModel(this);
  ui_->BetegGrid->setModel(model_);
  // Columns fit their contents except the address, which takes the remaining width.
  ui_->BetegGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ui_->BetegGrid->horizontalHeader()->setSectionResizeMode(ColCim, QHeaderView::Stretch);
  // The focused cell white on blue.
  QPalette p = ui_->BetegGrid->palette();
  p.setColor(QPalette::Highlight, Qt::blue);
  p.setColor(QPalette::HighlightedText, Qt::white);
  ui_->BetegGrid->setPalette(p);
  // Keystrokes in the grid reach eventFilter first, which passes the printable ones to the search.
  ui_->BetegGrid->installEventFilter(this);
  ui_->KeresLabel->setText(departure::SearchLabel(departure::SortColumn::Name));
  // The search box is about thirty average characters wide.
  ui_->KeresEdit->setMaximumWidth(ui_->KeresEdit->fontMetrics().averageCharWidth() * 30);
  QPalette sample = ui_->MeghaltSzin->palette();
  sample.setColor(QPalette::Window, kDiedColour);
  ui_->MeghaltSzin->setPalette(sample);

  using namespace servicekeys;
  connect(ui_->TorzsadatBtn, &QPushButton::clicked, this, [this] { OpenMasterData(); });
  connect(ui_->AnamnBtn, &QPushButton::clicked, this, [this] { Open(action::kAnamnesis); });
  connect(ui_->TorzskartonBtn, &QPushButton::clicked, this, [this] { Open(action::kMasterCard); });
  connect(ui_->LeletBtn, &QPushButton::clicked, this, [this] { Open(action::kFindings); });
  connect(ui_->OltasBtn, &QPushButton::clicked, this, [this] { Open(action::kVaccinations); });
  // The status key is chosen by StatusKey at click time, because the adult or the child dialog
  // depends on the row under the cursor.
  connect(ui_->StatusBtn, &QPushButton::clicked, this, [this] { Open(StatusKey()); });
  connect(ui_->IrtGyogyszBtn, &QPushButton::clicked, this, [this] { Open(action::kPrescribedDrugs); });
  connect(ui_->ElozoBtn, &QPushButton::clicked, this, [this] { Open(action::kPreviousVisits); });
  connect(ui_->DokuBtn, &QPushButton::clicked, this, [this] { Open(menu::DokuprintMenu); });
  connect(ui_->BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BetegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
  // Each move of the cursor to another row updates the current patient and the buttons through
  // RowChanged.
  connect(ui_->BetegGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowChanged(); });
  // A dialog not built in this installation leaves its button disabled.
  ui_->AnamnBtn->setEnabled(services::Has(action::kAnamnesis));
  ui_->TorzskartonBtn->setEnabled(services::Has(action::kMasterCard));
  ui_->LeletBtn->setEnabled(services::Has(action::kFindings));
  ui_->OltasBtn->setEnabled(services::Has(action::kVaccinations));
  ui_->IrtGyogyszBtn->setEnabled(services::Has(action::kPrescribedDrugs));
  ui_->ElozoBtn->setEnabled(services::Has(action::kPreviousVisits));
  ui_->DokuBtn->setEnabled(services::Has(menu::DokuprintMenu));
}

TKijelentkezettekDlg::~TKijelentkezettekDlg() {
  // The global pointer is cleared only while it still refers to this dialog, so a newer instance
  // keeps its entry.
  if (KijelentkezettekDlg == this) KijelentkezettekDlg = nullptr;
  // The browser's choice is not a current patient for the rest of the program.
  DropDepartedPatient();
}

void TKijelentkezettekDlg::FormShow() {
  // Only the general practice marks the patients who died.
  const bool colouring = merkunit::EditionCode == QStringLiteral("PR");
  model_->SetColouring(colouring);
  ui_->MeghaltLabel->setVisible(colouring);
  ui_->MeghaltSzin->setVisible(colouring);
  // The first load sorts by name and puts the cursor in the name column.
  Load(departure::SortColumn::Name, ColNev);
  merkunit::ScaleFormToScreen(this);
  ui_->BetegGrid->setFocus();
}

// A new order discards the typed search, whose text and position belonged to the old order. The
// cursor goes to the first row in the sort column, so typing searches that column at once.
// RowChanged is also called directly, which covers an empty list where no cursor is set and no row
// change is signalled.
void TKijelentkezettekDlg::Load(departure::SortColumn order, int sortColumn) {
  order_ = order;
  search_.Clear();
  ui_->KeresEdit->clear();
  ui_->KeresLabel->setText(departure::SearchLabel(order));
  model_->SetRows(departure::ReadDeparted(adatok->Adat(), order));
  model_->SetSortColumn(sortColumn);
  if (model_->rowCount() > 0) ui_->BetegGrid->setCurrentIndex(model_->index(0, sortColumn));
  RowChanged();
}

void TKijelentkezettekDlg::TitleClick(int column) {
  departure::SortColumn order;
  // Clicks on the ambulant, address or date titles change nothing.
  if (!SearchColumnOf(column, &order)) return;
  platform::ui::Guarded([&] { Load(order, column); });
}

int TKijelentkezettekDlg::CurrentRow() const {
  const QModelIndex current = ui_->BetegGrid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

bool TKijelentkezettekDlg::GridKey(QChar key) {
  departure::SortColumn column;
  // The search runs on the cursor's column. Outside the four searchable columns the key is
  // returned unhandled, so the grid processes it itself.
  if (!SearchColumnOf(ui_->BetegGrid->currentIndex().column(), &column)) return false;
  // The search gets the rows in their current order. A found row moves the cursor within the same
  // column, and the beep sounds only when the search result asks for it.
  const departure::IncrementalSearch::Result r = search_.Key(model_->Rows(), column, key);
  ui_->KeresEdit->setText(search_.Text());
  if (r.row >= 0) ui_->BetegGrid->setCurrentIndex(model_->index(r.row, ui_->BetegGrid->currentIndex().column()));
  if (r.beep) platform::ui::Beep();
  return true;
}

bool TKijelentkezettekDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->BetegGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Backspace reaches the search as '\b'. A single printable character typed without Ctrl or Alt
    // is a search key; shortcuts and navigation keys still reach the grid.
    if (key->key() == Qt::Key_Backspace) return GridKey(u'\b');
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return GridKey(text[0]);
  }
  return QDialog::eventFilter(watched, event);
}

void TKijelentkezettekDlg::RowChanged() {
  const int row = CurrentRow();
  // With no row, the current patient's id is zeroed, an empty departure date is published, and the
  // two buttons that need a row are disabled. The other buttons stay enabled, but Open does
  // nothing without a row.
  if (row < 0) {
    DropDepartedPatient();
    chosen_.Set({});
    ui_->TorzsadatBtn->setEnabled(false);
    ui_->StatusBtn->setEnabled(false);
    return;
  }
  const departure::DepartedRow& r = model_->Rows()[row];
  // The caption follows the patient's age at departure, measured against today. It matches the
  // service that StatusKey picks.
  ui_->StatusBtn->setText(departure::AdultAtDeparture(r, QDate::currentDate()) ? QStringLiteral("Szűrés")
                                                                               : QStringLiteral("Status"));
  // The button is enabled only when the matching service is registered.
  ui_->StatusBtn->setEnabled(services::Has(StatusKey()));
  ui_->TorzsadatBtn->setEnabled(true);
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = r.nev;
  p.CurrentPatientId = r.betegId;
  p.CurrentPatientBirthDate = merkunit::OrZero(r.szuldatum);
  p.CurrentPatientTaj = r.taj.trimmed();
  p.CurrentPatientAddress = r.fullcim.trimmed();
  // Only the AMB value "A" marks an ambulant patient. OpenMasterData later uses this flag to
  // choose between the two master-data dialogs.
  p.CurrentPatientAmbulant = r.amb == QStringLiteral("A");
  currentpatient::Set(p);
  chosen_.Set(r.kidatum);
}

QString TKijelentkezettekDlg::StatusKey() const {
  const int row = CurrentRow();
  // With no row, the child status key is returned.
  const bool adult = row >= 0 && departure::AdultAtDeparture(model_->Rows()[row], QDate::currentDate());
  return adult ? servicekeys::action::kScreening : servicekeys::action::kChildStatus;
}

void TKijelentkezettekDlg::Open(const QString& key) {
  // Without a row there is no chosen patient whose chart could be opened.
  if (CurrentRow() < 0) return;
  platform::ui::Guarded([&] { services::Run(key); });
  ui_->BetegGrid->setFocus();
}

void TKijelentkezettekDlg::OpenMasterData() {
  if (CurrentRow() < 0) return;
  platform::ui::Guarded([] {
    // The flag was set by RowChanged. "régi" opens the dialog on the existing patient rather than
    // as a new entry.
    if (currentpatient::Get().CurrentPatientAmbulant)
      ShowAmbfelvDlg(QStringLiteral("régi"));
    else
      ShowBejelentDlg(QStringLiteral("régi"));
  });
  ui_->BetegGrid->setFocus();
}

void ShowKijelentkezettekDlg() {
  // The show callback loads the list and returns true.
  modal::Run<TKijelentkezettekDlg>(
      KijelentkezettekDlg, [] { return new TKijelentkezettekDlg(platform::ui::WorkWindow()); },
      {.show = [](TKijelentkezettekDlg& f) {
         f.FormShow();
         return true;
       }});
}
