/*
 * A dialog for writing a referral, a lab request or a certificate for the current patient, one tab
 * page each; CurrentKind derives the document from the page shown, and storing and printing read
 * only that page's fields. FormShow fills the patient labels, the dates of the document's visit,
 * the diagnosis boxes from the open visit, the lab test list and the last laboratory used. Buttons
 * copy visit and patient data into the letter or open overlay frames (earlier documents,
 * templates, lab templates) whose grid rows index the vectors earlier_, templates_ and
 * labTemplates_. labRows_ is the test list's state, and FillLabGrid rebuilds the grid from it.
 * MentPrintBtnClick checks the request, stores it, marks the visit and can print; the closing
 * buttons accept the dialog only when their handler returns true.
 */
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
#include "platform/ui/workwindow.h"
#include "ui_beutalodlg.h"

namespace {

using referralrules::DocumentKind;
using beutsablstore::TemplateKind;

// Record field keys: kTicked is the check column, kShown the displayed text, and kTestName a field
// that is not a grid column, which LocateKey searches.
const QString kTicked = QStringLiteral("Jel");
const QString kShown = QStringLiteral("Nev");
const QString kTestName = QStringLiteral("Vizsgalat");

// A row of an in-memory list for the shared grid.
QSqlRecord Record(std::initializer_list<std::pair<QString, QVariant>> values) {
  // Each field takes its type from its value, in the order the pairs are given.
  QSqlRecord record;
  for (const auto& [name, value] : values) {
    QSqlField field(name, value.metaType());
    field.setValue(value);
    record.append(field);
  }
  return record;
}

platform::ui::GridColumn CheckColumn(const QString& title) {
  // The check column is keyed kTicked, so IsTicked and Record read and write the same field.
  platform::ui::GridColumn c{kTicked, title, 50};
  c.check = true;
  return c;
}

void SetLetter(QPlainTextEdit* memo, const QString& text) {
  memo->setPlainText(text);
  // The cursor goes to the end, so typing continues after the inserted text.
  memo->moveCursor(QTextCursor::End);
}

}  // namespace

TBeutaloDlg::TBeutaloDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBeutaloDlg>()) {
  ui_->setupUi(this);
  // Institution codes are nine letters or digits; the voucher number at most eleven characters.
  const auto* code = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,9}")), this);
  for (QLineEdit* e : {ui_->IntkodEditBeut, ui_->IntkodEditLabor}) {
    e->setValidator(code);
    e->setMaxLength(referralrules::kInstitutionCodeLength);
  }
  for (QLineEdit* e : {ui_->UtszamEditBeut, ui_->UtszamEditLabor}) e->setMaxLength(referralrules::kVoucherLength);
  for (QComboBox* c : {ui_->BnoEditBeut, ui_->BnoEditLabor}) {
    // NoInsert keeps typed codes out of the item list; the filter on the line edit is what looks a
    // code up when focus leaves it.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->installEventFilter(this);
  }
  // The filter on the memos enforces the length limits in eventFilter.
  for (QPlainTextEdit* m : {ui_->BeutMemo, ui_->IgMemo}) m->installEventFilter(this);
  // The page in hand stands out in aqua; every caption stays black.
  ui_->PageControl1->setStyleSheet(
      QStringLiteral("QTabBar::tab { color: black; } QTabBar::tab:selected { background: #00FFFF; }"));
  ui_->OkaComboBeut->setCurrentIndex(referralrules::kReferralReason);
  ui_->OkaComboLabor->setCurrentIndex(referralrules::kLabReason);
  ui_->MentPrintBtn->setDefault(true);
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  // With ActionsContextMenu a right click offers the print settings action added above.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  SetUpGrids();
  WireHandlers();
  merkunit::GiveAccelerators({ui_->MentPrintBtn, ui_->MentBtn, ui_->PrintBt, ui_->KilepBtn, ui_->SugoBtn});
  modal::WireHelp(this, beutalodlg::kHelpContext);
}

TBeutaloDlg::~TBeutaloDlg() {
  if (BeutaloDlg == this) BeutaloDlg = nullptr;
}

