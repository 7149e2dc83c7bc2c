/*
 * Lists every update note by date in a one-column grid, shows the selected note's text, and shows
 * a panel with the drug data date. FormShow loads the notes into notes_, whose index equals the
 * grid row. It then selects the last row, which reaches ShowRow through currentCellChanged. Notes
 * are only read here, never marked.
 */
#include "core/notes/frmuzeneteklistaja.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/notes/rtftext.h"
#include "core/services.h"
#include "ui_frmuzeneteklistaja.h"

TfrmUzenetekListaja::TfrmUzenetekListaja(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmUzenetekListaja>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->KilepBtn});
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Only the new row is used; the other arguments of currentCellChanged are dropped.
  connect(ui_->DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
}

TfrmUzenetekListaja::~TfrmUzenetekListaja() {
  if (frmUzenetekListaja == this) frmUzenetekListaja = nullptr;
}

void TfrmUzenetekListaja::FormShow() {
  merkunit::ScaleFormToScreen(this);
  // The drug date service is optional. When it is not registered, the panel gets an invalid date,
  // which DrugDataPanelText shows as day zero.
  const QDate drugDate = services::ReadDrugDataVersionDate ? services::ReadDrugDataVersionDate() : QDate();
  ui_->Panel1->setText(notesreader::DrugDataPanelText(drugDate));
  notes_ = notesreader::ReadAllNotes(adatok->Adat());
  ui_->DBGrid1->setRowCount(static_cast<int>(notes_.size()));
  for (int row = 0; row < static_cast<int>(notes_.size()); ++row)
    ui_->DBGrid1->setItem(row, 0, new QTableWidgetItem(merkunit::DisplayDateHu(notes_[row].Datum)));
  // The last row holds the newest date. Selecting it fires currentCellChanged and fills the text
  // box. With no notes, the box stays empty.
  if (!notes_.empty()) ui_->DBGrid1->setCurrentCell(static_cast<int>(notes_.size()) - 1, 0);
  ui_->DBGrid1->setFocus();
}

void TfrmUzenetekListaja::ShowRow(int row) {
  // A row of -1, as when the grid loses its current cell, or a row past the notes clears the text
  // instead of indexing out of range.
  if (row < 0 || row >= static_cast<int>(notes_.size())) {
    ui_->DBRichEdit1->clear();
    return;
  }
  ui_->DBRichEdit1->setHtml(rtftext::NoteHtml(notes_[row].Szoveg));
}

void ShowfrmUzenetekListaja() {
  modal::Run<TfrmUzenetekListaja>(frmUzenetekListaja, [] { return new TfrmUzenetekListaja; },
                                  {.show = [](TfrmUzenetekListaja& f) {
                                     f.FormShow();
                                     return true;
                                   }});
}
