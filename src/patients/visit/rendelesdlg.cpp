/*
 * Runs the visit sheet for the current patient: it opens and locks the day row of the chosen date,
 * fills the sheet from that row or blanks it, and lets the doctor edit texts, vital signs,
 * diagnoses, payment data and the patient memo. Every field change is copied into the open visit
 * by PublishFields, and texts that other dialogs set come back through ShowText. Before `exec`,
 * the sheet must run ShowModal → OpenSheet → DatumPickerExit; the first show then runs FormShow,
 * which reads the patient row. Saving writes through the visit lock, and every close goes through
 * `done`. That path either applies the closing rules and commits the closing writes as one step,
 * or, once the lock is lost, stores only the memo.
 */
#include "patients/visit/rendelesdlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <algorithm>

#include "core/adatok.h"
#include "core/bno/careprograms.h"
#include "core/bno/frmbno.h"
#include "core/controls/extlabel.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/amblap.h"
#include "patients/visit/amblapdlg.h"
#include "patients/visit/visitconsent.h"
#include "patients/visit/visitdeclaration.h"
#include "patients/visit/visitmarkers.h"
#include "patients/visit/visitreaders.h"
#include "patients/visit/visitsave.h"
#include "platform/busy.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_rendelesdlg.h"

using namespace rendelesdlg;

namespace rendelesdlg {
// Each item's code is the text before its first "-", and IndexOfCategory matches on that alone, so
// "01" finds the second item. Rendelrogzit stores the whole item text as the payment category.
const QStringList kPaymentCategories{
    QStringLiteral("00- biztosított ellátása térítés ellenében"),
    QStringLiteral("01- magyar biztosítás alapján végzett ellátás"),
    QStringLiteral("02- magyar biztosítással nem rendelkező menekült"),
    QStringLiteral("03- államközi szerződés alapján végzett sürgős ellátás"),
    QStringLiteral("04- egyéb, magyar bizt. nem rendelkező térítésköteles ellátása"),
    QStringLiteral("05- magyar biztosítással nem rendelkező menedékes"),
    QStringLiteral("09- külföldön élő magyar kp-i költségvetésből támogatott ellátása"),
    QStringLiteral("0A- befogadott külföldi állampolgár"),
    QStringLiteral("0D- menekült,  menedékes státuszt kérelmező"),
    QStringLiteral("0E- elszámoláson alapuló nemzetközi szerződés alapján"),
    QStringLiteral("0H- harmadik országbeli állampolgár 114/2007. Korm.rend 140. §-a szerinti ellátása"),
    QStringLiteral("0S- Magyaro.-on tartózkodó beteg sürg. ellátása szerződés alapján"),
    QStringLiteral("0T- Uniós beteg részére határon átnyúló eü-i ellátás keretében"),
};
}  // namespace rendelesdlg

namespace {

const QString kWarningCaption = QStringLiteral("Figyelem!");
const QString kErrorCaption = QStringLiteral("Hiba!");

// This is read afresh from the current patient on every call, so a patient that NaptarBtnClick
// rebuilds is seen by every later check.
bool PatientIsAmbulant() { return currentpatient::Get().CurrentPatientAmbulant; }
bool Paediatric() { return merkunit::EditionCode == QStringLiteral("GY"); }

// The item whose code (the text before "-") equals code; -1 when none.
int IndexOfCategory(const QComboBox* combo, const QString& code) {
  // The first item whose code matches wins. For example, "0A- befogadott külföldi állampolgár" has
  // the code "0A".
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).section(u'-', 0, 0) == code) return i;
  return -1;
}

// The widest diagnosis code in a font: a capital letter, two digits and two places that hold a
// digit or the placeholder "H" ("I10H0", "M5450"), each the widest it can be.
QString WidestCode(const QFontMetrics& fm) {
  // This gives the character of `chars` with the largest advance, or the first of several equal
  // ones. `chars` must not be empty, because the result is dereferenced.
  const auto widest = [&fm](const QString& chars) {
    return *std::max_element(chars.begin(), chars.end(),
                             [&fm](QChar a, QChar b) { return fm.horizontalAdvance(a) < fm.horizontalAdvance(b); });
  };
  const QString digits = QStringLiteral("0123456789");
  // A digit place can also hold the placeholder "H", so it is measured against the digits and "H"
  // together.
  const QChar digit = widest(digits), place = widest(digits + u'H');
  // The result is five characters long, each the widest of its kind, so the code column fits any
  // code in the grid's font.
  return QString(widest(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))) + digit + digit + place + place;
}

// The forms menu of "Nyomtatvány kitöltés": caption and the menu item that opens the same dialog.
struct FormItem {
  const char* caption;
  const char* name;
  // This refers to a servicekeys constant rather than holding a copy. SetUpLists copies it into
  // each action's lambda.
  const QString& key;
};
// SetUpLists adds one action per entry in this order, and EnableButtons matches the actions to
// these entries by position. The menu must therefore hold exactly these actions, in this order.
const FormItem kFormItems[] = {
    {"Mentési utalvány", "Mentesi", servicekeys::menu::MentesiMenu},
    {"Betegszállítási utalvány", "Szallitasi", servicekeys::menu::BetegszallMenu},
    {"Látlelet", "Latlelet", servicekeys::menu::LatleletMenu},
    {"Kábítószer értesítő", "Kabszerert", servicekeys::menu::KabszerertMenu},
};

}  // namespace

// The open visit is created with a sink that puts a text set by another dialog into the matching
// field. The field's change signal then publishes that text back.
TRendelesDlg::TRendelesDlg(const QString& eligibility, QWidget* parent)
    : QDialog(parent),
      visit_([this](openvisit::Text text, const QString& value) { ShowText(text, value); }),
      ui_(std::make_unique<Ui::TRendelesDlg>()) {
  V().eligibility = eligibility;
  ui_->setupUi(this);
  // The dialog's font and every child font set in the designer are recorded after setupUi.
  // FitToScreen restores them before each scaling, so repeated fittings do not compound.
  designFonts_.emplace_back(this, font());
  for (QWidget* w : findChildren<QWidget*>())
    if (w->testAttribute(Qt::WA_SetFont)) designFonts_.emplace_back(w, w->font());
  // SetUpLists must come first, because the button bar enables the form menu's actions and
  // WireFields connects to TevCombo and BnoVirtualTable. PublishFields runs last, so the open
  // visit starts with the design's field values.
  SetUpLists();
  WireButtonBar();
  WireFields();
  modal::WireHelp(this, kHelpContext);
  resize(merkunit::DesignWidth, merkunit::DesignHeight);
  PublishFields();
}

TRendelesDlg::~TRendelesDlg() {
  // The global pointer is cleared only when it still names this sheet, so a newer sheet's pointer
  // is left alone.
  if (RendelesDlg == this) RendelesDlg = nullptr;
}

void TRendelesDlg::SetUpLists() {
  ui_->EllhelyCombo->addItems(visitdiagnoses::kPlaces);
  ui_->TerkatkodCombo->addItems(kPaymentCategories);

  // The model is parented to the dialog, and WireFields connects its reset, insert, remove and
  // change signals to PublishFields.
  BnoVirtualTable = new visitdiagnoses::TBnoVirtualTable(this);
  ui_->BNOGrid->setModel(BnoVirtualTable);
  // The activity and the code take what the widest of them needs, whatever rows are shown; the
  // name gets the rest and wraps onto more lines rather than being cut.
  QHeaderView* columns = ui_->BNOGrid->horizontalHeader();
  columns->setSectionResizeMode(visitdiagnoses::TBnoVirtualTable::ColTev, QHeaderView::Fixed);
  columns->setSectionResizeMode(visitdiagnoses::TBnoVirtualTable::ColBno, QHeaderView::Fixed);
  columns->setSectionResizeMode(visitdiagnoses::TBnoVirtualTable::ColSzoveg, QHeaderView::Stretch);
  SizeDiagnosisColumns();
  ui_->BNOGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ui_->BNOGrid->setWordWrap(true);

  // The activity drop-down sits over the current row's activity cell; Tab goes from the grid to it
  // (when shown) and on to "Töröl".
  TevCombo = new QComboBox(ui_->BNOGrid->viewport());
  TevCombo->setObjectName(QStringLiteral("TevCombo"));
  TevCombo->addItems(visitdiagnoses::ActivityNames());
  TevCombo->hide();
  setTabOrder(ui_->BNOGrid, TevCombo);
  setTabOrder(TevCombo, ui_->TorolBtn);

  NyomtatvanyMenu = new QMenu(ui_->NyomtatvanyBtn);
  NyomtatvanyMenu->setObjectName(QStringLiteral("NyomtatvanyMenu"));
  for (const FormItem& item : kFormItems) {
    QAction* action = NyomtatvanyMenu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    // The key is copied into the lambda, so each action runs its own form's service.
    const QString key = item.key;
    connect(action, &QAction::triggered, this, [this, key] { RunAction(key); });
  }
}

