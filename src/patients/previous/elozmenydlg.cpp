/*
 * Shows the current patient's earlier visits one at a time. FormShow reads them through
 * visithistory::PreviousVisits, puts one date per row into the grid and selects the last row. Each
 * change of the grid's current row runs ShowVisit, which fills the header labels, reads the
 * visit's diagnoses, referrals and sick-pay intake, and renders the sheet as HTML. ShowVisit keeps
 * the row in shown_ and the diagnosis lines in diagnoses_, which the print and certificate buttons
 * then use. ShowElozmenyDlg creates the dialog through modal::Run with FormShow as its show step.
 */
#include "patients/previous/elozmenydlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/previous/visithistory.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_elozmenydlg.h"

namespace elozmenyform {
// True only for the edition code "PR". It decides whether the sheet and the printout carry the
// vital-signs line.
bool GeneralPractice() { return merkunit::EditionCode == QStringLiteral("PR"); }
}  // namespace elozmenyform

TElozmenyDlg::TElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate, QWidget* parent)
    : QDialog(parent), excludeDate_(excludeDate), onlyDate_(onlyDate), ui_(std::make_unique<Ui::TElozmenyDlg>()) {
  ui_->setupUi(this);
  // ShowVisit selects an entry here by the placeIndex that VisitHeader takes from
  // visitdiagnoses::kPlaceCodes, so that index points into this list.
  ui_->EllhelyCombo->addItems(visitdiagnoses::kPlaces);
  // The sheet is later set as HTML without fonts of its own, so it renders in the widget's font.
  ui_->RichEdit->document()->setDefaultFont(ui_->RichEdit->font());

  // The first argument is the new current row. It is -1 when the grid has no current cell, and
  // ShowVisit then blanks the panel.
  connect(ui_->DatumGrid, &QTableWidget::currentCellChanged, this,
          [this](int row) { platform::ui::Guarded([this, row] { ShowVisit(row); }); });
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { NyomtatBtnClick(); }); });
  connect(ui_->IgazolasBtn, &QPushButton::clicked, this, [this] { IgazolasBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, elozmenydlg::kHelpContext);
}

TElozmenyDlg::~TElozmenyDlg() {
  // The global is cleared only while it still points at this instance, so a pointer to a newer
  // dialog is kept.
  if (ElozmenyDlg == this) ElozmenyDlg = nullptr;
}

bool TElozmenyDlg::FormShow() {
  // Invalid dates mean "not given": see PreviousVisits for how each case is queried.
  visits_ = visithistory::PreviousVisits(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                         excludeDate_, onlyDate_);
  ui_->NyomtatBtn->setEnabled(!visits_.empty());
  // The blocker lasts to the end of FormShow, so neither setRowCount nor setCurrentCell runs
  // ShowVisit.
  const QSignalBlocker quiet(ui_->DatumGrid);
  ui_->DatumGrid->setRowCount(static_cast<int>(visits_.size()));
  for (int i = 0; i < VisitCount(); ++i)
    ui_->DatumGrid->setItem(
        i, 0, new QTableWidgetItem(merkunit::DisplayDateHu(Visit(i).value(QStringLiteral("rdatum")).toDate())));
  ui_->DatumGrid->setFocus();
  setWindowTitle(QStringLiteral("Előző megjelenések  -  ") + currentpatient::Get().CurrentPatientName);
  merkunit::ScaleFormToScreen(this);
  // The latest visit first.
  if (!visits_.empty()) ui_->DatumGrid->setCurrentCell(VisitCount() - 1, 0);
  // ShowVisit therefore runs exactly once here. With 3 visits, cell (2,0) is selected silently and
  // ShowVisit(2) fills the panel. With none, ShowVisit(-1) clears it.
  ShowVisit(VisitCount() - 1);
  return true;
}

void TElozmenyDlg::ShowVisit(int row) {
  // shown_ is set even for an out-of-range row, so the print and certificate handlers see it and
  // do nothing.
  shown_ = row;
  // Cleared before the range check, so an empty panel leaves no earlier visit's lines for
  // DiagnosisLines or the printout.
  diagnoses_.clear();
  if (row < 0 || row >= VisitCount()) {
    for (QLabel* l : {ui_->IdoLabel, ui_->DatumLabel, ui_->NaploLabel, ui_->OrvosLabel}) l->clear();
    ui_->AmbLabel->hide();
    ui_->TerkatCombo->hide();
    ui_->IgazolasBtn->hide();
    ui_->RichEdit->clear();
    return;
  }
  const QSqlRecord& visit = Visit(row);
  const visithistory::Header h = visithistory::VisitHeader(visit);
  ui_->IdoLabel->setText(h.time);
  ui_->DatumLabel->setText(h.date);
  ui_->NaploLabel->setText(QStringLiteral("Naplószám: ") + h.naploszam);
  ui_->AmbLabel->setVisible(h.ambulant);
  ui_->TerkatCombo->setVisible(h.ambulant);
  // placeIndex is -1 when the place code is not found, which leaves the combo without a selection.
  ui_->EllhelyCombo->setCurrentIndex(h.placeIndex);
  ui_->TerkatCombo->setCurrentText(h.payer);
  ui_->OrvosLabel->setText(h.doctor);
  const visithistory::VisitExtras extras =
      visithistory::ReadExtras(adatok->Adat(), currentpatient::Get().CurrentPatientId, visit);
  diagnoses_ = extras.diagnoses;
  ui_->IgazolasBtn->setVisible(extras.certificate);
  // Shown when the visit has a type-2 entry in beutalo, but usable only while the certificate
  // service is registered.
  ui_->IgazolasBtn->setEnabled(services::Has(servicekeys::dialog::kEarlierCertificates));
  ui_->RichEdit->setHtml(visithistory::VisitHtml(visit, extras, elozmenyform::GeneralPractice()));
  // The cursor goes back to the start so the sheet is seen from its beginning.
  QTextCursor start = ui_->RichEdit->textCursor();
  start.movePosition(QTextCursor::Start);
  ui_->RichEdit->setTextCursor(start);
}

void TElozmenyDlg::NyomtatBtnClick() {
  if (shown_ < 0 || shown_ >= VisitCount()) return;
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List, 1);
  // Prints the diagnoses ShowVisit already read for this visit; they are not read again.
  platform::report::Print(visithistory::PrepareRendelesiLap(Visit(shown_), diagnoses_, elozmenyform::GeneralPractice()), options);
  // Focus returns to the grid so the keys keep moving between visits.
  ui_->DatumGrid->setFocus();
}

void TElozmenyDlg::IgazolasBtnClick() {
  if (shown_ < 0 || shown_ >= VisitCount()) return;
  // The earlier-certificates window lists what was issued on the visit's day.
  services::RunWith(servicekeys::dialog::kEarlierCertificates, Visit(shown_).value(QStringLiteral("rdatum")).toDate());
  ui_->DatumGrid->setFocus();
}

// The factory parents the dialog to the work window. FormShow always returns true, so the dialog
// is shown even with no visits.
void ShowElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate) {
  modal::Run<TElozmenyDlg>(ElozmenyDlg, [&] { return new TElozmenyDlg(excludeDate, onlyDate, platform::ui::WorkWindow()); },
                           {.show = [](TElozmenyDlg& f) { return f.FormShow(); }});
}
