#include "certificates/referral/beutalodlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlField>
#include <QTabWidget>
#include <QTextCursor>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "certificates/institutions/intkeresdlg.h"
#include "certificates/templates/korabbiigazolasdlg.h"
#include "core/settings/beallitprintdlg.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"
#include "ui_beutalodlg.h"

namespace {

using referralrules::DocumentKind;
using beutsablstore::TemplateKind;

const QString kTicked = QStringLiteral("Jel");
const QString kShown = QStringLiteral("Nev");
const QString kTestName = QStringLiteral("Vizsgalat");

// A row of an in-memory list for the shared grid.
QSqlRecord Record(std::initializer_list<std::pair<QString, QVariant>> values) {
  QSqlRecord record;
  for (const auto& [name, value] : values) {
    QSqlField field(name, value.metaType());
    field.setValue(value);
    record.append(field);
  }
  return record;
}

platform::ui::GridColumn CheckColumn(const QString& title) {
  platform::ui::GridColumn c{kTicked, title, 50};
  c.check = true;
  return c;
}

void SetLetter(QPlainTextEdit* memo, const QString& text) {
  memo->setPlainText(text);
  memo->moveCursor(QTextCursor::End);
}

}  // namespace

TBeutaloDlg::TBeutaloDlg(QWidget* parent) : QDialog(parent) {
  Ui::TBeutaloDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // Institution codes are nine letters or digits; the voucher number at most eleven characters.
  const auto* code = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,9}")), this);
  for (QLineEdit* e : {IntkodEditBeut, IntkodEditLabor}) {
    e->setValidator(code);
    e->setMaxLength(referralrules::kInstitutionCodeLength);
  }
  for (QLineEdit* e : {UtszamEditBeut, UtszamEditLabor}) e->setMaxLength(referralrules::kVoucherLength);
  for (QComboBox* c : {BnoEditBeut, BnoEditLabor}) {
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->installEventFilter(this);
  }
  for (QPlainTextEdit* m : {BeutMemo, IgMemo}) m->installEventFilter(this);
  // The page in hand stands out in aqua; every caption stays black.
  PageControl1->setStyleSheet(
      QStringLiteral("QTabBar::tab { color: black; } QTabBar::tab:selected { background: #00FFFF; }"));
  OkaComboBeut->setCurrentIndex(referralrules::kReferralReason);
  OkaComboLabor->setCurrentIndex(referralrules::kLabReason);
  MentPrintBtn->setDefault(true);
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  SetUpGrids();
  WireHandlers();
  merkunit::GiveAccelerators({MentPrintBtn, MentBtn, PrintBt, KilepBtn, HelpBtn});
  modal::WireHelp(this, beutalodlg::kHelpContext);
}

TBeutaloDlg::~TBeutaloDlg() {
  if (BeutaloDlg == this) BeutaloDlg = nullptr;
}

void TBeutaloDlg::TakeWidgets(const Ui::TBeutaloDlg& ui) {
  PageControl1 = ui.PageControl1;
  BeutaloSheet = ui.BeutaloSheet;
  LaborSheet = ui.LaborSheet;
  IgazolasSheet = ui.IgazolasSheet;
  SzovegPanel = ui.SzovegPanel;
  OkaComboBeut = ui.OkaComboBeut;
  IntkodBtn = ui.IntkodBtn;
  IntkodEditBeut = ui.IntkodEditBeut;
  BnoBtn = ui.BnoBtn;
  BnoEditBeut = ui.BnoEditBeut;
  BNOTextBeut = ui.BNOTextBeut;
  EszkozComboBeut = ui.EszkozComboBeut;
  UtszamLabelBeut = ui.UtszamLabelBeut;
  UtszamEditBeut = ui.UtszamEditBeut;
  Meretvalaszto = ui.Meretvalaszto;
  NevLabel = ui.NevLabel;
  CimLabel = ui.CimLabel;
  SzulLabel = ui.SzulLabel;
  TajLabel = ui.TajLabel;
  AnyjaLabel = ui.AnyjaLabel;
  CelEdit = ui.CelEdit;
  BeutMemo = ui.BeutMemo;
  BeutDatum = ui.BeutDatum;
  SurgosCombo = ui.SurgosCombo;
  chkTEKB = ui.chkTEKB;
  KorabbibolBtn = ui.KorabbibolBtn;
  SablonbolBtn = ui.SablonbolBtn;
  PanaszideBtn = ui.PanaszideBtn;
  StatustideBtn = ui.StatustideBtn;
  DgideBtn = ui.DgideBtn;
  BnoEdit = ui.BnoEdit;
  MentesSblBtn = ui.MentesSblBtn;
  AnamnMasolBtn = ui.AnamnMasolBtn;
  GondMasolBtn = ui.GondMasolBtn;
  AllgymasolBtn = ui.AllgymasolBtn;
  ThtIdeBtn = ui.ThtIdeBtn;
  OkaComboLabor = ui.OkaComboLabor;
  IntkodLaborBtn = ui.IntkodLaborBtn;
  IntkodEditLabor = ui.IntkodEditLabor;
  BNOBtn2 = ui.BNOBtn2;
  BnoEditLabor = ui.BnoEditLabor;
  BNOtextLabor = ui.BNOtextLabor;
  EszkozComboLabor = ui.EszkozComboLabor;
  UtszamLabelLabor = ui.UtszamLabelLabor;
  UtszamEditLabor = ui.UtszamEditLabor;
  MeretLab = ui.MeretLab;
  CelEditLabor = ui.CelEditLabor;
  LaborGrid = ui.LaborGrid;
  Keresomezo = ui.Keresomezo;
  LaborDatum = ui.LaborDatum;
  SurgosCombo2 = ui.SurgosCombo2;
  chkTEK = ui.chkTEK;
  KorabbiLabBtn = ui.KorabbiLabBtn;
  LabSablonbolBtn = ui.LabSablonbolBtn;
  IgNevLabel = ui.IgNevLabel;
  IgCimLabel = ui.IgCimLabel;
  IgSzulLabel = ui.IgSzulLabel;
  IgTajLabel = ui.IgTajLabel;
  IgMemo = ui.IgMemo;
  IgDateTimePicker = ui.IgDateTimePicker;
  MeretvalasztoIg = ui.MeretvalasztoIg;
  IgSablonbolBtn = ui.IgSablonbolBtn;
  BitBtn5 = ui.BitBtn5;
  KorabbiBtn = ui.KorabbiBtn;
  BeutPanel = ui.BeutPanel;
  BeutGrid = ui.BeutGrid;
  BeutvalasztBtn = ui.BeutvalasztBtn;
  NoBeutbolBtn = ui.NoBeutbolBtn;
  BtorolBtn = ui.BtorolBtn;
  SablonPanel = ui.SablonPanel;
  SablonGrid = ui.SablonGrid;
  KitoltesBtn = ui.KitoltesBtn;
  NokitoltesBtn = ui.NokitoltesBtn;
  LabSablonPanel = ui.LabSablonPanel;
  LabSablonGrid = ui.LabSablonGrid;
  LabSablonOKBtn = ui.LabSablonOKBtn;
  LabSablonCancelBtn = ui.LabSablonCancelBtn;
  MentPrintBtn = ui.MentPrintBtn;
  MentBtn = ui.MentBtn;
  PrintBt = ui.PrintBt;
  KilepBtn = ui.KilepBtn;
  HelpBtn = ui.SugoBtn;
}

