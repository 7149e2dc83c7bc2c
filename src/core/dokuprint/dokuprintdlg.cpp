/*
 * Dialog that prints the current patient's master card and visit history, or writes the history to
 * a text file and opens it. Feltolt rebuilds the visit texts before each history output, from the
 * current patient's id and the period radio buttons, and the name label is refreshed on every
 * showing, so a patient changed between showings is picked up.
 */
#include "core/dokuprint/dokuprintdlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/dokuprint/mastercardprint.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/forms.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_dokuprintdlg.h"

TDokuprintDlg::TDokuprintDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TDokuprintDlg>()) {
  ui_->setupUi(this);
  // The patient's name a fifth larger than the form's font.
  QFont bold = ui_->NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  ui_->NevLabel->setFont(bold);
  merkunit::GiveAccelerators({ui_->TorzskarCheckBox, ui_->KorCheckBox, ui_->EgyEvRadio, ui_->TeljesRadio, ui_->PrintBtn,
                              ui_->RtfbeBtn, ui_->MegsemBtn});

  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(ui_->RtfbeBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RtfbeBtnClick(); }); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TDokuprintDlg::~TDokuprintDlg() {
  // The global is reset only while it points at this instance.
  if (DokuprintDlg == this) DokuprintDlg = nullptr;
}

// 1 for all time and 0 for the last year, the values of Period that Feltolt casts this result to.
int TDokuprintDlg::RadioIndex() const { return ui_->TeljesRadio->isChecked() ? 1 : 0; }

void TDokuprintDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TDokuprintDlg::FormShow() {
  ui_->NevLabel->setText(currentpatient::Get().CurrentPatientName);
  merkunit::ScaleFormToScreen(this);
}

void TDokuprintDlg::Feltolt() {
  // The busy cursor lasts until the visit texts are built.
  platform::BusyCursor busy;
  visitTexts_ = patienthistory::VisitTexts(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                             static_cast<patienthistory::Period>(RadioIndex()), QDate::currentDate());
}

void TDokuprintDlg::PrintBtnClick() {
  const platform::report::PrintOptions printer = printplace::PrintOptionsFor(printplace::Printout::List);
  // The two outputs are independent: either, both or neither may print, all with the options of
  // the list printout place.
  if (ui_->TorzskarCheckBox->isChecked())
    platform::report::Print(
        mastercardprint::PrepareTkarton(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate()),
        printer);
  if (ui_->KorCheckBox->isChecked()) {
    // The history is read again at each print, so it follows the radio button as it is now.
    Feltolt();
    platform::report::Print(patienthistory::PrepareKortortenet(visitTexts_), printer);
  }
}

void TDokuprintDlg::RtfbeBtnClick() {
  Feltolt();
  // Both this path and the written file come from ExportPath with the same TAJ, so the error
  // message and the opened file name the same file; on failure nothing is opened.
  const QString path = patienthistory::ExportPath(currentpatient::Get().CurrentPatientTaj);
  if (!patienthistory::ExportHistory(patienthistory::PrepareKortortenet(visitTexts_),
                                     currentpatient::Get().CurrentPatientTaj)) {
    platform::ui::ShowError(platform::files::NotWrittenText(QStringLiteral("A fájl nem írható:\r") + path, path),
                            QStringLiteral("Hiba!"));
    return;
  }
  patienthistory::OpenWithAssociatedProgram(path);
}

void ShowDokuprintDlg() { modal::Run<TDokuprintDlg>(DokuprintDlg, [] { return new TDokuprintDlg; }); }
