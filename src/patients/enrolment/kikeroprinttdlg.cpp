#include "patients/enrolment/kikeroprinttdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/inifile.h"

TKikeroprinttDlg::TKikeroprinttDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KikeroprinttDlg"));
  setWindowTitle(QStringLiteral("Kikérő nyomtatása"));
  Label1 = new QLabel(QStringLiteral("Nyomtassunk kikérőt?"), this);
  PeldanyEdit = new QSpinBox(this);
  PeldanyEdit->setObjectName(QStringLiteral("PeldanyEdit"));
  PeldanyEdit->setRange(1, 2);
  Label2 = new QLabel(QStringLiteral("példány"), this);
  IgenBtn = new QPushButton(QStringLiteral("Igen"), this);
  IgenBtn->setObjectName(QStringLiteral("IgenBtn"));
  IgenBtn->setDefault(true);
  NemBtn = new QPushButton(QStringLiteral("Nem"), this);
  NemBtn->setObjectName(QStringLiteral("NemBtn"));
  connect(IgenBtn, &QPushButton::clicked, this, [this] { IgenBtnClick(); });
  connect(NemBtn, &QPushButton::clicked, this, [this] { NemBtnClick(); });

  auto* copies = new QHBoxLayout;
  copies->addWidget(PeldanyEdit);
  copies->addWidget(Label2);
  copies->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(IgenBtn);
  buttons->addWidget(NemBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addLayout(copies);
  main->addLayout(buttons);
}

TKikeroprinttDlg::~TKikeroprinttDlg() {
  if (KikeroprinttDlg == this) KikeroprinttDlg = nullptr;
}

void TKikeroprinttDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TKikeroprinttDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  PeldanyEdit->setValue(merkunit::RecordsRequestCopies);  // the field keeps it within 1 to 2
}

void TKikeroprinttDlg::IgenBtnClick() {
  merkunit::RecordsRequestCopies = PeldanyEdit->value();
  platform::IniFile ini(merkunit::LocalSettingsPath());
  if (ini.Exists()) ini.WriteInteger(QStringLiteral("Printing"), QStringLiteral("kikeropld"), PeldanyEdit->value());
  accept();
}

void TKikeroprinttDlg::NemBtnClick() {
  // Declined for this run only: the file keeps the number.
  merkunit::RecordsRequestCopies = 0;
  QDialog::reject();
}

void TKikeroprinttDlg::reject() {
  // A question closed without "Igen" must not send the letter to the printer.
  NemBtnClick();
}

void ShowKikeroprinttDlg() {
  modal::Run<TKikeroprinttDlg>(KikeroprinttDlg,
                               [] { return new TKikeroprinttDlg(QApplication::activeWindow()); });
}
