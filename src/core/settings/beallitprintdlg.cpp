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

namespace {

QLineEdit* PrintDlgMarginEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(3);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  return e;
}

QCheckBox* PrintDlgCheck(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QPushButton* PrintDlgButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QPushButton* PrintDlgTestButton(QWidget* parent, const char* name) {
  QPushButton* b = PrintDlgButton(parent, name, "Próba");
  const QString hint = QString::fromUtf8(beallitprintdlg::kTestHint);
  b->setToolTip(hint.section(u'|', 0, 0));
  b->setStatusTip(hint.section(u'|', 1));
  return b;
}

QComboBox* PrintDlgPrinterCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  c->setMinimumContentsLength(20);
  return c;
}

// "Bal margó: " and "Felső margó:" with their edits, millimetres after each.
QGridLayout* PrintDlgMargins(QWidget* parent, QLineEdit* left, const char* leftCaption, QLineEdit* top,
                     const char* topCaption) {
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QString::fromUtf8(leftCaption), parent), 0, 0);
  g->addWidget(left, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("mm"), parent), 0, 2);
  g->addWidget(new QLabel(QString::fromUtf8(topCaption), parent), 1, 0);
  g->addWidget(top, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("mm"), parent), 1, 2);
  g->setColumnStretch(3, 1);
  return g;
}

