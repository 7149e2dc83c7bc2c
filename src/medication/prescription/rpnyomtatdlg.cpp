/*
 * The prescription form: FormShow fills it for one chosen item, the entitlement boxes, diagnosis
 * code and dose fields are edited, and the print button first runs PrintBtChecks and then
 * PrintAndStore. PrintAndStore writes the entitlement into rx_, packs callbacks for preparing,
 * printing and storing each copy into an rxcopies::Issue and hands that to IssuePrescription. The
 * prepare step fills rx_ and the Rpmemo item block for each copy, and PrintPrescriptionCopy reads
 * both when the copy is printed. A single dialog is kept in RpnyomtatDlg: CreateRpnyomtatDlg makes
 * it once, ShowRpnyomtatDlg runs FormShow before exec, and it is deleted when the application is
 * about to quit.
 */
#include "medication/prescription/rpnyomtatdlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextEdit>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/settings/beallitprintdlg.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/rxcopies.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"
#include "medication/prescription/rxprint.h"
#include "medication/selection/bathquantities.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/druglists.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/betegsql.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "ui_rpnyomtatdlg.h"

using rxform::Box;

namespace {

using itemkind::ItemKind;
// Short names for the item kinds that the form compares against again and again.
constexpr ItemKind kKindDrug = ItemKind::Drug;
constexpr ItemKind kKindFormula = ItemKind::Formula;
constexpr ItemKind kKindRaw = ItemKind::RawMaterial;
constexpr ItemKind kKindAid = ItemKind::MedicalAid;
constexpr ItemKind kKindMagi = ItemKind::Magistral;
constexpr ItemKind kKindBath = ItemKind::Bath;

// A column the record lacks reads as an empty string: indexOf gives -1 and QString() is returned
// rather than an invalid value.
QString Field(const QSqlRecord& row, const char* name) {
  const int i = row.indexOf(QString::fromLatin1(name));
  return i < 0 ? QString() : row.value(i).toString();
}

// The visit sheet's date, or today when no sheet is open.
QDate PrescriptionDate() { return openvisit::ForDocument().date; }

}  // namespace

// Wires the controls once for the dialog's whole life; FormShow refills the contents for each
// item.
TRpnyomtatDlg::TRpnyomtatDlg(gyogyunit::Prescription& rx, QWidget* parent)
    : QDialog(parent), rx_(rx), ui_(std::make_unique<Ui::TRpnyomtatDlg>()) {
  ui_->setupUi(this);

  // b is captured by value, so each checkbox reports its own Box. QCheckBox::clicked fires only on
  // user activation, not on setChecked, so SetBoxState never calls BoxMouseUp again.
  for (int b = 0; b < rxform::kBoxCount; ++b)
    connect(BoxCheck(static_cast<Box>(b)), &QCheckBox::clicked, this, [this, b] { BoxMouseUp(static_cast<Box>(b)); });
  ui_->Egysegtext->addItems(rxform::kUnitItems);
  ui_->Egysegtext->lineEdit()->setMaxLength(20);
  // Up to four digits, so at most 9999 packages. The validator accepts an empty field;
  // PrintBtChecks refuses fewer than 1 package.
  ui_->NoEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui_->NoEdit));
  // Up to two digits for the times-a-day count (0 to 99).
  ui_->HanyszorEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), ui_->HanyszorEdit));
  // The signa text is capped at 40 characters.
  ui_->SignatEdit->lineEdit()->setMaxLength(40);
  // A BNO code is stored with each copy after it printed (recept.gy_bno holds 5): a longer text
  // would be refused with the copy already printed.
  ui_->BnoEdit->lineEdit()->setMaxLength(5);
  // Sets the item block's font before anything is written into it.
  SetUpItemBlock(ui_->Rpmemo);
  merkunit::GiveAccelerators(
      {ui_->PrintBt, ui_->MegsemBt, ui_->TarolCheck, ui_->NyomtatCheckBox, ui_->FejelCheckBox, ui_->chkAllandoba});

  // Right-clicking anywhere on the form opens a menu at that point whose single action opens the
  // print settings.
  PopupMenu = new QMenu(this);
  PopupMenu->addAction(ui_->Printbeall);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
  connect(ui_->Printbeall, &QAction::triggered, this, [this] { PrintbeallClick(); });

  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(ui_->MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->BnoBtn, &QPushButton::clicked, this, [this] { BnoBtnClick(); });
  // textEdited fires only for typing, so writing the upper-cased text back does not fire it again.
  // The cursor is restored because setText moves it to the end.
  connect(ui_->BnoEdit->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      const int pos = ui_->BnoEdit->lineEdit()->cursorPosition();
      ui_->BnoEdit->lineEdit()->setText(upper);
      ui_->BnoEdit->lineEdit()->setCursorPosition(pos);
    }
    BnoEditChange();
  });
  // Picking an entry from the drop-down looks the code up at once.
  connect(ui_->BnoEdit, &QComboBox::activated, this, [this](int) { BnoEditCloseUp(); });
  connect(ui_->JavaslatCombo, &QComboBox::activated, this, [this](int i) { JavaslatComboChange(i); });
  connect(ui_->FejelCheckBox, &QCheckBox::clicked, this, [this] { FejelCheckBoxClick(); });
  connect(ui_->TarolCheck, &QCheckBox::clicked, this, [this] { TarolCheckClick(); });
  // The filter gives these fields select-on-click, a character filter on the amount and checks on
  // leaving the field.
  for (QObject* o : std::initializer_list<QObject*>{ui_->NoEdit, ui_->HanyszorEdit, ui_->MennyiEdit, ui_->JavkelteEdit,
                                                    ui_->BnoEdit->lineEdit()})
    o->installEventFilter(this);
}