void TBeutaloDlg::WireHandlers() {
  // Handlers that read or write the database show its error and leave the dialog as it was.
  auto wire = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [handler] { platform::ui::Guarded(handler); });
  };
  wire(ui_->BnoBtn, [this] { BnoBtnClick(); });
  wire(ui_->BNOBtn2, [this] { BNOBtn2Click(); });
  wire(ui_->PanaszideBtn, [this] { PanaszideBtnClick(); });
  wire(ui_->StatustideBtn, [this] { StatustideBtnClick(); });
  wire(ui_->ThtIdeBtn, [this] { ThtIdeBtnClick(); });
  wire(ui_->DgideBtn, [this] { DgideBtnClick(); });
  wire(ui_->AnamnMasolBtn, [this] { AnamnMasolBtnClick(); });
  wire(ui_->GondMasolBtn, [this] { GondMasolBtnClick(); });
  wire(ui_->AllgymasolBtn, [this] { AllgymasolBtnClick(); });
  wire(ui_->KorabbibolBtn, [this] { KorabbibolBtnClick(); });
  wire(ui_->KorabbiLabBtn, [this] { KorabbiLabBtnClick(); });
  wire(ui_->BeutvalasztBtn, [this] { BeutvalasztBtnClick(); });
  wire(ui_->NoBeutbolBtn, [this] { NoBeutbolBtnClick(); });
  wire(ui_->BtorolBtn, [this] { BtorolBtnClick(); });
  wire(ui_->SablonbolBtn, [this] { SablonbolBtnClick(TemplateKind::Referral); });
  wire(ui_->IgSablonbolBtn, [this] { SablonbolBtnClick(TemplateKind::Certificate); });
  wire(ui_->KitoltesBtn, [this] { KitoltesBtnClick(); });
  wire(ui_->NokitoltesBtn, [this] { NokitoltesBtnClick(); });
  wire(ui_->MentesSblBtn, [this] { MentesSblBtnClick(TemplateKind::Referral); });
  wire(ui_->BitBtn5, [this] { MentesSblBtnClick(TemplateKind::Certificate); });
  wire(ui_->LabSablonbolBtn, [this] { LabSablonbolBtnClick(); });
  wire(ui_->LabSablonOKBtn, [this] { LabSablonOKBtnClick(); });
  wire(ui_->LabSablonCancelBtn, [this] { LabSablonCancelBtnClick(); });
  wire(ui_->IntkodBtn, [this] { IntkodBtnClick(); });
  wire(ui_->IntkodLaborBtn, [this] { IntkodLaborBtnClick(); });
  wire(ui_->KorabbiBtn, [this] { KorabbiBtnClick(); });
  // Each closes the dialog once its document is stored or printed.
  auto closing = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, [this, handler] {
      bool done = false;
      // When the handler fails, done stays false and the dialog stays open with what was typed.
      platform::ui::Guarded([&] { done = handler(); });
      if (done) accept();
    });
  };
  // MentBtn stores only, MentPrintBtn stores then prints, and PrintBt prints after a confirmation
  // question without storing.
  closing(ui_->MentBtn, [this] { return MentPrintBtnClick(false); });
  closing(ui_->MentPrintBtn, [this] { return MentPrintBtnClick(true); });
  closing(ui_->PrintBt, [this] { return PrintBtClick(true); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Printbeall, &QAction::triggered, this, [this] { PrintbeallClick(); });
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(ui_->Meretvalaszto, &QComboBox::currentIndexChanged, this, [this] { MeretvalasztoClick(); });
  // editTextChanged fires on every keystroke, and again when Upper rewrites the text.
  connect(ui_->BnoEditBeut, &QComboBox::editTextChanged, this,
          [this] { platform::ui::Guarded([this] { BnoEditBeutChange(); }); });
  connect(ui_->BnoEditLabor, &QComboBox::editTextChanged, this,
          [this] { platform::ui::Guarded([this] { BnoEditLaborChange(); }); });
  connect(ui_->EszkozComboBeut, &QComboBox::currentIndexChanged, this, [this] { EszkozComboBeutChange(); });
  connect(ui_->EszkozComboLabor, &QComboBox::currentIndexChanged, this, [this] { EszkozComboLaborChange(); });
  // activated fires only on a user's choice, so CheckUrgency resetting the index does not run the
  // check again.
  connect(ui_->SurgosCombo, &QComboBox::activated, this,
          [this] { platform::ui::Guarded([this] { SurgosComboChange(); }); });
  connect(ui_->SurgosCombo2, &QComboBox::activated, this,
          [this] { platform::ui::Guarded([this] { SurgosCombo2Change(); }); });
}

