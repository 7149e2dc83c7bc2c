/*
 * Shows the OSAP 1021 yearly questionnaire for the year before today. FormShow prefills identity
 * fields from merkunit globals under a wait window and fills counts from osapcounts queries. It
 * then starts a seconds timer whose total goes into the file. Handlers keep derived fields in
 * step: people-table totals, nursing sums and their match, towns looked up from postcodes, and
 * inputs enabled by the radio groups. Settlement rows are added and removed at run time and
 * tracked in settlementRows_. ButtonXMLExportClick gathers every field through Answers, checks it
 * with osapfile::Problems, asks for a path and writes the XML that osapfile::Xml builds.
 */
#include "reports/osap/formosap1021.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/wheelscroll.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "core/uzenetdlg.h"
#include "patients/enrolment/enrolmentdata.h"
#include "platform/privatefile.h"
#include "platform/programdir.h"
#include "platform/settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_formosap1021.h"

namespace {

// Counts take digits only: a pasted text with anything else is refused whole.
void DigitsOnly(QLineEdit* edit) {
  // The pattern takes its length from maxLength at the time of the call, so a length must be set
  // first: a maxLength of 4 gives \d{0,4}. The validator is parented to its edit and goes with it.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(edit->maxLength())), edit));
}

// The host of the questionnaire's namespace from the site settings; one that is no host name
// would break the file's root element, so it is said and the office's own host kept.
QString NamespaceHost() {
  // Read on every export, so a bad setting is warned about again on each export; the warning names
  // both the bad host and the one used.
  const QString fallback = QString::fromUtf8(formosap1021::kKshNamespaceHost);
  const QString host = platform::SiteSetting(QStringLiteral("KshNamespaceHost"), fallback);
  if (osapfile::IsHostName(host)) return host;
  platform::ui::ShowWarning(QString::fromUtf8(formosap1021::kBadNamespaceHost).arg(host, fallback),
                            QStringLiteral("Figyelem!"));
  return fallback;
}

// QString::toInt gives 0 for an empty text or one that does not fit an int.
int CountIn(const QLineEdit* edit) { return edit->text().toInt(); }

template <std::size_t N>
int CheckedNumber(const std::array<QRadioButton*, N>& radios) {
  for (std::size_t i = 0; i < N; ++i)
    if (radios[i]->isChecked()) return static_cast<int>(i) + 1;
  return 0;
}

// A count left empty reads as 0 and shows it once the user leaves it (not while typing, which
// would put the 0 before the digits being typed).
void ZeroWhenLeftEmpty(QLineEdit* edit) {
  // Emitted on Enter or when focus leaves; an empty field passes the digits validator, so it
  // arrives here.
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
  });
}

void PaintRed(QLineEdit* edit, bool red) {
  // An empty style sheet gives the default colour back.
  edit->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

}  // namespace