void TRendelesDlg::WireButtonBar() {
  // Every button wired here runs its handler inside platform::ui::Guarded. The delete, memo, save
  // and cancel buttons are connected in WireFields without Guarded.
  const auto wire = [this](QPushButton* button, std::function<void()> click) {
    connect(button, &QPushButton::clicked, this, [click] { platform::ui::Guarded(click); });
  };
  using namespace servicekeys;
  wire(ui_->ElozoBtn, [this] { RunAction(action::kPreviousVisits); });
  wire(ui_->AnamnBtn, [this] { AnamnBtnClick(); });
  wire(ui_->TorzsadatBtn, [this] { TorzsadatBtnClick(); });
  wire(ui_->TorzskartonBtn, [this] {
    RunAction(action::kMasterCard);
    // A card saved meanwhile ends the notice that one is due.
    ui_->TorzskarLabel->setVisible(Torzskartonkell());
  });
  wire(ui_->LeletBtn, [this] { RunAction(action::kFindings); });
  wire(ui_->StatusBtn, [this] { RunAction(StatusKey()); });
  wire(ui_->OltasBtn, [this] { RunAction(action::kVaccinations); });
  wire(ui_->IrtGyogyszBtn, [this] { RunAction(action::kPrescribedDrugs); });
  wire(ui_->ReceptBtn, [this] { ReceptBtnClick(); });
  wire(ui_->KuldBtn, [this] { RunAction(action::kReferral); });
  wire(ui_->NaptarBtn, [this] { NaptarBtnClick(); });
  wire(ui_->GondozBtn, [this] { GondozBtnClick(); });
  wire(ui_->JogsiBtn, [this] { RunAction(action::kDrivingFitness); });
  wire(ui_->AllGyogyszBtn, [this] { RunAction(action::kPermanentMedications); });
  // The forms menu opens at the button's top-left corner, in screen coordinates.
  wire(ui_->NyomtatvanyBtn, [this] { NyomtatvanyMenu->popup(ui_->NyomtatvanyBtn->mapToGlobal(QPoint(0, 0))); });
  wire(ui_->TappenzBtn, [this] { RunAction(action::kSickPay); });
  wire(ui_->TablazatBtn, [this] { RunAction(action::kPercentileCharts); });
  wire(ui_->btnLofegyver, [this] { RunAction(action::kFirearmsFitness); });
  wire(ui_->ApolasBtn, [this] { RunAction(action::kNursedPatients); });
  wire(ui_->PanaszBtn, [this] { RunAction(action::kComplaintTemplates); });
  wire(ui_->StatuszBtn, [this] { RunAction(action::kStatusTemplates); });
  wire(ui_->TerapiaBtn, [this] { RunAction(action::kTherapyTemplates); });
  EnableButtons();
}

