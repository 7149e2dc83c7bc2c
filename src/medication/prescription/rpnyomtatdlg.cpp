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
constexpr ItemKind kKindDrug = ItemKind::Drug;
constexpr ItemKind kKindFormula = ItemKind::Formula;
constexpr ItemKind kKindRaw = ItemKind::RawMaterial;
constexpr ItemKind kKindAid = ItemKind::MedicalAid;
constexpr ItemKind kKindMagi = ItemKind::Magistral;
constexpr ItemKind kKindBath = ItemKind::Bath;

QString Field(const QSqlRecord& row, const char* name) {
  const int i = row.indexOf(QString::fromLatin1(name));
  return i < 0 ? QString() : row.value(i).toString();
}

// The visit sheet's date, or today when no sheet is open.
QDate PrescriptionDate() { return openvisit::ForDocument().date; }

}  // namespace

TRpnyomtatDlg::TRpnyomtatDlg(gyogyunit::Prescription& rx, QWidget* parent) : QDialog(parent), rx_(rx) {
  Ui::TRpnyomtatDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);

  for (int b = 0; b < rxform::kBoxCount; ++b)
    connect(BoxCheck(static_cast<Box>(b)), &QCheckBox::clicked, this, [this, b] { BoxMouseUp(static_cast<Box>(b)); });
  Egysegtext->addItems(rxform::kUnitItems);
  Egysegtext->lineEdit()->setMaxLength(20);
  NoEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), NoEdit));
  HanyszorEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), HanyszorEdit));
  SignatEdit->lineEdit()->setMaxLength(40);
  SetUpItemBlock(Rpmemo);
  merkunit::GiveAccelerators({PrintBt, MegsemBt, TarolCheck, NyomtatCheckBox, FejelCheckBox, chkAllandoba});

  PopupMenu = new QMenu(this);
  PopupMenu->addAction(Printbeall);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
  connect(Printbeall, &QAction::triggered, this, [this] { PrintbeallClick(); });

  connect(PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
  connect(BnoBtn, &QPushButton::clicked, this, [this] { BnoBtnClick(); });
  connect(BnoEdit->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      const int pos = BnoEdit->lineEdit()->cursorPosition();
      BnoEdit->lineEdit()->setText(upper);
      BnoEdit->lineEdit()->setCursorPosition(pos);
    }
    BnoEditChange();
  });
  connect(BnoEdit, &QComboBox::activated, this, [this](int) { BnoEditCloseUp(); });
  connect(JavaslatCombo, &QComboBox::activated, this, [this](int i) { JavaslatComboChange(i); });
  connect(FejelCheckBox, &QCheckBox::clicked, this, [this] { FejelCheckBoxClick(); });
  connect(TarolCheck, &QCheckBox::clicked, this, [this] { TarolCheckClick(); });
  for (QObject* o : std::initializer_list<QObject*>{NoEdit, HanyszorEdit, MennyiEdit, JavkelteEdit, BnoEdit->lineEdit()})
    o->installEventFilter(this);
}

TRpnyomtatDlg::~TRpnyomtatDlg() {
  if (RpnyomtatDlg == this) RpnyomtatDlg = nullptr;
}

