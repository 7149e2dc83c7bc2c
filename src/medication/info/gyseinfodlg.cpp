#include "medication/info/gyseinfodlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/runwriter.h"
#include "platform/busy.h"

TGyseinfoDlg::TGyseinfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GyseinfoDlg"));
  setWindowTitle(QStringLiteral("Gyógyászati segédeszköz információ"));
  resize(720, 520);
  GynevLabel = new QLabel(this);
  GynevLabel->setObjectName(QStringLiteral("GynevLabel"));
  GynevLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  GynevLabel->setAlignment(Qt::AlignCenter);
  GynevLabel->setWordWrap(true);
  QFont bold = GynevLabel->font();
  bold.setBold(true);
  GynevLabel->setFont(bold);
  LeirMemo = new QTextEdit(this);
  LeirMemo->setObjectName(QStringLiteral("LeirMemo"));
  LeirMemo->setReadOnly(true);
  btnKilep = new QPushButton(QStringLiteral("Kilép"), this);
  btnKilep->setObjectName(QStringLiteral("btnKilep"));
  auto* root = new QVBoxLayout(this);
  root->addWidget(GynevLabel);
  root->addWidget(LeirMemo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnKilep);
  root->addLayout(buttons);
  merkunit::GiveAccelerators({btnKilep});
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
}

bool TGyseinfoDlg::FormShow() {
  platform::BusyCursor busy;
  LeirMemo->clear();
  const QSqlRecord& aid = gyseinfodlg::Aid;
  GynevLabel->setText(aid.value(QStringLiteral("OEP_NEV")).toString());
  rules_ = druginfo::ReadMedicalAidRules(adatok->Torzs(), aid.value(QStringLiteral("OEP_ISO")).toString());
  merkunit::ScaleFormToScreen(this);
  Kitolt();
  return true;
}

void TGyseinfoDlg::Kitolt() {
  druginfo::WriteRuns(LeirMemo, druginfo::MedicalAidRuns(gyseinfodlg::Aid, rules_));
  LeirMemo->setFocus();
}

void ShowGyseinfoDlg() {
  modal::Run<TGyseinfoDlg>(GyseinfoDlg, [] { return new TGyseinfoDlg; },
                           {.show = [](TGyseinfoDlg& f) { return f.FormShow(); }});
}