void TBeutaloDlg::SetUpGrids() {
  using platform::ui::CellStyle;
  using platform::ui::GridColumn;
  platform::ui::GridModel* lab = ui_->LaborGrid->Model();
  lab->SetColumns({CheckColumn(QStringLiteral("Kérem")), GridColumn{kShown, QStringLiteral("Vizsgálat"), 320}});
  // A group heading names its group; only tests can be asked for.
  lab->checkable = [this](int row) { return labRows_[std::size_t(row)].flag == labtests::kTestFlag; };
  lab->onEdited = [this, lab](int row, int) {
    // The tick is copied back into labRows_, which JelolesVizsg, TickedIds and printing read;
    // dataChanged spans the whole row so the styler repaints it green.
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
  // Typing in the test list searches by test name through LaborGridKeyPress.
  ui_->LaborGrid->onTypeSearch = [this](QChar key) { LaborGridKeyPress(key); };
  ui_->LaborGrid->ApplyColumnWidths();
  ui_->LaborGrid->horizontalHeader()->setStretchLastSection(true);

  // The keys DATUM and CEL match the fields written by FillEarlierGrid.
  ui_->BeutGrid->Model()->SetColumns({GridColumn{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 90},
                                      GridColumn{QStringLiteral("CEL"), QStringLiteral("Helye"), 260}});
  ui_->SablonGrid->Model()->SetColumns({GridColumn{QStringLiteral("SABLONNEV"), QStringLiteral("Sablon neve"), 300}});
  // Lab templates get their own check column, set to 0 for each row when the list is filled.
  ui_->LabSablonGrid->Model()->SetColumns(
      {CheckColumn(QString()), GridColumn{QStringLiteral("SABLONNEV"), QStringLiteral("Sablon neve"), 300}});
  for (platform::ui::DataGrid* g : {ui_->BeutGrid, ui_->SablonGrid, ui_->LabSablonGrid}) {
    g->ApplyColumnWidths();
    g->horizontalHeader()->setStretchLastSection(true);
  }
}

void TBeutaloDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  ui_->AnamnMasolBtn->setVisible(merkunit::EditionCode == QStringLiteral("PR"));
  // Both pages start on the default means; the change handlers are called directly because
  // setCurrentIndex emits nothing when the index is already that value, and the voucher field's
  // visibility would then stay stale.
  const int means = referralrules::MeansIndexForDefault(merkunit::DefaultReferralDevice);
  ui_->EszkozComboBeut->setCurrentIndex(means);
  ui_->EszkozComboLabor->setCurrentIndex(means);
  EszkozComboBeutChange();
  EszkozComboLaborChange();
  // The formatted TAJ is written to the labels of both pages.
  const QString taj = merkunit::FormatTaj(patient.CurrentPatientTaj);
  for (auto [name, address, birth, tajLabel] :
       {std::tuple{ui_->NevLabel, ui_->CimLabel, ui_->SzulLabel, ui_->TajLabel},
        std::tuple{ui_->IgNevLabel, ui_->IgCimLabel, ui_->IgSzulLabel, ui_->IgTajLabel}}) {
    name->setText(patient.CurrentPatientName);
    address->setText(patient.CurrentPatientAddress);
    birth->setText(patient.BirthDateText());
    tajLabel->setText(taj);
  }
  // The mother's name appears only on the referral page, and PatientBlock prints it from there.
  ui_->AnyjaLabel->setText(referralstore::MotherName(adatok->Adat(), patient.CurrentPatientId));
  ui_->BeutMemo->clear();
  ui_->IgMemo->clear();
  // All three dates take the day of the document's visit, not today's date.
  const QDate day = openvisit::ForDocument().date;
  for (QDateEdit* d : {ui_->BeutDatum, ui_->LaborDatum, ui_->IgDateTimePicker}) d->setDate(day);
  for (QFrame* panel : {ui_->BeutPanel, ui_->SablonPanel, ui_->LabSablonPanel}) panel->hide();
  BnoEditFeltoltes();
  // The test list is read afresh on each showing, so no tick survives from an earlier use.
  labRows_ = labtests::Read(adatok->Torzs());
  FillLabGrid();
  if (!labRows_.empty()) ui_->LaborGrid->SetCurrentRow(0);
  // The laboratory saved by RememberLaboratory after the last stored lab request.
  const referralstore::Laboratory last = referralstore::LastLaboratory(merkunit::LocalSettingsPath());
  ui_->IntkodEditLabor->setText(last.code);
  ui_->CelEditLabor->setText(last.name);
  // A default size of 1 selects the large form; any other value selects the small one.
  ui_->Meretvalaszto->setCurrentIndex(merkunit::DefaultReferralSize == 1 ? 1 : 0);
  ui_->MeretLab->setCurrentIndex(merkunit::DefaultReferralSize == 1 ? 1 : 0);
  ui_->MeretvalasztoIg->setCurrentIndex(0);
  ui_->PageControl1->setCurrentWidget(ui_->BeutaloSheet);
  merkunit::ScaleFormToScreen(this);
  // Measured after scaling and before MeretvalasztoClick sets a minimum width; it is the base that
  // the large form widens from.
  smallTextWidth_ = ui_->BeutMemo->sizeHint().width();
  MeretvalasztoClick();
  PageControl1Change();
}

void TBeutaloDlg::BnoEditFeltoltes() {
  // The blockers keep the clearing and refilling below from running the code boxes' change
  // handlers and lookups.
  const QSignalBlocker beut(ui_->BnoEditBeut), labor(ui_->BnoEditLabor);
  ui_->BnoEdit->clear();
  ui_->BnoEditBeut->clear();
  ui_->BnoEditLabor->clear();
  // BnoEdit lists each visit diagnosis with its text, for DgideBtnClick; the two code boxes list
  // the codes alone.
  for (const visitdiagnoses::Diagnosis& d : openvisit::Current().diagnoses) {
    ui_->BnoEdit->addItem(referralrules::DiagnosisItem(d.Bno, d.BNoSzoveg));
    ui_->BnoEditBeut->addItem(d.Bno);
    ui_->BnoEditLabor->addItem(d.Bno);
  }
  ui_->BnoEdit->setCurrentIndex(ui_->BnoEdit->count() > 0 ? 0 : -1);
  // The code boxes start empty, so no diagnosis is preset on either document.
  ui_->BnoEditBeut->setCurrentIndex(-1);
  ui_->BnoEditLabor->setCurrentIndex(-1);
}

DocumentKind TBeutaloDlg::CurrentKind() const {
  // Any page other than the lab and certificate pages counts as the referral.
  if (ui_->PageControl1->currentWidget() == ui_->LaborSheet) return DocumentKind::LabRequest;
  if (ui_->PageControl1->currentWidget() == ui_->IgazolasSheet) return DocumentKind::Certificate;
  return DocumentKind::Referral;
}