void TBeutaloDlg::WireHandlers() {
  // Handlers that read or write the database show its error and leave the dialog as it was.
  auto wire = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [handler] { platform::ui::Guarded(handler); });
  };
  wire(BnoBtn, [this] { BnoBtnClick(); });
  wire(BNOBtn2, [this] { BNOBtn2Click(); });
  wire(PanaszideBtn, [this] { PanaszideBtnClick(); });
  wire(StatustideBtn, [this] { StatustideBtnClick(); });
  wire(ThtIdeBtn, [this] { ThtIdeBtnClick(); });
  wire(DgideBtn, [this] { DgideBtnClick(); });
  wire(AnamnMasolBtn, [this] { AnamnMasolBtnClick(); });
  wire(GondMasolBtn, [this] { GondMasolBtnClick(); });
  wire(AllgymasolBtn, [this] { AllgymasolBtnClick(); });
  wire(KorabbibolBtn, [this] { KorabbibolBtnClick(); });
  wire(KorabbiLabBtn, [this] { KorabbiLabBtnClick(); });
  wire(BeutvalasztBtn, [this] { BeutvalasztBtnClick(); });
  wire(NoBeutbolBtn, [this] { NoBeutbolBtnClick(); });
  wire(BtorolBtn, [this] { BtorolBtnClick(); });
  wire(SablonbolBtn, [this] { SablonbolBtnClick(TemplateKind::Referral); });
  wire(IgSablonbolBtn, [this] { SablonbolBtnClick(TemplateKind::Certificate); });
  wire(KitoltesBtn, [this] { KitoltesBtnClick(); });
  wire(NokitoltesBtn, [this] { NokitoltesBtnClick(); });
  wire(MentesSblBtn, [this] { MentesSblBtnClick(TemplateKind::Referral); });
  wire(BitBtn5, [this] { MentesSblBtnClick(TemplateKind::Certificate); });
  wire(LabSablonbolBtn, [this] { LabSablonbolBtnClick(); });
  wire(LabSablonOKBtn, [this] { LabSablonOKBtnClick(); });
  wire(LabSablonCancelBtn, [this] { LabSablonCancelBtnClick(); });
  wire(IntkodBtn, [this] { IntkodBtnClick(); });
  wire(IntkodLaborBtn, [this] { IntkodLaborBtnClick(); });
  wire(KorabbiBtn, [this] { KorabbiBtnClick(); });
  // Each closes the dialog once its document is stored or printed.
  auto closing = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [this, handler] {
      bool done = false;
      platform::ui::Guarded([&] { done = handler(); });
      if (done) accept();
    });
  };
  closing(MentBtn, [this] { return MentPrintBtnClick(false); });
  closing(MentPrintBtn, [this] { return MentPrintBtnClick(true); });
  closing(PrintBt, [this] { return PrintBtClick(true); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Printbeall, &QAction::triggered, this, [this] { PrintbeallClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(Meretvalaszto, &QComboBox::currentIndexChanged, this, [this] { MeretvalasztoClick(); });
  connect(BnoEditBeut, &QComboBox::editTextChanged, this, [this] { platform::ui::Guarded([this] { BnoEditBeutChange(); }); });
  connect(BnoEditLabor, &QComboBox::editTextChanged, this,
          [this] { platform::ui::Guarded([this] { BnoEditLaborChange(); }); });
  connect(EszkozComboBeut, &QComboBox::currentIndexChanged, this, [this] { EszkozComboBeutChange(); });
  connect(EszkozComboLabor, &QComboBox::currentIndexChanged, this, [this] { EszkozComboLaborChange(); });
  connect(SurgosCombo, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { SurgosComboChange(); }); });
  connect(SurgosCombo2, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { SurgosCombo2Change(); }); });
}