void TRpnyomtatDlg::TakeWidgets(const Ui::TRpnyomtatDlg& ui) {
  Panel1 = ui.Panel1;
  NevText = ui.NevText;
  CimText = ui.CimText;
  KorText = ui.KorText;
  TAJText = ui.TAJText;
  KgyLbl = ui.KgyLbl;
  AltCheck = ui.AltCheck;
  HMCheck = ui.HMCheck;
  KgyCheck = ui.KgyCheck;
  UzCheck = ui.UzCheck;
  EurendCheck = ui.EurendCheck;
  EuterCheck = ui.EuterCheck;
  EgyediChk = ui.EgyediChk;
  TeljesCheck = ui.TeljesCheck;
  NemhelyCheck = ui.NemhelyCheck;
  Gyogyszneve = ui.Gyogyszneve;
  Egysegtext = ui.Egysegtext;
  NoEdit = ui.NoEdit;
  DSLabel = ui.DSLabel;
  HanyszorEdit = ui.HanyszorEdit;
  XLabel = ui.XLabel;
  MennyiEdit = ui.MennyiEdit;
  AdagEgysegEdit = ui.AdagEgysegEdit;
  SignatEdit = ui.SignatEdit;
  EgyebLabel = ui.EgyebLabel;
  EgyebEdit = ui.EgyebEdit;
  BnoBtn = ui.BnoBtn;
  BnoEdit = ui.BnoEdit;
  BNOText1 = ui.BNOText1;
  JavaslatLbl = ui.JavaslatLbl;
  JavaslatCombo = ui.JavaslatCombo;
  JavkelteEdit = ui.JavkelteEdit;
  JavpecsetEdit = ui.JavpecsetEdit;
  OrvnevText = ui.OrvnevText;
  DatumText = ui.DatumText;
  Rpmemo = ui.Rpmemo;
  TarolCheck = ui.TarolCheck;
  NyomtatCheckBox = ui.NyomtatCheckBox;
  FejelCheckBox = ui.FejelCheckBox;
  chkAllandoba = ui.chkAllandoba;
  PeldanyLabel = ui.PeldanyLabel;
  PeldanyEdit = ui.PeldanyEdit;
  PrintBt = ui.PrintBt;
  MegsemBt = ui.MegsemBt;
  Printbeall = ui.Printbeall;
}

bool TRpnyomtatDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      if (watched == NoEdit) NoEditClick();
      else if (watched == HanyszorEdit) HanyszorEditClick();
      else if (watched == MennyiEdit) MennyiEditClick();
      break;
    case QEvent::KeyPress:
      if (watched == MennyiEdit) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !MennyiEditKeyPress(text.at(0))) return true;
      }
      break;
    case QEvent::KeyRelease:
      if (watched == MennyiEdit) MennyiEditKeyUp();
      break;
    case QEvent::FocusOut:
      // Leaving a field for another window (a message box) is not leaving it.
      if (!controls::LeavesTheField(event)) break;
      if (watched == JavkelteEdit) JavkelteEditExit();
      else if (watched == MennyiEdit) MennyiEditExit();
      else if (watched == BnoEdit->lineEdit()) BnoEditExit();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

QCheckBox* TRpnyomtatDlg::BoxCheck(Box box) const {
  switch (box) {
    case rxform::bAlt: return AltCheck;
    case rxform::bHM: return HMCheck;
    case rxform::bKgy: return KgyCheck;
    case rxform::bUz: return UzCheck;
    case rxform::bEurend: return EurendCheck;
    case rxform::bEuter: return EuterCheck;
    case rxform::bEgyedi: return EgyediChk;
    case rxform::bTeljes: return TeljesCheck;
  }
  return AltCheck;
}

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

itemkind::ItemKind TRpnyomtatDlg::Kind() const { return rx_.RxItemKind; }

QString TRpnyomtatDlg::DrugField(const char* name) const { return Field(item_.CurrentDrugRow, name); }

bool TRpnyomtatDlg::IsDrugKind() const { return itemkind::IsDrugKind(Kind()); }

