#include "patients/visit/amblapdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/amblap.h"

TAmblapDlg::TAmblapDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AmblapDlg"));
  setWindowTitle(QStringLiteral("Nyomtatás"));
  Label1 = new QLabel(QStringLiteral("Nyomtassunk ambuláns lapot?"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  A4Radio = new QRadioButton(QStringLiteral("A4 méret"), RadioGroup1);
  A4Radio->setObjectName(QStringLiteral("A4Radio"));
  BeutaloRadio = new QRadioButton(QStringLiteral("beutaló méret"), RadioGroup1);
  BeutaloRadio->setObjectName(QStringLiteral("BeutaloRadio"));
  KetRadio = new QRadioButton(QStringLiteral("2 példány egy A4 lapon"), RadioGroup1);
  KetRadio->setObjectName(QStringLiteral("KetRadio"));
  group_ = new QButtonGroup(this);
  group_->addButton(A4Radio, amblap::kA4);
  group_->addButton(BeutaloRadio, amblap::kReferralSize);
  group_->addButton(KetRadio, amblap::kTwoOnA4);
  auto* radios = new QVBoxLayout(RadioGroup1);
  for (QRadioButton* r : {A4Radio, BeutaloRadio, KetRadio}) radios->addWidget(r);
  IgenBtn = new QPushButton(QStringLiteral("Igen"), this);
  IgenBtn->setObjectName(QStringLiteral("IgenBtn"));
  IgenBtn->setDefault(true);
  NemBtn = new QPushButton(QStringLiteral("Nem"), this);
  NemBtn->setObjectName(QStringLiteral("NemBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(IgenBtn);
  buttons->addWidget(NemBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addWidget(RadioGroup1);
  main->addLayout(buttons);
  connect(IgenBtn, &QPushButton::clicked, this, [this] { IgenBtnClick(); });
  connect(NemBtn, &QPushButton::clicked, this, [this] { NemBtnClick(); });
}

TAmblapDlg::~TAmblapDlg() {
  if (AmblapDlg == this) AmblapDlg = nullptr;
}

void TAmblapDlg::FormShow() { merkunit::ScaleFormToScreen(this); }

int TAmblapDlg::ItemIndex() const { return group_->checkedId(); }

void TAmblapDlg::IgenBtnClick() {
  answer_ = ItemIndex();
  accept();
}

void TAmblapDlg::NemBtnClick() {
  answer_.reset();
  reject();
}

std::optional<int> ShowAmblapDlg() {
  return modal::Choose<TAmblapDlg>(AmblapDlg, [] { return new TAmblapDlg(QApplication::activeWindow()); },
                                   &TAmblapDlg::Answer, {.show = modal::FormShow<TAmblapDlg>});
}
