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

bool SearchColumnOf(int column, SortColumn* out) {
  switch (column) {
    case ColNev: *out = SortColumn::Name; return true;
    case ColSzul: *out = SortColumn::BirthDate; return true;
    case ColTaj: *out = SortColumn::Taj; return true;
    case ColKarton: *out = SortColumn::Card; return true;
    default: return false;
  }
}

void DepartedModel::SetRows(std::vector<departure::DepartedRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void DepartedModel::SetSortColumn(int column) {
  sortColumn_ = column;
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int DepartedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int DepartedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant DepartedModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const departure::DepartedRow& r = rows_[index.row()];
  if (role == Qt::BackgroundRole)
    return colouring_ && r.tavoka.trimmed() == departure::kDiedReason ? QVariant(kDiedColour) : QVariant();
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColNev: return r.nev;
    case ColAmb: return r.amb;
    case ColSzul: return merkunit::DisplayDateHu(r.szuldatum);
    case ColCim: return r.fullcim;
    case ColTaj: return r.taj;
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
    return QString::fromUtf8(titles[section]);
  }
  // The sort column's title is aqua, the other searchable ones the button face.
  if (role == Qt::BackgroundRole && section < 6)
    return section == sortColumn_ ? QColor(Qt::cyan) : QApplication::palette().color(QPalette::Button);
  return {};
}

}  // namespace kijelentkezettekdlg

using namespace kijelentkezettekdlg;

TKijelentkezettekDlg::TKijelentkezettekDlg(QWidget* parent) : QDialog(parent) {
  Ui::TKijelentkezettekDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  model_ = new DepartedModel(this);
  BetegGrid->setModel(model_);
  BetegGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  BetegGrid->horizontalHeader()->setSectionResizeMode(ColCim, QHeaderView::Stretch);
  // The focused cell white on blue.
  QPalette p = BetegGrid->palette();
  p.setColor(QPalette::Highlight, Qt::blue);
  p.setColor(QPalette::HighlightedText, Qt::white);
  BetegGrid->setPalette(p);
  BetegGrid->installEventFilter(this);
  KeresLabel->setText(departure::SearchLabel(departure::SortColumn::Name));
  KeresEdit->setMaximumWidth(KeresEdit->fontMetrics().averageCharWidth() * 30);
  QPalette sample = MeghaltSzin->palette();
  sample.setColor(QPalette::Window, kDiedColour);
  MeghaltSzin->setPalette(sample);

  using namespace servicekeys;
  connect(TorzsadatBtn, &QPushButton::clicked, this, [this] { OpenMasterData(); });
  connect(AnamnBtn, &QPushButton::clicked, this, [this] { Open(action::kAnamnesis); });
  connect(TorzskartonBtn, &QPushButton::clicked, this, [this] { Open(action::kMasterCard); });
  connect(LeletBtn, &QPushButton::clicked, this, [this] { Open(action::kFindings); });
  connect(OltasBtn, &QPushButton::clicked, this, [this] { Open(action::kVaccinations); });
  connect(StatusBtn, &QPushButton::clicked, this, [this] { Open(StatusKey()); });
  connect(IrtGyogyszBtn, &QPushButton::clicked, this, [this] { Open(action::kPrescribedDrugs); });
  connect(ElozoBtn, &QPushButton::clicked, this, [this] { Open(action::kPreviousVisits); });
  connect(DokuBtn, &QPushButton::clicked, this, [this] { Open(menu::DokuprintMenu); });
  connect(BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(BetegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
  connect(BetegGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowChanged(); });
  // A dialog not built in this installation leaves its button disabled.
  AnamnBtn->setEnabled(services::Has(action::kAnamnesis));
  TorzskartonBtn->setEnabled(services::Has(action::kMasterCard));
  LeletBtn->setEnabled(services::Has(action::kFindings));
  OltasBtn->setEnabled(services::Has(action::kVaccinations));
  IrtGyogyszBtn->setEnabled(services::Has(action::kPrescribedDrugs));
  ElozoBtn->setEnabled(services::Has(action::kPreviousVisits));
  DokuBtn->setEnabled(services::Has(menu::DokuprintMenu));
}

void TKijelentkezettekDlg::TakeWidgets(const Ui::TKijelentkezettekDlg& ui) {
  BetegGrid = ui.BetegGrid;
  KeresLabel = ui.KeresLabel;
  KeresEdit = ui.KeresEdit;
  MeghaltLabel = ui.MeghaltLabel;
  MeghaltSzin = ui.MeghaltSzin;
  TorzsadatBtn = ui.TorzsadatBtn;
  AnamnBtn = ui.AnamnBtn;
  TorzskartonBtn = ui.TorzskartonBtn;
  LeletBtn = ui.LeletBtn;
  OltasBtn = ui.OltasBtn;
  StatusBtn = ui.StatusBtn;
  IrtGyogyszBtn = ui.IrtGyogyszBtn;
  ElozoBtn = ui.ElozoBtn;
  DokuBtn = ui.DokuBtn;
  BezarBtn = ui.BezarBtn;
}

TKijelentkezettekDlg::~TKijelentkezettekDlg() {
  if (KijelentkezettekDlg == this) KijelentkezettekDlg = nullptr;
  // The browser's choice is not a current patient for the rest of the program.
  DropDepartedPatient();
}

void TKijelentkezettekDlg::FormShow() {
  // Only the general practice marks the patients who died.
  const bool colouring = merkunit::EditionCode == QStringLiteral("PR");
  model_->SetColouring(colouring);
  MeghaltLabel->setVisible(colouring);
  MeghaltSzin->setVisible(colouring);
  Load(departure::SortColumn::Name, ColNev);
  merkunit::ScaleFormToScreen(this);
  BetegGrid->setFocus();
}

void TKijelentkezettekDlg::Load(departure::SortColumn order, int sortColumn) {
  order_ = order;
  search_.Clear();
  KeresEdit->clear();
  KeresLabel->setText(departure::SearchLabel(order));
  model_->SetRows(departure::ReadDeparted(adatok->Adat(), order));
  model_->SetSortColumn(sortColumn);
  if (model_->rowCount() > 0) BetegGrid->setCurrentIndex(model_->index(0, sortColumn));
  RowChanged();
}

void TKijelentkezettekDlg::TitleClick(int column) {
  departure::SortColumn order;
  if (!SearchColumnOf(column, &order)) return;
  platform::ui::Guarded([&] { Load(order, column); });
}

int TKijelentkezettekDlg::CurrentRow() const {
  const QModelIndex current = BetegGrid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

bool TKijelentkezettekDlg::GridKey(QChar key) {
  departure::SortColumn column;
  if (!SearchColumnOf(BetegGrid->currentIndex().column(), &column)) return false;
  const departure::IncrementalSearch::Result r = search_.Key(model_->Rows(), column, key);
  KeresEdit->setText(search_.Text());
  if (r.row >= 0) BetegGrid->setCurrentIndex(model_->index(r.row, BetegGrid->currentIndex().column()));
  if (r.beep) platform::ui::Beep();
  return true;
}

bool TKijelentkezettekDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BetegGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) return GridKey(u'\b');
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return GridKey(text[0]);
  }
  return QDialog::eventFilter(watched, event);
}

