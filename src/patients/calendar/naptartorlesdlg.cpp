#include "patients/calendar/naptartorlesdlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/calendar/appointments.h"
#include "platform/ui/guarded.h"

TNaptarTorlesDlg::TNaptarTorlesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NaptarTorlesDlg"));
  setWindowTitle(QStringLiteral("Naptár törlése"));
  Label1 = new QLabel(QStringLiteral("Töröljük a az alábbi dátumnál régebbi bejegyzéseket:"), this);
  DatumEdit = new QDateEdit(appointments::PurgePresetDate(QDate::currentDate()), this);
  DatumEdit->setObjectName(QStringLiteral("DatumEdit"));
  DatumEdit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  DatumEdit->setCalendarPopup(true);
  TorlesBtn = new QPushButton(QStringLiteral("Törlés"), this);
  TorlesBtn->setObjectName(QStringLiteral("TorlesBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  MegsemBtn->setDefault(true);  // deleting is never what Enter does by accident
  merkunit::GiveAccelerators({TorlesBtn, MegsemBtn});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(TorlesBtn);
  buttons->addWidget(MegsemBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addWidget(DatumEdit);
  main->addLayout(buttons);
  connect(TorlesBtn, &QPushButton::clicked, this, [this] { TorlesBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNaptarTorlesDlg::~TNaptarTorlesDlg() {
  if (NaptarTorlesDlg == this) NaptarTorlesDlg = nullptr;
}

void TNaptarTorlesDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  DatumEdit->setFocus();
}

void TNaptarTorlesDlg::TorlesBtnClick() {
  // A failed delete leaves the dialog open with the error shown.
  if (platform::ui::Guarded([this] { appointments::PurgeBefore(adatok->Adat(), DatumEdit->date()); })) accept();
}

void ShowNaptarTorlesDlg() {
  modal::Run<TNaptarTorlesDlg>(NaptarTorlesDlg, [] { return new TNaptarTorlesDlg(QApplication::activeWindow()); },
                               {.show = [](TNaptarTorlesDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
