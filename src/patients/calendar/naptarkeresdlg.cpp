#include "patients/calendar/naptarkeresdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/services.h"
#include "patients/calendar/appointments.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TNaptarKeresDlg::TNaptarKeresDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NaptarKeresDlg"));
  setWindowTitle(QStringLiteral("Keresés a naptárban"));
  Label1 = new QLabel(QStringLiteral("Keresett bejegyzés:"), this);
  KeresEdit = new QLineEdit(this);
  KeresEdit->setObjectName(QStringLiteral("KeresEdit"));
  Label1->setBuddy(KeresEdit);
  KeressBtn = new QPushButton(QStringLiteral("Keress"), this);
  KeressBtn->setObjectName(QStringLiteral("KeressBtn"));
  KeressBtn->setDefault(true);
  BetegKeresBtn = new QPushButton(QStringLiteral("Beteg keresése"), this);
  BetegKeresBtn->setObjectName(QStringLiteral("BetegKeresBtn"));
  BetegKeresBtn->setAutoDefault(false);
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  KilepBtn->setAutoDefault(false);
  merkunit::GiveAccelerators({KeressBtn, BetegKeresBtn, KilepBtn});
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(KeressBtn);
  buttons->addWidget(BetegKeresBtn);
  buttons->addStretch(1);
  buttons->addWidget(KilepBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addWidget(KeresEdit);
  main->addLayout(buttons);
  connect(KeressBtn, &QPushButton::clicked, this, [this] { KeressBtnClick(); });
  connect(BetegKeresBtn, &QPushButton::clicked, this, [this] { BetegKeresBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNaptarKeresDlg::~TNaptarKeresDlg() {
  if (NaptarKeresDlg == this) NaptarKeresDlg = nullptr;
}

void TNaptarKeresDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  KeresEdit->setFocus();
}

void TNaptarKeresDlg::KeressBtnClick() {
  std::optional<appointments::Entry> hit;
  if (!platform::ui::Guarded([&] { hit = appointments::LastEntryStartingWith(adatok->Adat(), KeresEdit->text()); }))
    return;
  if (!hit) {
    platform::ui::ShowWarning(QStringLiteral("Ilyen naptárbejegyzést nem találtam."), QStringLiteral("Figyelem"));
    return;
  }
  hit_ = hit;
  accept();
}

void TNaptarKeresDlg::BetegKeresBtnClick() {
  if (!services::ShowBetegvalDlg || !services::ShowBetegvalDlg(merkunit::paPickOnly)) return;
  std::optional<appointments::Entry> hit;
  if (!platform::ui::Guarded(
          [&] { hit = appointments::LastEntryOfPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId); }))
    return;
  if (!hit) {
    platform::ui::ShowWarning(QStringLiteral("A betegnek nem találtam naptárbejegyzést."), QStringLiteral("Figyelem"));
    return;
  }
  hit_ = hit;
  accept();
}

std::optional<appointments::Entry> ShowNaptarKeresDlg() {
  return modal::Choose<TNaptarKeresDlg>(NaptarKeresDlg,
                                        [] { return new TNaptarKeresDlg(QApplication::activeWindow()); },
                                        &TNaptarKeresDlg::Hit, {.show = modal::FormShow<TNaptarKeresDlg>});
}