TFormOSAP1021::TFormOSAP1021(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TFormOSAP1021>()) {
  ui_->setupUi(this);
  // Each group lists its buttons in suffix order, so CheckedNumber's 1, 2, 3 follow that order
  // (MF173: _11, _12, _20).
  MF028 = {ui_->RadioButtonMF028_1, ui_->RadioButtonMF028_2, ui_->RadioButtonMF028_3};
  MF289 = {ui_->RadioButtonMF289_1, ui_->RadioButtonMF289_2};
  MF026 = {ui_->RadioButtonMF026_1, ui_->RadioButtonMF026_2, ui_->RadioButtonMF026_3};
  MF288 = {ui_->RadioButtonMF288_1, ui_->RadioButtonMF288_2, ui_->RadioButtonMF288_3, ui_->RadioButtonMF288_4,
           ui_->RadioButtonMF288_5, ui_->RadioButtonMF288_6, ui_->RadioButtonMF288_7, ui_->RadioButtonMF288_8};
  MF084 = {ui_->RadioButtonMF084_1, ui_->RadioButtonMF084_2};
  MF287 = {ui_->RadioButtonMF287_1, ui_->RadioButtonMF287_2, ui_->RadioButtonMF287_3};
  MF173 = {ui_->RadioButtonMF173_11, ui_->RadioButtonMF173_12, ui_->RadioButtonMF173_20};
  MF174 = {ui_->RadioButtonMF174_11, ui_->RadioButtonMF174_12, ui_->RadioButtonMF174_20};
  // Rows 0 to 3 are child bands, row 4 the child sums, rows 5 to 11 adult bands, row 12 the adult
  // sums and row 13 the grand totals. Columns are men, women, total. EditPeopleChange relies on
  // this layout to tell typed cells from computed ones.
  people_ = {{{ui_->EditPeopleBabyMen, ui_->EditPeopleBabyWomen, ui_->EditPeopleBabyTotal},
              {ui_->EditPeople1_4Men, ui_->EditPeople1_4Women, ui_->EditPeople1_4Total},
              {ui_->EditPeople5_14Men, ui_->EditPeople5_14Women, ui_->EditPeople5_14Total},
              {ui_->EditPeople15_18Men, ui_->EditPeople15_18Women, ui_->EditPeople15_18Total},
              {ui_->EditPeopleChildMen, ui_->EditPeopleChildWomen, ui_->EditPeopleChildTotal},
              {ui_->EditPeople19_24Men, ui_->EditPeople19_24Women, ui_->EditPeople19_24Total},
              {ui_->EditPeople25_34Men, ui_->EditPeople25_34Women, ui_->EditPeople25_34Total},
              {ui_->EditPeople35_44Men, ui_->EditPeople35_44Women, ui_->EditPeople35_44Total},
              {ui_->EditPeople45_54Men, ui_->EditPeople45_54Women, ui_->EditPeople45_54Total},
              {ui_->EditPeople55_64Men, ui_->EditPeople55_64Women, ui_->EditPeople55_64Total},
              {ui_->EditPeople65_74Men, ui_->EditPeople65_74Women, ui_->EditPeople65_74Total},
              {ui_->EditPeople75Men, ui_->EditPeople75Women, ui_->EditPeople75Total},
              {ui_->EditPeopleAdultMen, ui_->EditPeopleAdultWomen, ui_->EditPeopleAdultTotal},
              {ui_->EditPeopleMenTotal, ui_->EditPeopleWomenTotal, ui_->EditPeopleGrandTotal}}};
  merkunit::GiveAccelerators({ui_->ButtonXMLExport, ui_->KshBtn, ui_->BitBtn1});
  new TWheelScroll(this, ui_->ScrollBoxService, formosap1021::kWheelStep);
  timer_ = new QTimer(this);
  // Started only at the end of FormShow, so the time counted runs from the prefilled form.
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TFormOSAP1021::TimerTimer);

  // These fields are digits only, with no zero fill and no recalculation.
  for (QLineEdit* e : {ui_->EditM005, ui_->EditIRSZ, ui_->EditMF265, ui_->EditMF101, ui_->EditMF283, ui_->EditMF080,
                       ui_->EditFECA230, ui_->EditFECA231, ui_->EditFECA232, ui_->EditFECA233, ui_->EditFECA234})
    DigitsOnly(e);
  // Only the men and women cells of each band get zero fill and recalculation; the computed cells
  // are written by code alone.
  for (int b = 0; b < osapcounts::kBands; ++b)
    for (int c = 0; c < 2; ++c) {
      QLineEdit* e = people_[osapcounts::RowOfBand(b)][c];
      DigitsOnly(e);
      ZeroWhenLeftEmpty(e);
      connect(e, &QLineEdit::textChanged, this, &TFormOSAP1021::EditPeopleChange);
    }
  // Digits only but outside both nursing sums, so it triggers no recalculation.
  DigitsOnly(ui_->EditFECA219);
  // Each of these six feeds one of the two nursing sums, so any change recomputes both.
  for (QLineEdit* e :
       {ui_->EditFECA222, ui_->EditFECA223, ui_->EditFECA224, ui_->EditFECA225, ui_->EditFECA237, ui_->EditFECA236}) {
    DigitsOnly(e);
    ZeroWhenLeftEmpty(e);
    connect(e, &QLineEdit::textChanged, this, &TFormOSAP1021::EditNursesChange);
  }
  connect(ui_->PageControl, &QTabWidget::currentChanged, this, &TFormOSAP1021::PageControlChange);
  for (QRadioButton* r : MF026) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF026Change);
  for (QRadioButton* r : MF028) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF028Change);
  for (QRadioButton* r : MF084) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF084Change);
  // Guarded because the town lookup reads the database.
  connect(ui_->EditMF283, &QLineEdit::textChanged, this,
          platform::ui::GuardedSlot(this, &TFormOSAP1021::EditMF283Change));
  connect(ui_->ButtonTEK_Add, &QPushButton::clicked, this, &TFormOSAP1021::ButtonTEK_AddClick);
  connect(ui_->KshBtn, &QPushButton::clicked, this, &TFormOSAP1021::KshBtnClick);
  // The export's result is not needed by the button.
  connect(ui_->ButtonXMLExport, &QPushButton::clicked, this, [this] { ButtonXMLExportClick(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormOSAP1021::~TFormOSAP1021() {
  if (FormOSAP1021 == this) FormOSAP1021 = nullptr;
}

bool TFormOSAP1021::event(QEvent* e) {
  // The base class handles the event first. On activation FormActivate runs as well, and the base
  // result is returned.
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) platform::ui::Guarded([this] { FormActivate(); });
  return handled;
}

void TFormOSAP1021::FormShow(const QDate& today) {
  // The wait window is painted before the counts keep the program busy.
  if (uzenetdlg::ShowWait(QString::fromUtf8(formosap1021::kCollecting)))
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  struct Hide {
    // Hides the wait window on every way out of FormShow, including an exception from the count
    // queries.
    ~Hide() { uzenetdlg::HideWait(); }
  } hide;
  // Edition "GY" gives software code 35 and hides the nurses' tab; any other edition gives 36.
  const bool paediatric = merkunit::EditionCode == u"GY";
  softwareCode_ = paediatric ? QStringLiteral("35") : QStringLiteral("36");
  ui_->PageControl->setTabVisible(ui_->PageControl->indexOf(ui_->TabSheetNurses), !paediatric);
  // A run in any month reports on the year before.
  referenceYear_ = today.year() - 1;
  setWindowTitle(QString::fromUtf8(formosap1021::kCaption) + QStringLiteral(" - ") + QString::number(referenceYear_));
  // Reset so that a reshown form starts its time and settlement numbering afresh.
  seconds_ = 0;
  settlements_ = 0;
  ui_->PageControl->setCurrentIndex(0);

  // Each field takes only as many leading characters as it holds: two of the provider code here,
  // nine for MF265 and MF080.
  ui_->EditM005->setText(merkunit::ProviderCode.left(2));
  ui_->EditNEV_G->setText(merkunit::OperatorName);
  ui_->EditSZCIM->setText(merkunit::OperatorAddress);
  ui_->EditMF265->setText(merkunit::ProviderCode.left(9));
  ui_->DateTimePickerHATARIDO->setDate(osapfile::kDeadline);
  ui_->EditJHNEV->setText(merkunit::CurrentDoctorName);
  ui_->EditJBEOSZTAS->setText(QStringLiteral("háziorvos"));
  ui_->EditJTELEFON->setText(merkunit::OperatorPhone);
  ui_->EditJEMAIL->setText(merkunit::PracticeEmail);
  ui_->EditMF282->setText(merkunit::CurrentDoctorName.left(40));
  ui_->EditMF101->setText(merkunit::CurrentDoctorStamp.left(5));
  ui_->EditMF080->setText(merkunit::ProviderCode.left(9));
  // The vacancy date can be no later than the last day of the reference year, and it starts there.
  const QDate referenceDate(referenceYear_, 12, 31);
  ui_->DateTimePickerPR->setDateRange(QDate(1990, 1, 1), referenceDate);
  ui_->DateTimePickerPR->setDate(referenceDate);
  if (paediatric) {
    // setChecked does not emit clicked, so the handler is called by hand to disable the adult
    // bands.
    MF026[2]->setChecked(true);
    RadioButtonMF026Change();
  }
  // The counts go in before prefillDone_ is set, so the done message comes only after a full
  // prefill.
  ShowCounts(referenceDate);
  prefillDone_ = true;
  timer_->start();
}

void TFormOSAP1021::ShowCounts(const QDate& referenceDate) {
  const QSqlDatabase adat = adatok->Adat();
  const osapcounts::People people = osapcounts::RegisteredPeople(adat, referenceDate);
  for (int b = 0; b < osapcounts::kBands; ++b) {
    PeopleEdit(osapcounts::RowOfBand(b), 0)->setText(QString::number(people.men[b]));
    PeopleEdit(osapcounts::RowOfBand(b), 1)->setText(QString::number(people.women[b]));
  }
  // Called directly so that the totals are computed even when no band text changed.
  EditPeopleChange();
  const osapcounts::Visits visits = osapcounts::VisitsByPlace(adat, referenceYear_);
  ui_->EditFECA230->setText(QString::number(visits.surgery));
  ui_->EditFECA231->setText(QString::number(visits.elsewhere));
  const osapcounts::Referrals referrals = osapcounts::ReferralsOf(adat, referenceYear_);
  ui_->EditFECA233->setText(QString::number(referrals.diagnostics));
  ui_->EditFECA234->setText(QString::number(referrals.other));
  ui_->EditFECA232->setText(QString::number(referrals.hospital));
  // Nursing counts are queried only for edition "PR"; the sums below are recomputed either way.
  if (merkunit::EditionCode == u"PR") {
    const osapcounts::Nursing n = osapcounts::NursingOf(adat, referenceYear_);
    ui_->EditFECA222->setText(QString::number(n.basic));
    ui_->EditFECA223->setText(QString::number(n.treatment));
    ui_->EditFECA224->setText(QString::number(n.care));
    ui_->EditFECA225->setText(QString::number(n.other));
    ui_->EditFECA237->setText(QString::number(n.surgery));
    ui_->EditFECA236->setText(QString::number(n.home));
  }
  EditNursesChange();
}

void TFormOSAP1021::FormActivate() {
  // Shows the done message once, at the first activation after a prefill.
  if (!prefillDone_) return;
  prefillDone_ = false;
  platform::ui::ShowInfo(QString::fromUtf8(formosap1021::kDoneText), QString::fromUtf8(formosap1021::kDoneCaption));
}

void TFormOSAP1021::PageControlChange() {
  const int tab = ui_->PageControl->currentIndex();
  // Tabs beyond the height table keep the current size.
  if (tab >= 0 && tab < static_cast<int>(std::size(formosap1021::kTabHeights)))
    resize(width(), formosap1021::kTabHeights[tab]);
}

std::vector<QLineEdit*> TFormOSAP1021::NursingInputs() const {
  return {ui_->EditFECA219, ui_->EditFECA222, ui_->EditFECA223, ui_->EditFECA224,
          ui_->EditFECA225, ui_->EditFECA237, ui_->EditFECA236};
}

void TFormOSAP1021::RadioButtonMF026Change() {
  const int servedFor = CheckedNumber(MF026);
  for (int b = 0; b < osapcounts::kBands; ++b) {
    // Adults only: no babies or small children; children only: no adults.
    const bool enabled = !(servedFor == 1 && b < 2) && !(servedFor == 3 && b >= 4);
    PeopleEdit(osapcounts::RowOfBand(b), 0)->setEnabled(enabled);
    PeopleEdit(osapcounts::RowOfBand(b), 1)->setEnabled(enabled);
  }
  // Nursing inputs are off only for a children-only practice.
  for (QLineEdit* e : NursingInputs()) e->setEnabled(servedFor != 3);
}

void TFormOSAP1021::RadioButtonMF028Change() {
  const int type = CheckedNumber(MF028);
  const bool vacant = type == 3;
  ui_->DateTimePickerPR->setEnabled(vacant);
  // MF289 applies to types 2 and 3.
  for (QRadioButton* r : MF289) r->setEnabled(type >= 2);
  // A vacant practice has no stamp number; choosing another type again gives the stamp back.
  if (vacant && !ui_->EditMF101->isReadOnly()) {
    stampBeforeVacant_ = ui_->EditMF101->text();
    ui_->EditMF101->setText(QStringLiteral("00000"));
  } else if (!vacant && ui_->EditMF101->isReadOnly()) {
    ui_->EditMF101->setText(stampBeforeVacant_);
  }
  ui_->EditMF101->setReadOnly(vacant);
}

void TFormOSAP1021::RadioButtonMF084Change() {
  const bool territorial = MF084[0]->isChecked();
  // The partner choices, the add button and the settlement group work only when the first MF084
  // button is chosen.
  for (QRadioButton* r : MF287) r->setEnabled(territorial);
  ui_->ButtonTEK_Add->setEnabled(territorial);
  ui_->GroupBoxService10->setEnabled(territorial);
}

void TFormOSAP1021::EditMF283Change() { EditZipCodeChange(ui_->EditMF283, ui_->EditMF284); }

void TFormOSAP1021::EditZipCodeChange(QLineEdit* zip, QLineEdit* town) {
  const QString postcode = zip->text().trimmed();
  // Fewer than four trimmed characters clears the town: "12" gives an empty town.
  if (postcode.size() < 4) {
    town->clear();
    PaintRed(town, false);
    return;
  }
  const std::optional<QString> found = enrolmentdata::TownOfPostcode(adatok->Torzs(), postcode);
  // A full postcode missing from the master database shows the unknown-postcode text in red.
  town->setText(found ? *found : QString::fromUtf8(formosap1021::kUnknownPostcode));
  PaintRed(town, !found);
}

void TFormOSAP1021::ButtonTEK_AddClick() {
  // Only ever increases, so names are not reused: after adding three rows and removing the second,
  // the next row is numbered 4.
  ++settlements_;
  const QString n = QString::number(settlements_);
  auto* panel = new QWidget(ui_->GroupBoxService10);
  panel->setObjectName(QStringLiteral("PanelTEK_") + n);
  panel->setFixedHeight(42);
  auto* label = new QLabel(QStringLiteral("Ir.szám"), panel);
  label->setGeometry(10, 0, 65, 16);
  auto* postcode = new QLineEdit(panel);
  postcode->setObjectName(QStringLiteral("EditVA08B1_") + n);
  // Set before DigitsOnly, which reads it into its pattern.
  postcode->setMaxLength(4);
  postcode->setGeometry(10, 16, 65, 22);
  DigitsOnly(postcode);
  label->setBuddy(postcode);
  auto* town = new QLineEdit(panel);
  town->setObjectName(QStringLiteral("EditVA08B2_") + n);
  town->setReadOnly(true);
  town->setGeometry(81, 16, 269, 22);
  auto* surgery = new QCheckBox(QStringLiteral("orvosi rendelő"), panel);
  surgery->setObjectName(QStringLiteral("CheckBoxMF286_") + n);
  surgery->setGeometry(356, 20, 140, 18);
  auto* remove = new QPushButton(QStringLiteral("-"), panel);
  remove->setObjectName(QStringLiteral("ButtonRemoveTEK_") + n);
  remove->setAutoDefault(false);
  remove->setGeometry(560, 16, 27, 22);
  panel->setMinimumWidth(600);
  connect(postcode, &QLineEdit::textChanged, this,
          [this, postcode, town] { platform::ui::Guarded([=, this] { EditZipCodeChange(postcode, town); }); });
  // Each row's button removes only its own panel.
  connect(remove, &QPushButton::clicked, this, [this, panel] { ButtonTEK_RemoveClick(panel); });
  ui_->SettlementLayout->addWidget(panel);
  settlementRows_.push_back({panel, postcode, town, surgery});
  postcode->setFocus();
}

void TFormOSAP1021::ButtonTEK_RemoveClick(QWidget* row) {
  // Dropped from the list first, so Answers never reads a removed row; hiding it takes it off
  // screen at once.
  std::erase_if(settlementRows_, [row](const SettlementRow& r) { return r.panel == row; });
  ui_->SettlementLayout->removeWidget(row);
  row->hide();
  // Its own button is still being clicked: the row goes once the click is over.
  row->deleteLater();
}

void TFormOSAP1021::EditPeopleChange() {
  // Reads the typed band cells and has osapcounts::Table build the whole table. Only the other
  // cells are written: row 4, rows 12 and 13, and the whole total column.
  osapcounts::People p;
  for (int b = 0; b < osapcounts::kBands; ++b) {
    p.men[b] = CountIn(PeopleEdit(osapcounts::RowOfBand(b), 0));
    p.women[b] = CountIn(PeopleEdit(osapcounts::RowOfBand(b), 1));
  }
  const osapcounts::PeopleTable table = osapcounts::Table(p);
  for (int row = 0; row < osapcounts::kTableRows; ++row)
    for (int c = 0; c < 3; ++c) {
      // The band counts as typed; the totals and sums as computed.
      const bool typed = c < 2 && row != 4 && row < 12;
      if (!typed) PeopleEdit(row, c)->setText(QString::number(table[row][c]));
    }
}

void TFormOSAP1021::EditNursesChange() {
  // FECA226 sums the four care counts and FECA235 the surgery and home counts. When they differ,
  // both turn red: 3+2+0+1 = 6 against 4+1 = 5.
  ui_->EditFECA226->setText(QString::number(CountIn(ui_->EditFECA222) + CountIn(ui_->EditFECA223) +
                                            CountIn(ui_->EditFECA224) + CountIn(ui_->EditFECA225)));
  ui_->EditFECA235->setText(QString::number(CountIn(ui_->EditFECA236) + CountIn(ui_->EditFECA237)));
  const bool differ = ui_->EditFECA226->text() != ui_->EditFECA235->text();
  PaintRed(ui_->EditFECA226, differ);
  PaintRed(ui_->EditFECA235, differ);
}

void TFormOSAP1021::TimerTimer() {
  ++seconds_;
  // Minutes and zero-padded seconds: 125 seconds show "2:05 perc".
  ui_->LabelSeconds->setText(QStringLiteral("%1:%2 perc").arg(seconds_ / 60).arg(seconds_ % 60, 2, 10, QChar(u'0')));
}

void TFormOSAP1021::KshBtnClick() {
  // The page comes from the site setting, with the built-in address as the fallback.
  platform::desktop::Open(
      QUrl(platform::SiteSetting(QStringLiteral("KshWebUrl"), QString::fromUtf8(formosap1021::kKshWebUrl))));
}

osapfile::Questionnaire TFormOSAP1021::Answers() const {
  osapfile::Questionnaire q;
  q.m003g = ui_->EditM003_G->text();
  q.m005 = ui_->EditM005->text();
  q.nevG = ui_->EditNEV_G->text();
  q.irsz = ui_->EditIRSZ->text();
  q.szcim = ui_->EditSZCIM->text();
  q.mf265 = ui_->EditMF265->text();
  q.jhnev = ui_->EditJHNEV->text();
  q.jbeosztas = ui_->EditJBEOSZTAS->text();
  q.jtelefon = ui_->EditJTELEFON->text();
  q.jemail = ui_->EditJEMAIL->text();
  q.knev = ui_->EditKNEV->text();
  q.ktelefon = ui_->EditKTELEFON->text();
  q.kemail = ui_->EditKEMAIL->text();
  q.megjegyzes = ui_->MemoMEGJEGYZES->toPlainText();
  q.seconds = seconds_;
  q.referenceYear = referenceYear_;
  q.mf282 = ui_->EditMF282->text();
  q.male = ui_->RadioButtonMF082_1->isChecked();
  // 1 is own and 2 substituted; anything else, including no choice, counts as vacant.
  const int type = CheckedNumber(MF028);
  q.practiceType = type == 1 ? osapfile::PracticeType::Own
                   : type == 2 ? osapfile::PracticeType::Substituted
                               : osapfile::PracticeType::Vacant;
  q.mf101 = ui_->EditMF101->text();
  q.mf283 = ui_->EditMF283->text();
  q.mf284 = ui_->EditMF284->text();
  q.mf285 = ui_->EditMF285->text();
  q.mf291 = ui_->EditMF291->text();
  q.mf080 = ui_->EditMF080->text();
  q.vacantSince = ui_->DateTimePickerPR->date();
  q.substituteFullTime = MF289[0]->isChecked();
  const int served = CheckedNumber(MF026);
  // 1 is adults and 2 both; anything else, including no choice, counts as children.
  q.servedFor = served == 1 ? osapfile::ServedFor::Adults
                : served == 2 ? osapfile::ServedFor::AdultsAndChildren
                              : osapfile::ServedFor::Children;
  const int kind = CheckedNumber(MF288);
  // Positions 1 to 7 are kept; no choice gives 8.
  q.mf288 = kind >= 1 && kind <= 7 ? kind : 8;
  q.territorial = MF084[0]->isChecked();
  const int partner = CheckedNumber(MF287);
  // Positions 1 and 2 are kept; anything else gives 3.
  q.mf287 = partner == 1 || partner == 2 ? partner : 3;
  const auto duty = [](const std::array<QRadioButton*, 3>& r) {
    // The first button gives "11" and the second "12"; anything else, including no choice, gives
    // "20".
    return r[0]->isChecked() ? QStringLiteral("11") : r[1]->isChecked() ? QStringLiteral("12") : QStringLiteral("20");
  };
  q.mf173 = duty(MF173);
  q.mf174 = duty(MF174);
  q.softwareCode = softwareCode_;
  q.editionName = merkunit::EditionName;
  q.versionText = merkunit::VersionText;
  // Settlement rows go in the order they were added.
  for (const SettlementRow& r : settlementRows_)
    q.settlements.push_back({r.postcode->text(), r.town->text(), r.surgery->isChecked()});
  q.feca230 = ui_->EditFECA230->text();
  q.feca231 = ui_->EditFECA231->text();
  q.feca232 = ui_->EditFECA232->text();
  q.feca233 = ui_->EditFECA233->text();
  q.feca234 = ui_->EditFECA234->text();
  q.feca219 = ui_->EditFECA219->text();
  q.feca222 = ui_->EditFECA222->text();
  q.feca223 = ui_->EditFECA223->text();
  q.feca224 = ui_->EditFECA224->text();
  q.feca225 = ui_->EditFECA225->text();
  q.feca226 = ui_->EditFECA226->text();
  q.feca237 = ui_->EditFECA237->text();
  q.feca236 = ui_->EditFECA236->text();
  q.feca235 = ui_->EditFECA235->text();
  // Every cell goes out, the computed totals included.
  for (int row = 0; row < osapcounts::kTableRows; ++row)
    for (int c = 0; c < 3; ++c) q.people[row][c] = PeopleEdit(row, c)->text();
  return q;
}

bool TFormOSAP1021::ButtonXMLExportClick() {
  const osapfile::Questionnaire q = Answers();
  // Problems are listed before any file is asked for, so the user fixes them first.
  const QStringList problems = osapfile::Problems(q);
  if (!problems.isEmpty()) {
    platform::ui::ShowError(osapfile::ProblemsText(problems), QStringLiteral("Hiba!"));
    return false;
  }
  QString path = platform::ui::GetSaveFileName(
      QString::fromUtf8(formosap1021::kSaveCaption), platform::ProgramFile(QStringLiteral("jelentes")),
      QStringLiteral("XML (*.xml)"), osapfile::FileName(referenceYear_, merkunit::ProviderCode));
  // A cancelled save dialog writes nothing.
  if (path.isEmpty()) return false;
  // A missing extension is added: "jelentes2023" becomes "jelentes2023.xml", while ".XML" is kept.
  if (!path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) path += QStringLiteral(".xml");
  QString failedItem;
  const QByteArray xml = osapfile::Xml(q, QStringLiteral("http://%1/schemas/kerdoiv").arg(NamespaceHost()), &failedItem);
  // An empty result means the XML could not be built: failedItem names a value that could not be
  // encoded, or is empty for any other failure.
  if (xml.isEmpty()) {
    platform::ui::ShowError(failedItem.isEmpty() ? QString::fromUtf8(formosap1021::kNotWritten).arg(path)
                                                 : QString::fromUtf8(formosap1021::kNotEncodable).arg(failedItem),
                            QStringLiteral("Hiba!"));
    return false;
  }
  if (!platform::files::WriteWhole(path, xml)) {
    platform::ui::ShowError(platform::files::NotWrittenText(QString::fromUtf8(formosap1021::kNotWritten).arg(path), path),
                            QStringLiteral("Hiba!"));
    return false;
  }
  platform::ui::ShowInfo(QString::fromUtf8(formosap1021::kWrittenText), QString::fromUtf8(formosap1021::kWrittenCaption));
  return true;
}

void ShowFormOSAP1021() {
  // FormShow runs here with today's date, and the form always counts as shown.
  modal::Run<TFormOSAP1021>(FormOSAP1021, [] { return new TFormOSAP1021(platform::ui::WorkWindow()); },
                            {.show = [](TFormOSAP1021& f) {
                              f.FormShow(QDate::currentDate());
                              return true;
                            }});
}
