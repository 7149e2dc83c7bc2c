#include "patients/eligibility/ojotecsoportosdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "patients/eligibility/checklog.h"

TOjoteCsoportosDlg::TOjoteCsoportosDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OjoteCsoportosDlg"));
  setWindowTitle(QStringLiteral("Csoportos jogviszony ellenőrzés"));
  InfoLabel = new QLabel(QStringLiteral("Ellenőrizzük, hogy a mai ellátások kapcsán minden szükséges esetben "
                                        "történt-e sikeres jogviszony ellenőrzés. A hiányzó ellenőrzéseket "
                                        "elvégezzük."),
                         this);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  InfoLabel->setWordWrap(true);
  InfoLabel->setMinimumWidth(400);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  KeszLabel = new QLabel(QStringLiteral("Kész."), this);
  KeszLabel->setObjectName(QStringLiteral("KeszLabel"));
  KeszLabel->hide();
  InditBtn = new QPushButton(QStringLiteral("Indít"), this);
  InditBtn->setObjectName(QStringLiteral("InditBtn"));
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  merkunit::GiveAccelerators({InditBtn, KilepBtn});

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(KeszLabel);
  buttons->addStretch(1);
  buttons->addWidget(InditBtn);
  buttons->addWidget(KilepBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(InfoLabel);
  main->addWidget(ProgressBar1);
  main->addLayout(buttons);

  connect(InditBtn, &QPushButton::clicked, this, [this] { InditBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOjoteCsoportosDlg::~TOjoteCsoportosDlg() {
  if (OjoteCsoportosDlg == this) OjoteCsoportosDlg = nullptr;
}

void TOjoteCsoportosDlg::FormShow() {
  KeszLabel->hide();
  ProgressBar1->setValue(0);
  merkunit::ScaleFormToScreen(this);
}

// The online check is outside this program: there is no batch to run here.
void TOjoteCsoportosDlg::InditBtnClick() {}

bool TOjoteCsoportosDlg::Ojote_kell(const QSqlRecord& qOjotekell) const {
  return checklog::NeedsCheck(qOjotekell.value(QStringLiteral("SZULDATUM")).toDate(),
                              qOjotekell.value(QStringLiteral("OJOTERES")).toString(), QDate::currentDate());
}

void ShowOjoteCsoportosDlg() {
  modal::Run<TOjoteCsoportosDlg>(OjoteCsoportosDlg,
                                 [] { return new TOjoteCsoportosDlg(QApplication::activeWindow()); },
                                 {.show = [](TOjoteCsoportosDlg& f) {
                                   f.FormShow();
                                   return true;
                                 }});
}