void PrintDlgSelectPrinter(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

TBeallitPrintDlg::TBeallitPrintDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BeallitPrintDlg"));
  setWindowTitle(QStringLiteral("Nyomtatási beállítások"));

  RPrinterCombo = PrintDlgPrinterCombo(this, "RPrinterCombo");
  BPrinterCombo = PrintDlgPrinterCombo(this, "BPrinterCombo");
  LPrinterCombo = PrintDlgPrinterCombo(this, "LPrinterCombo");
  KetTalcasCheck = PrintDlgCheck(this, "KetTalcasCheck", "Két tálcás");
  KetTalcasCheck->setToolTip(QStringLiteral("Van a nyomtatónak második tálcája (kézi lapadagolója)?"));
  RpMargoEdit = PrintDlgMarginEdit(this, "RpMargoEdit");
  RpTopMargoEdit = PrintDlgMarginEdit(this, "RpTopMargoEdit");
  RpFekvoCheck = PrintDlgCheck(this, "RpFekvoCheck", "Fekvő helyzetben");
  RpOrvosCheck = PrintDlgCheck(this, "RpOrvosCheck", "Orvos adatok nyomtatása");
  RpProbaBtn = PrintDlgTestButton(this, "RpProbaBtn");
  BeutMargoEdit = PrintDlgMarginEdit(this, "BeutMargoEdit");
  BeutTopMargoEdit = PrintDlgMarginEdit(this, "BeutTopMargoEdit");
  BeutFekvoCheck = PrintDlgCheck(this, "BeutFekvoCheck", "Fekvő helyzetben");
  BeutProbaBtn = PrintDlgTestButton(this, "BeutProbaBtn");
  NagyBeutMargoEdit = PrintDlgMarginEdit(this, "NagyBeutMargoEdit");
  NagyBeutTopMargoEdit = PrintDlgMarginEdit(this, "NagyBeutTopMargoEdit");
  NagyBeutFekvoCheck = PrintDlgCheck(this, "NagyBeutFekvoCheck", "Fekvő helyzetben");
  NagyBeutProbaBtn = PrintDlgTestButton(this, "NagyBeutProbaBtn");
  KisMeretRadio = new QRadioButton(QStringLiteral("kis méret (A4 negyede)"), this);
  KisMeretRadio->setObjectName(QStringLiteral("KisMeretRadio"));
  NagyMeretRadio = new QRadioButton(QStringLiteral("nagy méret (A4 fele)"), this);
  NagyMeretRadio->setObjectName(QStringLiteral("NagyMeretRadio"));
  sizeGroup_ = new QButtonGroup(this);
  sizeGroup_->addButton(KisMeretRadio, 0);
  sizeGroup_->addButton(NagyMeretRadio, 1);
  TpMargoEdit = PrintDlgMarginEdit(this, "TpMargoEdit");
  TpTopMargoEdit = PrintDlgMarginEdit(this, "TpTopMargoEdit");
  TpProbaBtn = PrintDlgTestButton(this, "TpProbaBtn");
  TpKicsiMargoEdit = PrintDlgMarginEdit(this, "TpKicsiMargoEdit");
  TpKicsiTopMargoEdit = PrintDlgMarginEdit(this, "TpKicsiTopMargoEdit");
  TpKicsiProbaBtn = PrintDlgTestButton(this, "TpKicsiProbaBtn");
  OKBtn = PrintDlgButton(this, "OKBtn", "Rögzít");
  OKBtn->setDefault(true);
  CancelBtn = PrintDlgButton(this, "CancelBtn", "Mégsem");
  SugoBtn = PrintDlgButton(this, "SugoBtn", "Súgó");

  auto* printers = new QGroupBox(QStringLiteral("Nyomtató"), this);
  auto* printersGrid = new QGridLayout(printers);
  printersGrid->addWidget(new QLabel(QStringLiteral("receptíráshoz:"), this), 0, 0);
  printersGrid->addWidget(RPrinterCombo, 0, 1, 1, 2);
  printersGrid->addWidget(KetTalcasCheck, 1, 2);
  printersGrid->addWidget(new QLabel(QStringLiteral("beutalóhoz:"), this), 2, 0);
  printersGrid->addWidget(BPrinterCombo, 2, 1, 1, 2);
  printersGrid->addWidget(new QLabel(QStringLiteral("listák, jelentések:"), this), 3, 0);
  printersGrid->addWidget(LPrinterCombo, 3, 1, 1, 2);
  printersGrid->setRowStretch(4, 1);
  printersGrid->setColumnStretch(1, 1);

  auto* prescription = new QGroupBox(QStringLiteral("Recept"), this);
  auto* prescriptionLayout = new QVBoxLayout(prescription);
  prescriptionLayout->addLayout(PrintDlgMargins(this, RpMargoEdit, "Bal margó: ", RpTopMargoEdit, "Felső margó:"));
  prescriptionLayout->addWidget(RpFekvoCheck);
  prescriptionLayout->addWidget(RpOrvosCheck);
  prescriptionLayout->addStretch();
  prescriptionLayout->addWidget(RpProbaBtn, 0, Qt::AlignRight);

  auto referralSize = [this](const char* caption, QLineEdit* left, QLineEdit* top, QCheckBox* landscape,
                             const char* note, QPushButton* test) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    auto* l = new QVBoxLayout(box);
    l->addLayout(PrintDlgMargins(this, left, "Bal margó: ", top, "Felső margó: "));
    l->addWidget(landscape);
    // The note names the size the group's settings belong to.
    l->addWidget(new QLabel(QString::fromUtf8(note).trimmed() + u'\n' + QStringLiteral("nyomtatásra vonatkoznak"), this));
    l->addWidget(test, 0, Qt::AlignRight);
    return box;
  };
  auto* referral = new QGroupBox(QStringLiteral("Beutaló, igazolás"), this);
  auto* referralLayout = new QGridLayout(referral);
  referralLayout->addWidget(referralSize("Kis méret (A4 negyede)", BeutMargoEdit, BeutTopMargoEdit, BeutFekvoCheck,
                                         "Ezek a beállítások a kisméretű (A4 negyede) ", BeutProbaBtn),
                            0, 0);
  referralLayout->addWidget(referralSize("Nagy méret (A4 fele)", NagyBeutMargoEdit, NagyBeutTopMargoEdit,
                                         NagyBeutFekvoCheck, "Ezek a beállítások a nagy méretű (A4 fele) ",
                                         NagyBeutProbaBtn),
                            0, 1);
  auto* sizeBox = new QGroupBox(QStringLiteral("Beutalóhoz többnyire ezt fogom használni:"), this);
  auto* sizeLayout = new QHBoxLayout(sizeBox);
  sizeLayout->addWidget(KisMeretRadio);
  sizeLayout->addWidget(NagyMeretRadio);
  sizeLayout->addStretch();
  referralLayout->addWidget(sizeBox, 1, 0, 1, 2);

  auto sickPaySize = [this](const char* caption, QLineEdit* left, QLineEdit* top, QPushButton* test) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    auto* l = new QVBoxLayout(box);
    l->addLayout(PrintDlgMargins(this, left, "Bal margó: ", top, "Felső margó: "));
    l->addWidget(test, 0, Qt::AlignRight);
    return box;
  };
  auto* sickPay = new QGroupBox(QStringLiteral("Táppénzes papír"), this);
  auto* sickPayLayout = new QHBoxLayout(sickPay);
  sickPayLayout->addWidget(sickPaySize("Nagy alakú:", TpMargoEdit, TpTopMargoEdit, TpProbaBtn));
  sickPayLayout->addWidget(sickPaySize("Kis alakú:", TpKicsiMargoEdit, TpKicsiTopMargoEdit, TpKicsiProbaBtn));

  auto* top = new QHBoxLayout;
  top->addWidget(printers, 1);
  top->addWidget(prescription);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(SugoBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(referral);
  layout->addWidget(sickPay);
  layout->addLayout(buttons);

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
  merkunit::GiveAccelerators({OKBtn, CancelBtn, SugoBtn, RpProbaBtn, BeutProbaBtn, NagyBeutProbaBtn, TpProbaBtn,
                              TpKicsiProbaBtn});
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
  printsettings::TestPrintValues = *s;
  try {
    return services::Run(routine);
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
