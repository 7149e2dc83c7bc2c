/*
 * Implements the correction dialog for one logged case. The constructor keeps the listed row, its
 * values as read (before_) and the copy of the shown columns (read_). FormShow fills the fields
 * from before_, and CurrentValues reads them back over a copy of before_. RogzitBtnClick runs the
 * checks, then stores the change between before_ and the current values. Reload replaces all three
 * from the row as stored now and shows them again. ev_ holds the log year: it is taken from the
 * row and recomputed only when the admission date is edited.
 */
#include "sickpay/log/tpmodositdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "core/routines/identifiers.h"
#include "core/routines/lookups.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/sickcase/caserow.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "ui_tpmodositdlg.h"

// The combo lists are filled here, before FormShow picks their items by index. The save runs
// through GuardedAccept, which is also given Reload.
TTpmodositDlg::TTpmodositDlg(const QSqlRecord& row, QWidget* parent)
    : QDialog(parent),
      row_(row),
      before_(casecorrection::FromRow(row)),
      read_(casecorrection::ShownCopy(row)),
      ui_(std::make_unique<Ui::TTpmodositDlg>()) {
  ui_->setupUi(this);
  ui_->RokonCombo->addItems(sickcaserules::Relatives());
  ui_->JellegeCombo->addItems(sickcaserules::Kinds());
  ui_->FelvmodCombo->addItems(sickcaserules::AdmissionModes());
  ui_->KiirmodComboBox->addItems(sickcaserules::ClosingModes());
  connect(ui_->RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TTpmodositDlg::RogzitBtnClick, &TTpmodositDlg::Reload));
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->TpreDatum, &QDateEdit::dateChanged, this,
          platform::ui::GuardedSlot(this, &TTpmodositDlg::TpreDatumChange));
  connect(ui_->BNOEdit, &QLineEdit::editingFinished, this,
          platform::ui::GuardedSlot(this, &TTpmodositDlg::BNOEditExit));
  sickcaserules::KeepUpperCase(ui_->BNOEdit);
  connect(ui_->DgBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpmodositDlg::DgBtnClick));
  connect(ui_->TajEdit, &QLineEdit::editingFinished, this,
          platform::ui::GuardedSlot(this, &TTpmodositDlg::TajEditExit));
  connect(ui_->KkepesCheck, &QCheckBox::toggled, ui_->KkepesDatum, &QWidget::setEnabled);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->BitBtn1, ui_->DgBtn});
}

TTpmodositDlg::~TTpmodositDlg() {
  // The global is cleared only while it still points at this dialog, so a newer instance is not
  // lost.
  if (TpmodositDlg == this) TpmodositDlg = nullptr;
}

void TTpmodositDlg::FormShow() {
  // Blocks dateChanged while filling, so setting the stored admission date does not recompute ev_
  // and the row's own ev is kept.
  const QSignalBlocker quietDate(ui_->TpreDatum);
  const caserow::CaseRow& v = before_.row;
  ui_->BetegneveLbl->setText(row_.value(QStringLiteral("nev")).toString());
  ui_->NevEdit->setText(v.tnev);
  // A negative index for a code not in the list falls back to the first item.
  ui_->RokonCombo->setCurrentIndex(std::max(0, sickcaserules::ItemOfCode(v.tkio, ui_->RokonCombo->count())));
  ui_->NemEdit->setText(v.betegneme);
  ui_->KoraEdit->setText(before_.age);
  ui_->TpreDatum->setDate(v.tvdatum);
  ui_->TajEdit->setText(v.tptaj);
  ui_->JellegeCombo->setCurrentIndex(std::max(0, sickcaserules::ItemOfCode(v.tpjellege, ui_->JellegeCombo->count())));
  ui_->FelvmodCombo->setCurrentIndex(std::max(0, sickcaserules::AdmissionModeIndex(v.felvmodja)));
  ui_->BNOEdit->setText(v.tdg);
  ui_->NaploszamEdit->setText(before_.logNumber);
  ui_->EnaploszamEdit->setText(before_.previousLogNumber);
  const bool closed = v.tkidatum.isValid();
  ui_->KkepesCheck->setChecked(closed);
  // With no closing, the date field shows tomorrow and stays disabled until the box is ticked.
  ui_->KkepesDatum->setDate(closed ? v.tkidatum : QDate::currentDate().addDays(1));
  ui_->KkepesDatum->setEnabled(closed);
  // With no closing the first mode is shown, as Values expects when TKIDATUM is invalid.
  ui_->KiirmodComboBox->setCurrentIndex(closed ? std::max(0, sickcaserules::ClosingModeIndex(v.kiirmodja)) : 0);
  ev_ = v.ev;
  // Fills the BNO name label from the code just set.
  BNOEditExit();
  merkunit::ScaleFormToScreen(this);
}

void TTpmodositDlg::Reload() {
  const std::optional<QSqlRecord> row = sickpaylog::LogRow(adatok->Adat(), row_.value(QStringLiteral("ID")).toInt());
  // A case deleted meanwhile leaves the fields, before_ and read_ as they were.
  if (!row) return;
  row_ = *row;
  before_ = casecorrection::FromRow(row_);
  read_ = casecorrection::ShownCopy(row_);
  FormShow();
}

// Only an edited admission date moves ev_; the year then follows the new date through LogYear.
void TTpmodositDlg::TpreDatumChange() { ev_ = sickcaserules::LogYear(ui_->TpreDatum->date()); }

