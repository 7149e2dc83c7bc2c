#include "core/login/orvosvaldlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/ui/messages.h"

TOrvosvalDlg::TOrvosvalDlg(QVector<orvosvaldlg::TDoctor> doctors, QWidget* parent)
    : QDialog(parent), doctors_(std::move(doctors)) {
  setWindowTitle(QStringLiteral("Ápolói belépés"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  Label1 = new QLabel(QStringLiteral("Válassza ki a rendelő orvost:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  OrvosCombo = new QComboBox(this);
  OrvosCombo->setObjectName(QStringLiteral("OrvosCombo"));
  for (const auto& d : doctors_) OrvosCombo->addItem(d.name);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  merkunit::GiveAccelerators({OKBtn, CancelBtn});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(OrvosCombo);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    OKBtnClick();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOrvosvalDlg::~TOrvosvalDlg() {
  if (OrvosvalDlg == this) OrvosvalDlg = nullptr;
}

void TOrvosvalDlg::FormShow() {
  if (!doctors_.isEmpty()) OrvosCombo->setCurrentIndex(0);
  merkunit::ScaleFormToScreen(this, -1, -1);
}

bool TOrvosvalDlg::FormActivate() {
  if (!doctors_.isEmpty()) return true;
  platform::ui::ShowWarning(QString::fromUtf8(orvosvaldlg::kNoDoctor), QStringLiteral("Figyelem!"));
  return false;
}

void TOrvosvalDlg::OKBtnClick() {
  // By position, so two doctors of the same name stay distinguishable.
  const int i = OrvosCombo->currentIndex();
  if (i < 0 || i >= doctors_.size()) return;
  merkunit::CurrentDoctorStamp = doctors_[i].stamp;
  merkunit::CurrentDoctorName = doctors_[i].name;
}

bool ShowOrvosvalDlg(const QVector<orvosvaldlg::TDoctor>& doctors) {
  return modal::Run<TOrvosvalDlg>(OrvosvalDlg, [&] { return new TOrvosvalDlg(doctors); },
                                  {.show = [](TOrvosvalDlg& form) {
                                     form.FormShow();
                                     return form.FormActivate();
                                   }}) == QDialog::Accepted;
}
