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
#include "sickpay/log/sickpaylog.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "ui_tpmodositdlg.h"

TTpmodositDlg::TTpmodositDlg(const QSqlRecord& row, QWidget* parent)
    : QDialog(parent), row_(row), before_(casecorrection::FromRow(row)), read_(casecorrection::ShownCopy(row)) {
  Ui::TTpmodositDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  RokonCombo->addItems(sickcaserules::Relatives());
  JellegeCombo->addItems(sickcaserules::Kinds());
  FelvmodCombo->addItems(sickcaserules::AdmissionModes());
  KiirmodComboBox->addItems(sickcaserules::ClosingModes());
  connect(RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TTpmodositDlg::RogzitBtnClick, &TTpmodositDlg::Reload));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(TpreDatum, &QDateEdit::dateChanged, this, platform::ui::GuardedSlot(this, &TTpmodositDlg::TpreDatumChange));
  connect(BNOEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTpmodositDlg::BNOEditExit));
  sickcaserules::KeepUpperCase(BNOEdit);
  connect(DgBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TTpmodositDlg::DgBtnClick));
  connect(TajEdit, &QLineEdit::editingFinished, this, platform::ui::GuardedSlot(this, &TTpmodositDlg::TajEditExit));
  connect(KkepesCheck, &QCheckBox::toggled, KkepesDatum, &QWidget::setEnabled);
  merkunit::GiveAccelerators({RogzitBtn, BitBtn1, DgBtn});
}

TTpmodositDlg::~TTpmodositDlg() {
  if (TpmodositDlg == this) TpmodositDlg = nullptr;
}

void TTpmodositDlg::TakeWidgets(const Ui::TTpmodositDlg& ui) {
  BetegneveLbl = ui.BetegneveLbl;
  NevEdit = ui.NevEdit;
  RokonCombo = ui.RokonCombo;
  TajEdit = ui.TajEdit;
  NemEdit = ui.NemEdit;
  KoraEdit = ui.KoraEdit;
  TpreDatum = ui.TpreDatum;
  JellegeCombo = ui.JellegeCombo;
  FelvmodCombo = ui.FelvmodCombo;
  DgBtn = ui.DgBtn;
  BNOEdit = ui.BNOEdit;
  BNOText1 = ui.BNOText1;
  NaploszamEdit = ui.NaploszamEdit;
  EnaploszamEdit = ui.EnaploszamEdit;
  KkepesCheck = ui.KkepesCheck;
  KkepesDatum = ui.KkepesDatum;
  KiirmodComboBox = ui.KiirmodComboBox;
  RogzitBtn = ui.RogzitBtn;
  BitBtn1 = ui.BitBtn1;
}

void TTpmodositDlg::FormShow() {
  const QSignalBlocker quietDate(TpreDatum);
  const casecorrection::Values& v = before_;
  BetegneveLbl->setText(row_.value(QStringLiteral("nev")).toString());
  NevEdit->setText(v.tnev);
  RokonCombo->setCurrentIndex(std::max(0, sickcaserules::ItemOfCode(v.tkio, RokonCombo->count())));
  NemEdit->setText(v.betegneme);
  KoraEdit->setText(v.betegkora);
  TpreDatum->setDate(v.tvdatum);
  TajEdit->setText(v.tptaj);
  JellegeCombo->setCurrentIndex(std::max(0, sickcaserules::ItemOfCode(v.tpjellege, JellegeCombo->count())));
  FelvmodCombo->setCurrentIndex(std::max(0, sickcaserules::AdmissionModeIndex(v.felvmodja)));
  BNOEdit->setText(v.tdg);
  NaploszamEdit->setText(v.tnaploszam);
  EnaploszamEdit->setText(v.enaploszam);
  KkepesCheck->setChecked(v.tkidatum.has_value());
  KkepesDatum->setDate(v.tkidatum.value_or(QDate::currentDate().addDays(1)));
  KkepesDatum->setEnabled(v.tkidatum.has_value());
  KiirmodComboBox->setCurrentIndex(v.tkidatum ? std::max(0, sickcaserules::ClosingModeIndex(v.kiirmodja)) : 0);
  ev_ = v.ev;
  BNOEditExit();
  merkunit::ScaleFormToScreen(this);
}