bool TRpnyomtatDlg::FormShow(const rxitem::StartItem& item) {
  using namespace gyogyunit;
  item_ = item;
  const ItemKind kind = Kind();
  // 1. The practice's signa texts.
  SignatEdit->clear();
  SignatEdit->addItems(rxform::SignatTexts());
  // 2.
  for (QLineEdit* e : {EgyebEdit, JavkelteEdit, JavpecsetEdit, HanyszorEdit, MennyiEdit, AdagEgysegEdit}) e->clear();
  chkAllandoba->setChecked(false);
  PeldanyEdit->setValue(1);
  // 4. The patient head.
  const QList<QWidget*> patientHead{chkAllandoba, OrvnevText, NevText, CimText, KorText, TAJText, DatumText,
                                    BnoBtn, BnoEdit, BNOText1, TarolCheck, NyomtatCheckBox, FejelCheckBox};
  for (QWidget* w : patientHead) w->setVisible(!BlankPrescription);
  if (BlankPrescription) {
    PeldanyEdit->setMaximum(99);
  } else {
    // Nothing of the previous item's diagnosis may stay.
    BnoEdit->clear();
    BnoEdit->setEditText(QString());
    BNOText1->clear();
    PeldanyEdit->setMaximum(3);
    OrvnevText->setText(merkunit::CurrentDoctorName);
    NevText->setText(currentpatient::Get().CurrentPatientName);
    CimText->setText(rx_.RxPatientAddress);
    KorText->setText(merkunit::FormatDateHu(rx_.RxPatientBirthDate));
    TAJText->setText(merkunit::FormatTaj(rx_.RxPatientTaj));
    DatumText->setText(merkunit::FormatDateHu(PrescriptionDate()));
  }
  // 5. What the item's kind shows and fills.
  const QString bathPlace = kind == kKindBath ? rxstore::ReadBathPlace() : QString();
  const rxform::ItemSetup setup =
      rxform::ItemSetupFor(kind, item_.CurrentDrugRow, item_.GyseRow, item_.MagiRow, rx_.PatientKgyValid,
                           [](int nicheId) { return rxform::NicheDescription(nicheId); }, bathPlace);
  TarolCheck->setChecked(true);
  NyomtatCheckBox->setChecked(true);
  FejelCheckBox->setChecked(false);
  NemhelyCheck->setChecked(false);
  Gyogyszneve->setText(setup.name);
  Egysegtext->setEditText(setup.unit);
  NoEdit->setText(setup.quantity);
  SignatEdit->setEditText(setup.signa);
  AdagEgysegEdit->setText(setup.doseUnit);
  EgyebEdit->setText(setup.supplied);
  for (QWidget* w : std::initializer_list<QWidget*>{Egysegtext, NoEdit}) w->setVisible(setup.quantityShown);
  for (QWidget* w : std::initializer_list<QWidget*>{SignatEdit, DSLabel}) w->setVisible(setup.signaShown);
  for (QWidget* w : std::initializer_list<QWidget*>{HanyszorEdit, XLabel, MennyiEdit, AdagEgysegEdit})
    w->setVisible(setup.doseShown);
  if (kind != kKindMagi) NoEdit->setFocus();
  rxform::Boxes boxes = setup.boxes;
  // 10. A repeated history row.
  if (item_.RepeatPrescription) {
    NoEdit->setText(QString::number(item_.RepeatQuantity));
    BnoEdit->setEditText(item_.RepeatBno);
    rxform::TickForRepeat(boxes, item_.RepeatEntitlementCode);
  }
  SetBoxState(boxes);
  // 11.
  Jav_Show_Hide();
  if (!BlankPrescription) {
    BnoEditExit();
    SetBNOdefaults();
  }
  // 12.
  if (SignatEdit->isVisibleTo(this)) SignatEdit->setFocus();
  // 13.
  if (!BlankPrescription && KgyCheck->isEnabled()) {
    KgyLbl->setText(QStringLiteral("KGY ") + rx_.RxPatientKgyNumber);
    KgyLbl->show();
  } else {
    KgyLbl->hide();
  }
  return true;
}

void TRpnyomtatDlg::Jav_Show_Hide() {
  const bool shown = rxform::RecommendationShown(gyogyunit::GpPrescriber, BoxState(), Kind());
  JavkelteEdit->setVisible(shown);
  JavpecsetEdit->setVisible(shown);
}