// Clears the global pointer only if it still points here, so ShowRpnyomtatDlg never uses a deleted
// dialog and CreateRpnyomtatDlg makes a fresh one.
TRpnyomtatDlg::~TRpnyomtatDlg() {
  if (RpnyomtatDlg == this) RpnyomtatDlg = nullptr;
}

// Only watches events. Every case falls through to the base class, apart from a refused key, so
// the fields behave normally otherwise.
bool TRpnyomtatDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      if (watched == ui_->NoEdit) NoEditClick();
      else if (watched == ui_->HanyszorEdit) HanyszorEditClick();
      else if (watched == ui_->MennyiEdit) MennyiEditClick();
      break;
    case QEvent::KeyPress:
      if (watched == ui_->MennyiEdit) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Returning true swallows a printable key that MennyiEditKeyPress refuses, so it never
        // reaches the field. Keys without printable text, such as backspace or arrows, always
        // pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !MennyiEditKeyPress(text.at(0))) return true;
      }
      break;
    case QEvent::KeyRelease:
      // Runs after the key has changed the text, so a leading comma is seen once it is in the
      // field.
      if (watched == ui_->MennyiEdit) MennyiEditKeyUp();
      break;
    case QEvent::FocusOut:
      // Leaving a field for another window (a message box) is not leaving it.
      if (!controls::LeavesTheField(event)) break;
      // The handlers' false result is not used here; they move the focus back to the field
      // themselves.
      if (watched == ui_->JavkelteEdit) JavkelteEditExit();
      else if (watched == ui_->MennyiEdit) MennyiEditExit();
      else if (watched == ui_->BnoEdit->lineEdit()) BnoEditExit();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// The fallback to AltCheck covers a value outside the enumerators, so callers always get a
// checkbox.
QCheckBox* TRpnyomtatDlg::BoxCheck(Box box) const {
  switch (box) {
    case rxform::bAlt: return ui_->AltCheck;
    case rxform::bHM: return ui_->HMCheck;
    case rxform::bKgy: return ui_->KgyCheck;
    case rxform::bUz: return ui_->UzCheck;
    case rxform::bEurend: return ui_->EurendCheck;
    case rxform::bEuter: return ui_->EuterCheck;
    case rxform::bEgyedi: return ui_->EgyediChk;
    case rxform::bTeljes: return ui_->TeljesCheck;
  }
  return ui_->AltCheck;
}

// Snapshots ticked and enabled for every box so that rxform rules work on plain values;
// SetBoxState writes a snapshot back.
rxform::Boxes TRpnyomtatDlg::BoxState() const {
  rxform::Boxes b;
  for (int i = 0; i < rxform::kBoxCount; ++i) {
    b.ticked[i] = BoxCheck(static_cast<Box>(i))->isChecked();
    b.enabled[i] = BoxCheck(static_cast<Box>(i))->isEnabled();
  }
  return b;
}

void TRpnyomtatDlg::SetBoxState(const rxform::Boxes& b) {
  for (int i = 0; i < rxform::kBoxCount; ++i) {
    BoxCheck(static_cast<Box>(i))->setChecked(b.ticked[i]);
    BoxCheck(static_cast<Box>(i))->setEnabled(b.enabled[i]);
  }
}

// The item kind is held in rx_, not in item_, so it stays as set by the caller.
itemkind::ItemKind TRpnyomtatDlg::Kind() const { return rx_.RxItemKind; }

// Reads a column of the current item's drug row; missing columns give an empty string.
QString TRpnyomtatDlg::DrugField(const char* name) const { return Field(item_.CurrentDrugRow, name); }

bool TRpnyomtatDlg::IsDrugKind() const { return itemkind::IsDrugKind(Kind()); }

