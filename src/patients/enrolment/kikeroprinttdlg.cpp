/*
 * Asks for the kikérő copies in a modal dialog reached through the global KikeroprinttDlg pointer,
 * which the destructor clears so it never points at a destroyed dialog. On showing, the spin box
 * takes merkunit::RecordsRequestCopies. "Igen" stores the chosen number there and in the local
 * settings; every other close sets it to 0.
 */
#include "patients/enrolment/kikeroprinttdlg.h"

#include <QPushButton>
#include <QSpinBox>

#include "core/modal.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/inifile.h"
#include "platform/ui/workwindow.h"
#include "ui_kikeroprinttdlg.h"

TKikeroprinttDlg::TKikeroprinttDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TKikeroprinttDlg>()) {
  ui_->setupUi(this);
  connect(ui_->IgenBtn, &QPushButton::clicked, this, [this] { IgenBtnClick(); });
  connect(ui_->NemBtn, &QPushButton::clicked, this, [this] { NemBtnClick(); });
}

TKikeroprinttDlg::~TKikeroprinttDlg() {
  if (KikeroprinttDlg == this) KikeroprinttDlg = nullptr;
}

void TKikeroprinttDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TKikeroprinttDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  ui_->PeldanyEdit->setValue(merkunit::RecordsRequestCopies);  // the field keeps it within 1 to 2
}

void TKikeroprinttDlg::IgenBtnClick() {
  merkunit::RecordsRequestCopies = ui_->PeldanyEdit->value();
  // Written only when the local settings file already exists, so a missing file is not created
  // here.
  platform::IniFile ini(merkunit::LocalSettingsPath());
  if (ini.Exists())
    ini.WriteInteger(QStringLiteral("Printing"), QStringLiteral("kikeropld"), ui_->PeldanyEdit->value());
  accept();
}

void TKikeroprinttDlg::NemBtnClick() {
  // Declined for this run only: the file keeps the number.
  merkunit::RecordsRequestCopies = 0;
  // QDialog::reject is called directly, because this class's reject calls NemBtnClick and would
  // recurse.
  QDialog::reject();
}

void TKikeroprinttDlg::reject() {
  // A question closed without "Igen" must not send the letter to the printer.
  NemBtnClick();
}

void ShowKikeroprinttDlg() {
  modal::Run<TKikeroprinttDlg>(KikeroprinttDlg,
                               [] { return new TKikeroprinttDlg(platform::ui::WorkWindow()); });
}