void TRendelesDlg::WireFields() {
  // The filters drive eventFilter. A date-picker FocusOut moves the sheet to another day, a vital
  // sign's FocusOut checks its number, Ctrl+Tab leaves the grid, and Enter in the code edit adds
  // the code.
  ui_->DatumPicker->installEventFilter(this);
  for (QLineEdit* vital : {ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit}) vital->installEventFilter(this);
  ui_->BNOGrid->installEventFilter(this);
  ui_->BNOEdit->installEventFilter(this);
  // Moving focus out of the picker lets the FocusOut branch in eventFilter take up a day clicked
  // in the calendar.
  connect(ui_->DatumPicker->calendarWidget(), &QCalendarWidget::clicked, this, [this] { ui_->PanaszEdit->setFocus(); });
  connect(ui_->HozzaadBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { HozzaadBtnClick(); }); });
  connect(ui_->BNOEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    // setText does not emit textEdited, so upper-casing does not call this lambda again. An
    // already upper-case entry is left alone, which keeps the cursor in place.
    if (t != t.toUpper()) ui_->BNOEdit->setText(t.toUpper());
  });
  connect(ui_->BNOKonyvBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { BNOKonyvBtnClick(); }); });
  // `activated` also fires when the same item is chosen again. KorabbiBNOkCloseUp compares the
  // choice with the last one, so a repeat adds nothing.
  connect(ui_->KorabbiBNOk, &QComboBox::activated, this,
          [this] { platform::ui::Guarded([this] { KorabbiBNOkCloseUp(); }); });
  connect(ui_->TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
  connect(TevCombo, &QComboBox::activated, this, [this](int i) { TevComboChange(i); });
  // Qt calls slots in the order they were connected. The combo is therefore placed before the
  // `currentChanged` connection below publishes the new current row.
  connect(ui_->BNOGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { PlaceTevCombo(); });
  connect(ui_->MemoBtn, &QPushButton::clicked, this, [this] { MemoBtnClick(); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
  // The open visit follows the fields the dialogs opened from the sheet read.
  const auto publish = [this] { PublishFields(); };
  connect(ui_->DatumPicker, &QDateEdit::dateChanged, this, publish);
  connect(ui_->TimeEdit, &QTimeEdit::timeChanged, this, publish);
  for (QLineEdit* e : {ui_->SorszamEdit, ui_->MegjEdit, ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit})
    connect(e, &QLineEdit::textChanged, this, publish);
  for (QPlainTextEdit* e : {ui_->PanaszEdit, ui_->StatuszEdit, ui_->TerapiaEdit})
    connect(e, &QPlainTextEdit::textChanged, this, publish);
  connect(BnoVirtualTable, &QAbstractItemModel::modelReset, this, publish);
  connect(BnoVirtualTable, &QAbstractItemModel::rowsInserted, this, publish);
  connect(BnoVirtualTable, &QAbstractItemModel::rowsRemoved, this, publish);
  connect(BnoVirtualTable, &QAbstractItemModel::dataChanged, this, publish);
  connect(ui_->BNOGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, publish);
}

// Every field the dialogs read is copied on each change. When the grid has no current index,
// `row()` gives -1, which the open visit treats as no diagnosis chosen.
void TRendelesDlg::PublishFields() {
  openvisit::Visit& v = V();
  v.date = ui_->DatumPicker->date();
  v.time = ui_->TimeEdit->time();
  v.serialText = ui_->SorszamEdit->text();
  v.complaint = ui_->PanaszEdit->toPlainText();
  v.status = ui_->StatuszEdit->toPlainText();
  v.therapy = ui_->TerapiaEdit->toPlainText();
  v.note = ui_->MegjEdit->text();
  v.vitals = {ui_->RRSystEdit->text(), ui_->RRdiastEdit->text(), ui_->PulzusEdit->text()};
  v.diagnoses = BnoVirtualTable->Rows();
  v.currentDiagnosis = ui_->BNOGrid->currentIndex().row();
}

// Each branch fires the field's change signal, and PublishFields then takes the new text back into
// the open visit.
void TRendelesDlg::ShowText(openvisit::Text text, const QString& value) {
  switch (text) {
    case openvisit::Text::Complaint:
      ui_->PanaszEdit->setPlainText(value);
      return;
    case openvisit::Text::Status:
      ui_->StatuszEdit->setPlainText(value);
      return;
    case openvisit::Text::Therapy:
      ui_->TerapiaEdit->setPlainText(value);
      return;
    case openvisit::Text::Note:
      ui_->MegjEdit->setText(value);
      return;
  }
}

// ---- The button bar ------------------------------------------------------------------------------

QString TRendelesDlg::StatusKey() const {
  // The adult screening from the day after the 19th birthday (by months), the child status exam
  // before; the caption follows the age in years of 365.25 days and can differ for a day or two.
  const QDate birth = BirthDate();
  // 228 months is 19 years, so the screening key applies from the day after the 19th birthday.
  // Without a valid birth date the child status exam is chosen.
  return birth.isValid() && QDate::currentDate() > birth.addMonths(228) ? servicekeys::action::kScreening
                                                                         : servicekeys::action::kChildStatus;
}

QString TRendelesDlg::MasterDataKey() const {
  // An ambulant patient's master data opens under its own service key.
  return PatientIsAmbulant() ? servicekeys::action::kMasterDataAmbulant : servicekeys::action::kMasterData;
}

void TRendelesDlg::EnableButtons() {
  using namespace servicekeys;
  const bool ambulant = PatientIsAmbulant();
  const std::pair<QPushButton*, QString> plain[] = {{ui_->ElozoBtn, action::kPreviousVisits},
                                                    {ui_->AnamnBtn, action::kAnamnesis},
                                                    {ui_->LeletBtn, action::kFindings},
                                                    {ui_->OltasBtn, action::kVaccinations},
                                                    {ui_->IrtGyogyszBtn, action::kPrescribedDrugs},
                                                    {ui_->ReceptBtn, action::kPrescription},
                                                    {ui_->KuldBtn, action::kReferral},
                                                    {ui_->NaptarBtn, menu::NaptarMenu},
                                                    {ui_->JogsiBtn, action::kDrivingFitness},
                                                    {ui_->AllGyogyszBtn, action::kPermanentMedications},
                                                    {ui_->TappenzBtn, action::kSickPay},
                                                    {ui_->TablazatBtn, action::kPercentileCharts},
                                                    {ui_->btnLofegyver, action::kFirearmsFitness},
                                                    {ui_->ApolasBtn, action::kNursedPatients},
                                                    {ui_->PanaszBtn, action::kComplaintTemplates},
                                                    {ui_->StatuszBtn, action::kStatusTemplates},
                                                    {ui_->TerapiaBtn, action::kTherapyTemplates}};
  // A button is enabled only when its service key is available.
  for (const auto& [button, key] : plain) button->setEnabled(services::Has(key));
  ui_->TorzsadatBtn->setEnabled(services::Has(MasterDataKey()));
  ui_->StatusBtn->setEnabled(services::Has(StatusKey()));
  // No master card and no care programme for a patient not enrolled in the practice.
  ui_->TorzskartonBtn->setEnabled(!ambulant && services::Has(action::kMasterCard));
  ui_->GondozBtn->setEnabled(!ambulant && services::Has(action::kCarePrograms));
  bool anyForm = false;
  const QList<QAction*> forms = NyomtatvanyMenu->actions();
  // The actions are matched to kFormItems by position, and the forms button is enabled when at
  // least one form is available.
  for (int i = 0; i < forms.size(); ++i) {
    forms[i]->setEnabled(services::Has(kFormItems[i].key));
    anyForm = anyForm || forms[i]->isEnabled();
  }
  ui_->NyomtatvanyBtn->setEnabled(anyForm);
}

void TRendelesDlg::RunAction(const QString& key) { services::Run(key); }

void TRendelesDlg::AnamnBtnClick() {
  RunAction(servicekeys::action::kAnamnesis);
  // The danger marker is re-read because the anamnesis may have changed the patient's danger
  // level. A level of 2 or more shows it, the same threshold as ShowMarkers.
  ui_->VeszelyLabel->setVisible(visitreaders::DangerLevel(adatok->Adat(), currentpatient::Get().CurrentPatientId) >= 2);
}

void TRendelesDlg::TorzsadatBtnClick() {
  RunAction(MasterDataKey());
  // The master data may have changed: the header and the markers follow the stored row. A memo
  // typed on the sheet stays and is written on saving; an untouched one shows what was stored.
  const bool memoTouched = ui_->MemoBox->toPlainText() != originalMemo_;
  patientRow_ = visitreaders::PatientRow(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  const QDate today = QDate::currentDate();
  ShowPatientHeader(today);
  ShowMarkers(today);
  if (!memoTouched) {
    originalMemo_ = patientRow_.value(QStringLiteral("memo")).toString();
    ui_->MemoBox->setPlainText(originalMemo_);
  }
}

void TRendelesDlg::ReceptBtnClick() {
  // In the paediatric edition, the last weight is placed in the open visit before the prescription
  // dialog opens, so that dialog can show it.
  if (Paediatric()) Utolsosuly();
  RunAction(servicekeys::action::kPrescription);
  // A prescription on a visit never saved ties the visit to its day.
  if (V().prescriptionWritten && lock_ && lock_->Held() &&
      !visitreaders::VisitRowSaved(lock_->Connection(), V().rendelId))
    ui_->DatumPicker->setEnabled(false);
}

void TRendelesDlg::NaptarBtnClick() {
  // The text is cleared first, so one left by an earlier calendar run is not appended again. Only
  // a text set by this run is added to the note, after a space.
  merkunit::RecallAppointmentText.clear();
  RunAction(servicekeys::menu::NaptarMenu);
  if (!merkunit::RecallAppointmentText.isEmpty())
    ui_->MegjEdit->setText(ui_->MegjEdit->text() + u' ' + merkunit::RecallAppointmentText);
  // The calendar's patient search may have chosen another patient: the visit's patient again.
  const int visitPatient = patientRow_.isEmpty() ? currentpatient::Get().CurrentPatientId
                                                 : patientRow_.value(QStringLiteral("betegID")).toInt();
  const QSqlRecord row = visitreaders::PatientRow(adatok->Adat(), visitPatient);
  // When that patient's row cannot be read, the current patient is left as the calendar set it.
  if (row.isEmpty()) return;
  auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = text("NEV");
  p.CurrentPatientId = row.value(QStringLiteral("betegID")).toInt();
  p.CurrentPatientBirthDate = merkunit::OrZero(row.value(QStringLiteral("SZULDATUM")).toDate());
  p.CurrentPatientTaj = text("TAJ").trimmed();
  p.CurrentPatientAddress = text("Irszam").trimmed() + u' ' + text("CIM").trimmed();
  p.CurrentPatientSex = row.value(QStringLiteral("NEM")).toInt();
  // A patient is ambulant when the AMB column holds "A".
  p.CurrentPatientAmbulant = text("AMB") == QStringLiteral("A");
  currentpatient::Set(p);
}

void TRendelesDlg::GondozBtnClick() {
  RunAction(servicekeys::action::kCarePrograms);
  // The care-programme dialog may open or close programmes, so the marker and the open visit's
  // care codes are read again.
  Gondozott();
}

// ---- Opening ---------------------------------------------------------------------------------

int TRendelesDlg::ShowModal() {
  // A sheet whose day row could not be opened is never shown. The caller gets Accepted in that
  // case.
  if (!OpenSheet()) return QDialog::Accepted;
  return exec();
}

bool TRendelesDlg::OpenSheet() {
  Ureslap();
  BnoVirtualTable->Clear();
  ui_->TimeEdit->setTime(QTime::currentTime());
  ui_->DatumPicker->setDate(QDate::currentDate());
  // The place of care is set from PickerAction before the row is opened. LoadRow keeps it unless a
  // stored row names a known place.
  switch (merkunit::PickerAction) {
    case merkunit::paHomeVisit:
      ui_->EllhelyCombo->setCurrentIndex(visitdiagnoses::kHome);
      break;
    case merkunit::paCounselling:
      ui_->EllhelyCombo->setCurrentIndex(visitdiagnoses::kCounselling);
      break;
    default:
      ui_->EllhelyCombo->setCurrentIndex(visitdiagnoses::kSurgery);
  }
  // The first opening has no earlier day, so a lock failure here only sets lockFailed, and the
  // sheet is not shown.
  DatumPickerExit();
  if (V().lockFailed) {
    BnoVirtualTable->Clear();
    return false;
  }
  return true;
}

void TRendelesDlg::Ureslap() {
  ui_->PanaszEdit->clear();
  ui_->StatuszEdit->clear();
  ui_->TerapiaEdit->clear();
  ui_->RRSystEdit->clear();
  ui_->RRdiastEdit->clear();
  ui_->PulzusEdit->clear();
  // An ambulant patient's note starts as "Sürgős".
  ui_->MegjEdit->setText(PatientIsAmbulant() ? QStringLiteral("Sürgős") : QString());
  ui_->TerkatCombo->setCurrentIndex(0);
  // This falls back to the code "01", which is the second item.
  ui_->TerkatkodCombo->setCurrentIndex(IndexOfCategory(ui_->TerkatkodCombo, QStringLiteral("01")));
  TevCombo->setCurrentIndex(0);
  ui_->EulapCombo->setCurrentIndex(0);
  FillConsentCombo();
  // The choice is recorded after the combo is filled. Rendelrogzit stores a consent change only
  // when the doctor picks a different item.
  V().initialConsentIndex = ui_->AdatkezelesCombo->currentIndex();
}

void TRendelesDlg::FillConsentCombo() {
  const visitconsent::Choices choices = visitconsent::ChoicesAfter(
      visitreaders::LastConsentDeclaration(adatok->Adat(), currentpatient::Get().CurrentPatientId));
  ui_->AdatkezelesCombo->clear();
  ui_->AdatkezelesCombo->addItems(choices.items);
  ui_->AdatkezelesCombo->setCurrentIndex(choices.selected);
  // Lime marks a consent and a light red marks a refusal. With no declaration the combo keeps its
  // default style.
  switch (choices.shade) {
    case visitconsent::Shade::Consents:
      ui_->AdatkezelesCombo->setStyleSheet(QStringLiteral("QComboBox { background: lime; }"));
      break;
    case visitconsent::Shade::Refuses:
      ui_->AdatkezelesCombo->setStyleSheet(QStringLiteral("QComboBox { background: rgb(255, 155, 155); }"));
      break;
    case visitconsent::Shade::None:
      ui_->AdatkezelesCombo->setStyleSheet(QString());
  }
}

void TRendelesDlg::DatumPickerExit() {
  // This is cleared on every attempt, so only the attempt that failed leaves it set for OpenSheet
  // to see.
  V().lockFailed = false;
  const QDate day = ui_->DatumPicker->date();
  visitday::DayRow row;
  try {
    platform::BusyCursor wait;
    // The lock is created on the first opening and reused when the date changes later.
    if (!lock_) lock_ = std::make_unique<visitday::VisitLock>(adatok->Rendel(), adatok->Adat());
    row = lock_->Open(currentpatient::Get().CurrentPatientId, day, QTime::currentTime());
  } catch (const platform::sql::SqlError& e) {
    // A row held elsewhere gets its own warning, and every other SQL error shows its message.
    if (visitday::IsHeldElsewhere(e))
      platform::ui::ShowWarning(QString::fromUtf8(kRowInUse), kWarningCaption);
    else
      platform::ui::ShowWarning(e.Message(), kErrorCaption);
    // If a date change fails while the previous day is still locked, the picker goes back to that
    // day. Signals are blocked so the failed date is never published, then the restored fields are
    // published once.
    if (openDate_.isValid() && lock_ && lock_->Held()) {
      // A date change that failed: the sheet keeps its day, whose row is still locked.
      {
        const QSignalBlocker block(ui_->DatumPicker);
        ui_->DatumPicker->setDate(openDate_);
      }
      PublishFields();
      return;
    }
    V().lockFailed = true;
    // If the lock is lost after a day was open, the sheet closes with only its memo kept. At the
    // first opening, OpenSheet handles the failure instead.
    if (openDate_.isValid()) ForceClose();
    return;
  }
  // The open date changes only after a successful opening, so eventFilter compares the picker with
  // the day actually locked.
  openDate_ = day;
  V().rowExisted = row.existed;
  LoadRow(row);
  V().naploszam = row.naploszam;
  V().rendelId = row.id;
  V().doctorStamp = merkunit::CurrentDoctorStamp;
  ui_->PanaszEdit->setFocus();
  // The journal number is shown with a leading "0". The open visit keeps it without the zero.
  ui_->NaploszamLbl->setText(QStringLiteral("0") + V().naploszam);
  // Diagnoses are loaded only after the row's id is known, because a stored row's diagnoses are
  // read by that id.
  BNOGridFeltolt(V().rowExisted);
}

void TRendelesDlg::LoadRow(const visitday::DayRow& row) {
  // A new row blanks the sheet and takes the current time and the serial the opening gave it.
  if (!row.existed) {
    Ureslap();
    ui_->TimeEdit->setTime(QTime::currentTime());
    ui_->SorszamEdit->setText(QString::number(row.serial));
    return;
  }
  const QSqlRecord& r = row.record;
  auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
  ui_->SorszamEdit->setText(QString::number(row.serial));
  ui_->TimeEdit->setTime(r.value(QStringLiteral("RERK")).toTime());
  ui_->PanaszEdit->setPlainText(text("PANASZ"));
  ui_->StatuszEdit->setPlainText(text("Statusz"));
  ui_->TerapiaEdit->setPlainText(text("TERAPIA"));
  ui_->MegjEdit->setText(text("RMEGJ"));
  auto vital = [&r](QLineEdit* edit, const char* column) {
    const int v = r.value(QString::fromLatin1(column)).toInt();
    // A stored value below 1 shows as empty. For example, a pulse stored as 0 leaves the field
    // blank.
    edit->setText(v < 1 ? QString() : QString::number(v));
  };
  vital(ui_->RRSystEdit, "RRsyst");
  vital(ui_->RRdiastEdit, "RRdiast");
  vital(ui_->PulzusEdit, "pulzus");
  const int place = visitdiagnoses::kPlaceCodes.indexOf(text("ELL_HELY"));
  // An empty or unknown place code keeps the place already chosen.
  if (!text("ELL_HELY").isEmpty() && place >= 0) ui_->EllhelyCombo->setCurrentIndex(place);
  // The payer combo's second item stands for the stored code "N". Every other value selects the
  // first item.
  ui_->TerkatCombo->setCurrentIndex(text("ELLJOGCIM") == QStringLiteral("N") ? 1 : 0);
  const int category = IndexOfCategory(ui_->TerkatkodCombo, text("TERKAT"));
  // An unknown stored category falls back to "01".
  ui_->TerkatkodCombo->setCurrentIndex(category >= 0 ? category
                                                     : IndexOfCategory(ui_->TerkatkodCombo, QStringLiteral("01")));
}

void TRendelesDlg::ForceClose() {
  // This is set before `done`, so `done` takes the memo-only branch and skips the closing rules
  // and closing writes.
  lockLost_ = true;
  platform::ui::ShowWarning(QString::fromUtf8(kLockLost), kWarningCaption);
  done(QDialog::Rejected);
}

bool TRendelesDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->BNOGrid && event->type() == QEvent::KeyPress) {
    // Ctrl+Tab, the usual way out of a control that keeps Tab, leaves the grid like Tab does.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Backtab, or Ctrl+Shift+Tab, moves backwards. The key is consumed so the grid does not
    // handle it.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      focusNextPrevChild(!back);
      return true;
    }
  }
  if (watched == ui_->BNOEdit && event->type() == QEvent::KeyPress) {
    // Enter adds the code and stops there: the line edit would pass it on to the sheet, whose
    // default button would open a template window as well.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is consumed here after the code is added.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      platform::ui::Guarded([this] { HozzaadBtnClick(); });
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // The focus-out event is still passed on after the check. A non-number gets a warning and the
    // focus goes back to the field.
    for (QLineEdit* vital : {ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit})
      if (watched == vital) VitalExit(vital);
  }
  if (watched == ui_->DatumPicker && event->type() == QEvent::FocusOut) {
    // Leaving the picker moves the sheet to the chosen day; the same day stays as it is.
    if (openDate_.isValid() && ui_->DatumPicker->date() != openDate_ && !lockLost_)
      platform::ui::Guarded([this] { DatumPickerExit(); });
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Display and diagnoses -------------------------------------------------------------------

void TRendelesDlg::showEvent(QShowEvent* event) {
  // FormShow and the fitting run on the first show only, so hiding and showing the sheet again
  // keeps its state.
  if (!shown_) {
    shown_ = true;
    platform::ui::Guarded([this] { FormShow(); });
    FitToScreen(merkunit::WorkArea());
  }
  QDialog::showEvent(event);
}

void TRendelesDlg::FormShow() {
  const QDate today = QDate::currentDate();
  const bool paediatric = Paediatric();
  // The percentile charts appear only in the paediatric edition. The firearms, nursing and
  // blood-pressure parts appear only outside it.
  ui_->TablazatBtn->setVisible(paediatric);
  ui_->btnLofegyver->setVisible(!paediatric);
  ui_->ApolasBtn->setVisible(!paediatric);
  ui_->RRPanel->setVisible(!paediatric);

  // The flags the dialogs set are cleared before the markers and the care programmes are worked
  // out.
  ResetVisitFlags();
  ShowEligibilityLamps();
  // The sick-pay search also leaves the open case in the open visit, for the referral dialog.
  ui_->Tpkep->setVisible(Tappenzenvan());
  // The patient row read here feeds the header, the markers, the payment category and the memo, so
  // it must be read before them.
  patientRow_ = visitreaders::PatientRow(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  ShowPatientHeader(today);
  ShowMarkers(today);
  const bool ambulant = PatientIsAmbulant();
  // The payer, ambulant and EU-form widgets are shown only for an ambulant patient.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->AmbulansLabel, ui_->TerkatCombo, ui_->AmbEllLabel,
                                                    ui_->EulapLabel, ui_->EulapCombo})
    w->setVisible(ambulant);
  Gondozott();
  EnableButtons();
  // This runs after Ureslap's "01" default, so a category given by the patient's citizenship
  // replaces that default.
  TakeCitizenshipPaymentCategory();
  FillEarlierDiagnoses();
  TevCombo->hide();
  ui_->PanaszEdit->setFocus();
  ShowMemo();
}

// The prescription, sick-pay, referral, saved and screening flags of the open visit are cleared,
// together with merkunit::BlankPrescription.
void TRendelesDlg::ResetVisitFlags() {
  V().prescriptionWritten = false;
  merkunit::BlankPrescription = false;
  V().saved = false;
  V().sickPayStarted = false;
  V().referralMade = false;
  V().screeningDue = false;
}

void TRendelesDlg::ShowEligibilityLamps() {
  const std::pair<QLabel*, const char*> lamps[] = {
      {ui_->Lamp_z, "Z"}, {ui_->Lamp_p, "P"}, {ui_->Lamp_k, "K"}, {ui_->Lamp_b, "B"}, {ui_->Lamp_s, "S"}};
  // At most one lamp shows: the one whose letter equals the eligibility code. An empty code shows
  // none.
  for (const auto& [lamp, code] : lamps) lamp->setVisible(V().eligibility == QLatin1String(code));
}

void TRendelesDlg::ShowPatientHeader(const QDate& today) {
  auto text = [this](const char* column) { return patientRow_.value(QString::fromLatin1(column)).toString(); };
  // Both parts are trimmed and the result is trimmed again, so a missing postcode or address
  // leaves no stray space.
  ui_->CimLabel->setText((text("Irszam").trimmed() + u' ' + text("CIM").trimmed()).trimmed());
  ui_->SzulLabel->setText(merkunit::FormatDateHu(patientRow_.value(QStringLiteral("SZULDATUM")).toDate()));
  ui_->AnyjaLabel->setText(text("ANYALANYN"));
  ui_->AllergiaLabel->setText(text("ALLERGIA"));
  ui_->NevLabel->SetCaption(currentpatient::Get().CurrentPatientName);
  ui_->KorLabel->setText(merkunit::AgeText(patientRow_.value(QStringLiteral("SZULDATUM")).toDate()));
  // The age text is copied as shown, for the paediatric prescription.
  V().ageText = ui_->KorLabel->text();
  const QString taj = text("TAJ");
  // Only a TAJ of exactly nine characters after trimming is formatted. Any other value is shown as
  // stored.
  ui_->TAJLabel->setText(taj.trimmed().size() == 9 ? merkunit::FormatTaj(taj) : taj);
  ui_->StatusBtn->setText(visitmarkers::AgeYears(patientRow_.value(QStringLiteral("SZULDATUM")).toDate(), today) > 19
                              ? QStringLiteral("Szűrés")
                              : QStringLiteral("Status"));
}

void TRendelesDlg::ShowMarkers(const QDate& today) {
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  // Screening: due after 2 years (1 above 65) for patients over 19.
  V().screeningDue = visitmarkers::ScreeningDue(birth, merkunit::LastScreeningDate(), today);
  // The screening marker is never shown for an ambulant patient, although the open visit still
  // records that screening is due.
  ui_->SzuresLabel->setVisible(V().screeningDue && !PatientIsAmbulant());
  ui_->VeszelyLabel->setVisible(patientRow_.value(QStringLiteral("VESZELY")).toInt() > 1);
  const QDate kgy = patientRow_.value(QStringLiteral("KGYERV")).toDate();
  if (kgy.isValid()) {
    ui_->KgyLbl->setText(QStringLiteral("Kgy. érv.: ") + merkunit::FormatDateHu(kgy));
    // The entitlement date turns red from the day after it and stays green up to that day. Without
    // a date the label is hidden.
    ui_->KgyLbl->setStyleSheet(today > kgy ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    ui_->KgyLbl->show();
  } else {
    ui_->KgyLbl->hide();
  }
  ui_->TorzskarLabel->setVisible(Torzskartonkell());
  ui_->JogsiLabel->setVisible(JogsiLejart());
}

void TRendelesDlg::TakeCitizenshipPaymentCategory() {
  // The payment category the master data gives for the patient's citizenship, when it gives one.
  const QStringList codes = visitreaders::CitizenshipPaymentCategories(
      adatok->Torzs(), patientRow_.value(QStringLiteral("AllampolgarsagID")).toString());
  // Each code found in the combo selects its item, so the last matching code wins. Empty codes are
  // skipped.
  for (const QString& code : codes) {
    const int i = code.isEmpty() ? -1 : IndexOfCategory(ui_->TerkatkodCombo, code);
    if (i >= 0) ui_->TerkatkodCombo->setCurrentIndex(i);
  }
}

void TRendelesDlg::FillEarlierDiagnoses() {
  ui_->KorabbiBNOk->clear();
  for (const visitreaders::EarlierDiagnosis& d : visitreaders::EarlierDiagnoses(
           lock_ ? lock_->Connection() : adatok->Rendel(), currentpatient::Get().CurrentPatientId))
    ui_->KorabbiBNOk->addItem(d.text, d.activity);
  // No item is chosen, so the remembered choice is the empty text, and the first pick of any item
  // counts as a change.
  ui_->KorabbiBNOk->setCurrentIndex(-1);
  V().previousBnoChoice = ui_->KorabbiBNOk->currentText();
}

void TRendelesDlg::ShowMemo() {
  originalMemo_ = patientRow_.value(QStringLiteral("memo")).toString();
  ui_->MemoBox->setPlainText(originalMemo_);
  // The memo box opens only when the stored memo is not empty. The button's arrow follows the box.
  const bool memoShown = !originalMemo_.isEmpty();
  ui_->MemoBox->setVisible(memoShown);
  ui_->MemoBtn->setChecked(memoShown);
  ui_->MemoBtn->setText(memoShown ? QStringLiteral("Memo ▲") : QStringLiteral("Memo ▼"));
}

void TRendelesDlg::ReloadMemo() {
  const QSqlRecord stored = visitreaders::PatientRow(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Only the memo column of the patient row is replaced. ShowMemo then discards the typed memo and
  // shows the stored one.
  patientRow_.setValue(QStringLiteral("memo"), stored.value(QStringLiteral("memo")));
  ShowMemo();
}

QDate TRendelesDlg::BirthDate() const {
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  // When the patient row has no valid birth date, the current patient's birth date is used.
  return birth.isValid() ? birth : currentpatient::Get().CurrentPatientBirthDate;
}

void TRendelesDlg::FitToScreen(const QRect& workArea) {
  // Every fitting starts from the design, so the sheet can be fitted again to another screen.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
  for (const auto& [w, f] : designFonts_)
    if (w) w->setFont(f);
  resize(merkunit::DesignWidth, merkunit::DesignHeight);
  // Scaling starts from the design size, so the result does not depend on an earlier fitting.
  merkunit::ScaleFormToRect(this, -1, -1, workArea);
  // The column widths are measured again in the scaled font.
  SizeDiagnosisColumns();
  // Fields sized for their texts in the scaled font: a serial and a vital sign of three digits.
  for (QLineEdit* e : {ui_->SorszamEdit, ui_->RRSystEdit, ui_->RRdiastEdit, ui_->PulzusEdit})
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
  // The frame stays inside the work area; before the window is mapped its frame is not known yet,
  // so room is left for a usual one.
  const QSize frame = frameGeometry().size() - size();
  // Before the window is mapped, frameGeometry equals geometry and the frame is zero. A usual
  // frame of 16 by 40 is assumed instead.
  const QSize room = frame.width() > 0 || frame.height() > 0 ? frame : QSize(16, 40);
  const QSize fits = (workArea.size() - room).boundedTo(size());
  // The sheet shrinks to fit the work area but never below its layout's minimum size hint.
  resize(fits.expandedTo(minimumSizeHint()));
  merkunit::CenterFormInRect(this, workArea);
}

void TRendelesDlg::SizeDiagnosisColumns() {
  const QTableView* grid = ui_->BNOGrid;
  // The activity column is sized for the longest activity name, and the code column for the widest
  // possible code.
  ui_->BNOGrid->setColumnWidth(visitdiagnoses::TBnoVirtualTable::ColTev,
                               platform::ui::ColumnWidthFor(grid, visitdiagnoses::TBnoVirtualTable::ColTev,
                                                            visitdiagnoses::ActivityNames()));
  ui_->BNOGrid->setColumnWidth(visitdiagnoses::TBnoVirtualTable::ColBno,
                               platform::ui::ColumnWidthFor(grid, visitdiagnoses::TBnoVirtualTable::ColBno,
                                                            {WidestCode(grid->fontMetrics())}));
}

void TRendelesDlg::MemoBtnClick() {
  // This toggles the memo box and keeps the button's checked state and arrow in step with it.
  const bool show = !ui_->MemoBox->isVisible();
  ui_->MemoBox->setVisible(show);
  ui_->MemoBtn->setChecked(show);
  ui_->MemoBtn->setText(show ? QStringLiteral("Memo ▲") : QStringLiteral("Memo ▼"));
}

bool TRendelesDlg::Tappenzenvan() {
  // Besides the answer, this leaves the open case's number, day count and diagnosis in the open
  // visit.
  return openvisit::FindOpenSickPayCase(adatok->Adat(), currentpatient::Get().CurrentPatientId, QDate::currentDate());
}

bool TRendelesDlg::Torzskartonkell() {
  const QDate last = visitreaders::LastMasterCardDate(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Whether a master card is due depends on the birth date, the last stored card's date, whether
  // the patient is ambulant, and today.
  return visitmarkers::MasterCardDue(BirthDate(), last, PatientIsAmbulant(), QDate::currentDate());
}

bool TRendelesDlg::JogsiLejart() {
  return visitmarkers::LicenceExpired(patientRow_.value(QStringLiteral("JOGSIERV")).toDate(), QDate::currentDate());
}

bool TRendelesDlg::Gondozott() {
  QStringList names;
  V().lastCareBno.clear();
  for (const careprograms::OpenCareProgram& p :
       careprograms::OpenCarePrograms(adatok->Adat(), currentpatient::Get().CurrentPatientId)) {
    // After the loop, this holds the code of the last open programme, or stays empty when there is
    // none.
    V().lastCareBno = p.code;
    // A code missing from the book is named as the look-up names it (with its warning).
    names << (p.inBook ? p.name : merkunit::LookupBno(p.code, false));
  }
  // The open visit gets the names one per line joined with "\r", while the tooltip uses "\n". The
  // label shows only when there is at least one programme.
  V().careBnoNames = names.join(u'\r');
  ui_->GondozottLabel->setVisible(!names.isEmpty());
  ui_->GondozottLabel->setToolTip(names.join(u'\n'));
  return !names.isEmpty();
}

void TRendelesDlg::Utolsosuly() {
  // Both values are cleared first, so a patient with no recorded weight leaves them empty rather
  // than keeping a previous patient's weight.
  V().lastWeightText.clear();
  V().lastWeightDate.clear();
  const auto weight = visitreaders::LastRecordedWeight(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  if (!weight) return;
  V().lastWeightDate = merkunit::FormatDateHu(weight->date);
  // The weight text is formed from the weight, the date it was taken and the birth date.
  V().lastWeightText = visitmarkers::WeightText(weight->weight, weight->date, patientRow_.value(QStringLiteral("SZULDATUM")).toDate());
}

// ---- Diagnoses ---------------------------------------------------------------------------------

void TRendelesDlg::AppendDiagnosis(const QString& code, const QString& name, int activity) {
  BnoVirtualTable->Append(code, name, activity);
  // The place of care goes up to what the activity needs.
  ui_->EllhelyCombo->setCurrentIndex(visitdiagnoses::RaisePlace(ui_->EllhelyCombo->currentIndex(), activity));
  // The new row becomes current on its code column, so the activity combo hides.
  ui_->BNOGrid->setCurrentIndex(
      BnoVirtualTable->index(BnoVirtualTable->Count() - 1, visitdiagnoses::TBnoVirtualTable::ColBno));
}

void TRendelesDlg::BNOGridFeltolt(bool existing) {
  BnoVirtualTable->Clear();
  TevCombo->hide();
  // Diagnoses are read through the lock's connection when a lock exists.
  const QSqlDatabase db = lock_ ? lock_->Connection() : adatok->Rendel();
  if (existing) {
    // A stored row brings back its own diagnoses, named from the book.
    for (const visitreaders::VisitDiagnosis& d : visitreaders::VisitDiagnoses(db, V().rendelId))
      AppendDiagnosis(d.code, merkunit::LookupBno(d.code, false), d.activity);
  } else if (Tappenzenvan()) {
    AppendDiagnosis(V().sickPay.bno, merkunit::LookupBno(V().sickPay.bno, false), visitdiagnoses::kAcuteCare);
  }
  // When the option is set, each open care programme's code not already present is added as care.
  // A stored row's care codes are therefore not doubled.
  if (merkunit::AddCareBnosToVisit) {
    for (const careprograms::OpenCareProgram& p :
         careprograms::OpenCarePrograms(adatok->Adat(), currentpatient::Get().CurrentPatientId))
      if (!BnoVirtualTable->ContainsCode(p.code))
        AppendDiagnosis(p.code, p.inBook ? p.name : merkunit::LookupBno(p.code, false), visitdiagnoses::kCare);
  }
}

void TRendelesDlg::HozzaadBtnClick() {
  const QString code = ui_->BNOEdit->text().trimmed().toUpper();
  // An empty entry does nothing.
  if (code.isEmpty()) return;
  const QString name = merkunit::LookupBno(code, false);
  // The look-up gives "-" for an unknown code. The text stays in the edit with focus, so it can be
  // corrected.
  if (name == QStringLiteral("-")) {
    ui_->BNOEdit->setFocus();
    return;
  }
  AppendDiagnosis(code, name, visitdiagnoses::ActivityForTypedCode(code, merkunit::PickerAction));
  ui_->BNOEdit->clear();
}

void TRendelesDlg::BNOKonyvBtnClick() {
  // With the patient's care programmes: a code chosen there is recorded as care.
  // OK on a search that matched nothing gives no code: there is no diagnosis to record.
  const auto bno = ShowfrmBNO(true);
  // Cancel and a search that matched nothing both leave the grid unchanged.
  if (!bno || bno->code.isEmpty()) return;
  AppendDiagnosis(bno->code, bno->name,
                  visitdiagnoses::ActivityForBookCode(bno->code, bno->fromCarePrograms, merkunit::PickerAction));
}

void TRendelesDlg::KorabbiBNOkCloseUp() {
  const QString choice = ui_->KorabbiBNOk->currentText();
  if (choice != V().previousBnoChoice && !choice.isEmpty()) {
    // The code is the item's first five characters, trimmed, so a shorter code padded with spaces
    // comes out bare.
    const QString code = choice.left(5).trimmed();
    if (!BnoVirtualTable->ContainsCode(code))
      AppendDiagnosis(code, merkunit::LookupBno(code, false),
                      visitdiagnoses::ActivityFromEarlier(ui_->KorabbiBNOk->currentData().toInt()));
  }
  // The choice is remembered even when nothing was added, so choosing the same item again adds
  // nothing.
  V().previousBnoChoice = choice;
}

void TRendelesDlg::TorolBtnClick() {
  BnoVirtualTable->Remove(ui_->BNOGrid->currentIndex().row());
  TevCombo->hide();
  // After a deletion the last row becomes current, so the activity combo stays hidden.
  if (BnoVirtualTable->Count() > 0)
    ui_->BNOGrid->setCurrentIndex(
        BnoVirtualTable->index(BnoVirtualTable->Count() - 1, visitdiagnoses::TBnoVirtualTable::ColBno));
}

void TRendelesDlg::PlaceTevCombo() {
  const QModelIndex current = ui_->BNOGrid->currentIndex();
  // The combo shows only while the current cell is in the activity column. Any other cell, or
  // none, hides it.
  if (!current.isValid() || current.column() != visitdiagnoses::TBnoVirtualTable::ColTev) {
    TevCombo->hide();
    return;
  }
  TevCombo->setGeometry(ui_->BNOGrid->visualRect(current));
  // No change signal fires while the combo is set to the row's stored activity.
  const QSignalBlocker block(TevCombo);
  TevCombo->setCurrentIndex(BnoVirtualTable->Rows()[current.row()].TEVkod);
  TevCombo->show();
}

void TRendelesDlg::TevComboChange(int index) {
  const int row = ui_->BNOGrid->currentIndex().row();
  // An activity chosen while no row is current, or with no item chosen, is ignored.
  if (row < 0 || index < 0) return;
  BnoVirtualTable->SetActivity(row, index);
  // As with a new diagnosis, a changed activity can only raise the place of care.
  ui_->EllhelyCombo->setCurrentIndex(visitdiagnoses::RaisePlace(ui_->EllhelyCombo->currentIndex(), index));
}

bool TRendelesDlg::VitalExit(QLineEdit* edit) {
  const QString t = edit->text().trimmed();
  bool ok = true;
  // An empty field is accepted. Surrounding spaces are ignored, so " 120 " passes, while "12a"
  // gets the warning.
  if (!t.isEmpty()) t.toInt(&ok);
  if (ok) return true;
  platform::ui::ShowWarning(QStringLiteral("Ez nem számérték!"), QStringLiteral("Figyelem"));
  edit->setFocus();
  return false;
}

// ---- Saving and closing --------------------------------------------------------------------------

void TRendelesDlg::RogzitBtnClick() {
  try {
    const QString idType = patientRow_.value(QStringLiteral("SZEM_AZON")).toString();
    // When an ambulant patient's identity type requires it, the ambulant master data opens first,
    // and the EU form is then marked on the sheet.
    if (visitsave::EFormCheckDue(PatientIsAmbulant(), idType)) {
      platform::ui::ShowWarning(QString::fromUtf8(visitsave::kCheckEForm), kWarningCaption);
      services::Run(servicekeys::action::kMasterDataAmbulant);
      ui_->EulapCombo->setCurrentIndex(1);
    }
    // The saved flag is set only after the record has been written. A failure before that leaves
    // the closing rules in force.
    Rendelrogzit();
    V().saved = true;
    // An ambulant patient takes the ambulant sheet along; nobody else is asked.
    amblap::AmblapNyomtatas(AmblapVisit(), ShowAmblapDlg);
    // Others with a prescription are offered the patient declaration (which has no form yet).
    if (!PatientIsAmbulant() && V().prescriptionWritten)
      visitdeclaration::OfferPatientDeclaration(merkunit::PatientDeclarationMode);
  } catch (const platform::sql::WriteConflict& conflict) {
    // Another workstation changed the memo: nothing of the visit was written, the sheet stays open
    // with what was typed, and only the memo can be read again.
    if (platform::ui::OfferReload(conflict)) ReloadMemo();
    // When the transaction was lost during the failed save, the sheet closes with only the memo
    // kept.
    if (lock_ && !lock_->Held()) ForceClose();
    return;
  } catch (const platform::sql::RefusedValue& refusal) {
    // A value the table cannot take (a vital sign that is no number, a character latin2 lacks):
    // nothing was written, the sheet stays open as typed.
    platform::ui::ShowWarning(refusal.Message(), kWarningCaption);
    return;
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    // Without its transaction the sheet can neither store nor remove anything any more.
    if (lock_ && !lock_->Held()) {
      ForceClose();
      return;
    }
    // A refused save is no request to close: the sheet stays open on what was typed, and the
    // closing rules do not speak.
    if (!V().saved) return;
  }
  // `done` runs FormClose. Because the visit is now saved, it skips the closing rules and only
  // commits.
  done(QDialog::Accepted);
}

amblap::Visit TRendelesDlg::AmblapVisit() const {
  amblap::Visit v;
  v.date = OpenDate();
  v.arrival = ui_->TimeEdit->time();
  v.panasz = ui_->PanaszEdit->toPlainText();
  v.statusz = ui_->StatuszEdit->toPlainText();
  v.terapia = ui_->TerapiaEdit->toPlainText();
  v.megjegyzes = ui_->MegjEdit->text();
  v.rrsyst = ui_->RRSystEdit->text();
  v.rrdiast = ui_->RRdiastEdit->text();
  v.pulzus = ui_->PulzusEdit->text();
  // The ambulant sheet lists each diagnosis by its text.
  for (const auto& d : BnoVirtualTable->Rows()) v.diagnoses << d.BNoSzoveg;
  return v;
}

void TRendelesDlg::Rendelrogzit() {
  visitsave::VisitRecord r;
  r.rendelId = V().rendelId;
  r.arrival = ui_->TimeEdit->time();
  // A serial that is not a whole number is stored as 0.
  r.serial = ui_->SorszamEdit->text().toInt();
  r.naploszam = V().naploszam;
  r.doctorStamp = merkunit::CurrentDoctorStamp;
  r.panasz = ui_->PanaszEdit->toPlainText();
  r.statusz = ui_->StatuszEdit->toPlainText();
  r.terapia = ui_->TerapiaEdit->toPlainText();
  r.rmegj = ui_->MegjEdit->text();
  r.ambulant = PatientIsAmbulant();
  r.placeIndex = ui_->EllhelyCombo->currentIndex();
  r.paymentCategory = ui_->TerkatkodCombo->currentText();
  r.payer = ui_->TerkatCombo->currentText();
  r.euForm = ui_->EulapCombo->currentIndex() == 1;
  r.rrsyst = ui_->RRSystEdit->text();
  r.rrdiast = ui_->RRdiastEdit->text();
  r.pulzus = ui_->PulzusEdit->text();
  r.taj = currentpatient::Get().CurrentPatientTaj;
  r.diagnoses = BnoVirtualTable->Rows();
  r.patientId = currentpatient::Get().CurrentPatientId;
  r.memo = MemoToStore(true);
  // The consent index is stored plus one, with today's date, and only when the choice changed
  // since the sheet was blanked.
  if (ui_->AdatkezelesCombo->currentIndex() != V().initialConsentIndex)
    r.consent = visitsave::ConsentChange{ui_->AdatkezelesCombo->currentIndex() + 1, QDate::currentDate()};
  // Without a held lock, the save fails as a lost lock, and RogzitBtnClick's SQL branch then
  // closes the sheet.
  if (!lock_ || !lock_->Held()) throw platform::sql::SqlError(QString::fromUtf8(kLockLost), 0, QString());
  visitsave::Rendelrogzit(*lock_, r);
  // The memo written inside the visit's transaction is remembered. A later MemoToStore(true)
  // compares with it and does not write it twice. FormClose hands it to originalMemo_ only after
  // the commit.
  if (r.memo) memoInVisit_ = r.memo->text;

  if (r.consent) {
    if (platform::ui::AskYesNo(QStringLiteral("Írasson alá egy előre nyomtatott nyilatkozatot vagy nyomtathat\rmost is egyet. "
                                 "Nyomtassunk most nyilatkozatot?"),
                               QStringLiteral("Adatkezelési nyilatkozat")))
      AdatkezelPrint();
  }
  // The result is set without closing, so the caller can still print and offer the declaration
  // before `done`.
  setResult(QDialog::Accepted);
}

// Cancel goes through `done`, so the closing rules apply as they do for any other close.
void TRendelesDlg::MegsemBtnClick() { done(QDialog::Rejected); }

bool TRendelesDlg::Szuresvolt() {
  // The screening or status record is looked up on the open day, not on today.
  return visitreaders::ScreeningOnDay(adatok->Adat(), currentpatient::Get().CurrentPatientId, openDate_, Paediatric());
}

void TRendelesDlg::OjoteKorrekcio() {
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  const QDate checkedOn = patientRow_.value(QStringLiteral("OJOTEDAT")).toDate();
  // The eligibility result is cleared only when the correction is due for this birth date, place
  // of care and check date. This uses the lock's connection, so FormClose must call it while the
  // lock is held.
  if (!visitmarkers::EligibilityCorrectionDue(birth, ui_->EllhelyCombo->currentIndex(), checkedOn,
                                              QDate::currentDate()))
    return;
  visitsave::ClearEligibilityResult(lock_->Connection(), currentpatient::Get().CurrentPatientId);
}

std::optional<visitsave::MemoEdit> TRendelesDlg::MemoToStore(bool inVisit) const {
  // Without a patient row there is no memo to write.
  if (patientRow_.isEmpty()) return std::nullopt;
  const QString text = ui_->MemoBox->toPlainText();
  // Inside the visit, the base is the memo already written in the transaction, if there is one,
  // and otherwise the memo as last read. An unchanged text gives nothing to store.
  const QString read = inVisit && memoInVisit_ ? *memoInVisit_ : originalMemo_;
  if (text == read) return std::nullopt;
  // This carries the text the sheet last read or wrote, together with the new text.
  return visitsave::MemoEdit{read, text};
}

void TRendelesDlg::StorePatientRow(const QSqlDatabase& db, bool inVisit) {
  const std::optional<visitsave::MemoEdit> memo = MemoToStore(inVisit);
  if (!memo) return;
  // Inside the visit, the memo goes through the given connection and is remembered as written in
  // the transaction. Alone, it becomes the memo last read.
  if (inVisit) {
    visitsave::StoreMemo(db, currentpatient::Get().CurrentPatientId, memo->read, memo->text);
    memoInVisit_ = memo->text;
  } else {
    visitsave::StoreMemoAlone(db, currentpatient::Get().CurrentPatientId, memo->read, memo->text);
    originalMemo_ = memo->text;
  }
}

void TRendelesDlg::AdatkezelPrint() {
  // The first consent item is passed as true, and every other item as false.
  visitconsent::AdatkezelPrint(ui_->AdatkezelesCombo->currentIndex() == 0, currentpatient::Get().CurrentPatientName,
                               currentpatient::Get().CurrentPatientTaj, QDate::currentDate());
}

bool TRendelesDlg::FormClose() {
  visitday::VisitLock* lock = lock_.get();
  // With no held lock there is no row to discard and no transaction to commit, so the sheet may
  // close.
  if (!lock || !lock->Held()) return true;
  if (!V().saved) {
    const QString warning = kWarningCaption;
    // Prescriptions are read from the database for the open day, so one stored by any dialog on
    // that day counts, and the flag follows it.
    V().prescriptionWritten =
        visitreaders::PrescriptionOnDay(adatok->Adat(), currentpatient::Get().CurrentPatientId, openDate_);
    // The rules are checked in this order: prescription, sick pay, referral, screening. The first
    // that applies keeps the sheet open. Only when none applies is the doctor asked to leave
    // without saving.
    if (V().prescriptionWritten) {
      platform::ui::ShowWarning(QStringLiteral("Ma történt vényírás ennek a betegnek, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (V().sickPayStarted) {
      platform::ui::ShowWarning(QStringLiteral("Táppénzre vétel történt, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (V().referralMade) {
      platform::ui::ShowWarning(QStringLiteral("Beutalás történt, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (Szuresvolt()) {
      platform::ui::ShowWarning(Paediatric()
                                    ? QStringLiteral("Státuszvizsgálatot rögzített, ezért a rendelési lapot kötelező rögzíteni!")
                                    : QStringLiteral("Szűrést rögzített, ezért a rendelési lapot kötelező rögzíteni!"),
                                warning);
      return false;
    }
    if (!platform::ui::AskYesNo(QStringLiteral("Rögzítés nélkül kilép?"), warning, platform::ui::Icon::Question)) return false;
  }
  // The closing writes are all or nothing: a close that fails part of the way leaves the sheet
  // open on its row as it was (a later save must not find its row already deleted).
  const std::optional<QString> memoBefore = memoInVisit_;
  bool stepOpen = false;
  try {
    lock->BeginStep();
    stepOpen = true;
    // Only a row created by this opening and never saved is deleted. A row that existed before is
    // kept even when unsaved.
    if (!V().saved && !V().rowExisted) {
      // The row is new and, in this transaction, never saved.
      visitsave::DiscardNewRow(lock->Connection(), V().rendelId);
    }
    // The patient row is written on the lock connection, inside the visit's transaction: the
    // correction below changes the same row, and a write through another connection would wait
    // for this one's lock.
    OjoteKorrekcio();
    StorePatientRow(lock->Connection(), true);
    lock->KeepStep();
    stepOpen = false;
    // The step is kept before the commit. If the commit fails, the catch below does not undo a
    // step that was already kept.
    lock->Commit();
  } catch (const platform::sql::SqlError&) {
    memoInVisit_ = memoBefore;
    if (stepOpen) {
      try {
        // When undoing the step fails as well, the whole transaction is rolled back.
        lock->UndoStep();
      } catch (const platform::sql::SqlError&) {
        lock->Rollback();
      }
    }
    // Without the transaction nothing of it holds any more.
    if (!lock->Held()) memoInVisit_.reset();
    // The error is rethrown to `done`, which decides between staying open and a forced close.
    throw;
  }
  // After the commit, the memo written in the visit becomes the stored memo, and the grid is
  // emptied.
  if (memoInVisit_) originalMemo_ = *memoInVisit_;
  memoInVisit_.reset();
  BnoVirtualTable->Clear();
  return true;
}

// Every close passes through here: cancel, save, ForceClose, and Escape or the window's close
// button by way of QDialog::reject.
void TRendelesDlg::done(int result) {
  if (lockLost_) {
    // Nothing of the visit is held any more; only the patient memo is kept.
    try {
      // Once the lock is lost, only a changed memo is written, through the data connection and on
      // its own.
      StorePatientRow(adatok->Adat(), false);
    } catch (const platform::sql::WriteConflict& conflict) {
      // The sheet stays open on the typed memo unless the stored one is read again.
      if (platform::ui::OfferReload(conflict)) ReloadMemo();
      return;
    } catch (const platform::sql::RefusedValue& refusal) {
      // A memo the database cannot hold stays on the sheet to be mended.
      platform::ui::ShowWarning(refusal.Message(), kWarningCaption);
      return;
    } catch (const platform::sql::SqlError& e) {
      // Any other error is shown and the sheet closes anyway, because nothing else of it can be
      // stored.
      platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    }
  } else {
    try {
      // A closing rule that refuses, or a "no" to leaving unsaved, keeps the sheet open.
      if (!FormClose()) return;
    } catch (const platform::sql::WriteConflict& conflict) {
      // Another workstation changed the memo: the closing writes were taken back and the sheet
      // stays open; only the memo can be read again.
      if (platform::ui::OfferReload(conflict)) ReloadMemo();
      return;
    } catch (const platform::sql::RefusedValue& refusal) {
      // A value the database cannot hold (the memo): the closing writes were taken back and the
      // sheet stays open to mend it.
      platform::ui::ShowWarning(refusal.Message(), kWarningCaption);
      return;
    } catch (const platform::sql::SqlError& e) {
      platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
      // A closing step that failed because the transaction is gone would fail at every later
      // attempt too: the sheet could never be closed.
      if (lock_ && !lock_->StillHeld()) ForceClose();
      return;
    }
  }
  QDialog::done(result);
}

// ---- Entry -----------------------------------------------------------------------------------

void ShowRendelesDlg(const QString& eligibility) {
  // The sheet is run through ShowModal, so its day row is opened and locked before `exec`. A sheet
  // whose opening failed returns without being shown.
  modal::Run<TRendelesDlg>(RendelesDlg, [&eligibility] { return new TRendelesDlg(eligibility); },
                           {.exec = [](TRendelesDlg& form) { return form.ShowModal(); }});
}
