#include "sickpay/care/gondozasdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/extlabel.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "sickpay/care/carestore.h"
#include "ui_gondozasdlg.h"

TGondozasDlg::TGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme, QWidget* parent)
    : QDialog(parent), mode_(mode), programme_(programme) {
  Ui::TGondozasDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  ModjaCombo->addItems(caregroups::WayItems());
  GondvegokaCombo->addItems(caregroups::EndReasonItems());
  merkunit::GiveAccelerators({DgBtn, GondvetelBtn, GondvegeBtn, KilepBtn});

  connect(BNOEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) BNOEdit->setText(t.toUpper());
  });
  connect(BNOEdit, &QLineEdit::textChanged, this, [this] { platform::ui::Guarded([this] { BNOEditChange(); }); });
  connect(BNOEdit, &QLineEdit::editingFinished, this, [this] { platform::ui::Guarded([this] { BNOEditExit(); }); });
  connect(DgBtn, &QPushButton::clicked, this, [this] { DgBtnClick(); });
  connect(GondvetelBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TGondozasDlg::GondvetelBtnClick));
  connect(GondvegeBtn, &QPushButton::clicked, this, [this] {
    bool ended = false;
    // A database error keeps the dialog open; an ending found done meanwhile closes it.
    if (platform::ui::GuardedStore(
            [&] {
              ended = GondvegeBtnClick();
              return true;
            },
            [this] { ReloadMiota(); }))
      done(ended ? Accepted : Rejected);
  });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TGondozasDlg::TakeWidgets(const Ui::TGondozasDlg& ui) {
  NevLabel = ui.NevLabel;
  Panel1 = ui.Panel1;
  GondVetelDatum = ui.GondVetelDatum;
  GondokaCombo = ui.GondokaCombo;
  ModjaCombo = ui.ModjaCombo;
  BNOEdit = ui.BNOEdit;
  BNOText1 = ui.BNOText1;
  DgBtn = ui.DgBtn;
  MiotaEdit = ui.MiotaEdit;
  GondvetelBtn = ui.GondvetelBtn;
  Panel2 = ui.Panel2;
  GondvegedatumLabel = ui.GondvegedatumLabel;
  GondvegokaCombo = ui.GondvegokaCombo;
  GondvegeBtn = ui.GondvegeBtn;
  KilepBtn = ui.KilepBtn;
}

TGondozasDlg::~TGondozasDlg() {
  if (GondozasDlg == this) GondozasDlg = nullptr;
}

void TGondozasDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  ageClass_ = caregroups::AgeClassOn(patient.CurrentPatientBirthDate, QDate::currentDate());
  GondokaCombo->clear();
  GondokaCombo->addItems(caregroups::DialogItems(ageClass_));
  GondokaCombo->setCurrentIndex(0);
  ModjaCombo->setCurrentIndex(0);
  GondvegokaCombo->setCurrentIndex(0);
  NevLabel->SetCaption(patient.CurrentPatientName);

  const QString visitDay = merkunit::FormatDateHu(openvisit::ForDocument().date);
  const bool starting = mode_ == gondozasdlg::Mode::Start;
  Panel1->setEnabled(starting);
  GondvetelBtn->setEnabled(starting);
  Panel2->setEnabled(!starting);
  GondvegeBtn->setEnabled(!starting);
  if (starting) {
    GondVetelDatum->setText(visitDay);
    SetBno({}, {});
    GondvegedatumLabel->setText(QString(8, u' '));
    BNOEdit->setFocus();
  } else {
    GondVetelDatum->setText(programme_.value(QStringLiteral("KEZDETE")).toString());
    if (const auto way = caregroups::WayItemOfCode(programme_.value(QStringLiteral("KEZD_OKA")).toString()))
      ModjaCombo->setCurrentIndex(*way);
    if (const auto group = caregroups::ItemOfCode(programme_.value(QStringLiteral("GONDKOD")).toString()))
      GondokaCombo->setCurrentIndex(*group);
    // The list already named a code missing from the master data "-": no warning again.
    const QString bno = programme_.value(QStringLiteral("BNO")).toString();
    SetBno(bno, merkunit::LookupBno(bno, true));
    GondvegedatumLabel->setText(visitDay);
    shownMiota_ = programme_.value(QStringLiteral("Miota")).toString();
    MiotaEdit->setText(shownMiota_);
    GondvegokaCombo->setFocus();
  }
  merkunit::ScaleFormToScreen(this);
}

