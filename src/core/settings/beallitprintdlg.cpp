/*
 * The print settings dialog's widgets and handlers. On show it refills the printer lists and loads
 * the fields from printsettings::FromState. DialogValues turns the fields back into a
 * TPrintSettings and refuses the first margin that is not a number. OK puts those values into the
 * program state and then writes them to Localsets.ini. The test buttons read the same values
 * through DialogValues without going through OK. The two referral pages are printed through
 * testprints, and the other three through routines registered as services. ShowBeallitPrintDlg
 * runs the dialog modally and keeps the global BeallitPrintDlg pointing at it, and the destructor
 * clears that pointer.
 */
#include "core/settings/beallitprintdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "core/settings/testprints.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "ui_beallitprintdlg.h"

namespace {

// An index outside the list leaves no item selected, and currentIndex then reads back -1, the
// default printer. That covers -1 itself and a stored index past a printer list that has shrunk:
// with three printers, index 5 becomes -1.
void PrintDlgSelectPrinter(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

TBeallitPrintDlg::TBeallitPrintDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBeallitPrintDlg>()) {
  ui_->setupUi(this);
  // The margins take three digits; their edits are as wide as four in the dialog's font.
  for (QLineEdit* e : {ui_->RpMargoEdit, ui_->RpTopMargoEdit, ui_->BeutMargoEdit, ui_->BeutTopMargoEdit,
                       ui_->NagyBeutMargoEdit, ui_->NagyBeutTopMargoEdit, ui_->TpMargoEdit, ui_->TpTopMargoEdit,
                       ui_->TpKicsiMargoEdit, ui_->TpKicsiTopMargoEdit}) {
    // The validator lets the user type at most three digits, so the value cannot exceed 999. It
    // still accepts an empty edit, which ParseMargin refuses later.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  }
  // The ids 0 and 1 match defaultReferralSize (0 quarter, 1 half), so ReadSettings can pick the
  // button by the stored value.
  sizeGroup_ = new QButtonGroup(this);
  sizeGroup_->addButton(ui_->KisMeretRadio, 0);
  sizeGroup_->addButton(ui_->NagyMeretRadio, 1);

  // The dialog closes only when OKBtnClick succeeds. After a bad margin it stays open with that
  // edit focused.
  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtnClick()) accept();
  });
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->RpProbaBtn, &QPushButton::clicked, this, [this] { RpProbaBtnClick(); });
  connect(ui_->BeutProbaBtn, &QPushButton::clicked, this, [this] { BeutProbaBtnClick(); });
  connect(ui_->NagyBeutProbaBtn, &QPushButton::clicked, this, [this] { NagyBeutProbaBtnClick(); });
  connect(ui_->TpProbaBtn, &QPushButton::clicked, this, [this] { TpProbaBtnClick(); });
  connect(ui_->TpKicsiProbaBtn, &QPushButton::clicked, this, [this] { TpKicsiProbaBtnClick(); });
  // The prescription and sick-pay blanks belong to other libraries: without their test
  // routine the buttons stay disabled.
  ui_->RpProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintRecept));
  ui_->TpProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintTPpapir));
  ui_->TpKicsiProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintTPKicsi));
  modal::WireHelp(this, beallitprintdlg::kHelpContext);
}

TBeallitPrintDlg::~TBeallitPrintDlg() {
  // The pointer is cleared only while it still names this dialog, so it is never cleared for a
  // different instance.
  if (BeallitPrintDlg == this) BeallitPrintDlg = nullptr;
}

bool TBeallitPrintDlg::FormShow() {
  ReadSettings();
  merkunit::ScaleFormToScreen(this, -1, -1);
  return true;
}

void TBeallitPrintDlg::ReadSettings() {
  // The combos are refilled from the current printer list on every show. A stored index therefore
  // names whatever printer now sits at that position.
  const QStringList printers = platform::report::PrinterNames();
  for (QComboBox* c : {ui_->RPrinterCombo, ui_->BPrinterCombo, ui_->LPrinterCombo}) {
    c->clear();
    c->addItems(printers);
  }
  const printsettings::TPrintSettings s = printsettings::FromState();
  PrintDlgSelectPrinter(ui_->RPrinterCombo, s.prescriptionPrinter);
  PrintDlgSelectPrinter(ui_->BPrinterCombo, s.referralPrinter);
  PrintDlgSelectPrinter(ui_->LPrinterCombo, s.listPrinter);
  ui_->KetTalcasCheck->setChecked(s.twoTrays);
  auto margin = [](QLineEdit* e, int value) { e->setText(QString::number(value)); };
  margin(ui_->RpMargoEdit, s.prescriptionLeft);
  margin(ui_->RpTopMargoEdit, s.prescriptionTop);
  ui_->RpFekvoCheck->setChecked(s.prescriptionLandscape);
  ui_->RpOrvosCheck->setChecked(s.doctorHeader);
  margin(ui_->BeutMargoEdit, s.referralLeft);
  margin(ui_->BeutTopMargoEdit, s.referralTop);
  ui_->BeutFekvoCheck->setChecked(s.referralLandscape);
  margin(ui_->NagyBeutMargoEdit, s.largeReferralLeft);
  margin(ui_->NagyBeutTopMargoEdit, s.largeReferralTop);
  ui_->NagyBeutFekvoCheck->setChecked(s.largeReferralLandscape);
  // A defaultReferralSize other than 0 or 1 finds no button, and the radios keep their state from
  // the .ui file.
  if (QAbstractButton* b = sizeGroup_->button(s.defaultReferralSize)) b->setChecked(true);
  margin(ui_->TpMargoEdit, s.sickPayLeft);
  margin(ui_->TpTopMargoEdit, s.sickPayTop);
  margin(ui_->TpKicsiMargoEdit, s.sickPaySmallLeft);
  margin(ui_->TpKicsiTopMargoEdit, s.sickPaySmallTop);
}