// Order matters here: item_ first, because DrugField and the setup read it; boxes before
// Jav_Show_Hide and SetBNOdefaults, because both read BoxState. The shown code always returns
// true.
bool TRpnyomtatDlg::FormShow(const rxitem::StartItem& item) {
  using namespace gyogyunit;
  item_ = item;
  const ItemKind kind = Kind();
  // 1. The practice's signa texts.
  ui_->SignatEdit->clear();
  ui_->SignatEdit->addItems(rxform::SignatTexts());
  // 2.
  for (QLineEdit* e :
       {ui_->EgyebEdit, ui_->JavkelteEdit, ui_->JavpecsetEdit, ui_->HanyszorEdit, ui_->MennyiEdit, ui_->AdagEgysegEdit})
    e->clear();
  ui_->chkAllandoba->setChecked(false);
  ui_->PeldanyEdit->setValue(1);
  // 4. The patient head.
  const QList<QWidget*> patientHead{ui_->chkAllandoba, ui_->OrvnevText, ui_->NevText,    ui_->CimText,
                                    ui_->KorText,      ui_->TAJText,    ui_->DatumText,  ui_->BnoBtn,
                                    ui_->BnoEdit,      ui_->BNOText1,   ui_->TarolCheck, ui_->NyomtatCheckBox,
                                    ui_->FejelCheckBox};
  // A blank prescription hides the whole patient head and allows up to 99 copies; with a patient
  // the limit is 3.
  for (QWidget* w : patientHead) w->setVisible(!BlankPrescription);
  if (BlankPrescription) {
    ui_->PeldanyEdit->setMaximum(99);
  } else {
    // Nothing of the previous item's diagnosis may stay.
    ui_->BnoEdit->clear();
    ui_->BnoEdit->setEditText(QString());
    ui_->BNOText1->clear();
    ui_->PeldanyEdit->setMaximum(3);
    ui_->OrvnevText->setText(merkunit::CurrentDoctorName);
    ui_->NevText->setText(currentpatient::Get().CurrentPatientName);
    ui_->CimText->setText(rx_.RxPatientAddress);
    ui_->KorText->setText(merkunit::FormatDateHu(rx_.RxPatientBirthDate));
    ui_->TAJText->setText(merkunit::FormatTaj(rx_.RxPatientTaj));
    ui_->DatumText->setText(merkunit::FormatDateHu(PrescriptionDate()));
  }
  // 5. What the item's kind shows and fills.
  const QString bathPlace = kind == kKindBath ? rxstore::ReadBathPlace() : QString();
  const rxform::ItemSetup setup =
      rxform::ItemSetupFor(kind, item_.CurrentDrugRow, item_.GyseRow, item_.MagiRow, rx_.PatientKgyValid,
                           [](int nicheId) { return rxform::NicheDescription(nicheId); }, bathPlace);
  // Every item starts with store and print ticked and head-only and the Nemhely box unticked.
  ui_->TarolCheck->setChecked(true);
  ui_->NyomtatCheckBox->setChecked(true);
  ui_->FejelCheckBox->setChecked(false);
  ui_->NemhelyCheck->setChecked(false);
  ui_->Gyogyszneve->setText(setup.name);
  ui_->Egysegtext->setEditText(setup.unit);
  ui_->NoEdit->setText(setup.quantity);
  ui_->SignatEdit->setEditText(setup.signa);
  ui_->AdagEgysegEdit->setText(setup.doseUnit);
  ui_->EgyebEdit->setText(setup.supplied);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Egysegtext, ui_->NoEdit}) w->setVisible(setup.quantityShown);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->SignatEdit, ui_->DSLabel}) w->setVisible(setup.signaShown);
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->HanyszorEdit, ui_->XLabel, ui_->MennyiEdit, ui_->AdagEgysegEdit})
    w->setVisible(setup.doseShown);
  // A magistral recipe keeps the focus where it is.
  if (kind != kKindMagi) ui_->NoEdit->setFocus();
  rxform::Boxes boxes = setup.boxes;
  // 10. A repeated history row.
  if (item_.RepeatPrescription) {
    ui_->NoEdit->setText(QString::number(item_.RepeatQuantity));
    ui_->BnoEdit->setEditText(item_.RepeatBno);
    rxform::TickForRepeat(boxes, item_.RepeatEntitlementCode);
  }
  SetBoxState(boxes);
  // 11.
  Jav_Show_Hide();
  // Looks up the name of any code already in the field, for example a repeat's BNO, before
  // SetBNOdefaults may replace it.
  if (!BlankPrescription) {
    BnoEditExit();
    SetBNOdefaults();
  }
  // 12.
  if (ui_->SignatEdit->isVisibleTo(this)) ui_->SignatEdit->setFocus();
  // 13.
  if (!BlankPrescription && ui_->KgyCheck->isEnabled()) {
    // The KGY number is shown only for a patient whose KGY box is enabled.
    ui_->KgyLbl->setText(QStringLiteral("KGY ") + rx_.RxPatientKgyNumber);
    ui_->KgyLbl->show();
  } else {
    ui_->KgyLbl->hide();
  }
  return true;
}

// Called after each box change: the recommendation date and stamp fields appear only when the
// rxform rule says so for the prescriber, boxes and kind.
void TRpnyomtatDlg::Jav_Show_Hide() {
  const bool shown = rxform::RecommendationShown(gyogyunit::GpPrescriber, BoxState(), Kind());
  ui_->JavkelteEdit->setVisible(shown);
  ui_->JavpecsetEdit->setVisible(shown);
}

// Gathers what the diagnosis rule needs. A magistral recipe supplies only its own BNO column.
// Other kinds give ATC and learned suggestions, and EU indications only when an EÜ box is ticked
// and the product has an MDD_ID.
void TRpnyomtatDlg::SetBNOdefaults() {
  const ItemKind kind = Kind();
  rxform::DiagnosisInput in;
  in.kind = kind;
  in.repeat = item_.RepeatPrescription;
  in.sheetOpen = openvisit::SheetOpen();
  if (in.sheetOpen)
    for (const auto& row : openvisit::Current().diagnoses) in.visitDiagnoses.append({row.Bno, row.BNoSzoveg});
  in.typedBno = ui_->BnoEdit->currentText();
  in.signa = ui_->SignatEdit->currentText();
  if (kind == kKindMagi) {
    in.magiBno = Field(item_.MagiRow, "BNO");
  } else {
    const rxform::SuggestionKeys keys = rxform::SuggestionKeysFor(kind, item_.CurrentDrugRow, item_.GyseRow);
    if (!keys.atc.isEmpty()) in.atcSuggestion = rxform::AtcSuggestion(keys.atc);
    in.learned = rxform::LearnedSuggestions(keys.ttt);
    in.euTicked = ui_->EurendCheck->isChecked() || ui_->EuterCheck->isChecked();
    if (in.euTicked && !keys.mddId.isEmpty())
      for (const rxform::Indication& i : rxform::EuIndications(keys.mddId)) in.euIndications << i.lista;
  }
  const rxform::DiagnosisDefaults d = rxform::DiagnosisDefaultsFor(in);
  // Each result part is applied only when present, so an absent part leaves the field as it was.
  if (d.bnoItems) {
    ui_->BnoEdit->clear();
    ui_->BnoEdit->addItems(*d.bnoItems);
    ui_->BnoEdit->setCurrentIndex(0);
  }
  if (d.bnoName) ui_->BNOText1->setText(*d.bnoName);
  ui_->JavaslatCombo->clear();
  ui_->JavaslatCombo->addItems(d.suggestions);
  // Index 0 is selected; JavaslatComboChange ignores index 0, so only picking a later entry moves
  // a code into BnoEdit.
  ui_->JavaslatCombo->setCurrentIndex(0);
  if (d.suggestionsShown) {
    ui_->JavaslatLbl->show();
    ui_->JavaslatCombo->show();
  } else {
    ui_->JavaslatCombo->hide();
  }
  if (d.bno) {
    ui_->BnoEdit->setEditText(*d.bno);
    if (d.lookUp) BnoEditExit();
  }
  // The signa is rewritten only when it differs, so an unchanged edit text is left untouched.
  if (d.signa != ui_->SignatEdit->currentText()) ui_->SignatEdit->setEditText(d.signa);
}

