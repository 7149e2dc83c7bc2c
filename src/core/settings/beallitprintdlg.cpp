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
#include "platform/ui/uiform.h"
#include "ui_beallitprintdlg.h"

namespace {

void PrintDlgSelectPrinter(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

// The widgets the form keeps from its .ui (uiform.h).
#define BEALLITPRINTDLG_WIDGETS(X) X(RPrinterCombo) X(BPrinterCombo) X(LPrinterCombo) X(KetTalcasCheck) \
  X(RpMargoEdit) X(RpTopMargoEdit) X(RpFekvoCheck) X(RpOrvosCheck) X(RpProbaBtn) X(BeutMargoEdit) \
  X(BeutTopMargoEdit) X(BeutFekvoCheck) X(BeutProbaBtn) X(NagyBeutMargoEdit) X(NagyBeutTopMargoEdit) \
  X(NagyBeutFekvoCheck) X(NagyBeutProbaBtn) X(KisMeretRadio) X(NagyMeretRadio) X(TpMargoEdit) X(TpTopMargoEdit) \
  X(TpProbaBtn) X(TpKicsiMargoEdit) X(TpKicsiTopMargoEdit) X(TpKicsiProbaBtn) X(OKBtn) X(CancelBtn) X(SugoBtn)

TBeallitPrintDlg::TBeallitPrintDlg(QWidget* parent) : QDialog(parent) {
  Ui::TBeallitPrintDlg ui;
  ui.setupUi(this);
  BEALLITPRINTDLG_WIDGETS(TAKE_UI_WIDGET)

  // The margins take three digits; their edits are as wide as four in the dialog's font.
  for (QLineEdit* e : {RpMargoEdit, RpTopMargoEdit, BeutMargoEdit, BeutTopMargoEdit, NagyBeutMargoEdit,
                       NagyBeutTopMargoEdit, TpMargoEdit, TpTopMargoEdit, TpKicsiMargoEdit, TpKicsiTopMargoEdit}) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  }
  sizeGroup_ = new QButtonGroup(this);
  sizeGroup_->addButton(KisMeretRadio, 0);
  sizeGroup_->addButton(NagyMeretRadio, 1);

  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtnClick()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(RpProbaBtn, &QPushButton::clicked, this, [this] { RpProbaBtnClick(); });
  connect(BeutProbaBtn, &QPushButton::clicked, this, [this] { BeutProbaBtnClick(); });
  connect(NagyBeutProbaBtn, &QPushButton::clicked, this, [this] { NagyBeutProbaBtnClick(); });
  connect(TpProbaBtn, &QPushButton::clicked, this, [this] { TpProbaBtnClick(); });
  connect(TpKicsiProbaBtn, &QPushButton::clicked, this, [this] { TpKicsiProbaBtnClick(); });
  // The prescription and sick-pay blanks belong to other libraries: without their test
  // routine the buttons stay disabled.
  RpProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintRecept));
  TpProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintTPpapir));
  TpKicsiProbaBtn->setEnabled(services::Has(servicekeys::routine::TestPrintTPKicsi));
  modal::WireHelp(this, beallitprintdlg::kHelpContext);
}

TBeallitPrintDlg::~TBeallitPrintDlg() {
  if (BeallitPrintDlg == this) BeallitPrintDlg = nullptr;
}

bool TBeallitPrintDlg::FormShow() {
  ReadSettings();
  merkunit::ScaleFormToScreen(this, -1, -1);
  return true;
}