void TBeutaloDlg::PageControl1Change() {
  // The form takes the size of the page shown, not of the largest page.
  for (QWidget* page : {ui_->BeutaloSheet, ui_->LaborSheet, ui_->IgazolasSheet}) {
    const bool current = page == ui_->PageControl1->currentWidget();
    // Ignored hidden pages add nothing to the tab widget's size hint, so only the page shown sets
    // the size.
    page->setSizePolicy(current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                        current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  FitToPage();
  if (CurrentKind() == DocumentKind::LabRequest) ui_->LaborGrid->setFocus();
}

void TBeutaloDlg::FitToPage() {
  // As large as the page asks for, within the screen (adjustSize would keep to two thirds).
  if (QLayout* l = layout()) l->activate();
  resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(merkunit::WorkArea().size()));
  merkunit::CenterFormInWorkArea(this);
}

void TBeutaloDlg::MeretvalasztoClick() {
  // The large form has room for a letter half as wide again, as far as the screen allows.
  const bool large = ui_->Meretvalaszto->currentIndex() == 1;
  // Example: a small letter 400 wide becomes 600 on the large form; if the screen leaves only 500
  // beside the rest of the form, it becomes 500, and if it leaves 300, it stays at 400. The small
  // form sets 0, which drops the minimum.
  int textWidth = 0;
  if (large && smallTextWidth_ > 0) {
    // The old minimum is dropped first, so the form's size hint does not include it when the room
    // is measured.
    ui_->BeutMemo->setMinimumWidth(0);
    const int room = merkunit::WorkArea().width() - (sizeHint().width() - ui_->BeutMemo->sizeHint().width()) - 20;
    textWidth = std::min(qRound(smallTextWidth_ * 1.5), std::max(room, smallTextWidth_));
  }
  ui_->BeutMemo->setMinimumWidth(textWidth);
  FitToPage();
}

void TBeutaloDlg::LookUpCode(QComboBox* code, QLabel* name, bool refocus) {
  name->setText(merkunit::LookupBno(code->currentText(), false));
  // With refocus, a "-" answer from the lookup puts focus back in the code box.
  if (refocus && name->text() == QStringLiteral("-")) code->setFocus();
}

void TBeutaloDlg::IntkodBtnClick() {
  const auto chosen = ShowIntkeresDlg(intkeresdlg::Mode::Referral);
  if (!chosen) return;
  ui_->IntkodEditBeut->setText(chosen->code);
  ui_->CelEdit->setText(chosen->name);
  // The opening is written only into an empty letter, so a letter already typed is never
  // overwritten.
  if (ui_->BeutMemo->toPlainText().isEmpty()) SetLetter(ui_->BeutMemo, referralrules::LetterOpening(chosen->code));
}

void TBeutaloDlg::IntkodLaborBtnClick() {
  const auto chosen = ShowIntkeresDlg(intkeresdlg::Mode::Laboratory);
  if (!chosen) return;
  ui_->IntkodEditLabor->setText(chosen->code);
  ui_->CelEditLabor->setText(chosen->name);
}

void TBeutaloDlg::BnoBtnClick() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  // setEditText runs the change handler, which may look the code up; the picker's own name is
  // written after it and is the one kept.
  ui_->BnoEditBeut->setEditText(bno->code);
  ui_->BNOTextBeut->setText(bno->name);
}

void TBeutaloDlg::BNOBtn2Click() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  ui_->BnoEditLabor->setEditText(bno->code);
  ui_->BNOtextLabor->setText(bno->name);
}

namespace {
// Codes are kept in upper case as they are typed; true when the text was changed (the change
// handler then runs again with the new text).
bool Upper(QComboBox* code) {
  const QString text = code->currentText();
  if (text == text.toUpper()) return false;
  // The cursor position is restored after the rewrite, which would otherwise move it to the end.
  const int at = code->lineEdit() ? code->lineEdit()->cursorPosition() : -1;
  // Example: typing "a" becomes "A", whose change signal runs the handler again; the caller
  // returns so the lookup happens only once, on the upper-case text.
  code->setEditText(text.toUpper());
  if (at >= 0) code->lineEdit()->setCursorPosition(at);
  return true;
}
}  // namespace

void TBeutaloDlg::BnoEditBeutChange() {
  if (Upper(ui_->BnoEditBeut)) return;
  // A lookup happens while typing only when the code has exactly five characters; other lengths
  // are looked up when focus leaves the box.
  if (ui_->BnoEditBeut->currentText().size() == 5) LookUpCode(ui_->BnoEditBeut, ui_->BNOTextBeut, true);
}

void TBeutaloDlg::BnoEditLaborChange() {
  if (Upper(ui_->BnoEditLabor)) return;
  if (ui_->BnoEditLabor->currentText().size() == 5) LookUpCode(ui_->BnoEditLabor, ui_->BNOtextLabor, true);
}

void TBeutaloDlg::BNOEditBeutExit() { LookUpCode(ui_->BnoEditBeut, ui_->BNOTextBeut, true); }

void TBeutaloDlg::BNOEditLaborExit() { LookUpCode(ui_->BnoEditLabor, ui_->BNOtextLabor, true); }

void TBeutaloDlg::UpdateVoucher(QComboBox* means, QLineEdit* voucher, QLabel* caption) {
  // The voucher number and its caption show only for the voucher means.
  const bool shown = means->currentIndex() == referralrules::kVoucherMeans;
  voucher->setVisible(shown);
  caption->setVisible(shown);
}

void TBeutaloDlg::EszkozComboBeutChange() {
  UpdateVoucher(ui_->EszkozComboBeut, ui_->UtszamEditBeut, ui_->UtszamLabelBeut);
}

void TBeutaloDlg::EszkozComboLaborChange() {
  UpdateVoucher(ui_->EszkozComboLabor, ui_->UtszamEditLabor, ui_->UtszamLabelLabor);
}

void TBeutaloDlg::CheckUrgency(QComboBox* urgency) {
  // Only the urgency tied to incapacity needs an open sick pay case.
  if (urgency->currentIndex() != referralrules::kUrgentForIncapacity) return;
  // The open case's number, days and diagnosis stay in the open visit for the printout.
  if (openvisit::FindOpenSickPayCase(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate()))
    return;
  platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoSickPay), QStringLiteral("Figyelem!"));
  // Without an open case, the urgency falls back to the first entry and the combo takes the focus.
  urgency->setCurrentIndex(0);
  urgency->setFocus();
}

