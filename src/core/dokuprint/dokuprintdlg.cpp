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
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_dokuprintdlg.h"

TDokuprintDlg::TDokuprintDlg(QWidget* parent) : QDialog(parent) {
  Ui::TDokuprintDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // The patient's name a fifth larger than the form's font.
  QFont bold = NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  NevLabel->setFont(bold);
  merkunit::GiveAccelerators({TorzskarCheckBox, KorCheckBox, EgyEvRadio, TeljesRadio, PrintBtn, RtfbeBtn, MegsemBtn});

  connect(PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(RtfbeBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RtfbeBtnClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDokuprintDlg::TakeWidgets(const Ui::TDokuprintDlg& ui) {
  NevLabel = ui.NevLabel;
  TorzskarCheckBox = ui.TorzskarCheckBox;
  KorCheckBox = ui.KorCheckBox;
  RadioGroup1 = ui.RadioGroup1;
  EgyEvRadio = ui.EgyEvRadio;
  TeljesRadio = ui.TeljesRadio;
  PrintBtn = ui.PrintBtn;
  RtfbeBtn = ui.RtfbeBtn;
  MegsemBtn = ui.MegsemBtn;
}

TDokuprintDlg::~TDokuprintDlg() {
  if (DokuprintDlg == this) DokuprintDlg = nullptr;
}

int TDokuprintDlg::RadioIndex() const { return TeljesRadio->isChecked() ? 1 : 0; }

void TDokuprintDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TDokuprintDlg::FormShow() {
  NevLabel->setText(currentpatient::Get().CurrentPatientName);
  merkunit::ScaleFormToScreen(this);
}

void TDokuprintDlg::Feltolt() {
  platform::BusyCursor busy;
  visitTexts_ = patienthistory::VisitTexts(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                             static_cast<patienthistory::Period>(RadioIndex()), QDate::currentDate());
}

void TDokuprintDlg::PrintBtnClick() {
  const platform::report::PrintOptions printer = printplace::PrintOptionsFor(printplace::Printout::List);
  if (TorzskarCheckBox->isChecked())
    platform::report::Print(
        mastercardprint::PrepareTkarton(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate()),
        printer);
  if (KorCheckBox->isChecked()) {
    Feltolt();
    platform::report::Print(patienthistory::PrepareKortortenet(visitTexts_), printer);
  }
}

void TDokuprintDlg::RtfbeBtnClick() {
  Feltolt();
  const QString path = patienthistory::ExportPath(currentpatient::Get().CurrentPatientTaj);
  if (!patienthistory::ExportHistory(patienthistory::PrepareKortortenet(visitTexts_),
                                     currentpatient::Get().CurrentPatientTaj)) {
    platform::ui::ShowError(QStringLiteral("A fájl nem írható:\r") + path, QStringLiteral("Hiba!"));
    return;
  }
  patienthistory::OpenWithAssociatedProgram(path);
}

void ShowDokuprintDlg() { modal::Run<TDokuprintDlg>(DokuprintDlg, [] { return new TDokuprintDlg; }); }
