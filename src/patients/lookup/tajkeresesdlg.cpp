#include "patients/lookup/tajkeresesdlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/lookup/tajlookup.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TTajkeresesDlg::TTajkeresesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TajkeresesDlg"));
  setWindowTitle(QStringLiteral("TAJ szám keresése"));
  TajEdit = new QLineEdit(this);
  TajEdit->setObjectName(QStringLiteral("TajEdit"));
  TajEdit->setMaxLength(9);
  TajEdit->setFixedWidth(TajEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
  auto result = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(360);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
  };
  NevLabel = result("NevLabel");
  SzulLabel = result("SzulLabel");
  CimLabel = result("CimLabel");
  BeLabel = result("BeLabel");
  KiLabel = result("KiLabel");
  KeresesBtn = new QPushButton(QStringLiteral("Keresés"), this);
  KeresesBtn->setObjectName(QStringLiteral("KeresesBtn"));
  KeresesBtn->setDefault(true);
  BezarBtn = new QPushButton(QStringLiteral("Bezár"), this);
  BezarBtn->setObjectName(QStringLiteral("BezarBtn"));
  BezarBtn->setAutoDefault(false);

  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("TAJ szám:"), this));
  search->addWidget(TajEdit);
  search->addWidget(KeresesBtn);
  search->addStretch(1);
  auto* found = new QFormLayout;
  found->addRow(QStringLiteral("Név:"), NevLabel);
  found->addRow(QStringLiteral("Szül. dátum:"), SzulLabel);
  found->addRow(QStringLiteral("Lakcím:"), CimLabel);
  found->addRow(QStringLiteral("Bejelentkezett:"), BeLabel);
  found->addRow(QStringLiteral("Kijelentkezett:"), KiLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BezarBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(search);
  main->addLayout(found);
  main->addStretch(1);
  main->addLayout(buttons);

  merkunit::GiveAccelerators({KeresesBtn, BezarBtn});
  connect(KeresesBtn, &QPushButton::clicked, this, [this] { KeresesBtnClick(); });
  connect(BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TTajkeresesDlg::~TTajkeresesDlg() {
  if (TajkeresesDlg == this) TajkeresesDlg = nullptr;
}

void TTajkeresesDlg::FormShow() {
  TajEdit->clear();
  for (QLabel* l : {NevLabel, SzulLabel, CimLabel, BeLabel, KiLabel}) l->clear();
  merkunit::ScaleFormToScreen(this);
  TajEdit->setFocus();
}

void TTajkeresesDlg::KeresesBtnClick() {
  std::optional<tajlookup::Person> person;
  if (!platform::ui::Guarded([&] { person = tajlookup::Find(adatok->Adat(), TajEdit->text()); })) return;
  const tajlookup::Texts t = tajlookup::TextsOf(person);
  NevLabel->setText(t.nev);
  SzulLabel->setText(t.szuldatum);
  CimLabel->setText(t.cim);
  BeLabel->setText(t.bejelentkezett);
  KiLabel->setText(t.kijelentkezett);
  if (!person) platform::ui::ShowWarning(QString::fromUtf8(tajlookup::kNotFound), QString());
  TajEdit->setFocus();
  TajEdit->selectAll();
}

void ShowTajkeresesDlg() {
  modal::Run<TTajkeresesDlg>(TajkeresesDlg, [] { return new TTajkeresesDlg(QApplication::activeWindow()); },
                             {.show = [](TTajkeresesDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