void TBeutaloDlg::SetUpGrids() {
  using platform::ui::CellStyle;
  using platform::ui::GridColumn;
  platform::ui::GridModel* lab = LaborGrid->Model();
  lab->SetColumns({CheckColumn(QStringLiteral("Kérem")), GridColumn{kShown, QStringLiteral("Vizsgálat"), 320}});
  // A group heading names its group; only tests can be asked for.
  lab->checkable = [this](int row) { return labRows_[std::size_t(row)].flag == labtests::kTestFlag; };
  lab->onEdited = [this, lab](int row, int) {
    labRows_[std::size_t(row)].Jel = platform::ui::GridModel::IsTicked(lab->Value(row, kTicked));
    emit lab->dataChanged(lab->index(row, 0), lab->index(row, lab->columnCount() - 1));
  };
  // Asked-for tests on money green, the focused cell white on blue, headings in bold.
  lab->SetCellStyler([](const QSqlRecord& row, int, bool focused) {
    CellStyle style;
    if (focused) {
      style.background = QColor(Qt::blue);
      style.foreground = QColor(Qt::white);
    } else {
      style.background = platform::ui::GridModel::IsTicked(row.value(kTicked)) ? QColor(0xC0, 0xDC, 0xC0)
                                                                                : QApplication::palette().color(QPalette::Base);
    }
    style.bold = row.value(QStringLiteral("flag")).toInt() == labtests::kHeaderFlag;
    return style;
  });
  LaborGrid->onTypeSearch = [this](QChar key) { LaborGridKeyPress(key); };
  LaborGrid->ApplyColumnWidths();
  LaborGrid->horizontalHeader()->setStretchLastSection(true);

  BeutGrid->Model()->SetColumns(
      {GridColumn{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 90}, GridColumn{QStringLiteral("CEL"), QStringLiteral("Helye"), 260}});
  SablonGrid->Model()->SetColumns({GridColumn{QStringLiteral("SABLONNEV"), QStringLiteral("Sablon neve"), 300}});
  LabSablonGrid->Model()->SetColumns(
      {CheckColumn(QString()), GridColumn{QStringLiteral("SABLONNEV"), QStringLiteral("Sablon neve"), 300}});
  for (platform::ui::DataGrid* g : {BeutGrid, SablonGrid, LabSablonGrid}) {
    g->ApplyColumnWidths();
    g->horizontalHeader()->setStretchLastSection(true);
  }
}

void TBeutaloDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  AnamnMasolBtn->setVisible(merkunit::EditionCode == QStringLiteral("PR"));
  const int means = referralrules::MeansIndexForDefault(merkunit::DefaultReferralDevice);
  EszkozComboBeut->setCurrentIndex(means);
  EszkozComboLabor->setCurrentIndex(means);
  EszkozComboBeutChange();
  EszkozComboLaborChange();
  const QString taj = merkunit::FormatTaj(patient.CurrentPatientTaj);
  for (auto [name, address, birth, tajLabel] :
       {std::tuple{NevLabel, CimLabel, SzulLabel, TajLabel}, std::tuple{IgNevLabel, IgCimLabel, IgSzulLabel, IgTajLabel}}) {
    name->setText(patient.CurrentPatientName);
    address->setText(patient.CurrentPatientAddress);
    birth->setText(patient.BirthDateText());
    tajLabel->setText(taj);
  }
  AnyjaLabel->setText(referralstore::MotherName(adatok->Adat(), patient.CurrentPatientId));
  BeutMemo->clear();
  IgMemo->clear();
  const QDate day = openvisit::ForDocument().date;
  for (QDateEdit* d : {BeutDatum, LaborDatum, IgDateTimePicker}) d->setDate(day);
  for (QFrame* panel : {BeutPanel, SablonPanel, LabSablonPanel}) panel->hide();
  BnoEditFeltoltes();
  labRows_ = labtests::Read(adatok->Torzs());
  FillLabGrid();
  if (!labRows_.empty()) LaborGrid->SetCurrentRow(0);
  const referralstore::Laboratory last = referralstore::LastLaboratory(merkunit::LocalSettingsPath());
  IntkodEditLabor->setText(last.code);
  CelEditLabor->setText(last.name);
  Meretvalaszto->setCurrentIndex(merkunit::DefaultReferralSize == 1 ? 1 : 0);
  MeretLab->setCurrentIndex(merkunit::DefaultReferralSize == 1 ? 1 : 0);
  MeretvalasztoIg->setCurrentIndex(0);
  PageControl1->setCurrentWidget(BeutaloSheet);
  merkunit::ScaleFormToScreen(this);
  smallTextWidth_ = BeutMemo->sizeHint().width();
  MeretvalasztoClick();
  PageControl1Change();
}