void TRpnyomtatDlg::SetBNOdefaults() {
  const ItemKind kind = Kind();
  rxform::DiagnosisInput in;
  in.kind = kind;
  in.repeat = item_.RepeatPrescription;
  in.sheetOpen = openvisit::SheetOpen();
  if (in.sheetOpen)
    for (const auto& row : openvisit::Current().diagnoses) in.visitDiagnoses.append({row.Bno, row.BNoSzoveg});
  in.typedBno = BnoEdit->currentText();
  in.signa = SignatEdit->currentText();
  if (kind == kKindMagi) {
    in.magiBno = Field(item_.MagiRow, "BNO");
  } else {
    const rxform::SuggestionKeys keys = rxform::SuggestionKeysFor(kind, item_.CurrentDrugRow, item_.GyseRow);
    if (!keys.atc.isEmpty()) in.atcSuggestion = rxform::AtcSuggestion(keys.atc);
    in.learned = rxform::LearnedSuggestions(keys.ttt);
    in.euTicked = EurendCheck->isChecked() || EuterCheck->isChecked();
    if (in.euTicked && !keys.mddId.isEmpty())
      for (const rxform::Indication& i : rxform::EuIndications(keys.mddId)) in.euIndications << i.lista;
  }
  const rxform::DiagnosisDefaults d = rxform::DiagnosisDefaultsFor(in);
  if (d.bnoItems) {
    BnoEdit->clear();
    BnoEdit->addItems(*d.bnoItems);
    BnoEdit->setCurrentIndex(0);
  }
  if (d.bnoName) BNOText1->setText(*d.bnoName);
  JavaslatCombo->clear();
  JavaslatCombo->addItems(d.suggestions);
  JavaslatCombo->setCurrentIndex(0);
  if (d.suggestionsShown) {
    JavaslatLbl->show();
    JavaslatCombo->show();
  } else {
    JavaslatCombo->hide();
  }
  if (d.bno) {
    BnoEdit->setEditText(*d.bno);
    if (d.lookUp) BnoEditExit();
  }
  if (d.signa != SignatEdit->currentText()) SignatEdit->setEditText(d.signa);
}

bool TRpnyomtatDlg::Eu_BNO_Kontroll() {
  if (rxform::EuBnoAllowed(Kind(), EurendCheck->isChecked(), EuterCheck->isChecked(), DrugField("MDD_ID"),
                           BnoEdit->currentText()))
    return true;
  platform::ui::ShowWarning(rxform::kEuBnoMessage, QStringLiteral("Figyelem"));
  return false;
}

bool TRpnyomtatDlg::SzakvizsgaKontroll() {
  const bool eurend = EurendCheck->isChecked();
  const bool euter = EuterCheck->isChecked();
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

void TRpnyomtatDlg::NoEditClick() { NoEdit->selectAll(); }
void TRpnyomtatDlg::HanyszorEditClick() { HanyszorEdit->selectAll(); }
void TRpnyomtatDlg::MennyiEditClick() { MennyiEdit->selectAll(); }

bool TRpnyomtatDlg::JavkelteEditExit() {
  const QString text = JavkelteEdit->text();
  QDate date;
  if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) return true;
  platform::ui::ShowWarning(QStringLiteral("Érvénytelen dátum!"), QStringLiteral("Hiba!"));
  JavkelteEdit->setFocus();
  return false;
}

bool TRpnyomtatDlg::MennyiEditExit() {
  // An empty field may be left: the dose is optional, and refusing it would hold the focus in
  // the field for good.
  if (MennyiEdit->text().isEmpty() || rxform::IsAmountNumber(MennyiEdit->text())) return true;
  platform::ui::ShowWarning(QStringLiteral("Hibás számadat!"), QStringLiteral("Hiba"));
  MennyiEdit->setFocus();
  return false;
}

bool TRpnyomtatDlg::MennyiEditKeyPress(QChar key) { return rxform::AmountKeyAccepted(key); }

void TRpnyomtatDlg::MennyiEditKeyUp() {
  if (MennyiEdit->text().startsWith(u',')) MennyiEdit->clear();
}

void TRpnyomtatDlg::BnoBtnClick() {
  const auto bno = ShowfrmBNO(true);
  if (!bno) return;
  BnoEdit->setEditText(bno->code);
  BNOText1->setText(bno->name);
}

void TRpnyomtatDlg::BnoEditChange() {
  if (BnoEdit->currentText().length() == 5) BnoEditExit();
}

void TRpnyomtatDlg::BnoEditCloseUp() { BnoEditExit(); }

