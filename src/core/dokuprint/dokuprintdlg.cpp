#include "core/dokuprint/dokuprintdlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/dokuprint/mastercardprint.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TDokuprintDlg::TDokuprintDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DokuprintDlg"));
  setWindowTitle(QStringLiteral("Beteg dokumentáció nyomtatása"));
  auto* layout = new QVBoxLayout(this);
  NevLabel = new QLabel(this);
  NevLabel->setObjectName(QStringLiteral("NevLabel"));
  QFont bold = NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  NevLabel->setFont(bold);
  layout->addWidget(NevLabel);
  layout->addWidget(new QLabel(QStringLiteral("Válassza ki a nyomtatandó dokumentumokat:"), this));

  TorzskarCheckBox = new QCheckBox(QStringLiteral("Törzskarton"), this);
  TorzskarCheckBox->setObjectName(QStringLiteral("TorzskarCheckBox"));
  TorzskarCheckBox->setChecked(true);
  layout->addWidget(TorzskarCheckBox);

  auto* historyRow = new QHBoxLayout;
  KorCheckBox = new QCheckBox(QStringLiteral("Kórtörténet:"), this);
  KorCheckBox->setObjectName(QStringLiteral("KorCheckBox"));
  KorCheckBox->setChecked(true);
  historyRow->addWidget(KorCheckBox, 0, Qt::AlignTop);
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  auto* radios = new QVBoxLayout(RadioGroup1);
  EgyEvRadio = new QRadioButton(QStringLiteral("Utolsó 1 év"), RadioGroup1);
  EgyEvRadio->setObjectName(QStringLiteral("EgyEvRadio"));
  EgyEvRadio->setChecked(true);
  TeljesRadio = new QRadioButton(QStringLiteral("Teljes"), RadioGroup1);
  TeljesRadio->setObjectName(QStringLiteral("TeljesRadio"));
  radios->addWidget(EgyEvRadio);
  radios->addWidget(TeljesRadio);
  historyRow->addWidget(RadioGroup1);
  historyRow->addStretch();
  layout->addLayout(historyRow);

  auto* buttons = new QHBoxLayout;
  PrintBtn = new QPushButton(QStringLiteral("Nyomtat"), this);
  PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
  PrintBtn->setDefault(true);
  RtfbeBtn = new QPushButton(QStringLiteral("TXT export"), this);
  RtfbeBtn->setObjectName(QStringLiteral("RtfbeBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  buttons->addStretch();
  buttons->addWidget(PrintBtn);
  buttons->addWidget(RtfbeBtn);
  buttons->addWidget(MegsemBtn);
  layout->addLayout(buttons);
  merkunit::GiveAccelerators({TorzskarCheckBox, KorCheckBox, EgyEvRadio, TeljesRadio, PrintBtn, RtfbeBtn, MegsemBtn});

  connect(PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(RtfbeBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RtfbeBtnClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TDokuprintDlg::~TDokuprintDlg() {
  if (DokuprintDlg == this) DokuprintDlg = nullptr;
}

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
  VirtualTable1 = patienthistory::VisitTexts(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                             static_cast<patienthistory::Period>(RadioIndex()), QDate::currentDate());
}

void TDokuprintDlg::PrintBtnClick() {
  const platform::report::PrintOptions printer{merkunit::ListPrinterIndex,
                                               platform::report::PrinterDialog::WhenCtrlHeld, 0};
  if (TorzskarCheckBox->isChecked())
    platform::report::Print(
        mastercardprint::PrepareTkarton(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate()),
        printer);
  if (KorCheckBox->isChecked()) {
    Feltolt();
    platform::report::Print(patienthistory::PrepareKortortenet(VirtualTable1), printer);
  }
}

void TDokuprintDlg::RtfbeBtnClick() {
  Feltolt();
  const QString path = patienthistory::ExportPath(currentpatient::Get().CurrentPatientTaj);
  if (!patienthistory::ExportHistory(patienthistory::PrepareKortortenet(VirtualTable1),
                                     currentpatient::Get().CurrentPatientTaj)) {
    platform::ui::ShowError(QStringLiteral("A fájl nem írható:\r") + path, QStringLiteral("Hiba!"));
    return;
  }
  patienthistory::OpenWithAssociatedProgram(path);
}

void ShowDokuprintDlg() { modal::Run<TDokuprintDlg>(DokuprintDlg, [] { return new TDokuprintDlg; }); }