void TBeutaloDlg::BnoEditFeltoltes() {
  const QSignalBlocker beut(BnoEditBeut), labor(BnoEditLabor);
  BnoEdit->clear();
  BnoEditBeut->clear();
  BnoEditLabor->clear();
  for (const visitdiagnoses::Diagnosis& d : openvisit::Current().diagnoses) {
    BnoEdit->addItem(referralrules::DiagnosisItem(d.Bno, d.BNoSzoveg));
    BnoEditBeut->addItem(d.Bno);
    BnoEditLabor->addItem(d.Bno);
  }
  BnoEdit->setCurrentIndex(BnoEdit->count() > 0 ? 0 : -1);
  BnoEditBeut->setCurrentIndex(-1);
  BnoEditLabor->setCurrentIndex(-1);
}

DocumentKind TBeutaloDlg::CurrentKind() const {
  if (PageControl1->currentWidget() == LaborSheet) return DocumentKind::LabRequest;
  if (PageControl1->currentWidget() == IgazolasSheet) return DocumentKind::Certificate;
  return DocumentKind::Referral;
}

void TBeutaloDlg::PageControl1Change() {
  // The form takes the size of the page shown, not of the largest page.
  for (QWidget* page : {BeutaloSheet, LaborSheet, IgazolasSheet}) {
    const bool current = page == PageControl1->currentWidget();
    page->setSizePolicy(current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                        current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  FitToPage();
  if (CurrentKind() == DocumentKind::LabRequest) LaborGrid->setFocus();
}

void TBeutaloDlg::FitToPage() {
  // As large as the page asks for, within the screen (adjustSize would keep to two thirds).
  if (QLayout* l = layout()) l->activate();
  resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(merkunit::WorkArea().size()));
  merkunit::CenterFormInWorkArea(this);
}

void TBeutaloDlg::MeretvalasztoClick() {
  // The large form has room for a letter half as wide again, as far as the screen allows.
  const bool large = Meretvalaszto->currentIndex() == 1;
  int textWidth = 0;
  if (large && smallTextWidth_ > 0) {
    BeutMemo->setMinimumWidth(0);
    const int room = merkunit::WorkArea().width() - (sizeHint().width() - BeutMemo->sizeHint().width()) - 20;
    textWidth = std::min(qRound(smallTextWidth_ * 1.5), std::max(room, smallTextWidth_));
  }
  BeutMemo->setMinimumWidth(textWidth);
  FitToPage();
}

void TBeutaloDlg::LookUpCode(QComboBox* code, QLabel* name, bool refocus) {
  name->setText(merkunit::LookupBno(code->currentText(), false));
  if (refocus && name->text() == QStringLiteral("-")) code->setFocus();
}

void TBeutaloDlg::IntkodBtnClick() {
  const auto chosen = ShowIntkeresDlg(intkeresdlg::Mode::Referral);
  if (!chosen) return;
  IntkodEditBeut->setText(chosen->code);
  CelEdit->setText(chosen->name);
  if (BeutMemo->toPlainText().isEmpty()) SetLetter(BeutMemo, referralrules::LetterOpening(chosen->code));
}

void TBeutaloDlg::IntkodLaborBtnClick() {
  const auto chosen = ShowIntkeresDlg(intkeresdlg::Mode::Laboratory);
  if (!chosen) return;
  IntkodEditLabor->setText(chosen->code);
  CelEditLabor->setText(chosen->name);
}

void TBeutaloDlg::BnoBtnClick() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  BnoEditBeut->setEditText(bno->code);
  BNOTextBeut->setText(bno->name);
}

void TBeutaloDlg::BNOBtn2Click() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  BnoEditLabor->setEditText(bno->code);
  BNOtextLabor->setText(bno->name);
}

namespace {
// Codes are kept in upper case as they are typed; true when the text was changed (the change
// handler then runs again with the new text).
bool Upper(QComboBox* code) {
  const QString text = code->currentText();
  if (text == text.toUpper()) return false;
  const int at = code->lineEdit() ? code->lineEdit()->cursorPosition() : -1;
  code->setEditText(text.toUpper());
  if (at >= 0) code->lineEdit()->setCursorPosition(at);
  return true;
}
}  // namespace

void TBeutaloDlg::BnoEditBeutChange() {
  if (Upper(BnoEditBeut)) return;
  if (BnoEditBeut->currentText().size() == 5) LookUpCode(BnoEditBeut, BNOTextBeut, true);
}

void TBeutaloDlg::BnoEditLaborChange() {
  if (Upper(BnoEditLabor)) return;
  if (BnoEditLabor->currentText().size() == 5) LookUpCode(BnoEditLabor, BNOtextLabor, true);
}