// Returns false after a warning when rxform refuses the typed BNO for the ticked EÜ support of
// this product.
bool TRpnyomtatDlg::Eu_BNO_Kontroll() {
  if (rxform::EuBnoAllowed(Kind(), ui_->EurendCheck->isChecked(), ui_->EuterCheck->isChecked(), DrugField("MDD_ID"),
                           ui_->BnoEdit->currentText()))
    return true;
  platform::ui::ShowWarning(rxform::kEuBnoMessage, QStringLiteral("Figyelem"));
  return false;
}

// EuRightDirect is set on every call, but EuRightByRecommendation only when an EÜ box is ticked;
// otherwise it keeps the previous value. PrintBtChecks therefore reads it only when eu is true.
bool TRpnyomtatDlg::SzakvizsgaKontroll() {
  const bool eurend = ui_->EurendCheck->isChecked();
  const bool euter = ui_->EuterCheck->isChecked();
  // A magistral recipe has no product row whose rights could be tested (the drug query still
  // holds the last drug, which says nothing about the recipe).
  if (Kind() == kKindMagi) {
    rx_.EuRightDirect = true;
    return true;
  }
  const rxform::Rights rights = rxform::PrescribingRights(DrugField("MDD_ID"), eurend, euter,
                                                          merkunit::CurrentDoctorStamp, gyogyunit::GpPrescriber);
  rx_.EuRightDirect = rights.direct;
  if (!eurend && !euter) return true;
  rx_.EuRightByRecommendation = rights.byRecommendation;
  if (rights.direct || rights.byRecommendation) return true;
  platform::ui::ShowWarning(rxform::kNoRightMessage, QString());
  return false;
}

// Clicking selects the whole text, so typing replaces it.
void TRpnyomtatDlg::NoEditClick() { ui_->NoEdit->selectAll(); }
void TRpnyomtatDlg::HanyszorEditClick() { ui_->HanyszorEdit->selectAll(); }
void TRpnyomtatDlg::MennyiEditClick() { ui_->MennyiEdit->selectAll(); }

// An empty date is allowed; only a non-empty text that does not parse keeps the focus here.
bool TRpnyomtatDlg::JavkelteEditExit() {
  const QString text = ui_->JavkelteEdit->text();
  QDate date;
  if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) return true;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen dátum!"), QStringLiteral("Hiba!"));
  ui_->JavkelteEdit->setFocus();
  return false;
}

bool TRpnyomtatDlg::MennyiEditExit() {
  // An empty field may be left: the dose is optional, and refusing it would hold the focus in
  // the field for good.
  if (ui_->MennyiEdit->text().isEmpty() || rxform::IsAmountNumber(ui_->MennyiEdit->text())) return true;
  platform::ui::ShowWarning(QStringLiteral("Hibás számadat!"), QStringLiteral("Hiba"));
  ui_->MennyiEdit->setFocus();
  return false;
}

// Decides per typed character whether the amount field accepts it.
bool TRpnyomtatDlg::MennyiEditKeyPress(QChar key) { return rxform::AmountKeyAccepted(key); }

// A leading comma empties the field: typing "," first leaves it blank.
void TRpnyomtatDlg::MennyiEditKeyUp() {
  if (ui_->MennyiEdit->text().startsWith(u',')) ui_->MennyiEdit->clear();
}

// Cancelling the code list leaves both the code and its name as they were.
void TRpnyomtatDlg::BnoBtnClick() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  ui_->BnoEdit->setEditText(bno->code);
  ui_->BNOText1->setText(bno->name);
}

// Five characters fill the field (its maximum length), so the lookup runs as soon as the last one
// is typed.
void TRpnyomtatDlg::BnoEditChange() {
  if (ui_->BnoEdit->currentText().length() == 5) BnoEditExit();
}

void TRpnyomtatDlg::BnoEditCloseUp() { BnoEditExit(); }

// A looked-up name of "-" counts as a failure: it is still shown, and the focus returns to the
// code field.
bool TRpnyomtatDlg::BnoEditExit() {
  const QString name = merkunit::LookupBno(ui_->BnoEdit->currentText(), false);
  ui_->BNOText1->setText(name);
  if (name != u"-") return true;
  ui_->BnoEdit->setFocus();
  return false;
}

// Takes the first five characters of the chosen suggestion as the code, then looks it up so the
// name appears.
void TRpnyomtatDlg::JavaslatComboChange(int index) {
  if (index <= 0) return;
  ui_->BnoEdit->setEditText(ui_->JavaslatCombo->itemText(index).left(5));
  BnoEditExit();
}

// rxform decides what a click does to all boxes. The result is written back, then the
// recommendation fields and diagnosis defaults are refreshed for the new boxes.
void TRpnyomtatDlg::BoxMouseUp(Box box) {
  rxform::Boxes boxes = BoxState();
  rxform::BoxClicked(boxes, box);
  SetBoxState(boxes);
  Jav_Show_Hide();
  SetBNOdefaults();
}

