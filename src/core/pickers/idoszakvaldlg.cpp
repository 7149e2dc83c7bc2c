/*
 * A period picker: two date fields that are reset to today each time the dialog shows. OK stores
 * both dates as a Period and accepts. ChoosePeriod runs the one shared dialog modally; if
 * CreatePeriodDialog was not called first, it creates the dialog without a parent. It returns the
 * stored period only when the dialog was accepted.
 */
#include "core/pickers/idoszakvaldlg.h"

#include <QDateEdit>
#include <QPushButton>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "ui_idoszakvaldlg.h"

TidoszakvalDlg::TidoszakvalDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TidoszakvalDlg>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  merkunit::GiveAccelerators({ui_->BitBtn1, ui_->BitBtn2});
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TidoszakvalDlg::~TidoszakvalDlg() = default;

// FormShow runs before the base show, so an earlier choice is never offered again and both fields
// open on today.
void TidoszakvalDlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TidoszakvalDlg::FormShow() {
  ui_->DateTimePicker1->setDate(QDate::currentDate());
  ui_->DateTimePicker2->setDate(QDate::currentDate());
}

void TidoszakvalDlg::BitBtn1Click() {
  period_ = pickers::Period{ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date()};
  accept();
}

void CreatePeriodDialog(QWidget* parent) { idoszakvalDlg = new TidoszakvalDlg(parent); }

std::optional<pickers::Period> ChoosePeriod() {
  if (!idoszakvalDlg) idoszakvalDlg = new TidoszakvalDlg;
  // A cancel returns empty even though LastPeriod may still hold the period an earlier OK
  // confirmed.
  if (idoszakvalDlg->exec() != QDialog::Accepted) return std::nullopt;
  return idoszakvalDlg->LastPeriod();
}