void TBeutaloDlg::BNOEditBeutExit() { LookUpCode(BnoEditBeut, BNOTextBeut, true); }

void TBeutaloDlg::BNOEditLaborExit() { LookUpCode(BnoEditLabor, BNOtextLabor, true); }

void TBeutaloDlg::UpdateVoucher(QComboBox* means, QLineEdit* voucher, QLabel* caption) {
  const bool shown = means->currentIndex() == referralrules::kVoucherMeans;
  voucher->setVisible(shown);
  caption->setVisible(shown);
}

void TBeutaloDlg::EszkozComboBeutChange() { UpdateVoucher(EszkozComboBeut, UtszamEditBeut, UtszamLabelBeut); }

void TBeutaloDlg::EszkozComboLaborChange() { UpdateVoucher(EszkozComboLabor, UtszamEditLabor, UtszamLabelLabor); }

void TBeutaloDlg::CheckUrgency(QComboBox* urgency) {
  if (urgency->currentIndex() != referralrules::kUrgentForIncapacity) return;
  // The open case's number, days and diagnosis stay in the open visit for the printout.
  if (openvisit::FindOpenSickPayCase(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate()))
    return;
  platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoSickPay), QStringLiteral("Figyelem!"));
  urgency->setCurrentIndex(0);
  urgency->setFocus();
}

void TBeutaloDlg::SurgosComboChange() { CheckUrgency(SurgosCombo); }

void TBeutaloDlg::SurgosCombo2Change() { CheckUrgency(SurgosCombo2); }

void TBeutaloDlg::AppendToLetter(const QString& text) {
  SetLetter(BeutMemo, referralrules::AppendAfterBreak(BeutMemo->toPlainText(), text));
}

void TBeutaloDlg::AddLinesToLetter(const QStringList& lines) {
  SetLetter(BeutMemo, referralrules::AppendLines(BeutMemo->toPlainText(), lines));
}

void TBeutaloDlg::PanaszideBtnClick() { AppendToLetter(referralrules::ComplaintText(openvisit::Current().complaint)); }

void TBeutaloDlg::StatustideBtnClick() {
  AppendToLetter(referralrules::StatusText(openvisit::Current().vitals, openvisit::Current().status));
}

void TBeutaloDlg::ThtIdeBtnClick() { AppendToLetter(referralrules::TherapyText(openvisit::Current().therapy)); }

void TBeutaloDlg::DgideBtnClick() { AppendToLetter(referralrules::DiagnosisText(BnoEdit->currentText())); }

void TBeutaloDlg::AnamnMasolBtnClick() {
  AppendToLetter(referralstore::AdultIllnesses(adatok->Adat(), currentpatient::Get().CurrentPatientId));
}

void TBeutaloDlg::GondMasolBtnClick() {
  const QStringList codes = referralstore::CareProgrammeCodes(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  if (codes.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoCareProgramme), QString());
    return;
  }
  QStringList names;
  for (const QString& code : codes) names << merkunit::LookupBno(code, true);
  AddLinesToLetter(referralrules::CareProgrammeLines(names));
}

void TBeutaloDlg::AllgymasolBtnClick() {
  const QStringList drugs = referralstore::PermanentDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  if (drugs.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoPermanentDrug), QString());
    return;
  }
  AddLinesToLetter(referralrules::PermanentDrugLines(drugs));
}

// ---- Overlays ------------------------------------------------------------------------------

void TBeutaloDlg::ShowOverlay(QFrame* panel, QWidget* focus) {
  // Over the page, centred across the form, level with the top of the page's text.
  const QWidget* page = PageControl1->currentWidget();
  const int top = page->mapTo(this, QPoint(0, 0)).y() +
                  (page == BeutaloSheet ? SzovegPanel->mapTo(BeutaloSheet, QPoint(0, 0)).y() : 0);
  const QSize size(std::min(width() - 20, 520), std::max(160, std::min(height() - top - 10, 320)));
  panel->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
  panel->show();
  panel->raise();
  focus->setFocus();
}

void TBeutaloDlg::ShowEarlier(DocumentKind kind) {
  earlierKind_ = kind;
  earlier_ = referralstore::Earlier(adatok->Adat(), currentpatient::Get().CurrentPatientId, kind);
  if (earlier_.empty()) {
    if (kind == DocumentKind::Referral)
      platform::ui::ShowInfo(QStringLiteral("A betegnek nincs rögzítve korábbi beutaló."), QStringLiteral("Korábbi beutalók"));
    else
      platform::ui::ShowInfo(QStringLiteral("A betegnek nincs rögzítve korábbi laborkérő."),
                             QStringLiteral("Korábbi laborkérők"));
    return;
  }
  FillEarlierGrid();
  // Referrals open on the newest, lab requests on the oldest.
  BeutGrid->SetCurrentRow(kind == DocumentKind::Referral ? int(earlier_.size()) - 1 : 0);
  ShowOverlay(BeutPanel, BeutGrid);
}

void TBeutaloDlg::FillEarlierGrid() {
  QVector<QSqlRecord> rows;
  for (const referralstore::StoredDocument& d : earlier_)
    rows.push_back(Record({{QStringLiteral("DATUM"), d.date}, {QStringLiteral("CEL"), d.cel}}));
  BeutGrid->Model()->SetRows(rows);
}