// Head-only and store exclude each other: ticking head-only unticks store, and unticking it ticks
// store again.
void TRpnyomtatDlg::FejelCheckBoxClick() { ui_->TarolCheck->setChecked(!ui_->FejelCheckBox->isChecked()); }

// Ticking store unticks head-only; unticking store leaves head-only as it is.
void TRpnyomtatDlg::TarolCheckClick() {
  if (ui_->TarolCheck->isChecked()) ui_->FejelCheckBox->setChecked(false);
}

void TRpnyomtatDlg::PrintbeallClick() { ShowBeallitPrintDlg(); }

// Prints one copy from rx_ and the item block as the prepare step left them.
bool TRpnyomtatDlg::Kinyomtat() {
  return PrintPrescriptionCopy(rx_, ui_->Rpmemo, ui_->TeljesCheck->isChecked(), ui_->FejelCheckBox->isChecked());
}

// Sets the default font of the item block's document.
void SetUpItemBlock(QTextEdit* memo) {
  // The blank's item block is set in Arial at 13 pixels.
  QFont itemFont(QStringLiteral("Arial"));
  itemFont.setPixelSize(13);
  memo->document()->setDefaultFont(itemFont);
}

// Appends the underlined heading and then the item text after the lines already in the memo, then
// passes the memo's HTML to the printer form. The memo grows with each call, which is why the
// prepare step clears it for every copy.
bool PrintPrescriptionCopy(gyogyunit::Prescription& rx, QTextEdit* memo, bool fullPrice, bool headOnly) {
  merkunit::AppendUnderlinedLine(memo, rx.RxHeadingText);
  memo->append(rx.RxItemText);
  const rxprint::ReceptForm form{
      .fullPrice = fullPrice, .headOnly = headOnly, .itemHtml = merkunit::RichEditRtfText(memo)};
  return rxprint::PrintOnPrescriptionPrinter(rxprint::PrepareRecept(rx, form));
}

// Prints the back of the blank for a medical aid.
bool TRpnyomtatDlg::GyseNyilatkozatPrint() { return rxprint::PrintRpBack(); }

namespace {

// The visit sheet's serial; 0 without a sheet.
std::optional<int> VisitSerialNumber() { return openvisit::ForDocument().Serial(); }

// The TAJ column of the current patient (an EU-card patient's card field prints it on every
// copy, though the TAJ box stays empty).
QString PatientTajColumn() {
  // Reads the TAJ column of the current patient from the data database.
  return betegsql::Taj(adatok->Adat(), currentpatient::Get().CurrentPatientId);
}

}  // namespace

// Lists each bath with a positive quantity as, for example, "3x " and its name; baths with 0 are
// left out.
void TRpnyomtatDlg::Furdoprint() {
  ui_->Rpmemo->clear();
  for (const rxstore::BathRow& row : BathRows())
    if (row.quantity > 0) ui_->Rpmemo->append(QString::number(row.quantity) + QStringLiteral("x ") + row.name);
}

// Writes the recipe lines, with underlined lines set apart from plain ones.
void TRpnyomtatDlg::Magiprint() {
  ui_->Rpmemo->clear();
  for (const drugchoice::RecipeLine& line : drugchoice::MagistralLines(item_.MagiRow)) {
    if (line.underlined) merkunit::AppendUnderlinedLine(ui_->Rpmemo, line.text);
    else drugchoice::AppendPlainLine(ui_->Rpmemo, line.text);
  }
}

// Pairs each bath of the list with the quantity typed for its ID; a bath with nothing typed gets
// whatever bathquantities::Of returns for it.
QVector<rxstore::BathRow> TRpnyomtatDlg::BathRows() const {
  // The baths with the quantities typed on drug selection's tab.
  QVector<rxstore::BathRow> rows;
  for (const QSqlRecord& row : druglists::ReadAll(adatok->Torzs(), druglists::BathList()))
    rows.append({Field(row, "TTT"), Field(row, "GYOGYFURDO"), bathquantities::Of(Field(row, "ID").toInt())});
  return rows;
}

// The stored identity of the current item, built from the kind and the item's rows.
rxstore::ItemIdentity TRpnyomtatDlg::Identity() const {
  return rxstore::IdentityFor(Kind(), item_.CurrentDrugRow, item_.GyseRow, item_.MagiRow);
}

// Builds the stored copy from the visit day, the doctor, the entitlement and the form. An
// unparsable quantity is stored as 0.
void TRpnyomtatDlg::ReceptMentes() {
  rxstore::Copy c;
  c.kind = Kind();
  c.betegId = currentpatient::Get().CurrentPatientId;
  const openvisit::DocumentDay day = openvisit::ForDocument();
  c.date = day.date;
  c.naploszam = day.naploszam;
  c.serial = day.Serial().value_or(0);
  c.doctorStamp = merkunit::CurrentDoctorStamp;
  c.entitlementCode = rx_.RxEntitlementCode;
  c.bno = ui_->BnoEdit->currentText();
  c.quantity = rxcopies::WholeNumber(ui_->NoEdit->text()).value_or(0);
  c.item = Identity();
  if (c.kind == kKindBath) {
    c.bathPlace = ui_->EgyebEdit->text();
    c.baths = BathRows();
  }
  const QString stored = rxstore::ReceptMentes(adatok->Adat(), c);
  // The store may return another BNO than the one typed; it is written back so that later reads of
  // the field see the stored one.
  if (stored != c.bno) ui_->BnoEdit->setEditText(stored);
}