bool TRpnyomtatDlg::BnoEditExit() {
  const QString name = merkunit::LookupBno(BnoEdit->currentText(), false);
  BNOText1->setText(name);
  if (name != u"-") return true;
  BnoEdit->setFocus();
  return false;
}

void TRpnyomtatDlg::JavaslatComboChange(int index) {
  if (index <= 0) return;
  BnoEdit->setEditText(JavaslatCombo->itemText(index).left(5));
  BnoEditExit();
}

void TRpnyomtatDlg::BoxMouseUp(Box box) {
  rxform::Boxes boxes = BoxState();
  rxform::BoxClicked(boxes, box);
  SetBoxState(boxes);
  Jav_Show_Hide();
  SetBNOdefaults();
}

void TRpnyomtatDlg::FejelCheckBoxClick() { TarolCheck->setChecked(!FejelCheckBox->isChecked()); }

void TRpnyomtatDlg::TarolCheckClick() {
  if (TarolCheck->isChecked()) FejelCheckBox->setChecked(false);
}

void TRpnyomtatDlg::PrintbeallClick() { ShowBeallitPrintDlg(); }

bool TRpnyomtatDlg::Kinyomtat() {
  return PrintPrescriptionCopy(rx_, Rpmemo, TeljesCheck->isChecked(), FejelCheckBox->isChecked());
}

void SetUpItemBlock(QTextEdit* memo) {
  // The blank's item block is set in Arial at 13 pixels.
  QFont itemFont(QStringLiteral("Arial"));
  itemFont.setPixelSize(13);
  memo->document()->setDefaultFont(itemFont);
}

bool PrintPrescriptionCopy(gyogyunit::Prescription& rx, QTextEdit* memo, bool fullPrice, bool headOnly) {
  merkunit::AppendUnderlinedLine(memo, rx.RxHeadingText);
  memo->append(rx.RxItemText);
  const rxprint::ReceptForm form{
      .fullPrice = fullPrice, .headOnly = headOnly, .itemHtml = merkunit::RichEditRtfText(memo)};
  return rxprint::PrintOnPrescriptionPrinter(rxprint::PrepareRecept(rx, form));
}

bool TRpnyomtatDlg::GyseNyilatkozatPrint() { return rxprint::PrintRpBack(); }

namespace {

// The visit sheet's serial; 0 without a sheet.
std::optional<int> VisitSerialNumber() { return openvisit::ForDocument().Serial(); }

// The TAJ column of the current patient (an EU-card patient's card field prints it on every
// copy, though the TAJ box stays empty).
QString PatientTajColumn() {
  return betegsql::Taj(adatok->Adat(), currentpatient::Get().CurrentPatientId);
}

}  // namespace

void TRpnyomtatDlg::Furdoprint() {
  Rpmemo->clear();
  for (const rxstore::BathRow& row : BathRows())
    if (row.quantity > 0) Rpmemo->append(QString::number(row.quantity) + QStringLiteral("x ") + row.name);
}

void TRpnyomtatDlg::Magiprint() {
  Rpmemo->clear();
  for (const drugchoice::RecipeLine& line : drugchoice::MagistralLines(item_.MagiRow)) {
    if (line.underlined) merkunit::AppendUnderlinedLine(Rpmemo, line.text);
    else drugchoice::AppendPlainLine(Rpmemo, line.text);
  }
}

QVector<rxstore::BathRow> TRpnyomtatDlg::BathRows() const {
  // The baths with the quantities typed on drug selection's tab.
  QVector<rxstore::BathRow> rows;
  for (const QSqlRecord& row : druglists::ReadAll(adatok->Torzs(), druglists::BathList()))
    rows.append({Field(row, "TTT"), Field(row, "GYOGYFURDO"), bathquantities::Of(Field(row, "ID").toInt())});
  return rows;
}

