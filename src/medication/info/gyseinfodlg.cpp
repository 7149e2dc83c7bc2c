#include "medication/info/gyseinfodlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/runwriter.h"
#include "platform/busy.h"

TGyseinfoDlg::TGyseinfoDlg(const QSqlRecord& aid, QWidget* parent) : QDialog(parent), aid_(aid) {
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
  GynevLabel->setText(aid_.value(QStringLiteral("OEP_NEV")).toString());
  rules_ = druginfo::ReadMedicalAidRules(adatok->Torzs(), aid_.value(QStringLiteral("OEP_ISO")).toString());
  merkunit::ScaleFormToScreen(this);
  Kitolt();
  return true;
}

void TGyseinfoDlg::Kitolt() {
  druginfo::WriteRuns(LeirMemo, druginfo::MedicalAidRuns(aid_, rules_));
  LeirMemo->setFocus();
}

void ShowGyseinfoDlg(const QSqlRecord& aid) {
  modal::Run<TGyseinfoDlg>(GyseinfoDlg, [&aid] { return new TGyseinfoDlg(aid); },
                           {.show = [](TGyseinfoDlg& f) { return f.FormShow(); }});
}
