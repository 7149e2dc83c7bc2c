/*
 * Lists the current patient's fitness examinations and acts on the chosen row. Reload loads the
 * patient's examinations into the grid, enables Print and Delete only when there are rows, chooses
 * the last row, and refreshes the detail fields through JogsiTableAfterScroll, which also runs on
 * every row change. CurrentExamination converts the chosen grid record into an examination.
 * Printing and deleting therefore act on the same row the details show. New examinations open the
 * examination form, and the list is read again afterwards.
 */
#include "certificates/driving/jogsikdlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "certificates/birthplace.h"
#include "certificates/driving/boatsign.h"
#include "certificates/driving/fitnessopinion.h"
#include "certificates/driving/jogsidlg.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_jogsikdlg.h"

namespace {
// The positions follow the order given to SetColumns; ColHajo is the column the boat sign is drawn
// in.
enum KorabbiColumn { ColDatum, ColHajo };
}

TJogsikDlg::TJogsikDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TJogsikDlg>()) {
  ui_->setupUi(this);
  ui_->KorabbiGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->KorabbiGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->KorabbiGrid->Model()->SetColumns(
      {{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 100}, {QStringLiteral("hajo"), QStringLiteral("="), 40}});
  ui_->KorabbiGrid->ApplyColumnWidths();
  boatsign::ShowIn(ui_->KorabbiGrid, ColHajo);
  ui_->KorabbiGrid->onRowChanged = [this](int) { JogsiTableAfterScroll(); };

  connect(ui_->UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(ui_->HajozasiBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { HajozasiBtnClick(); }); });
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(ui_->TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->UjBtn, ui_->HajozasiBtn, ui_->PrintBtn, ui_->TorolBtn, ui_->SugoBtn, ui_->KilepBtn});
  modal::WireHelp(this, jogsikdlg::kHelpContext);
}

TJogsikDlg::~TJogsikDlg() {
  if (JogsikDlg == this) JogsikDlg = nullptr;
}

void TJogsikDlg::FormShow() {
  Reload();
  ui_->KorabbiGrid->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TJogsikDlg::Reload() {
  QSqlQuery q = drivingstore::SelectPatientExaminations(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  ui_->KorabbiGrid->Model()->Load(q);
  const int rows = ui_->KorabbiGrid->Model()->RowCount();
  ui_->PrintBtn->setEnabled(rows > 0);
  ui_->TorolBtn->setEnabled(rows > 0);
  // The row is chosen before the details are refreshed, so the details match the selection.
  if (rows > 0) ui_->KorabbiGrid->SetCurrentRow(rows - 1);
  // This also runs when there are no rows, and then it clears the detail fields.
  JogsiTableAfterScroll();
}

std::optional<drivingstore::Examination> TJogsikDlg::CurrentExamination() const {
  const int row = ui_->KorabbiGrid->CurrentRow();
  // Returns nothing when no row is current (-1) or the index lies beyond the model after a reload.
  if (row < 0 || row >= ui_->KorabbiGrid->Model()->RowCount()) return std::nullopt;
  return drivingstore::FromRecord(ui_->KorabbiGrid->Model()->Record(row));
}

void TJogsikDlg::JogsiTableAfterScroll() {
  const auto e = CurrentExamination();
  if (!e) {
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->DBMemo1->clear();
    ui_->Kov->clear();
    ui_->CsopEdit->clear();
    return;
  }
  // The stored result id is used directly as the combo index, so the combo's items must follow the
  // order of the result ids.
  ui_->ComboBox1->setCurrentIndex(e->alkalmas);
  ui_->DBMemo1->setPlainText(e->feltetel);
  ui_->Kov->setText(merkunit::DisplayDateHu(e->kovvizsg));
  ui_->CsopEdit->setText(QString::number(e->csoport));
  // The group field and its label are shown only for licence examinations.
  const bool licence = !drivingrules::IsBoat(e->kind);
  ui_->CsopEdit->setVisible(licence);
  ui_->CsopLabel->setVisible(licence);
}

void TJogsikDlg::UjBtnClick() { NewExamination(drivingrules::ExamKind::Licence); }
void TJogsikDlg::HajozasiBtnClick() { NewExamination(drivingrules::ExamKind::Boat); }

void TJogsikDlg::NewExamination(drivingrules::ExamKind kind) {
  const QSqlRecord patient = visitreaders::PatientRow(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // The form is not opened when Recorded rejects the birth place read from the patient row.
  if (!birthplace::Recorded(patient.value(QStringLiteral("SZULHELY")).toString())) return;
  // The form's result is ignored; the list is reloaded either way, so a stored examination
  // appears.
  ShowJogsiDlg(kind);
  Reload();
  ui_->KorabbiGrid->setFocus();
}

bool TJogsikDlg::PrintBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return false;
  // Returns false when no row is chosen.
  return fitnessopinion::PrintOpinion(adatok->Adat(), *e);
}

void TJogsikDlg::TorolBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"),
                              QStringLiteral("Törlés?")))
    return;
  // The row is deleted by its id, then the reload chooses the last remaining row, or clears the
  // details when none remain.
  drivingstore::DeleteExamination(adatok->Adat(), e->id);
  Reload();
}

void ShowJogsikDlg() {
  // Run is given JogsikDlg and a factory that parents the dialog to the work window.
  modal::Run<TJogsikDlg>(JogsikDlg, [] { return new TJogsikDlg(platform::ui::WorkWindow()); },
                         {.show = [](TJogsikDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
