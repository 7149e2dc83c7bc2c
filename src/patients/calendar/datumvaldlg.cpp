#include "patients/calendar/datumvaldlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/modal.h"

TDatumvalDlg::TDatumvalDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DatumvalDlg"));
  setWindowTitle(QStringLiteral("Dátum választás"));
  DatumEdit = new QDateEdit(QDate::currentDate(), this);
  DatumEdit->setObjectName(QStringLiteral("DatumEdit"));
  DatumEdit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  DatumEdit->setCalendarPopup(true);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(DatumEdit);
  main->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

TDatumvalDlg::~TDatumvalDlg() {
  if (DatumvalDlg == this) DatumvalDlg = nullptr;
}

void TDatumvalDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  DatumEdit->setFocus();
}

void TDatumvalDlg::OKBtnClick() {
  chosen_ = DatumEdit->date();
  accept();
}

std::optional<QDate> ShowDatumvalDlg() {
  return modal::Choose<TDatumvalDlg>(DatumvalDlg, [] { return new TDatumvalDlg(QApplication::activeWindow()); },
                                     &TDatumvalDlg::Chosen, {.show = modal::FormShow<TDatumvalDlg>});
}