void TBeutaloDlg::SurgosComboChange() { CheckUrgency(ui_->SurgosCombo); }

void TBeutaloDlg::SurgosCombo2Change() { CheckUrgency(ui_->SurgosCombo2); }

void TBeutaloDlg::AppendToLetter(const QString& text) {
  SetLetter(ui_->BeutMemo, referralrules::AppendAfterBreak(ui_->BeutMemo->toPlainText(), text));
}

void TBeutaloDlg::AddLinesToLetter(const QStringList& lines) {
  SetLetter(ui_->BeutMemo, referralrules::AppendLines(ui_->BeutMemo->toPlainText(), lines));
}

void TBeutaloDlg::PanaszideBtnClick() { AppendToLetter(referralrules::ComplaintText(openvisit::Current().complaint)); }

void TBeutaloDlg::StatustideBtnClick() {
  AppendToLetter(referralrules::StatusText(openvisit::Current().vitals, openvisit::Current().status));
}

void TBeutaloDlg::ThtIdeBtnClick() { AppendToLetter(referralrules::TherapyText(openvisit::Current().therapy)); }

// Takes the diagnosis chosen in BnoEdit, which is separate from the code box of the referral.
void TBeutaloDlg::DgideBtnClick() { AppendToLetter(referralrules::DiagnosisText(ui_->BnoEdit->currentText())); }

void TBeutaloDlg::AnamnMasolBtnClick() {
  AppendToLetter(referralstore::AdultIllnesses(adatok->Adat(), currentpatient::Get().CurrentPatientId));
}

void TBeutaloDlg::GondMasolBtnClick() {
  const QStringList codes = referralstore::CareProgrammeCodes(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Without care programmes, a warning is shown and the letter is left as it was.
  if (codes.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoCareProgramme), QString());
    return;
  }
  QStringList names;
  // Each code is looked up for its name, and the names become the letter's lines.
  for (const QString& code : codes) names << merkunit::LookupBno(code, true);
  AddLinesToLetter(referralrules::CareProgrammeLines(names));
}

void TBeutaloDlg::AllgymasolBtnClick() {
  const QStringList drugs = referralstore::PermanentDrugs(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Without permanent drugs, a warning is shown and the letter is left as it was.
  if (drugs.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(referralrules::kNoPermanentDrug), QString());
    return;
  }
  AddLinesToLetter(referralrules::PermanentDrugLines(drugs));
}

// ---- Overlays ------------------------------------------------------------------------------

void TBeutaloDlg::ShowOverlay(QFrame* panel, QWidget* focus) {
  // Over the page, centred across the form, level with the top of the page's text.
  const QWidget* page = ui_->PageControl1->currentWidget();
  // On the referral page the overlay starts at the text panel, on the other pages at the top of
  // the page.
  const int top = page->mapTo(this, QPoint(0, 0)).y() +
                  (page == ui_->BeutaloSheet ? ui_->SzovegPanel->mapTo(ui_->BeutaloSheet, QPoint(0, 0)).y() : 0);
  // Example: a form 800 by 600 with top at 200 gives 520 wide (min of 780 and 520) and 320 high
  // (390 capped at 320), placed at x = 140.
  const QSize size(std::min(width() - 20, 520), std::max(160, std::min(height() - top - 10, 320)));
  panel->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
  panel->show();
  // Raised so the frame sits above the page widgets it covers.
  panel->raise();
  focus->setFocus();
}

void TBeutaloDlg::ShowEarlier(DocumentKind kind) {
  // The kind is kept for BeutvalasztBtnClick and BtorolBtnClick, which act on it after the overlay
  // opens.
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
  ui_->BeutGrid->SetCurrentRow(kind == DocumentKind::Referral ? int(earlier_.size()) - 1 : 0);
  ShowOverlay(ui_->BeutPanel, ui_->BeutGrid);
}

void TBeutaloDlg::FillEarlierGrid() {
  QVector<QSqlRecord> rows;
  for (const referralstore::StoredDocument& d : earlier_)
    rows.push_back(Record({{QStringLiteral("DATUM"), d.date}, {QStringLiteral("CEL"), d.cel}}));
  ui_->BeutGrid->Model()->SetRows(rows);
}

void TBeutaloDlg::CloseEarlier() {
  ui_->BeutPanel->hide();
  // Clearing the vector with the grid keeps a stale row from ever being chosen.
  earlier_.clear();
  ui_->BeutGrid->Model()->Clear();
}

void TBeutaloDlg::KorabbibolBtnClick() { ShowEarlier(DocumentKind::Referral); }

void TBeutaloDlg::KorabbiLabBtnClick() { ShowEarlier(DocumentKind::LabRequest); }

void TBeutaloDlg::BeutvalasztBtnClick() {
  const int row = ui_->BeutGrid->CurrentRow();
  // An out-of-range row copies nothing, but the overlay still closes.
  if (row >= 0 && row < int(earlier_.size())) {
    const referralstore::StoredDocument d = earlier_[std::size_t(row)];
    // The addressee, institution, diagnosis and, for a referral, the letter; reason, means,
    // voucher and urgency are chosen anew.
    if (earlierKind_ == DocumentKind::Referral) {
      SetLetter(ui_->BeutMemo, d.szoveg);
      ui_->CelEdit->setText(d.cel);
      ui_->IntkodEditBeut->setText(d.institution);
      ui_->BnoEditBeut->setEditText(d.bno);
      // The name is looked up for the copied code whatever its length, without moving focus.
      LookUpCode(ui_->BnoEditBeut, ui_->BNOTextBeut, false);
    } else {
      ui_->CelEditLabor->setText(d.cel);
      ui_->IntkodEditLabor->setText(d.institution);
      ui_->BnoEditLabor->setEditText(d.bno);
      LookUpCode(ui_->BnoEditLabor, ui_->BNOtextLabor, false);
      // The stored document's text is turned into ticks in labRows_, then the grid is rebuilt from
      // them.
      labtests::AddTicks(labRows_, d.szoveg);
      FillLabGrid();
    }
  }
  CloseEarlier();
}