void TKijelentkezettekDlg::RowChanged() {
  const int row = CurrentRow();
  if (row < 0) {
    DropDepartedPatient();
    chosen_.Set({});
    TorzsadatBtn->setEnabled(false);
    StatusBtn->setEnabled(false);
    return;
  }
  const departure::DepartedRow& r = model_->Rows()[row];
  StatusBtn->setText(departure::AdultAtDeparture(r, QDate::currentDate()) ? QStringLiteral("Szűrés")
                                                                           : QStringLiteral("Status"));
  StatusBtn->setEnabled(services::Has(StatusKey()));
  TorzsadatBtn->setEnabled(true);
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = r.nev;
  p.CurrentPatientId = r.betegId;
  p.CurrentPatientBirthDate = merkunit::OrZero(r.szuldatum);
  p.CurrentPatientTaj = r.taj.trimmed();
  p.CurrentPatientAddress = r.fullcim.trimmed();
  p.CurrentPatientAmbulant = r.amb == QStringLiteral("A");
  currentpatient::Set(p);
  chosen_.Set(r.kidatum);
}

QString TKijelentkezettekDlg::StatusKey() const {
  const int row = CurrentRow();
  const bool adult = row >= 0 && departure::AdultAtDeparture(model_->Rows()[row], QDate::currentDate());
  return adult ? servicekeys::action::kScreening : servicekeys::action::kChildStatus;
}

void TKijelentkezettekDlg::Open(const QString& key) {
  if (CurrentRow() < 0) return;
  platform::ui::Guarded([&] { services::Run(key); });
  BetegGrid->setFocus();
}

void TKijelentkezettekDlg::OpenMasterData() {
  if (CurrentRow() < 0) return;
  platform::ui::Guarded([] {
    if (currentpatient::Get().CurrentPatientAmbulant)
      ShowAmbfelvDlg(QStringLiteral("régi"));
    else
      ShowBejelentDlg(QStringLiteral("régi"));
  });
  BetegGrid->setFocus();
}

void ShowKijelentkezettekDlg() {
  modal::Run<TKijelentkezettekDlg>(
      KijelentkezettekDlg, [] { return new TKijelentkezettekDlg(QApplication::activeWindow()); },
      {.show = [](TKijelentkezettekDlg& f) {
         f.FormShow();
         return true;
       }});
}