// Focus on Cancel means the user is leaving, so the editingFinished handlers skip their lookups
// and warnings.
bool TTpmodositDlg::Cancelling() const { return QApplication::focusWidget() == ui_->BitBtn1; }

void TTpmodositDlg::BNOEditExit() {
  if (Cancelling()) return;
  const QString name = merkunit::LookupBno(ui_->BNOEdit->text(), false);
  ui_->BNOText1->setText(name);
  // A name of "-" from the lookup sends the cursor back to the BNO field.
  if (name == QLatin1String("-")) ui_->BNOEdit->setFocus();
}

void TTpmodositDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  ui_->BNOEdit->setText(bno->code);
  ui_->BNOText1->setText(bno->name);
}

void TTpmodositDlg::TajEditExit() {
  // Checks the TAJ with its spaces removed, as CurrentValues stores it.
  if (Cancelling() || merkunit::CheckTaj(CurrentValues().row.tptaj)) return;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen TAJ szám!"), sickcaserules::kWarningCaption);
  ui_->TajEdit->setFocus();
}

casecorrection::Values TTpmodositDlg::CurrentValues() const {
  // What the dialog does not show stays as read.
  casecorrection::Values v = before_;
  caserow::CaseRow& r = v.row;
  r.tnev = ui_->NevEdit->text();
  // Combo positions are stored as 1-based codes: the third item becomes "3".
  r.tkio = QString::number(ui_->RokonCombo->currentIndex() + 1);
  r.betegneme = ui_->NemEdit->text();
  v.age = ui_->KoraEdit->text();
  r.tvdatum = ui_->TpreDatum->date();
  r.tptaj = ui_->TajEdit->text().remove(u' ');
  r.tpjellege = QString::number(ui_->JellegeCombo->currentIndex() + 1);
  r.felvmodja = sickcaserules::ModeLetter(ui_->FelvmodCombo->currentText());
  r.tdg = ui_->BNOEdit->text();
  v.logNumber = ui_->NaploszamEdit->text();
  v.previousLogNumber = ui_->EnaploszamEdit->text();
  // An unticked box gives an invalid date, which means "no closing" in Values; the mode is still
  // read from its combo.
  r.tkidatum = ui_->KkepesCheck->isChecked() ? ui_->KkepesDatum->date() : QDate();
  r.kiirmodja = sickcaserules::ModeLetter(ui_->KiirmodComboBox->currentText());
  r.ev = ev_;
  return v;
}

void TTpmodositDlg::Focus(casecorrection::Field field) {
  QWidget* target = nullptr;
  switch (field) {
    case casecorrection::Field::None: return;
    case casecorrection::Field::ClosingDate: target = ui_->KkepesDatum; break;
    case casecorrection::Field::Sex: target = ui_->NemEdit; break;
    case casecorrection::Field::Age: target = ui_->KoraEdit; break;
    case casecorrection::Field::LogNumber: target = ui_->NaploszamEdit; break;
    case casecorrection::Field::Bno: target = ui_->BNOEdit; break;
  }
  // Every field other than None maps to a widget, so target is always set here.
  target->setFocus();
}

bool TTpmodositDlg::RogzitBtnClick() {
  const casecorrection::Values after = CurrentValues();
  const std::vector<casecorrection::Check> checks = casecorrection::Checks(after);
  // The first stopping check (a refusal, or a question not answered Yes) focuses its field and
  // keeps the dialog open with nothing written.
  if (const casecorrection::Check* stop = sickcaserules::FirstStop(checks)) {
    Focus(stop->focus);
    return false;
  }
  // ChangeOf compares against before_, the row as read, not as stored now; StoreCorrection checks
  // read_ against the stored row.
  const casecorrection::Stored stored = casecorrection::StoreCorrection(
      adatok->Adat(), read_, after, casecorrection::ChangeOf(before_, after));
  switch (stored.outcome) {
    case casecorrection::Outcome::Gone:
      platform::ui::ShowError(sickcaserules::kCaseGone, sickcaserules::kWarningCaption);
      return false;
    case casecorrection::Outcome::Refused:
      platform::ui::ShowWarning(casecorrection::kDeletedCase, sickcaserules::kWarningCaption);
      return false;
    case casecorrection::Outcome::Stored: break;
  }
  using Notice = reportingstate::CorrectionResult::Notice;
  // notice holds a single value, so at most one of the two messages appears.
  if (stored.result.notice == Notice::DeletionAndResend)
    platform::ui::ShowWarning(reportingstate::kDeletionNotice, reportingstate::kCorrectionCaption);
  if (stored.result.notice == Notice::Correction)
    platform::ui::ShowWarning(reportingstate::kCorrectionNotice, reportingstate::kCorrectionCaption);
  return true;
}

bool ShowTpmodositDlg(const QSqlRecord& row) {
  // modal::Run gets the global pointer and FormShow as the show step. Only an accepted dialog
  // counts, so Cancel or a refused save gives false.
  return modal::Run<TTpmodositDlg>(TpmodositDlg, [&row] { return new TTpmodositDlg(row, platform::ui::WorkWindow()); },
                                   {.show = [](TTpmodositDlg& f) {
                                     f.FormShow();
                                     return true;
                                   }}) == QDialog::Accepted;
}