void TBeutaloDlg::NoBeutbolBtnClick() { CloseEarlier(); }

void TBeutaloDlg::BtorolBtnClick() {
  const int row = ui_->BeutGrid->CurrentRow();
  // Without a current row nothing is asked or deleted.
  if (row < 0 || row >= int(earlier_.size())) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Töröljük a kijelölt beutalót?"), QStringLiteral("Törlés?"))) return;
  referralstore::Delete(adatok->Adat(), earlier_[std::size_t(row)].id);
  // The list is read again after deletion, and the cursor goes to its last row.
  earlier_ = referralstore::Earlier(adatok->Adat(), currentpatient::Get().CurrentPatientId, earlierKind_);
  FillEarlierGrid();
  ui_->BeutGrid->SetCurrentRow(int(earlier_.size()) - 1);
}

void TBeutaloDlg::SablonbolBtnClick(TemplateKind kind) {
  // One template grid serves both kinds; the kind is kept for KitoltesBtnClick.
  templateKind_ = kind;
  templates_ = beutsablstore::List(adatok->Adat(), kind);
  if (templates_.empty()) {
    platform::ui::ShowInfo(QStringLiteral("Nincs rögzített sablon."), QStringLiteral("Figyelem!"));
    return;
  }
  QVector<QSqlRecord> rows;
  for (const beutsablstore::Template& t : templates_) rows.push_back(Record({{QStringLiteral("SABLONNEV"), t.name}}));
  ui_->SablonGrid->Model()->SetRows(rows);
  ui_->SablonGrid->SetCurrentRow(0);
  ShowOverlay(ui_->SablonPanel, ui_->SablonGrid);
}

void TBeutaloDlg::KitoltesBtnClick() {
  const int row = ui_->SablonGrid->CurrentRow();
  if (row >= 0 && row < int(templates_.size())) {
    const beutsablstore::Template& t = templates_[std::size_t(row)];
    // A referral template sets the addressee and the letter; a certificate template sets only the
    // certificate text.
    if (templateKind_ == TemplateKind::Referral) {
      ui_->CelEdit->setText(t.cel);
      SetLetter(ui_->BeutMemo, t.szoveg);
    } else {
      SetLetter(ui_->IgMemo, t.szoveg);
    }
  }
  // Filling closes the overlay through the same path as cancelling, which also clears templates_.
  NokitoltesBtnClick();
}

void TBeutaloDlg::NokitoltesBtnClick() {
  ui_->SablonPanel->hide();
  templates_.clear();
  ui_->SablonGrid->Model()->Clear();
}

void TBeutaloDlg::MentesSblBtnClick(TemplateKind kind) {
  QString name;
  // When the name is not given, nothing is stored.
  if (!platform::ui::inputquery::InputQuery({QStringLiteral("Új sablon"), QStringLiteral("Legyen a sablon neve:")}, name))
    return;
  beutsablstore::Template t;
  t.kind = kind;
  t.name = name;
  // The same split as in filling: a referral template keeps the addressee and letter, a
  // certificate template only the text.
  if (kind == TemplateKind::Referral) {
    t.cel = ui_->CelEdit->text();
    t.szoveg = ui_->BeutMemo->toPlainText();
  } else {
    t.szoveg = ui_->IgMemo->toPlainText();
  }
  beutsablstore::Append(adatok->Adat(), t);
  platform::ui::ShowInfo(QStringLiteral("Új sablonként rögzítettük."), QString());
}

void TBeutaloDlg::KorabbiBtnClick() {
  if (const auto chosen = ShowKorabbiIgazolasDlg(QDate())) SetLetter(ui_->IgMemo, *chosen);
}

void TBeutaloDlg::LabSablonbolBtnClick() {
  // Lab templates come from sablonstore's lab kind, which is a separate store from the referral
  // templates.
  labTemplates_ = sablonstore::List(adatok->Adat(), sablonstore::kLab);
  if (labTemplates_.empty()) {
    platform::ui::ShowInfo(QStringLiteral("Nincs még rögzített sablon."), QStringLiteral("Figyelem!"));
    return;
  }
  QVector<QSqlRecord> rows;
  for (const sablonstore::Row& t : labTemplates_)
    rows.push_back(Record({{kTicked, 0}, {QStringLiteral("SABLONNEV"), t.sablonnev}}));
  ui_->LabSablonGrid->Model()->SetRows(rows);
  ui_->LabSablonGrid->SetCurrentRow(0);
  ShowOverlay(ui_->LabSablonPanel, ui_->LabSablonGrid);
}

void TBeutaloDlg::LabSablonOKBtnClick() {
  const platform::ui::GridModel* model = ui_->LabSablonGrid->Model();
  // The loop is bounded by both counts, so a grid row without a template is skipped.
  for (int row = 0; row < model->RowCount() && row < int(labTemplates_.size()); ++row)
    if (platform::ui::GridModel::IsTicked(model->Value(row, kTicked)))
      labtests::AddTicks(labRows_, labTemplates_[std::size_t(row)].szoveg);
  FillLabGrid();
  LabSablonCancelBtnClick();
}