void TTpmodositDlg::Reload() {
  const std::optional<QSqlRecord> row = sickpaylog::LogRow(adatok->Adat(), row_.value(QStringLiteral("ID")).toInt());
  if (!row) return;
  row_ = *row;
  before_ = casecorrection::FromRow(row_);
  read_ = casecorrection::ShownCopy(row_);
  FormShow();
}

void TTpmodositDlg::TpreDatumChange() { ev_ = sickcaserules::LogYear(TpreDatum->date()); }

bool TTpmodositDlg::Cancelling() const { return QApplication::focusWidget() == BitBtn1; }

void TTpmodositDlg::BNOEditExit() {
  if (Cancelling()) return;
  const QString name = merkunit::LookupBno(BNOEdit->text(), false);
  BNOText1->setText(name);
  if (name == QLatin1String("-")) BNOEdit->setFocus();
}

void TTpmodositDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BNOEdit->setText(bno->code);
  BNOText1->setText(bno->name);
}

void TTpmodositDlg::TajEditExit() {
  if (Cancelling() || merkunit::CheckTaj(CurrentValues().tptaj)) return;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen TAJ szám!"), sickcaserules::kWarningCaption);
  TajEdit->setFocus();
}

casecorrection::Values TTpmodositDlg::CurrentValues() const {
  casecorrection::Values v;
  v.tnev = NevEdit->text();
  v.tkio = QString::number(RokonCombo->currentIndex() + 1);
  v.betegneme = NemEdit->text();
  v.betegkora = KoraEdit->text();
  v.tvdatum = TpreDatum->date();
  v.tptaj = TajEdit->text().remove(u' ');
  v.tpjellege = QString::number(JellegeCombo->currentIndex() + 1);
  v.felvmodja = sickcaserules::ModeLetter(FelvmodCombo->currentText());
  v.tdg = BNOEdit->text();
  v.tnaploszam = NaploszamEdit->text();
  v.enaploszam = EnaploszamEdit->text();
  if (KkepesCheck->isChecked()) v.tkidatum = KkepesDatum->date();
  v.kiirmodja = sickcaserules::ModeLetter(KiirmodComboBox->currentText());
  v.ev = ev_;
  return v;
}

void TTpmodositDlg::Focus(casecorrection::Field field) {
  QWidget* target = nullptr;
  switch (field) {
    case casecorrection::Field::None: return;
    case casecorrection::Field::ClosingDate: target = KkepesDatum; break;
    case casecorrection::Field::Sex: target = NemEdit; break;
    case casecorrection::Field::Age: target = KoraEdit; break;
    case casecorrection::Field::LogNumber: target = NaploszamEdit; break;
    case casecorrection::Field::Bno: target = BNOEdit; break;
  }
  target->setFocus();
}

bool TTpmodositDlg::RogzitBtnClick() {
  const casecorrection::Values after = CurrentValues();
  const std::vector<casecorrection::Check> checks = casecorrection::Checks(after);
  if (const casecorrection::Check* stop = sickcaserules::FirstStop(checks)) {
    Focus(stop->focus);
    return false;
  }
  const casecorrection::Stored stored = casecorrection::StoreCorrection(
      adatok->Adat(), read_, after, casecorrection::ChangeOf(before_, after));
  switch (stored.outcome) {
    case casecorrection::Outcome::Gone:
      platform::ui::ShowError(QStringLiteral("A táppénzt időközben törölték, ezért nem rögzíthető."),
                              sickcaserules::kWarningCaption);
      return false;
    case casecorrection::Outcome::Refused:
      platform::ui::ShowWarning(casecorrection::kDeletedCase, sickcaserules::kWarningCaption);
      return false;
    case casecorrection::Outcome::Stored: break;
  }
  using Notice = reportingstate::CorrectionResult::Notice;
  if (stored.result.notice == Notice::DeletionAndResend)
    platform::ui::ShowWarning(reportingstate::kDeletionNotice, reportingstate::kCorrectionCaption);
  if (stored.result.notice == Notice::Correction)
    platform::ui::ShowWarning(reportingstate::kCorrectionNotice, reportingstate::kCorrectionCaption);
  return true;
}

bool ShowTpmodositDlg(const QSqlRecord& row) {
  return modal::Run<TTpmodositDlg>(TpmodositDlg, [&row] { return new TTpmodositDlg(row, QApplication::activeWindow()); },
                                   {.show = [](TTpmodositDlg& f) {
                                     f.FormShow();
                                     return true;
                                   }}) == QDialog::Accepted;
}