// Adds the item to the patient's permanent list. Dose fields are taken only for a drug whose
// times-a-day field is visible and filled.
void TRpnyomtatDlg::Venyiraskor_Allgyogyba() {
  rxstore::PermanentEntry e;
  e.betegId = currentpatient::Get().CurrentPatientId;
  e.kind = Kind();
  e.item = Identity();
  // A bath enters the permanent list with a fajta of 0.
  if (e.kind == kKindBath) e.item.fajta = 0;
  e.bno = ui_->BnoEdit->currentText();
  e.signat = ui_->SignatEdit->currentText();
  if (e.kind == kKindDrug && ui_->HanyszorEdit->isVisibleTo(this) && !ui_->HanyszorEdit->text().isEmpty()) {
    e.timesADay = ui_->HanyszorEdit->text();
    e.amountPerDose = ui_->MennyiEdit->text();
    e.doseUnit = ui_->AdagEgysegEdit->text();
  }
  e.entitlementText = rxstore::PermanentEntitlementText(ui_->KgyCheck->isChecked(), ui_->UzCheck->isChecked(),
                                                        ui_->EurendCheck->isChecked(), ui_->EuterCheck->isChecked(),
                                                        ui_->EgyediChk->isChecked());
  e.quantityText = ui_->NoEdit->text();
  e.recommendationDateText = ui_->JavkelteEdit->text();
  e.recommendationStamp = ui_->JavpecsetEdit->text();
  e.recommendationValidityMonths = rx_.RecommendationValidityMonths;
  QString reason;
  // An item already on the list is skipped silently; a failure shows the reason on its own line
  // when there is one.
  switch (rxstore::AddToPermanentList(adatok->Adat(), e, &reason)) {
    case rxstore::AddResult::AlreadyListed: return;
    case rxstore::AddResult::Failed:
      // What to mend (a field, a character) follows the failure itself.
      platform::ui::ShowWarning(reason.isEmpty() ? rxstore::kAddFailedText : rxstore::kAddFailedText + u'\r' + reason,
                                QStringLiteral("Hiba"));
      return;
    case rxstore::AddResult::Added: break;
  }
  // Reloads the open permanent tab so the new entry shows, then confirms it.
  ReloadOpenPermanentTab();
  platform::ui::MessageBox(rxstore::kAddedText, QString(), platform::ui::Icon::Information,
                           platform::ui::Buttons::Ok);
}

// Without an open visit sheet there is no therapy text to extend.
void TRpnyomtatDlg::AppendToTherapy() {
  if (!openvisit::SheetOpen()) return;
  openvisit::SetText(openvisit::Text::Therapy, rxcopies::TherapyText(openvisit::TextOf(openvisit::Text::Therapy),
                                                                     ui_->Gyogyszneve->text(), rx_.RxItemText));
}

// Both recommendation fields filled passes. Otherwise the user may print anyway, and answering no
// returns to the date field.
bool TRpnyomtatDlg::AskMissingRecommendation() {
  if (!ui_->JavkelteEdit->text().isEmpty() && !ui_->JavpecsetEdit->text().isEmpty()) return true;
  if (platform::ui::AskYesNo(rpnyomtatdlg::kMissingRecommendation, QStringLiteral("Hiányzó adat"), platform::ui::Icon::Warning))
    return true;
  ui_->JavkelteEdit->setFocus();
  return false;
}

// Checks in order: EÜ diagnosis, prescribing right, recommendation, a ticked entitlement, the
// package count, the recommendation date and the visit serial. The first failure stops printing
// with the form still open.
bool TRpnyomtatDlg::PrintBtChecks() {
  using namespace gyogyunit;
  const ItemKind kind = Kind();
  // 1.
  if (!Eu_BNO_Kontroll()) return false;
  const bool eu = ui_->EurendCheck->isChecked() || ui_->EuterCheck->isChecked();
  // 2. Without the right nothing is printed; the form stays so that another support can be chosen.
  if (kind == kKindDrug || kind == kKindFormula || kind == kKindMagi) {
    // A refused right stops here; the recommendation question follows only when an EÜ box is
    // ticked and the right rests on a recommendation alone.
    if (!SzakvizsgaKontroll()) return false;
    // The recommendation result is only fresh when EÜ support was checked.
    if (eu && !rx_.EuRightDirect && rx_.EuRightByRecommendation && !AskMissingRecommendation()) return false;
  }
  // 3.
  if (kind == kKindAid && eu && !AskMissingRecommendation()) return false;
  // No box ticked: the previous item's entitlement must not go out with this one.
  if (!rxform::EntitlementFor(BoxState()).set) {
    // Refuses when no box gives an entitlement.
    platform::ui::ShowWarning(rpnyomtatdlg::kNoEntitlement, QStringLiteral("Hiányzó adat"));
    return false;
  }
  // The numbers the copies are made of, before anything is printed or stored.
  if (ui_->NoEdit->isVisibleTo(this) || kind == kKindDrug || kind == kKindFormula || kind == kKindRaw ||
      kind == kKindAid) {
    // An empty or unparsable count gives no value, and 0 fails the "< 1" test, so both return the
    // focus to the quantity field.
    const std::optional<int> packages = rxcopies::WholeNumber(ui_->NoEdit->text());
    if (!packages || *packages < 1) {
      platform::ui::ShowWarning(rpnyomtatdlg::kBadQuantity, QStringLiteral("Hiányzó adat"));
      ui_->NoEdit->setFocus();
      return false;
    }
  }
  // The date is checked again so that a bad text stops printing whatever the focus did before.
  QDate date;
  if (!ui_->JavkelteEdit->text().isEmpty() && !merkunit::TryParseDateHu(ui_->JavkelteEdit->text(), date)) {
    platform::ui::ShowWarning(QStringLiteral("Érvénytelen dátum!"), QStringLiteral("Hiba!"));
    ui_->JavkelteEdit->setFocus();
    return false;
  }
  // Printing or storing for a patient needs a visit serial; a blank prescription skips this.
  if (!BlankPrescription && (ui_->NyomtatCheckBox->isChecked() || ui_->TarolCheck->isChecked()) &&
      !VisitSerialNumber()) {
    platform::ui::ShowWarning(rpnyomtatdlg::kBadSerial, QStringLiteral("Hiba"));
    return false;
  }
  return true;
}