std::optional<printsettings::TPrintSettings> TBeallitPrintDlg::DialogValues() {
  printsettings::TPrintSettings s;
  // Every margin is checked before anything is taken over.
  const std::pair<QLineEdit*, int*> margins[] = {
      {ui_->RpMargoEdit, &s.prescriptionLeft},        {ui_->RpTopMargoEdit, &s.prescriptionTop},
      {ui_->BeutMargoEdit, &s.referralLeft},          {ui_->BeutTopMargoEdit, &s.referralTop},
      {ui_->NagyBeutMargoEdit, &s.largeReferralLeft}, {ui_->NagyBeutTopMargoEdit, &s.largeReferralTop},
      {ui_->TpMargoEdit, &s.sickPayLeft},             {ui_->TpTopMargoEdit, &s.sickPayTop},
      {ui_->TpKicsiMargoEdit, &s.sickPaySmallLeft},   {ui_->TpKicsiTopMargoEdit, &s.sickPaySmallTop},
  };
  // The margins are checked in table order, and the first failure returns at once. Values already
  // copied into the local s are then thrown away. For example, "12a" or an empty edit gives the
  // warning, and nothing is kept.
  for (const auto& [edit, value] : margins) {
    const std::optional<int> mm = printsettings::ParseMargin(edit->text());
    if (!mm) {
      platform::ui::ShowWarning(QString::fromUtf8(printsettings::kBadMargin), QStringLiteral("Hiba!"));
      edit->setFocus();
      edit->selectAll();
      return std::nullopt;
    }
    *value = *mm;
  }
  // An empty selection reads as -1 and is kept as the default printer.
  s.prescriptionPrinter = ui_->RPrinterCombo->currentIndex();
  s.referralPrinter = ui_->BPrinterCombo->currentIndex();
  s.listPrinter = ui_->LPrinterCombo->currentIndex();
  s.twoTrays = ui_->KetTalcasCheck->isChecked();
  s.prescriptionLandscape = ui_->RpFekvoCheck->isChecked();
  s.doctorHeader = ui_->RpOrvosCheck->isChecked();
  s.referralLandscape = ui_->BeutFekvoCheck->isChecked();
  s.largeReferralLandscape = ui_->NagyBeutFekvoCheck->isChecked();
  // When neither radio is checked, the quarter size (0) is stored.
  s.defaultReferralSize = ui_->NagyMeretRadio->isChecked() ? 1 : 0;
  return s;
}

bool TBeallitPrintDlg::OKBtnClick() {
  const std::optional<printsettings::TPrintSettings> s = DialogValues();
  if (!s) return false;
  // The state is set before the file is written. The result of the write is ignored, so OK closes
  // the dialog whenever every margin parsed.
  printsettings::ApplyToState(*s);
  // A missing or unwritable file has shown its message; the program keeps the new values.
  printsettings::WriteLocalSettings(*s);
  return true;
}

namespace {

// A nullopt means the margin warning has already been shown, and nothing is printed. An exception,
// such as std::runtime_error from a broken referral layout, is shown as an error and counts as
// nothing printed.
bool PrintDlgReferral(const std::optional<printsettings::TPrintSettings>& s, testprints::TReferralSize size) {
  if (!s) return false;
  try {
    return testprints::PrintReferralTest(size, *s);
  } catch (const std::exception& e) {
    platform::ui::ShowError(QString::fromUtf8(e.what()), QStringLiteral("Hiba!"));
    return false;
  }
}

}  // namespace

// The named routine receives the dialog's values, and its bool result is passed on. Its button is
// enabled only when the routine was registered, so this runs only for a present service.
bool TBeallitPrintDlg::RunTestPrint(const QString& routine) {
  const std::optional<printsettings::TPrintSettings> s = DialogValues();
  if (!s) return false;
  try {
    return services::RunWith(routine, *s);
  } catch (const std::exception& e) {
    platform::ui::ShowError(QString::fromUtf8(e.what()), QStringLiteral("Hiba!"));
    return false;
  }
}

bool TBeallitPrintDlg::RpProbaBtnClick() { return RunTestPrint(servicekeys::routine::TestPrintRecept); }
// The referral pages use layouts of this module and skip the service lookup.
bool TBeallitPrintDlg::BeutProbaBtnClick() { return PrintDlgReferral(DialogValues(), testprints::TReferralSize::Quarter); }
bool TBeallitPrintDlg::NagyBeutProbaBtnClick() { return PrintDlgReferral(DialogValues(), testprints::TReferralSize::Half); }
bool TBeallitPrintDlg::TpProbaBtnClick() { return RunTestPrint(servicekeys::routine::TestPrintTPpapir); }
bool TBeallitPrintDlg::TpKicsiProbaBtnClick() { return RunTestPrint(servicekeys::routine::TestPrintTPKicsi); }

void ShowBeallitPrintDlg() {
  // The show callback fills the dialog and fits it to the screen before it appears.
  modal::Run<TBeallitPrintDlg>(BeallitPrintDlg, [] { return new TBeallitPrintDlg; },
                               {.show = [](TBeallitPrintDlg& form) { return form.FormShow(); }});
}