void TBeutaloDlg::CloseEarlier() {
  BeutPanel->hide();
  earlier_.clear();
  BeutGrid->Model()->Clear();
}

void TBeutaloDlg::KorabbibolBtnClick() { ShowEarlier(DocumentKind::Referral); }

void TBeutaloDlg::KorabbiLabBtnClick() { ShowEarlier(DocumentKind::LabRequest); }

void TBeutaloDlg::BeutvalasztBtnClick() {
  const int row = BeutGrid->CurrentRow();
  if (row >= 0 && row < int(earlier_.size())) {
    const referralstore::StoredDocument d = earlier_[std::size_t(row)];
    // The addressee, institution, diagnosis and, for a referral, the letter; reason, means,
    // voucher and urgency are chosen anew.
    if (earlierKind_ == DocumentKind::Referral) {
      SetLetter(BeutMemo, d.szoveg);
      CelEdit->setText(d.cel);
      IntkodEditBeut->setText(d.institution);
      BnoEditBeut->setEditText(d.bno);
      LookUpCode(BnoEditBeut, BNOTextBeut, false);
    } else {
      CelEditLabor->setText(d.cel);
      IntkodEditLabor->setText(d.institution);
      BnoEditLabor->setEditText(d.bno);
      LookUpCode(BnoEditLabor, BNOtextLabor, false);
      labtests::AddTicks(labRows_, d.szoveg);
      FillLabGrid();
    }
  }
  CloseEarlier();
}

void TBeutaloDlg::NoBeutbolBtnClick() { CloseEarlier(); }

void TBeutaloDlg::BtorolBtnClick() {
  const int row = BeutGrid->CurrentRow();
  if (row < 0 || row >= int(earlier_.size())) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Töröljük a kijelölt beutalót?"), QStringLiteral("Törlés?"))) return;
  referralstore::Delete(adatok->Adat(), earlier_[std::size_t(row)].id);
  earlier_ = referralstore::Earlier(adatok->Adat(), currentpatient::Get().CurrentPatientId, earlierKind_);
  FillEarlierGrid();
  BeutGrid->SetCurrentRow(int(earlier_.size()) - 1);
}

void TBeutaloDlg::SablonbolBtnClick(TemplateKind kind) {
  templateKind_ = kind;
  templates_ = beutsablstore::List(adatok->Adat(), kind);
  if (templates_.empty()) {
    platform::ui::ShowInfo(QStringLiteral("Nincs rögzített sablon."), QStringLiteral("Figyelem!"));
    return;
  }
  QVector<QSqlRecord> rows;
  for (const beutsablstore::Template& t : templates_) rows.push_back(Record({{QStringLiteral("SABLONNEV"), t.name}}));
  SablonGrid->Model()->SetRows(rows);
  SablonGrid->SetCurrentRow(0);
  ShowOverlay(SablonPanel, SablonGrid);
}

void TBeutaloDlg::KitoltesBtnClick() {
  const int row = SablonGrid->CurrentRow();
  if (row >= 0 && row < int(templates_.size())) {
    const beutsablstore::Template& t = templates_[std::size_t(row)];
    if (templateKind_ == TemplateKind::Referral) {
      CelEdit->setText(t.cel);
      SetLetter(BeutMemo, t.szoveg);
    } else {
      SetLetter(IgMemo, t.szoveg);
    }
  }
  NokitoltesBtnClick();
}

void TBeutaloDlg::NokitoltesBtnClick() {
  SablonPanel->hide();
  templates_.clear();
  SablonGrid->Model()->Clear();
}

void TBeutaloDlg::MentesSblBtnClick(TemplateKind kind) {
  QString name;
  if (!platform::ui::inputquery::InputQuery({QStringLiteral("Új sablon"), QStringLiteral("Legyen a sablon neve:")}, name))
    return;
  beutsablstore::Template t;
  t.kind = kind;
  t.name = name;
  if (kind == TemplateKind::Referral) {
    t.cel = CelEdit->text();
    t.szoveg = BeutMemo->toPlainText();
  } else {
    t.szoveg = IgMemo->toPlainText();
  }
  beutsablstore::Append(adatok->Adat(), t);
  platform::ui::ShowInfo(QStringLiteral("Új sablonként rögzítettük."), QString());
}

void TBeutaloDlg::KorabbiBtnClick() {
  if (const auto chosen = ShowKorabbiIgazolasDlg(QDate())) SetLetter(IgMemo, *chosen);
}

void TBeutaloDlg::LabSablonbolBtnClick() {
  labTemplates_ = sablonstore::List(adatok->Adat(), sablonstore::kLab);
  if (labTemplates_.empty()) {
    platform::ui::ShowInfo(QStringLiteral("Nincs még rögzített sablon."), QStringLiteral("Figyelem!"));
    return;
  }
  QVector<QSqlRecord> rows;
  for (const sablonstore::Row& t : labTemplates_)
    rows.push_back(Record({{kTicked, 0}, {QStringLiteral("SABLONNEV"), t.sablonnev}}));
  LabSablonGrid->Model()->SetRows(rows);
  LabSablonGrid->SetCurrentRow(0);
  ShowOverlay(LabSablonPanel, LabSablonGrid);
}