// The dialog is accepted even after an exception, because part of the copies may already be
// printed or stored.
void TRpnyomtatDlg::PrintBtClick() {
  if (!PrintBtChecks()) return;
  try {
    PrintAndStore();
  } catch (...) {
    // A database error ends the click as it is: what was printed and stored before stays.
    modal::ReportEscaped(std::current_exception());
  }
  accept();
}

// Builds the issue: what to store, print and add, and a prepare step that fills rx_ for each copy.
// It ends by running everything through IssuePrescription.
void TRpnyomtatDlg::PrintAndStore() {
  using namespace gyogyunit;
  const ItemKind kind = Kind();
  const bool blank = BlankPrescription;
  // 4.
  const rxform::Entitlement entitlement = rxform::EntitlementFor(BoxState());
  // Written into rx_ before any copy because ReceptMentes stores RxEntitlementCode.
  rx_.RxEntitlementCode = entitlement.code;
  rx_.EntitlementNumber = entitlement.number;

  // Unparsable text gives 0 packages; PrintBtChecks has already refused that wherever the count is
  // needed.
  const int packages = rxcopies::WholeNumber(ui_->NoEdit->text()).value_or(0);
  const QDate date = PrescriptionDate();
  rxcopies::Issue issue;
  // A blank prescription is never stored, and it is never added to the permanent list either.
  issue.store = ui_->TarolCheck->isChecked() && !blank;
  issue.storeCopy = [this] { ReceptMentes(); };
  issue.appendTherapy = [this] { AppendToTherapy(); };
  // 14.
  if (ui_->chkAllandoba->isChecked() && !blank) issue.addToPermanentList = [this] { Venyiraskor_Allgyogyba(); };
  // Filled per copy below; read by the copies' step while this function runs.
  QString euTaj;
  // These locals are captured by reference in prepare, which is valid only because
  // IssuePrescription runs before this function returns.
  std::optional<double> amount;
  std::optional<int> timesADay;
  int days = 0;
  int copies = 1;
  if (ui_->NyomtatCheckBox->isChecked()) {
    // 5.
    ClearRxItemFields(rx_);
    // 6.
    rx_.RxHeadingText = rxcopies::Heading(kind, ui_->Egysegtext->currentText(), packages, DrugField("GYNEV"));
    euTaj = rx_.PatientHasEuCard && !blank ? PatientTajColumn() : QString();
    amount = rxcopies::DoseAmount(ui_->MennyiEdit->text());
    timesADay = rxcopies::WholeNumber(ui_->HanyszorEdit->text());
    // Supply days are counted only for drugs and formulas, from the oral flag, the dose per
    // package, the packages, times a day and amount; other kinds get 0.
    days = (kind == kKindDrug || kind == kKindFormula)
               ? rxcopies::SupplyDays(DrugField("adagmod") == u"Oralis", DrugField("adag_menny").toDouble(), packages,
                                      timesADay.value_or(0), amount.value_or(0))
               : 0;
    copies = ui_->PeldanyEdit->value();
    issue.copies = copies;
    issue.days = days;
    // Called once per copy with the copy's index; everything it writes is read when that copy is
    // printed.
    issue.prepare = [&, this](int copy) {
      // 7.1
      if (!blank) {
        // The journal number is the visit serial and date joined by merkunit, with a leading "0".
        rx_.RxJournalNumber = QStringLiteral("0") + merkunit::JournalNumber(VisitSerialNumber().value_or(0), date);
        rx_.RxDateText = merkunit::FormatDateHu(date);
        rx_.RxBno = ui_->BnoEdit->currentText();
        // A ticked box prints as "X", an unticked one as nothing.
        const auto tick = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("X") : QString(); };
        rx_.RxTickNorm = tick(ui_->AltCheck);
        rx_.RxTickHM = tick(ui_->HMCheck);
        rx_.RxTickUzemi = tick(ui_->UzCheck);
        rx_.RxTickKiemelt = tick(ui_->EurendCheck);
        rx_.RxTickEmelt = tick(ui_->EuterCheck);
        rx_.RxTickTeljes = tick(ui_->TeljesCheck);
        rx_.RxTickEgyedi = tick(ui_->EgyediChk);
        rx_.RxTickKgy = tick(ui_->KgyCheck);
        rx_.RxTickNemhely = tick(ui_->NemhelyCheck);
        rx_.RxKgyText = ui_->KgyCheck->isChecked()
                            ? QStringLiteral("KGY ") + rxcopies::KgyCardText(rx_.RxPatientKgyNumber)
                            : QString();
        // The validity date prints only with KGY ticked and a valid date later than the zero date.
        rx_.RxKgyValidityText = ui_->KgyCheck->isChecked() && rx_.RxPatientKgyValidUntil.isValid() &&
                                        rx_.RxPatientKgyValidUntil > merkunit::kZeroDate
                                    ? merkunit::FormatDateHu(rx_.RxPatientKgyValidUntil)
                                    : QString();
        // An EU card replaces the KGY fields with citizenship and the TAJ column and empties the
        // TAJ box. euTaj was read before any copy, so later copies still get it.
        if (rx_.PatientHasEuCard) {
          rx_.RxKgyText = rx_.RxPatientCitizenship + u' ' + euTaj;
          rx_.RxKgyValidityText = QStringLiteral("EUCARD");
          rx_.RxPatientTaj.clear();
        }
      }
      // 7.2
      ui_->Rpmemo->clear();
      rx_.RxItemText.clear();
      if (kind == kKindMagi) {
        Magiprint();
        rx_.RxItemText = QStringLiteral("DS: ") + ui_->SignatEdit->currentText();
      } else if (kind == kKindBath) {
        Furdoprint();
      } else {
        ui_->Rpmemo->append(ui_->Gyogyszneve->text());
        if (IsDrugKind()) rx_.RxItemText = QStringLiteral("DS: ") + ui_->SignatEdit->currentText();
      }
      // 7.3
      rx_.RxSuppliedText = ui_->EgyebEdit->text();
      rx_.RxRecommendationDateText = ui_->JavkelteEdit->text();
      rx_.RxRecommendationStamp = ui_->JavpecsetEdit->text();
      // 7.4
      if (ui_->FejelCheckBox->isChecked()) {
        ClearRxItemFields(rx_);
        ui_->Rpmemo->clear();
      }
      // 7.5
      rx_.RxBarcodeProductCode = QStringLiteral("000000000");
      rx_.RxBarcodeQuantity = 0;
      if (IsDrugKind()) {
        rx_.RxBarcodeProductCode = DrugField("OEP_TTT");
        const int niche = DrugField("NICHE_ID").toInt();
        if (kind == kKindDrug && niche > 0) rx_.RxBarcodeProductCode = merkunit::ZeroPad(niche, 9);
        // The package count (at most 9999 through the validator) fits the 16-bit barcode quantity.
        rx_.RxBarcodeQuantity = static_cast<quint16>(packages);
        rx_.RxItemSupported = DrugField("NORM_TIP") != u"NT";
      }
      // 7.6
      if (kind == kKindDrug || kind == kKindFormula) {
        // The dosage line replaces the signa only for an oral item with both numbers parsed and a
        // positive product, e.g. 2 times 0.5 gives 1.
        const bool dosed = DrugField("adagmod") == u"Oralis" && timesADay && amount && *timesADay * *amount > 0;
        if (dosed) {
          rx_.RxSuppliedText = rxcopies::SuppliedText(rx_.RxSuppliedText, days);
          rx_.RxItemText = rxcopies::DosageLine(ui_->HanyszorEdit->text(), ui_->MennyiEdit->text(),
                                                ui_->AdagEgysegEdit->text(), ui_->SignatEdit->currentText());
        }
        // Redeem dates are appended per copy when rxcopies says they apply for this blank flag,
        // copy count and OEP_FAB.
        if (rxcopies::RedeemDatesApply(blank, copies, DrugField("OEP_FAB").toDouble()))
          rx_.RxSuppliedText += rxcopies::kRedeemPrefix + merkunit::FormatDateHu(rxcopies::RedeemDate(copy, days, date));
      }
      return true;
    };
    // 7.8
    issue.printCopy = [this] { return Kinyomtat(); };
    // 7.10
    if (kind == kKindAid)
      issue.afterPrint = [this] {
        // After printing a medical aid, the back declaration prints only if the user says yes.
        if (platform::ui::AskYesNo(rpnyomtatdlg::kBackDeclarationQuestion, QStringLiteral("Nyilatkozat nyomtatása"),
                                   platform::ui::Icon::Warning))
          GyseNyilatkozatPrint();
      };
  } else {
    // 12. Stored without a blank: the dosage line alone.
    issue.print = false;
    // Without printing, each stored copy carries just the dosage line as its item text.
    issue.prepare = [this](int) {
      rx_.RxItemText = rxcopies::DosageLine(ui_->HanyszorEdit->text(), ui_->MennyiEdit->text(),
                                            ui_->AdagEgysegEdit->text(), ui_->SignatEdit->currentText());
      return true;
    };
  }
  // Runs the copies, storing, therapy text and permanent list as the issue was set up.
  rxcopies::IssuePrescription(issue);
}