void TBeutaloDlg::LabSablonCancelBtnClick() {
  ui_->LabSablonPanel->hide();
  labTemplates_.clear();
  ui_->LabSablonGrid->Model()->Clear();
}

// ---- The test list -------------------------------------------------------------------------

void TBeutaloDlg::FillLabGrid() {
  // SetRows loses the cursor, so the current row is saved here and restored below when it still
  // exists.
  const int current = ui_->LaborGrid->CurrentRow();
  QVector<QSqlRecord> rows;
  rows.reserve(int(labRows_.size()));
  for (const labtests::TLaborRow& r : labRows_) {
    // A heading's kTestName is empty, so typing never lands on a heading.
    const bool heading = r.flag == labtests::kHeaderFlag;
    // Searching goes by test name, which a heading has none of.
    rows.push_back(Record({{kTicked, r.Jel ? 1 : 0},
                           {kShown, heading ? labtests::GroupHeader(r.csoport) : r.Vizsgalat},
                           {kTestName, heading ? QString() : r.Vizsgalat},
                           {QStringLiteral("idLab"), r.idLab},
                           {QStringLiteral("flag"), r.flag}}));
  }
  ui_->LaborGrid->Model()->SetRows(rows);
  if (current >= 0 && current < int(rows.size())) ui_->LaborGrid->SetCurrentRow(current);
}

void TBeutaloDlg::LaborGridKeyPress(QChar key) {
  const platform::ui::LocateResult found =
      platform::ui::LocateKey(searchText_, key, *ui_->LaborGrid->Model(), kTestName);
  ui_->Keresomezo->setText(searchText_);
  if (found.beep) platform::ui::Beep();
  if (found.row >= 0) ui_->LaborGrid->SetCurrentRow(found.row);
}

bool TBeutaloDlg::JelolesVizsg() const {
  // Only test rows count; headings are never ticked.
  for (const labtests::TLaborRow& r : labRows_)
    if (r.flag == labtests::kTestFlag && r.Jel) return true;
  return false;
}

// ---- Storing -------------------------------------------------------------------------------

