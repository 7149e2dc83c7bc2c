/*
 * Lets a nurse choose the doctor. The dialog fills its combo from the given doctor list. On OK, it
 * writes the chosen doctor's stamp and name into merkunit's current-doctor globals before
 * accepting. ShowOrvosvalDlg runs it through modal::Run, and the show callback returns
 * FormActivate's result, false after a warning when the list is empty. Only Accepted counts as a
 * choice.
 */
#include "core/login/orvosvaldlg.h"

#include <QComboBox>
#include <QPushButton>

#include "core/modal.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/ui/messages.h"
#include "ui_orvosvaldlg.h"

TOrvosvalDlg::TOrvosvalDlg(QVector<orvosvaldlg::TDoctor> doctors, QWidget* parent)
    : QDialog(parent), doctors_(std::move(doctors)), ui_(std::make_unique<Ui::TOrvosvalDlg>()) {
  ui_->setupUi(this);
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  for (const auto& d : doctors_) ui_->OrvosCombo->addItem(d.name);
  merkunit::GiveAccelerators({ui_->OKBtn, ui_->CancelBtn});
  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] {
    // Runs before accept, so the globals are set by the time the caller sees Accepted.
    OKBtnClick();
    accept();
  });
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOrvosvalDlg::~TOrvosvalDlg() {
  if (OrvosvalDlg == this) OrvosvalDlg = nullptr;
}

void TOrvosvalDlg::FormShow() {
  if (!doctors_.isEmpty()) ui_->OrvosCombo->setCurrentIndex(0);
  merkunit::ScaleFormToScreen(this, -1, -1);
}

bool TOrvosvalDlg::FormActivate() {
  if (!doctors_.isEmpty()) return true;
  platform::ui::ShowWarning(QString::fromUtf8(orvosvaldlg::kNoDoctor), QStringLiteral("Figyelem!"));
  return false;
}

void TOrvosvalDlg::OKBtnClick() {
  // By position, so two doctors of the same name stay distinguishable.
  const int i = ui_->OrvosCombo->currentIndex();
  // With no valid selection, the globals keep their previous values.
  if (i < 0 || i >= doctors_.size()) return;
  merkunit::CurrentDoctorStamp = doctors_[i].stamp;
  merkunit::CurrentDoctorName = doctors_[i].name;
}

bool ShowOrvosvalDlg(const QVector<orvosvaldlg::TDoctor>& doctors) {
  return modal::Run<TOrvosvalDlg>(OrvosvalDlg, [&] { return new TOrvosvalDlg(doctors); },
                                  {.show = [](TOrvosvalDlg& form) {
                                     form.FormShow();
                                     return form.FormActivate();
                                   }}) == QDialog::Accepted;
}