rxstore::ItemIdentity TRpnyomtatDlg::Identity() const {
  return rxstore::IdentityFor(Kind(), item_.CurrentDrugRow, item_.GyseRow, item_.MagiRow);
}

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
  c.bno = BnoEdit->currentText();
  c.quantity = rxcopies::WholeNumber(NoEdit->text()).value_or(0);
  c.item = Identity();
  if (c.kind == kKindBath) {
    c.bathPlace = EgyebEdit->text();
    c.baths = BathRows();
  }
  const QString stored = rxstore::ReceptMentes(adatok->Adat(), c);
  if (stored != c.bno) BnoEdit->setEditText(stored);
}

void TRpnyomtatDlg::Venyiraskor_Allgyogyba() {
  rxstore::PermanentEntry e;
  e.betegId = currentpatient::Get().CurrentPatientId;
  e.kind = Kind();
  e.item = Identity();
  if (e.kind == kKindBath) e.item.fajta = 0;
  e.bno = BnoEdit->currentText();
  e.signat = SignatEdit->currentText();
  if (e.kind == kKindDrug && HanyszorEdit->isVisibleTo(this) && !HanyszorEdit->text().isEmpty()) {
    e.timesADay = HanyszorEdit->text();
    e.amountPerDose = MennyiEdit->text();
    e.doseUnit = AdagEgysegEdit->text();
  }
  e.entitlementText = rxstore::PermanentEntitlementText(KgyCheck->isChecked(), UzCheck->isChecked(),
                                                        EurendCheck->isChecked(), EuterCheck->isChecked(),
                                                        EgyediChk->isChecked());
  e.quantityText = NoEdit->text();
  e.recommendationDateText = JavkelteEdit->text();
  e.recommendationStamp = JavpecsetEdit->text();
  e.recommendationValidityMonths = rx_.RecommendationValidityMonths;
  switch (rxstore::AddToPermanentList(adatok->Adat(), e)) {
    case rxstore::AddResult::AlreadyListed: return;
    case rxstore::AddResult::Failed:
      platform::ui::ShowWarning(rxstore::kAddFailedText, QStringLiteral("Hiba"));
      return;
    case rxstore::AddResult::Added: break;
  }
  ReloadOpenPermanentTab();
  platform::ui::MessageBox(rxstore::kAddedText, QString(), platform::ui::Icon::Information,
                           platform::ui::Buttons::Ok);
}

void TRpnyomtatDlg::AppendToTherapy() {
  if (!openvisit::SheetOpen()) return;
  openvisit::SetText(openvisit::Text::Therapy,
                     rxcopies::TherapyText(openvisit::TextOf(openvisit::Text::Therapy), Gyogyszneve->text(),
                                           rx_.RxItemText));
}

bool TRpnyomtatDlg::AskMissingRecommendation() {
  if (!JavkelteEdit->text().isEmpty() && !JavpecsetEdit->text().isEmpty()) return true;
  if (platform::ui::AskYesNo(rpnyomtatdlg::kMissingRecommendation, QStringLiteral("Hiányzó adat"), platform::ui::Icon::Warning))
    return true;
  JavkelteEdit->setFocus();
  return false;
}