void TGondozasDlg::SetBno(const QString& code, const QString& name) {
  const QSignalBlocker block(BNOEdit);
  BNOEdit->setText(code);
  BNOText1->setText(name);
}

void TGondozasDlg::BNOEditChange() {
  const QString code = BNOEdit->text();
  if (code.size() >= 5)
    BNOText1->setText(merkunit::LookupBno(code, false));
  else
    BNOText1->clear();
}

bool TGondozasDlg::BNOEditExit() {
  BNOText1->setText(merkunit::LookupBno(BNOEdit->text().trimmed(), false));
  if (BNOText1->text() == u"-") {
    BNOEdit->setFocus();
    return false;
  }
  return true;
}

void TGondozasDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  BNOEdit->setFocus();
  SetBno(bno->code, bno->name);
}

bool TGondozasDlg::GondvetelBtnClick() {
  const QString bno = BNOEdit->text().trimmed();
  if (bno.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasdlg::kNoBno), QString::fromUtf8(gondozasdlg::kWarningCaption));
    BNOEdit->setFocus();
    return false;
  }
  const currentpatient::Patient& patient = currentpatient::Get();
  const openvisit::DocumentDay day = openvisit::ForDocument();
  carestore::NewProgramme p;
  p.betegID = patient.CurrentPatientId;
  p.taj = patient.CurrentPatientTaj;
  p.orvkod = merkunit::CurrentDoctorStamp;
  p.miota = MiotaEdit->text();
  p.kezdete = day.date;
  p.naploszam = day.naploszam;
  p.bno = bno;
  p.gondkod = caregroups::GroupCode(GondokaCombo->currentIndex(), ageClass_);
  p.kezdOka = caregroups::WayCode(ModjaCombo->currentIndex());
  carestore::StartProgramme(adatok->Adat(), p);
  return true;
}

bool TGondozasDlg::GondvegeBtnClick() {
  const openvisit::DocumentDay day = openvisit::ForDocument();
  carestore::Ending e;
  e.vege = day.date;
  e.vegoka = caregroups::EndReasonCode(GondvegokaCombo->currentIndex());
  e.vegenaplo = day.naploszam;
  if (MiotaEdit->text() != shownMiota_) e.miota = MiotaEdit->text();
  e.shownMiota = shownMiota_;
  const int id = programme_.value(QStringLiteral("id")).toInt();
  if (!carestore::EndProgramme(adatok->Adat(), id, e)) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasdlg::kEndedMeanwhile),
                              QString::fromUtf8(gondozasdlg::kWarningCaption));
    return false;
  }
  if (e.miota) shownMiota_ = *e.miota;
  return true;
}

bool TGondozasDlg::FormClose() {
  if (mode_ != gondozasdlg::Mode::End || MiotaEdit->text() == shownMiota_) return true;
  const QString miota = MiotaEdit->text();
  const bool written = platform::ui::GuardedStore(
      [&] {
        carestore::SaveMiota(adatok->Adat(), programme_.value(QStringLiteral("id")).toInt(), miota, shownMiota_);
        return true;
      },
      [this] { ReloadMiota(); });
  if (written) shownMiota_ = miota;
  return written;
}

void TGondozasDlg::ReloadMiota() {
  shownMiota_ = carestore::StoredMiota(adatok->Adat(), programme_.value(QStringLiteral("id")).toInt());
  MiotaEdit->setText(shownMiota_);
}

void TGondozasDlg::done(int result) {
  // The disease-onset text is kept however the dialog closes; a failed write keeps it open.
  if (!FormClose()) return;
  QDialog::done(result);
}

int ShowGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme) {
  return modal::Run<TGondozasDlg>(GondozasDlg,
                                  [&] { return new TGondozasDlg(mode, programme, QApplication::activeWindow()); },
                                  {.show = [](TGondozasDlg& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