void TBeallitPrintDlg::ReadSettings() {
  const QStringList printers = platform::report::PrinterNames();
  for (QComboBox* c : {RPrinterCombo, BPrinterCombo, LPrinterCombo}) {
    c->clear();
    c->addItems(printers);
  }
  const printsettings::TPrintSettings s = printsettings::FromState();
  PrintDlgSelectPrinter(RPrinterCombo, s.prescriptionPrinter);
  PrintDlgSelectPrinter(BPrinterCombo, s.referralPrinter);
  PrintDlgSelectPrinter(LPrinterCombo, s.listPrinter);
  KetTalcasCheck->setChecked(s.twoTrays);
  auto margin = [](QLineEdit* e, int value) { e->setText(QString::number(value)); };
  margin(RpMargoEdit, s.prescriptionLeft);
  margin(RpTopMargoEdit, s.prescriptionTop);
  RpFekvoCheck->setChecked(s.prescriptionLandscape);
  RpOrvosCheck->setChecked(s.doctorHeader);
  margin(BeutMargoEdit, s.referralLeft);
  margin(BeutTopMargoEdit, s.referralTop);
  BeutFekvoCheck->setChecked(s.referralLandscape);
  margin(NagyBeutMargoEdit, s.largeReferralLeft);
  margin(NagyBeutTopMargoEdit, s.largeReferralTop);
  NagyBeutFekvoCheck->setChecked(s.largeReferralLandscape);
  if (QAbstractButton* b = sizeGroup_->button(s.defaultReferralSize)) b->setChecked(true);
  margin(TpMargoEdit, s.sickPayLeft);
  margin(TpTopMargoEdit, s.sickPayTop);
  margin(TpKicsiMargoEdit, s.sickPaySmallLeft);
  margin(TpKicsiTopMargoEdit, s.sickPaySmallTop);
}

std::optional<printsettings::TPrintSettings> TBeallitPrintDlg::DialogValues() {
  printsettings::TPrintSettings s;
  // Every margin is checked before anything is taken over.
  const std::pair<QLineEdit*, int*> margins[] = {
      {RpMargoEdit, &s.prescriptionLeft},        {RpTopMargoEdit, &s.prescriptionTop},
      {BeutMargoEdit, &s.referralLeft},          {BeutTopMargoEdit, &s.referralTop},
      {NagyBeutMargoEdit, &s.largeReferralLeft}, {NagyBeutTopMargoEdit, &s.largeReferralTop},
      {TpMargoEdit, &s.sickPayLeft},             {TpTopMargoEdit, &s.sickPayTop},
      {TpKicsiMargoEdit, &s.sickPaySmallLeft},   {TpKicsiTopMargoEdit, &s.sickPaySmallTop},
  };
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
  s.prescriptionPrinter = RPrinterCombo->currentIndex();
  s.referralPrinter = BPrinterCombo->currentIndex();
  s.listPrinter = LPrinterCombo->currentIndex();
  s.twoTrays = KetTalcasCheck->isChecked();
  s.prescriptionLandscape = RpFekvoCheck->isChecked();
  s.doctorHeader = RpOrvosCheck->isChecked();
  s.referralLandscape = BeutFekvoCheck->isChecked();
  s.largeReferralLandscape = NagyBeutFekvoCheck->isChecked();
  s.defaultReferralSize = NagyMeretRadio->isChecked() ? 1 : 0;
  return s;
}

bool TBeallitPrintDlg::OKBtnClick() {
  const std::optional<printsettings::TPrintSettings> s = DialogValues();
  if (!s) return false;
  printsettings::ApplyToState(*s);
  // A missing or unwritable file has shown its message; the program keeps the new values.
  printsettings::WriteLocalSettings(*s);
  return true;
}

namespace {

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
bool TBeallitPrintDlg::BeutProbaBtnClick() { return PrintDlgReferral(DialogValues(), testprints::TReferralSize::Quarter); }
bool TBeallitPrintDlg::NagyBeutProbaBtnClick() { return PrintDlgReferral(DialogValues(), testprints::TReferralSize::Half); }
bool TBeallitPrintDlg::TpProbaBtnClick() { return RunTestPrint(servicekeys::routine::TestPrintTPpapir); }
bool TBeallitPrintDlg::TpKicsiProbaBtnClick() { return RunTestPrint(servicekeys::routine::TestPrintTPKicsi); }

void ShowBeallitPrintDlg() {
  modal::Run<TBeallitPrintDlg>(BeallitPrintDlg, [] { return new TBeallitPrintDlg; },
                               {.show = [](TBeallitPrintDlg& form) { return form.FormShow(); }});
}