QWidget* TBeutaloDlg::FieldWidget(referralrules::Field field, bool lab) const {
  // Maps the field that Check reports to the widget of the page in hand; tests always map to the
  // lab grid.
  switch (field) {
    case referralrules::Field::Institution: return lab ? ui_->IntkodEditLabor : ui_->IntkodEditBeut;
    case referralrules::Field::Bno: return lab ? ui_->BnoEditLabor : ui_->BnoEditBeut;
    case referralrules::Field::Means: return lab ? ui_->EszkozComboLabor : ui_->EszkozComboBeut;
    case referralrules::Field::Voucher: return lab ? ui_->UtszamEditLabor : ui_->UtszamEditBeut;
    case referralrules::Field::Tests: return ui_->LaborGrid;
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
  // A certificate skips the checks and the journal number; only its date and text are stored.
  if (kind == DocumentKind::Certificate) {
    d.date = ui_->IgDateTimePicker->date();
    d.szoveg = ui_->IgMemo->toPlainText();
  } else {
    const referralrules::Request request{
        lab ? ui_->IntkodEditLabor->text() : ui_->IntkodEditBeut->text(),
        lab ? ui_->BnoEditLabor->currentText() : ui_->BnoEditBeut->currentText(),
        lab ? ui_->EszkozComboLabor->currentIndex() : ui_->EszkozComboBeut->currentIndex(),
        lab ? ui_->UtszamEditLabor->text() : ui_->UtszamEditBeut->text(), JelolesVizsg()};
    // On a failed check nothing is stored, the field is focused, and false keeps the dialog open.
    if (const auto failure = referralrules::Check(request, lab)) {
      platform::ui::ShowWarning(failure->message, failure->caption);
      FieldWidget(failure->field, lab)->setFocus();
      return false;
    }
    d.date = lab ? ui_->LaborDatum->date() : ui_->BeutDatum->date();
    d.reason = lab ? ui_->OkaComboLabor->currentIndex() : ui_->OkaComboBeut->currentIndex();
    d.institution = request.institutionCode;
    d.meansIndex = request.meansIndex;
    d.bno = request.bnoCode;
    d.voucher = request.voucher;
    d.cel = lab ? ui_->CelEditLabor->text() : ui_->CelEdit->text();
    // max maps an unselected urgency (-1) to 0.
    d.urgency = std::max(0, lab ? ui_->SurgosCombo2->currentIndex() : ui_->SurgosCombo->currentIndex());
    // A lab request stores the ticked test ids as its text, a referral stores its letter.
    d.szoveg = lab ? labtests::TickedIds(labRows_) : ui_->BeutMemo->toPlainText();
    // Refused before storing, so a document is never stored without the printout asked for.
    if (andPrint && !JournalNumberToPrint(kind)) return false;
  }
  // Referrals and lab requests both mark the visit; only lab requests remember their laboratory.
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
  // Without a serial number the warning names the document kind, and nothing is printed or stored.
  if (!serial) {
    platform::ui::ShowWarning(QString::fromUtf8(kind == DocumentKind::LabRequest ? referralprintout::kBadSerialLab
                                                                                  : referralprintout::kBadSerialReferral),
                              QStringLiteral("Hiba!"));
    return std::nullopt;
  }
  return merkunit::JournalNumber(*serial, visit.date);
}

referralprintout::Patient TBeutaloDlg::PatientBlock() const {
  // The referral page's labels serve every page, since FormShow writes the same patient on both.
  return {ui_->NevLabel->text(), ui_->SzulLabel->text(), ui_->TajLabel->text(), ui_->CimLabel->text(),
          ui_->AnyjaLabel->text()};
}

bool TBeutaloDlg::PrintBtClick(bool printOnly) {
  using referralprintout::Size;
  // A print-only run asks first; answering no prints nothing and keeps the dialog open.
  if (printOnly && !platform::ui::AskYesNo(QString::fromUtf8(referralprintout::kPrintOnlyQuestion),
                                           QString::fromUtf8(referralprintout::kPrintOnlyCaption)))
    return false;
  const DocumentKind kind = CurrentKind();
  if (kind == DocumentKind::Certificate) {
    // Index 1 of the certificate's size combo is the large form.
    const Size size = ui_->MeretvalasztoIg->currentIndex() == 1 ? Size::Large : Size::Small;
    const referralprintout::Certificate c{size, PatientBlock(), ui_->IgDateTimePicker->date(),
                                          ui_->IgMemo->toPlainText()};
    return referralprintout::PrintOnReferralPrinter(
        referralprintout::PrepareIgazolas(c, referralprintout::SetupFor(size)));
  }
  // A referral or lab request cannot be printed without a journal number.
  const std::optional<QString> journal = JournalNumberToPrint(kind);
  if (!journal) return false;
  const bool lab = kind == DocumentKind::LabRequest;
  referralprintout::Letter l;
  l.kind = kind;
  l.size = (lab ? ui_->MeretLab : ui_->Meretvalaszto)->currentIndex() == 1 ? Size::Large : Size::Small;
  l.practice = referralprintout::CurrentPractice();
  l.patient = PatientBlock();
  l.date = (lab ? ui_->LaborDatum : ui_->BeutDatum)->date();
  l.journalNumber = *journal;
  l.addressee = (lab ? ui_->CelEditLabor : ui_->CelEdit)->text();
  l.institutionCode = (lab ? ui_->IntkodEditLabor : ui_->IntkodEditBeut)->text();
  l.urgency = std::max(0, (lab ? ui_->SurgosCombo2 : ui_->SurgosCombo)->currentIndex());
  // The sick pay data comes from the open visit.
  l.sickPay = openvisit::Current().sickPay;
  l.territorial = (lab ? ui_->chkTEK : ui_->chkTEKB)->isChecked();
  if (lab) {
    // The ids are stored, but the printout lists the names of the ticked tests.
    for (const labtests::TLaborRow& r : labRows_)
      if (r.flag == labtests::kTestFlag && r.Jel) l.tests << r.Vizsgalat;
    l.bnoCode = ui_->BnoEditLabor->currentText();
    l.bnoName = merkunit::LookupBno(l.bnoCode, false);
  } else {
    l.letter = ui_->BeutMemo->toPlainText();
  }
  return referralprintout::PrintOnReferralPrinter(referralprintout::PrepareBeutalo(l, referralprintout::SetupFor(l.size)));
}

void TBeutaloDlg::PrintbeallClick() { ShowBeallitPrintDlg(); }

bool TBeutaloDlg::eventFilter(QObject* watched, QEvent* event) {
  // A letter of the small form and a certificate take a limited number of typed characters.
  if (event->type() == QEvent::KeyPress && (watched == ui_->BeutMemo || watched == ui_->IgMemo)) {
    auto* memo = static_cast<QPlainTextEdit*>(watched);
    // A certificate always has its limit; a letter has one only on the small form (index 0), while
    // 0 means no limit.
    const int limit = memo == ui_->IgMemo
                          ? referralrules::kCertificateLength
                          : (ui_->Meretvalaszto->currentIndex() == 0 ? referralrules::kSmallLetterLength : 0);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Printable keys, Return and Enter add text; Backspace and Delete do not, so they always pass.
    const bool adds = !key->text().isEmpty() && (key->text().at(0).isPrint() || key->key() == Qt::Key_Return ||
                                                  key->key() == Qt::Key_Enter);
    // With the text at the limit, an adding key is swallowed; typing over a selection is still let
    // through because it replaces text.
    if (limit > 0 && adds && !memo->textCursor().hasSelection() && memo->toPlainText().size() >= limit) return true;
  }
  // Leaving a code box within the form looks the code up; a window coming to the front does not.
  if (event->type() == QEvent::FocusOut) {
    if (controls::LeavesTheField(event)) {
      if (watched == ui_->BnoEditBeut->lineEdit()) platform::ui::Guarded([this] { BNOEditBeutExit(); });
      if (watched == ui_->BnoEditLabor->lineEdit()) platform::ui::Guarded([this] { BNOEditLaborExit(); });
    }
  }
  // Every event, swallowed key presses aside, goes on to the base filter.
  return QDialog::eventFilter(watched, event);
}

void ShowBeutaloDlg() {
  modal::Run<TBeutaloDlg>(BeutaloDlg, [] { return new TBeutaloDlg(platform::ui::WorkWindow()); },
                          {.show = [](TBeutaloDlg& f) {
                            // A document belongs to a visit: only the open sheet opens the dialog.
                            if (!openvisit::SheetOpen()) return false;
                            // FormShow runs only after the check, so nothing is read for a closed
                            // sheet.
                            f.FormShow();
                            return true;
                          }});
}