bool TRpnyomtatDlg::PrintBtChecks() {
  using namespace gyogyunit;
  const ItemKind kind = Kind();
  // 1.
  if (!Eu_BNO_Kontroll()) return false;
  const bool eu = EurendCheck->isChecked() || EuterCheck->isChecked();
  // 2. Without the right nothing is printed; the form stays so that another support can be chosen.
  if (kind == kKindDrug || kind == kKindFormula || kind == kKindMagi) {
    if (!SzakvizsgaKontroll()) return false;
    // The recommendation result is only fresh when EÜ support was checked.
    if (eu && !rx_.EuRightDirect && rx_.EuRightByRecommendation && !AskMissingRecommendation()) return false;
  }
  // 3.
  if (kind == kKindAid && eu && !AskMissingRecommendation()) return false;
  // No box ticked: the previous item's entitlement must not go out with this one.
  if (!rxform::EntitlementFor(BoxState()).set) {
    platform::ui::ShowWarning(rpnyomtatdlg::kNoEntitlement, QStringLiteral("Hiányzó adat"));
    return false;
  }
  // The numbers the copies are made of, before anything is printed or stored.
  if (NoEdit->isVisibleTo(this) || kind == kKindDrug || kind == kKindFormula || kind == kKindRaw || kind == kKindAid) {
    const std::optional<int> packages = rxcopies::WholeNumber(NoEdit->text());
    if (!packages || *packages < 1) {
      platform::ui::ShowWarning(rpnyomtatdlg::kBadQuantity, QStringLiteral("Hiányzó adat"));
      NoEdit->setFocus();
      return false;
    }
  }
  QDate date;
  if (!JavkelteEdit->text().isEmpty() && !merkunit::TryParseDateHu(JavkelteEdit->text(), date)) {
    platform::ui::ShowWarning(QStringLiteral("Érvénytelen dátum!"), QStringLiteral("Hiba!"));
    JavkelteEdit->setFocus();
    return false;
  }
  if (!BlankPrescription && (NyomtatCheckBox->isChecked() || TarolCheck->isChecked()) && !VisitSerialNumber()) {
    platform::ui::ShowWarning(rpnyomtatdlg::kBadSerial, QStringLiteral("Hiba"));
    return false;
  }
  return true;
}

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

