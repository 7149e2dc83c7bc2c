#include "core/pickers/idoszakvaldlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/merkroutines.h"
#include "core/merkunit.h"

TidoszakvalDlg::TidoszakvalDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("idoszakvalDlg"));
  setWindowTitle(QStringLiteral("Időszak választás"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("A kívánt időszak:"), this), 0, 0, 1, 4);
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker2 = new QDateEdit(this);
  DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
  for (QDateEdit* e : {DateTimePicker1, DateTimePicker2}) {
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  }
  grid->addWidget(DateTimePicker1, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("-tól"), this), 1, 1);
  grid->addWidget(DateTimePicker2, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("-ig"), this), 1, 3);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  merkunit::GiveAccelerators({BitBtn1, BitBtn2});
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 2, 0, 1, 4);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(sizeHint());
}

void TidoszakvalDlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TidoszakvalDlg::FormShow() {
  DateTimePicker1->setDate(QDate::currentDate());
  DateTimePicker2->setDate(QDate::currentDate());
}

void TidoszakvalDlg::BitBtn1Click() {
  period_ = pickers::Period{DateTimePicker1->date(), DateTimePicker2->date()};
  accept();
}

void CreatePeriodDialog(QWidget* parent) { idoszakvalDlg = new TidoszakvalDlg(parent); }

std::optional<pickers::Period> ChoosePeriod() {
  if (!idoszakvalDlg) idoszakvalDlg = new TidoszakvalDlg;
  if (idoszakvalDlg->exec() != QDialog::Accepted) return std::nullopt;
  return idoszakvalDlg->LastPeriod();
}
