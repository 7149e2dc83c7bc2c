/*
 * Starts or ends one care programme of the current patient, as the mode given at construction
 * decides. FormShow enables only the panel and button of that mode. A start takes its day from the
 * open visit and waits for a BNO code; an end shows the programme record's values, with the visit
 * day as the end day. The disease-onset text is tracked in shownMiota_, the text last read or
 * written, and ending, closing and reloading all compare with it. done saves a changed text before
 * the dialog closes and keeps the dialog open when that write fails.
 */
#include "sickpay/care/gondozasdlg.h"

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
#include "platform/ui/workwindow.h"
#include "sickpay/care/carestore.h"
#include "ui_gondozasdlg.h"

TGondozasDlg::TGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme, QWidget* parent)
    : QDialog(parent), mode_(mode), programme_(programme), ui_(std::make_unique<Ui::TGondozasDlg>()) {
  ui_->setupUi(this);
  ui_->ModjaCombo->addItems(caregroups::WayItems());
  ui_->GondvegokaCombo->addItems(caregroups::EndReasonItems());
  merkunit::GiveAccelerators({ui_->DgBtn, ui_->GondvetelBtn, ui_->GondvegeBtn, ui_->KilepBtn});

  // Typed letters are upper-cased in place; the textChanged handler below then looks up the new
  // text.
  connect(ui_->BNOEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) ui_->BNOEdit->setText(t.toUpper());
  });
  connect(ui_->BNOEdit, &QLineEdit::textChanged, this, [this] { platform::ui::Guarded([this] { BNOEditChange(); }); });
  connect(ui_->BNOEdit, &QLineEdit::editingFinished, this,
          [this] { platform::ui::Guarded([this] { BNOEditExit(); }); });
  connect(ui_->DgBtn, &QPushButton::clicked, this, [this] { DgBtnClick(); });
  connect(ui_->GondvetelBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TGondozasDlg::GondvetelBtnClick));
  connect(ui_->GondvegeBtn, &QPushButton::clicked, this, [this] {
    bool ended = false;
    // A database error keeps the dialog open; an ending found done meanwhile closes it.
    if (platform::ui::GuardedStore(
            [&] {
              ended = GondvegeBtnClick();
            },
            [this] { ReloadMiota(); }))
      done(ended ? Accepted : Rejected);
  });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TGondozasDlg::~TGondozasDlg() {
  if (GondozasDlg == this) GondozasDlg = nullptr;
}

void TGondozasDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  // The age class on today's date decides the dialog's group names and the letter that GroupCode
  // appends.
  ageClass_ = caregroups::AgeClassOn(patient.CurrentPatientBirthDate, QDate::currentDate());
  ui_->GondokaCombo->clear();
  ui_->GondokaCombo->addItems(caregroups::DialogItems(ageClass_));
  ui_->GondokaCombo->setCurrentIndex(0);
  ui_->ModjaCombo->setCurrentIndex(0);
  ui_->GondvegokaCombo->setCurrentIndex(0);
  ui_->NevLabel->SetCaption(patient.CurrentPatientName);

  const QString visitDay = merkunit::FormatDateHu(openvisit::ForDocument().date);
  // Each mode enables only its own panel and button, so the other mode's fields cannot be edited.
  const bool starting = mode_ == gondozasdlg::Mode::Start;
  ui_->Panel1->setEnabled(starting);
  ui_->GondvetelBtn->setEnabled(starting);
  ui_->Panel2->setEnabled(!starting);
  ui_->GondvegeBtn->setEnabled(!starting);
  if (starting) {
    ui_->GondVetelDatum->setText(visitDay);
    SetBno({}, {});
    ui_->GondvegedatumLabel->setText(QString(8, u' '));
    ui_->BNOEdit->setFocus();
  } else {
    ui_->GondVetelDatum->setText(programme_.value(QStringLiteral("KEZDETE")).toString());
    // A way or group code that matches no item leaves the first item selected.
    if (const auto way = caregroups::WayItemOfCode(programme_.value(QStringLiteral("KEZD_OKA")).toString()))
      ui_->ModjaCombo->setCurrentIndex(*way);
    if (const auto group = caregroups::ItemOfCode(programme_.value(QStringLiteral("GONDKOD")).toString()))
      ui_->GondokaCombo->setCurrentIndex(*group);
    // The list already named a code missing from the master data "-": no warning again.
    const QString bno = programme_.value(QStringLiteral("BNO")).toString();
    SetBno(bno, merkunit::LookupBno(bno, true));
    ui_->GondvegedatumLabel->setText(visitDay);
    // shownMiota_ is set only when ending; when starting it stays empty, and FormClose does not
    // compare it.
    shownMiota_ = programme_.value(QStringLiteral("Miota")).toString();
    ui_->MiotaEdit->setText(shownMiota_);
    ui_->GondvegokaCombo->setFocus();
  }
  merkunit::ScaleFormToScreen(this);
}