void TBeutaloDlg::LabSablonOKBtnClick() {
  const platform::ui::GridModel* model = LabSablonGrid->Model();
  for (int row = 0; row < model->RowCount() && row < int(labTemplates_.size()); ++row)
    if (platform::ui::GridModel::IsTicked(model->Value(row, kTicked)))
      labtests::AddTicks(labRows_, labTemplates_[std::size_t(row)].szoveg);
  FillLabGrid();
  LabSablonCancelBtnClick();
}

void TBeutaloDlg::LabSablonCancelBtnClick() {
  LabSablonPanel->hide();
  labTemplates_.clear();
  LabSablonGrid->Model()->Clear();
}

// ---- The test list -------------------------------------------------------------------------

void TBeutaloDlg::FillLabGrid() {
  const int current = LaborGrid->CurrentRow();
  QVector<QSqlRecord> rows;
  rows.reserve(int(labRows_.size()));
  for (const labtests::TLaborRow& r : labRows_) {
    const bool heading = r.flag == labtests::kHeaderFlag;
    // Searching goes by test name, which a heading has none of.
    rows.push_back(Record({{kTicked, r.Jel ? 1 : 0},
                           {kShown, heading ? labtests::GroupHeader(r.csoport) : r.Vizsgalat},
                           {kTestName, heading ? QString() : r.Vizsgalat},
                           {QStringLiteral("idLab"), r.idLab},
                           {QStringLiteral("flag"), r.flag}}));
  }
  LaborGrid->Model()->SetRows(rows);
  if (current >= 0 && current < int(rows.size())) LaborGrid->SetCurrentRow(current);
}

void TBeutaloDlg::LaborGridKeyPress(QChar key) {
  const platform::ui::LocateResult found = platform::ui::LocateKey(searchText_, key, *LaborGrid->Model(), kTestName);
  Keresomezo->setText(searchText_);
  if (found.beep) platform::ui::Beep();
  if (found.row >= 0) LaborGrid->SetCurrentRow(found.row);
}

bool TBeutaloDlg::JelolesVizsg() const {
  for (const labtests::TLaborRow& r : labRows_)
    if (r.flag == labtests::kTestFlag && r.Jel) return true;
  return false;
}

// ---- Storing -------------------------------------------------------------------------------

QWidget* TBeutaloDlg::FieldWidget(referralrules::Field field, bool lab) const {
  switch (field) {
    case referralrules::Field::Institution: return lab ? IntkodEditLabor : IntkodEditBeut;
    case referralrules::Field::Bno: return lab ? BnoEditLabor : BnoEditBeut;
    case referralrules::Field::Means: return lab ? EszkozComboLabor : EszkozComboBeut;
    case referralrules::Field::Voucher: return lab ? UtszamEditLabor : UtszamEditBeut;
    case referralrules::Field::Tests: return LaborGrid;
  }
  return nullptr;
}

bool TBeutaloDlg::MentPrintBtnClick(bool andPrint) {
  const DocumentKind kind = CurrentKind();
  const bool lab = kind == DocumentKind::LabRequest;
  const openvisit::DocumentDay visit = openvisit::ForDocument();
  referralstore::Document d;
  d.kind = kind;
  d.betegId = currentpatient::Get().CurrentPatientId;
  d.rendelId = visit.rendelId;
  d.naploszam = visit.naploszam;
  if (kind == DocumentKind::Certificate) {
    d.date = IgDateTimePicker->date();
    d.szoveg = IgMemo->toPlainText();
  } else {
    const referralrules::Request request{lab ? IntkodEditLabor->text() : IntkodEditBeut->text(),
                                         lab ? BnoEditLabor->currentText() : BnoEditBeut->currentText(),
                                         lab ? EszkozComboLabor->currentIndex() : EszkozComboBeut->currentIndex(),
                                         lab ? UtszamEditLabor->text() : UtszamEditBeut->text(), JelolesVizsg()};
    if (const auto failure = referralrules::Check(request, lab)) {
      platform::ui::ShowWarning(failure->message, failure->caption);
      FieldWidget(failure->field, lab)->setFocus();
      return false;
    }
    d.date = lab ? LaborDatum->date() : BeutDatum->date();
    d.reason = lab ? OkaComboLabor->currentIndex() : OkaComboBeut->currentIndex();
    d.institution = request.institutionCode;
    d.meansIndex = request.meansIndex;
    d.bno = request.bnoCode;
    d.voucher = request.voucher;
    d.cel = lab ? CelEditLabor->text() : CelEdit->text();
    d.urgency = std::max(0, lab ? SurgosCombo2->currentIndex() : SurgosCombo->currentIndex());
    d.szoveg = lab ? labtests::TickedIds(labRows_) : BeutMemo->toPlainText();
    // Refused before storing, so a document is never stored without the printout asked for.
    if (andPrint && !JournalNumberToPrint(kind)) return false;
  }
  referralstore::Store(adatok->Adat(), d);
  if (kind != DocumentKind::Certificate) openvisit::MarkReferralMade();
  if (lab) referralstore::RememberLaboratory(merkunit::LocalSettingsPath(), {d.institution, d.cel});
  // Stored is stored: the dialog closes even when the printer fails (it says so itself).
  if (andPrint) PrintBtClick(false);
  return true;
}