void TRpnyomtatDlg::PrintAndStore() {
  using namespace gyogyunit;
  const ItemKind kind = Kind();
  const bool blank = BlankPrescription;
  // 4.
  const rxform::Entitlement entitlement = rxform::EntitlementFor(BoxState());
  rx_.RxEntitlementCode = entitlement.code;
  rx_.EntitlementNumber = entitlement.number;

  const int packages = rxcopies::WholeNumber(NoEdit->text()).value_or(0);
  const QDate date = PrescriptionDate();
  rxcopies::Issue issue;
  issue.store = TarolCheck->isChecked() && !blank;
  issue.storeCopy = [this] { ReceptMentes(); };
  issue.appendTherapy = [this] { AppendToTherapy(); };
  // 14.
  if (chkAllandoba->isChecked() && !blank) issue.addToPermanentList = [this] { Venyiraskor_Allgyogyba(); };
  // Filled per copy below; read by the copies' step while this function runs.
  QString euTaj;
  std::optional<double> amount;
  std::optional<int> timesADay;
  int days = 0;
  int copies = 1;
  if (NyomtatCheckBox->isChecked()) {
    // 5.
    ClearRxItemFields(rx_);
    // 6.
    rx_.RxHeadingText = rxcopies::Heading(kind, Egysegtext->currentText(), packages, DrugField("GYNEV"));
    euTaj = rx_.PatientHasEuCard && !blank ? PatientTajColumn() : QString();
    amount = rxcopies::DoseAmount(MennyiEdit->text());
    timesADay = rxcopies::WholeNumber(HanyszorEdit->text());
    days = (kind == kKindDrug || kind == kKindFormula)
               ? rxcopies::SupplyDays(DrugField("adagmod") == u"Oralis", DrugField("adag_menny").toDouble(), packages,
                                      timesADay.value_or(0), amount.value_or(0))
               : 0;
    copies = PeldanyEdit->value();
    issue.copies = copies;
    issue.days = days;
    issue.prepare = [&, this](int copy) {
      // 7.1
      if (!blank) {
        rx_.RxJournalNumber = QStringLiteral("0") + merkunit::JournalNumber(VisitSerialNumber().value_or(0), date);
        rx_.RxDateText = merkunit::FormatDateHu(date);
        rx_.RxBno = BnoEdit->currentText();
        const auto tick = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("X") : QString(); };
        rx_.RxTickNorm = tick(AltCheck);
        rx_.RxTickHM = tick(HMCheck);
        rx_.RxTickUzemi = tick(UzCheck);
        rx_.RxTickKiemelt = tick(EurendCheck);
        rx_.RxTickEmelt = tick(EuterCheck);
        rx_.RxTickTeljes = tick(TeljesCheck);
        rx_.RxTickEgyedi = tick(EgyediChk);
        rx_.RxTickKgy = tick(KgyCheck);
        rx_.RxTickNemhely = tick(NemhelyCheck);
        rx_.RxKgyText = KgyCheck->isChecked() ? QStringLiteral("KGY ") + rxcopies::KgyCardText(rx_.RxPatientKgyNumber) : QString();
        rx_.RxKgyValidityText = KgyCheck->isChecked() && rx_.RxPatientKgyValidUntil.isValid() &&
                                    rx_.RxPatientKgyValidUntil > merkunit::kZeroDate
                                ? merkunit::FormatDateHu(rx_.RxPatientKgyValidUntil)
                                : QString();
        if (rx_.PatientHasEuCard) {
          rx_.RxKgyText = rx_.RxPatientCitizenship + u' ' + euTaj;
          rx_.RxKgyValidityText = QStringLiteral("EUCARD");
          rx_.RxPatientTaj.clear();
        }
      }
      // 7.2
      Rpmemo->clear();
      rx_.RxItemText.clear();
      if (kind == kKindMagi) {
        Magiprint();
        rx_.RxItemText = QStringLiteral("DS: ") + SignatEdit->currentText();
      } else if (kind == kKindBath) {
        Furdoprint();
      } else {
        Rpmemo->append(Gyogyszneve->text());
        if (IsDrugKind()) rx_.RxItemText = QStringLiteral("DS: ") + SignatEdit->currentText();
      }
      // 7.3
      rx_.RxSuppliedText = EgyebEdit->text();
      rx_.RxRecommendationDateText = JavkelteEdit->text();
      rx_.RxRecommendationStamp = JavpecsetEdit->text();
      // 7.4
      if (FejelCheckBox->isChecked()) {
        ClearRxItemFields(rx_);
        Rpmemo->clear();
      }
      // 7.5
      rx_.RxBarcodeProductCode = QStringLiteral("000000000");
      rx_.RxBarcodeQuantity = 0;
      if (IsDrugKind()) {
        rx_.RxBarcodeProductCode = DrugField("OEP_TTT");
        const int niche = DrugField("NICHE_ID").toInt();
        if (kind == kKindDrug && niche > 0) rx_.RxBarcodeProductCode = merkunit::ZeroPad(niche, 9);
        rx_.RxBarcodeQuantity = static_cast<quint16>(packages);
        rx_.RxItemSupported = DrugField("NORM_TIP") != u"NT";
      }
      // 7.6
      if (kind == kKindDrug || kind == kKindFormula) {
        const bool dosed = DrugField("adagmod") == u"Oralis" && timesADay && amount && *timesADay * *amount > 0;
        if (dosed) {
          rx_.RxSuppliedText = rxcopies::SuppliedText(rx_.RxSuppliedText, days);
          rx_.RxItemText = rxcopies::DosageLine(HanyszorEdit->text(), MennyiEdit->text(), AdagEgysegEdit->text(),
                                            SignatEdit->currentText());
        }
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
        if (platform::ui::AskYesNo(rpnyomtatdlg::kBackDeclarationQuestion, QStringLiteral("Nyilatkozat nyomtatása"),
                                   platform::ui::Icon::Warning))
          GyseNyilatkozatPrint();
      };
  } else {
    // 12. Stored without a blank: the dosage line alone.
    issue.print = false;
    issue.prepare = [this](int) {
      rx_.RxItemText = rxcopies::DosageLine(HanyszorEdit->text(), MennyiEdit->text(), AdagEgysegEdit->text(),
                                            SignatEdit->currentText());
      return true;
    };
  }
  rxcopies::IssuePrescription(issue);
}

void CreateRpnyomtatDlg() {
  if (RpnyomtatDlg) return;
  RpnyomtatDlg = new TRpnyomtatDlg;
  merkunit::ScaleFormToScreen(RpnyomtatDlg, -1, -1);
  // Kept until the program ends; gone before the application object is.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { DestroyRpnyomtatDlg(); });
}

void DestroyRpnyomtatDlg() {
  delete RpnyomtatDlg;
  RpnyomtatDlg = nullptr;
}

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