void TGondozasDlg::SetBno(const QString& code, const QString& name) {
  // Signals are blocked so that setting the code does not run BNOEditChange, which would overwrite
  // the given name with its own lookup.
  const QSignalBlocker block(ui_->BNOEdit);
  ui_->BNOEdit->setText(code);
  ui_->BNOText1->setText(name);
}

void TGondozasDlg::BNOEditChange() {
  const QString code = ui_->BNOEdit->text();
  // Lookups start at five characters; a shorter code clears the shown name.
  if (code.size() >= 5)
    ui_->BNOText1->setText(merkunit::LookupBno(code, false));
  else
    ui_->BNOText1->clear();
}

bool TGondozasDlg::BNOEditExit() {
  ui_->BNOText1->setText(merkunit::LookupBno(ui_->BNOEdit->text().trimmed(), false));
  // A name of "-" keeps the focus in the code field, and false tells the caller the code was not
  // accepted.
  if (ui_->BNOText1->text() == u"-") {
    ui_->BNOEdit->setFocus();
    return false;
  }
  return true;
}

void TGondozasDlg::DgBtnClick() {
  const auto bno = ShowfrmBNO(false);
  // Cancelling the picker changes nothing.
  if (!bno) return;
  ui_->BNOEdit->setFocus();
  SetBno(bno->code, bno->name);
}

bool TGondozasDlg::GondvetelBtnClick() {
  const QString bno = ui_->BNOEdit->text().trimmed();
  // Only an empty code is refused here; a code the lookup does not know is stored as typed.
  if (bno.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasdlg::kNoBno), QString::fromUtf8(gondozasdlg::kWarningCaption));
    ui_->BNOEdit->setFocus();
    return false;
  }
  const currentpatient::Patient& patient = currentpatient::Get();
  const openvisit::DocumentDay day = openvisit::ForDocument();
  carestore::NewProgramme p;
  p.betegID = patient.CurrentPatientId;
  p.taj = patient.CurrentPatientTaj;
  p.orvkod = merkunit::CurrentDoctorStamp;
  p.miota = ui_->MiotaEdit->text();
  p.kezdete = day.date;
  p.naploszam = day.naploszam;
  p.bno = bno;
  // The group code comes from the combo's index and this patient's age class.
  p.gondkod = caregroups::GroupCode(ui_->GondokaCombo->currentIndex(), ageClass_);
  p.kezdOka = caregroups::WayCode(ui_->ModjaCombo->currentIndex());
  carestore::StartProgramme(adatok->Adat(), p);
  return true;
}

bool TGondozasDlg::GondvegeBtnClick() {
  const openvisit::DocumentDay day = openvisit::ForDocument();
  carestore::Ending e;
  e.vege = day.date;
  e.vegoka = caregroups::EndReasonCode(ui_->GondvegokaCombo->currentIndex());
  e.vegenaplo = day.naploszam;
  // The text is sent only when it was changed, so only then does EndProgramme check and write
  // Miota.
  if (ui_->MiotaEdit->text() != shownMiota_) e.miota = ui_->MiotaEdit->text();
  e.shownMiota = shownMiota_;
  const int id = programme_.value(QStringLiteral("id")).toInt();
  if (!carestore::EndProgramme(adatok->Adat(), id, e)) {
    platform::ui::ShowWarning(QString::fromUtf8(gondozasdlg::kEndedMeanwhile),
                              QString::fromUtf8(gondozasdlg::kWarningCaption));
    // When the programme was ended elsewhere, nothing was written; a changed onset text is left
    // for FormClose to save as the dialog closes.
    return false;
  }
  // With shownMiota_ updated, the following done finds no change, so FormClose does not write the
  // text a second time.
  if (e.miota) shownMiota_ = *e.miota;
  return true;
}

bool TGondozasDlg::FormClose() {
  // Starting, or ending with an unchanged text, needs no write.
  if (mode_ != gondozasdlg::Mode::End || ui_->MiotaEdit->text() == shownMiota_) return true;
  const QString miota = ui_->MiotaEdit->text();
  const bool written = platform::ui::GuardedStore(
      [&] {
        carestore::SaveMiota(adatok->Adat(), programme_.value(QStringLiteral("id")).toInt(), miota, shownMiota_);
      },
      [this] { ReloadMiota(); });
  // On success the shown text follows the stored one; on failure done returns early and the dialog
  // stays open.
  if (written) shownMiota_ = miota;
  return written;
}

void TGondozasDlg::ReloadMiota() {
  // Both the edit field and shownMiota_ take the stored text, so the user's edit is discarded.
  shownMiota_ = carestore::StoredMiota(adatok->Adat(), programme_.value(QStringLiteral("id")).toInt());
  ui_->MiotaEdit->setText(shownMiota_);
}

void TGondozasDlg::done(int result) {
  // The disease-onset text is kept however the dialog closes; a failed write keeps it open.
  if (!FormClose()) return;
  QDialog::done(result);
}

int ShowGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme) {
  return modal::Run<TGondozasDlg>(GondozasDlg,
                                  [&] { return new TGondozasDlg(mode, programme, platform::ui::WorkWindow()); },
                                  {.show = [](TGondozasDlg& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}