// ---- Printing ------------------------------------------------------------------------------

std::optional<QString> TBeutaloDlg::JournalNumberToPrint(DocumentKind kind) {
  const openvisit::DocumentDay visit = openvisit::ForDocument();
  const std::optional<int> serial = visit.Serial();
  if (!serial) {
    platform::ui::ShowWarning(QString::fromUtf8(kind == DocumentKind::LabRequest ? referralprintout::kBadSerialLab
                                                                                  : referralprintout::kBadSerialReferral),
                              QStringLiteral("Hiba!"));
    return std::nullopt;
  }
  return merkunit::JournalNumber(*serial, visit.date);
}

referralprintout::Patient TBeutaloDlg::PatientBlock() const {
  return {NevLabel->text(), SzulLabel->text(), TajLabel->text(), CimLabel->text(), AnyjaLabel->text()};
}

bool TBeutaloDlg::PrintBtClick(bool printOnly) {
  using referralprintout::Size;
  if (printOnly && !platform::ui::AskYesNo(QString::fromUtf8(referralprintout::kPrintOnlyQuestion),
                                           QString::fromUtf8(referralprintout::kPrintOnlyCaption)))
    return false;
  const DocumentKind kind = CurrentKind();
  if (kind == DocumentKind::Certificate) {
    const Size size = MeretvalasztoIg->currentIndex() == 1 ? Size::Large : Size::Small;
    const referralprintout::Certificate c{size, PatientBlock(), IgDateTimePicker->date(), IgMemo->toPlainText()};
    return referralprintout::PrintOnReferralPrinter(
        referralprintout::PrepareIgazolas(c, referralprintout::SetupFor(size)));
  }
  const std::optional<QString> journal = JournalNumberToPrint(kind);
  if (!journal) return false;
  const bool lab = kind == DocumentKind::LabRequest;
  referralprintout::Letter l;
  l.kind = kind;
  l.size = (lab ? MeretLab : Meretvalaszto)->currentIndex() == 1 ? Size::Large : Size::Small;
  l.practice = referralprintout::CurrentPractice();
  l.patient = PatientBlock();
  l.date = (lab ? LaborDatum : BeutDatum)->date();
  l.journalNumber = *journal;
  l.addressee = (lab ? CelEditLabor : CelEdit)->text();
  l.institutionCode = (lab ? IntkodEditLabor : IntkodEditBeut)->text();
  l.urgency = std::max(0, (lab ? SurgosCombo2 : SurgosCombo)->currentIndex());
  l.sickPay = openvisit::Current().sickPay;
  l.territorial = (lab ? chkTEK : chkTEKB)->isChecked();
  if (lab) {
    for (const labtests::TLaborRow& r : labRows_)
      if (r.flag == labtests::kTestFlag && r.Jel) l.tests << r.Vizsgalat;
    l.bnoCode = BnoEditLabor->currentText();
    l.bnoName = merkunit::LookupBno(l.bnoCode, false);
  } else {
    l.letter = BeutMemo->toPlainText();
  }
  return referralprintout::PrintOnReferralPrinter(referralprintout::PrepareBeutalo(l, referralprintout::SetupFor(l.size)));
}

void TBeutaloDlg::PrintbeallClick() { ShowBeallitPrintDlg(); }

bool TBeutaloDlg::eventFilter(QObject* watched, QEvent* event) {
  // A letter of the small form and a certificate take a limited number of typed characters.
  if (event->type() == QEvent::KeyPress && (watched == BeutMemo || watched == IgMemo)) {
    auto* memo = static_cast<QPlainTextEdit*>(watched);
    const int limit = memo == IgMemo ? referralrules::kCertificateLength
                                     : (Meretvalaszto->currentIndex() == 0 ? referralrules::kSmallLetterLength : 0);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool adds = !key->text().isEmpty() && (key->text().at(0).isPrint() || key->key() == Qt::Key_Return ||
                                                  key->key() == Qt::Key_Enter);
    if (limit > 0 && adds && !memo->textCursor().hasSelection() && memo->toPlainText().size() >= limit) return true;
  }
  // Leaving a code box within the form looks the code up; a window coming to the front does not.
  if (event->type() == QEvent::FocusOut) {
    if (controls::LeavesTheField(event)) {
      if (watched == BnoEditBeut->lineEdit()) platform::ui::Guarded([this] { BNOEditBeutExit(); });
      if (watched == BnoEditLabor->lineEdit()) platform::ui::Guarded([this] { BNOEditLaborExit(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowBeutaloDlg() {
  modal::Run<TBeutaloDlg>(BeutaloDlg, [] { return new TBeutaloDlg(QApplication::activeWindow()); },
                          {.show = [](TBeutaloDlg& f) {
                            // A document belongs to a visit: only the open sheet opens the dialog.
                            if (!openvisit::SheetOpen()) return false;
                            f.FormShow();
                            return true;
                          }});
}