// Makes the dialog only once; later calls keep the existing one.
void CreateRpnyomtatDlg() {
  if (RpnyomtatDlg) return;
  RpnyomtatDlg = new TRpnyomtatDlg;
  merkunit::ScaleFormToScreen(RpnyomtatDlg, -1, -1);
  // Kept until the program ends; gone before the application object is.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { DestroyRpnyomtatDlg(); });
}

// Deletes the dialog and clears the pointer, so a later create starts afresh.
void DestroyRpnyomtatDlg() {
  delete RpnyomtatDlg;
  RpnyomtatDlg = nullptr;
}

// Any exception from making, filling or running the form is reported and returns kNotShown instead
// of leaving this function.
int ShowRpnyomtatDlg(const rxitem::StartItem& item) {
  try {
    CreateRpnyomtatDlg();
    if (!RpnyomtatDlg->FormShow(item)) return modal::kNotShown;
    return RpnyomtatDlg->exec();
  } catch (...) {
    modal::ReportEscaped(std::current_exception());
    return modal::kNotShown;
  }
}

// The kind comes from the prescription in hand. A failure to build the item from the chosen row is
// reported, and the form is not shown.
int PrescribeChosenItem(const QSqlRecord& chosenRow) {
  rxitem::StartItem item;
  try {
    item = rxform::ChosenItem(gyogyunit::InHand().RxItemKind, chosenRow);
  } catch (...) {
    modal::ReportEscaped(std::current_exception());
    return modal::kNotShown;
  }
  return ShowRpnyomtatDlg(item);
}
