#include "reports/osap/formosap1021.h"

#include <QApplication>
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
#include "ui_formosap1021.h"

namespace {

// Counts take digits only: a pasted text with anything else is refused whole.
void DigitsOnly(QLineEdit* edit) {
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(edit->maxLength())), edit));
}

// The host of the questionnaire's namespace from the site settings; one that is no host name
// would break the file's root element, so it is said and the office's own host kept.
QString NamespaceHost() {
  const QString fallback = QString::fromUtf8(formosap1021::kKshNamespaceHost);
  const QString host = platform::SiteSetting(QStringLiteral("KshNamespaceHost"), fallback);
  if (osapfile::IsHostName(host)) return host;
  platform::ui::ShowWarning(QString::fromUtf8(formosap1021::kBadNamespaceHost).arg(host, fallback),
                            QStringLiteral("Figyelem!"));
  return fallback;
}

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
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
  });
}

void PaintRed(QLineEdit* edit, bool red) {
  edit->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

}  // namespace

TFormOSAP1021::TFormOSAP1021(QWidget* parent) : QDialog(parent) {
  Ui::TFormOSAP1021 ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  merkunit::GiveAccelerators({ButtonXMLExport, KshBtn, BitBtn1});
  new TWheelScroll(this, ScrollBoxService, formosap1021::kWheelStep);
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TFormOSAP1021::TimerTimer);

  for (QLineEdit* e : {EditM005, EditIRSZ, EditMF265, EditMF101, EditMF283, EditMF080, EditFECA230, EditFECA231,
                       EditFECA232, EditFECA233, EditFECA234})
    DigitsOnly(e);
  for (int b = 0; b < osapcounts::kBands; ++b)
    for (int c = 0; c < 2; ++c) {
      QLineEdit* e = people_[osapcounts::RowOfBand(b)][c];
      DigitsOnly(e);
      ZeroWhenLeftEmpty(e);
      connect(e, &QLineEdit::textChanged, this, &TFormOSAP1021::EditPeopleChange);
    }
  DigitsOnly(EditFECA219);
  for (QLineEdit* e : {EditFECA222, EditFECA223, EditFECA224, EditFECA225, EditFECA237, EditFECA236}) {
    DigitsOnly(e);
    ZeroWhenLeftEmpty(e);
    connect(e, &QLineEdit::textChanged, this, &TFormOSAP1021::EditNursesChange);
  }
  connect(PageControl, &QTabWidget::currentChanged, this, &TFormOSAP1021::PageControlChange);
  for (QRadioButton* r : MF026) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF026Change);
  for (QRadioButton* r : MF028) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF028Change);
  for (QRadioButton* r : MF084) connect(r, &QRadioButton::clicked, this, &TFormOSAP1021::RadioButtonMF084Change);
  connect(EditMF283, &QLineEdit::textChanged, this, platform::ui::GuardedSlot(this, &TFormOSAP1021::EditMF283Change));
  connect(ButtonTEK_Add, &QPushButton::clicked, this, &TFormOSAP1021::ButtonTEK_AddClick);
  connect(KshBtn, &QPushButton::clicked, this, &TFormOSAP1021::KshBtnClick);
  connect(ButtonXMLExport, &QPushButton::clicked, this, [this] { ButtonXMLExportClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormOSAP1021::TakeWidgets(const Ui::TFormOSAP1021& ui) {
  PageControl = ui.PageControl;
  TabSheetNurses = ui.TabSheetNurses;
  LabelSeconds = ui.LabelSeconds;
  ButtonXMLExport = ui.ButtonXMLExport;
  KshBtn = ui.KshBtn;
  BitBtn1 = ui.BitBtn1;
  EditM003_G = ui.EditM003_G;
  EditM005 = ui.EditM005;
  EditNEV_G = ui.EditNEV_G;
  EditIRSZ = ui.EditIRSZ;
  EditSZCIM = ui.EditSZCIM;
  EditMF265 = ui.EditMF265;
  DateTimePickerHATARIDO = ui.DateTimePickerHATARIDO;
  EditJHNEV = ui.EditJHNEV;
  EditJBEOSZTAS = ui.EditJBEOSZTAS;
  EditJTELEFON = ui.EditJTELEFON;
  EditJEMAIL = ui.EditJEMAIL;
  EditKNEV = ui.EditKNEV;
  EditKTELEFON = ui.EditKTELEFON;
  EditKEMAIL = ui.EditKEMAIL;
  MemoMEGJEGYZES = ui.MemoMEGJEGYZES;
  ScrollBoxService = ui.ScrollBoxService;
  EditMF282 = ui.EditMF282;
  RadioButtonMF082_1 = ui.RadioButtonMF082_1;
  EditMF101 = ui.EditMF101;
  EditMF283 = ui.EditMF283;
  EditMF284 = ui.EditMF284;
  EditMF285 = ui.EditMF285;
  EditMF291 = ui.EditMF291;
  EditMF080 = ui.EditMF080;
  MF028 = {ui.RadioButtonMF028_1, ui.RadioButtonMF028_2, ui.RadioButtonMF028_3};
  DateTimePickerPR = ui.DateTimePickerPR;
  MF289 = {ui.RadioButtonMF289_1, ui.RadioButtonMF289_2};
  MF026 = {ui.RadioButtonMF026_1, ui.RadioButtonMF026_2, ui.RadioButtonMF026_3};
  MF288 = {ui.RadioButtonMF288_1, ui.RadioButtonMF288_2, ui.RadioButtonMF288_3, ui.RadioButtonMF288_4,
           ui.RadioButtonMF288_5, ui.RadioButtonMF288_6, ui.RadioButtonMF288_7, ui.RadioButtonMF288_8};
  MF084 = {ui.RadioButtonMF084_1, ui.RadioButtonMF084_2};
  MF287 = {ui.RadioButtonMF287_1, ui.RadioButtonMF287_2, ui.RadioButtonMF287_3};
  GroupBoxService10 = ui.GroupBoxService10;
  SettlementLayout = ui.SettlementLayout;
  ButtonTEK_Add = ui.ButtonTEK_Add;
  MF173 = {ui.RadioButtonMF173_11, ui.RadioButtonMF173_12, ui.RadioButtonMF173_20};
  MF174 = {ui.RadioButtonMF174_11, ui.RadioButtonMF174_12, ui.RadioButtonMF174_20};
  people_ = {{{ui.EditPeopleBabyMen, ui.EditPeopleBabyWomen, ui.EditPeopleBabyTotal},
              {ui.EditPeople1_4Men, ui.EditPeople1_4Women, ui.EditPeople1_4Total},
              {ui.EditPeople5_14Men, ui.EditPeople5_14Women, ui.EditPeople5_14Total},
              {ui.EditPeople15_18Men, ui.EditPeople15_18Women, ui.EditPeople15_18Total},
              {ui.EditPeopleChildMen, ui.EditPeopleChildWomen, ui.EditPeopleChildTotal},
              {ui.EditPeople19_24Men, ui.EditPeople19_24Women, ui.EditPeople19_24Total},
              {ui.EditPeople25_34Men, ui.EditPeople25_34Women, ui.EditPeople25_34Total},
              {ui.EditPeople35_44Men, ui.EditPeople35_44Women, ui.EditPeople35_44Total},
              {ui.EditPeople45_54Men, ui.EditPeople45_54Women, ui.EditPeople45_54Total},
              {ui.EditPeople55_64Men, ui.EditPeople55_64Women, ui.EditPeople55_64Total},
              {ui.EditPeople65_74Men, ui.EditPeople65_74Women, ui.EditPeople65_74Total},
              {ui.EditPeople75Men, ui.EditPeople75Women, ui.EditPeople75Total},
              {ui.EditPeopleAdultMen, ui.EditPeopleAdultWomen, ui.EditPeopleAdultTotal},
              {ui.EditPeopleMenTotal, ui.EditPeopleWomenTotal, ui.EditPeopleGrandTotal}}};
  EditFECA230 = ui.EditFECA230;
  EditFECA231 = ui.EditFECA231;
  EditFECA232 = ui.EditFECA232;
  EditFECA233 = ui.EditFECA233;
  EditFECA234 = ui.EditFECA234;
  EditFECA219 = ui.EditFECA219;
  EditFECA222 = ui.EditFECA222;
  EditFECA223 = ui.EditFECA223;
  EditFECA224 = ui.EditFECA224;
  EditFECA225 = ui.EditFECA225;
  EditFECA226 = ui.EditFECA226;
  EditFECA237 = ui.EditFECA237;
  EditFECA236 = ui.EditFECA236;
  EditFECA235 = ui.EditFECA235;
}

TFormOSAP1021::~TFormOSAP1021() {
  if (FormOSAP1021 == this) FormOSAP1021 = nullptr;
}

bool TFormOSAP1021::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) platform::ui::Guarded([this] { FormActivate(); });
  return handled;
}

void TFormOSAP1021::FormShow(const QDate& today) {
  // The wait window is painted before the counts keep the program busy.
  if (uzenetdlg::ShowWait(QString::fromUtf8(formosap1021::kCollecting)))
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  struct Hide {
    ~Hide() { uzenetdlg::HideWait(); }
  } hide;
  const bool paediatric = merkunit::EditionCode == u"GY";
  softwareCode_ = paediatric ? QStringLiteral("35") : QStringLiteral("36");
  PageControl->setTabVisible(PageControl->indexOf(TabSheetNurses), !paediatric);
  referenceYear_ = today.year() - 1;
  setWindowTitle(QString::fromUtf8(formosap1021::kCaption) + QStringLiteral(" - ") + QString::number(referenceYear_));
  seconds_ = 0;
  settlements_ = 0;
  PageControl->setCurrentIndex(0);

  EditM005->setText(merkunit::ProviderCode.left(2));
  EditNEV_G->setText(merkunit::OperatorName);
  EditSZCIM->setText(merkunit::OperatorAddress);
  EditMF265->setText(merkunit::ProviderCode.left(9));
  DateTimePickerHATARIDO->setDate(osapfile::kDeadline);
  EditJHNEV->setText(merkunit::CurrentDoctorName);
  EditJBEOSZTAS->setText(QStringLiteral("háziorvos"));
  EditJTELEFON->setText(merkunit::OperatorPhone);
  EditJEMAIL->setText(merkunit::PracticeEmail);
  EditMF282->setText(merkunit::CurrentDoctorName.left(40));
  EditMF101->setText(merkunit::CurrentDoctorStamp.left(5));
  EditMF080->setText(merkunit::ProviderCode.left(9));
  const QDate referenceDate(referenceYear_, 12, 31);
  DateTimePickerPR->setDateRange(QDate(1990, 1, 1), referenceDate);
  DateTimePickerPR->setDate(referenceDate);
  if (paediatric) {
    MF026[2]->setChecked(true);
    RadioButtonMF026Change();
  }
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
  EditPeopleChange();
  const osapcounts::Visits visits = osapcounts::VisitsByPlace(adat, referenceYear_);
  EditFECA230->setText(QString::number(visits.surgery));
  EditFECA231->setText(QString::number(visits.elsewhere));
  const osapcounts::Referrals referrals = osapcounts::ReferralsOf(adat, referenceYear_);
  EditFECA233->setText(QString::number(referrals.diagnostics));
  EditFECA234->setText(QString::number(referrals.other));
  EditFECA232->setText(QString::number(referrals.hospital));
  if (merkunit::EditionCode == u"PR") {
    const osapcounts::Nursing n = osapcounts::NursingOf(adat, referenceYear_);
    EditFECA222->setText(QString::number(n.basic));
    EditFECA223->setText(QString::number(n.treatment));
    EditFECA224->setText(QString::number(n.care));
    EditFECA225->setText(QString::number(n.other));
    EditFECA237->setText(QString::number(n.surgery));
    EditFECA236->setText(QString::number(n.home));
  }
  EditNursesChange();
}

void TFormOSAP1021::FormActivate() {
  if (!prefillDone_) return;
  prefillDone_ = false;
  platform::ui::ShowInfo(QString::fromUtf8(formosap1021::kDoneText), QString::fromUtf8(formosap1021::kDoneCaption));
}

void TFormOSAP1021::PageControlChange() {
  const int tab = PageControl->currentIndex();
  if (tab >= 0 && tab < static_cast<int>(std::size(formosap1021::kTabHeights)))
    resize(width(), formosap1021::kTabHeights[tab]);
}

std::vector<QLineEdit*> TFormOSAP1021::NursingInputs() const {
  return {EditFECA219, EditFECA222, EditFECA223, EditFECA224, EditFECA225, EditFECA237, EditFECA236};
}

void TFormOSAP1021::RadioButtonMF026Change() {
  const int servedFor = CheckedNumber(MF026);
  for (int b = 0; b < osapcounts::kBands; ++b) {
    // Adults only: no babies or small children; children only: no adults.
    const bool enabled = !(servedFor == 1 && b < 2) && !(servedFor == 3 && b >= 4);
    PeopleEdit(osapcounts::RowOfBand(b), 0)->setEnabled(enabled);
    PeopleEdit(osapcounts::RowOfBand(b), 1)->setEnabled(enabled);
  }
  for (QLineEdit* e : NursingInputs()) e->setEnabled(servedFor != 3);
}

void TFormOSAP1021::RadioButtonMF028Change() {
  const int type = CheckedNumber(MF028);
  const bool vacant = type == 3;
  DateTimePickerPR->setEnabled(vacant);
  for (QRadioButton* r : MF289) r->setEnabled(type >= 2);
  // A vacant practice has no stamp number; choosing another type again gives the stamp back.
  if (vacant && !EditMF101->isReadOnly()) {
    stampBeforeVacant_ = EditMF101->text();
    EditMF101->setText(QStringLiteral("00000"));
  } else if (!vacant && EditMF101->isReadOnly()) {
    EditMF101->setText(stampBeforeVacant_);
  }
  EditMF101->setReadOnly(vacant);
}

void TFormOSAP1021::RadioButtonMF084Change() {
  const bool territorial = MF084[0]->isChecked();
  for (QRadioButton* r : MF287) r->setEnabled(territorial);
  ButtonTEK_Add->setEnabled(territorial);
  GroupBoxService10->setEnabled(territorial);
}

void TFormOSAP1021::EditMF283Change() { EditZipCodeChange(EditMF283, EditMF284); }

void TFormOSAP1021::EditZipCodeChange(QLineEdit* zip, QLineEdit* town) {
  const QString postcode = zip->text().trimmed();
  if (postcode.size() < 4) {
    town->clear();
    PaintRed(town, false);
    return;
  }
  const std::optional<QString> found = enrolmentdata::TownOfPostcode(adatok->Torzs(), postcode);
  town->setText(found ? *found : QString::fromUtf8(formosap1021::kUnknownPostcode));
  PaintRed(town, !found);
}

void TFormOSAP1021::ButtonTEK_AddClick() {
  ++settlements_;
  const QString n = QString::number(settlements_);
  auto* panel = new QWidget(GroupBoxService10);
  panel->setObjectName(QStringLiteral("PanelTEK_") + n);
  panel->setFixedHeight(42);
  auto* label = new QLabel(QStringLiteral("Ir.szám"), panel);
  label->setGeometry(10, 0, 65, 16);
  auto* postcode = new QLineEdit(panel);
  postcode->setObjectName(QStringLiteral("EditVA08B1_") + n);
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
  connect(remove, &QPushButton::clicked, this, [this, panel] { ButtonTEK_RemoveClick(panel); });
  SettlementLayout->addWidget(panel);
  settlementRows_.push_back({panel, postcode, town, surgery});
  postcode->setFocus();
}

void TFormOSAP1021::ButtonTEK_RemoveClick(QWidget* row) {
  std::erase_if(settlementRows_, [row](const SettlementRow& r) { return r.panel == row; });
  SettlementLayout->removeWidget(row);
  row->hide();
  // Its own button is still being clicked: the row goes once the click is over.
  row->deleteLater();
}

void TFormOSAP1021::EditPeopleChange() {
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
  EditFECA226->setText(
      QString::number(CountIn(EditFECA222) + CountIn(EditFECA223) + CountIn(EditFECA224) + CountIn(EditFECA225)));
  EditFECA235->setText(QString::number(CountIn(EditFECA236) + CountIn(EditFECA237)));
  const bool differ = EditFECA226->text() != EditFECA235->text();
  PaintRed(EditFECA226, differ);
  PaintRed(EditFECA235, differ);
}

void TFormOSAP1021::TimerTimer() {
  ++seconds_;
  LabelSeconds->setText(QStringLiteral("%1:%2 perc").arg(seconds_ / 60).arg(seconds_ % 60, 2, 10, QChar(u'0')));
}

void TFormOSAP1021::KshBtnClick() {
  platform::desktop::Open(
      QUrl(platform::SiteSetting(QStringLiteral("KshWebUrl"), QString::fromUtf8(formosap1021::kKshWebUrl))));
}

osapfile::Questionnaire TFormOSAP1021::Answers() const {
  osapfile::Questionnaire q;
  q.m003g = EditM003_G->text();
  q.m005 = EditM005->text();
  q.nevG = EditNEV_G->text();
  q.irsz = EditIRSZ->text();
  q.szcim = EditSZCIM->text();
  q.mf265 = EditMF265->text();
  q.jhnev = EditJHNEV->text();
  q.jbeosztas = EditJBEOSZTAS->text();
  q.jtelefon = EditJTELEFON->text();
  q.jemail = EditJEMAIL->text();
  q.knev = EditKNEV->text();
  q.ktelefon = EditKTELEFON->text();
  q.kemail = EditKEMAIL->text();
  q.megjegyzes = MemoMEGJEGYZES->toPlainText();
  q.seconds = seconds_;
  q.referenceYear = referenceYear_;
  q.mf282 = EditMF282->text();
  q.male = RadioButtonMF082_1->isChecked();
  const int type = CheckedNumber(MF028);
  q.practiceType = type == 1 ? osapfile::PracticeType::Own
                   : type == 2 ? osapfile::PracticeType::Substituted
                               : osapfile::PracticeType::Vacant;
  q.mf101 = EditMF101->text();
  q.mf283 = EditMF283->text();
  q.mf284 = EditMF284->text();
  q.mf285 = EditMF285->text();
  q.mf291 = EditMF291->text();
  q.mf080 = EditMF080->text();
  q.vacantSince = DateTimePickerPR->date();
  q.substituteFullTime = MF289[0]->isChecked();
  const int served = CheckedNumber(MF026);
  q.servedFor = served == 1 ? osapfile::ServedFor::Adults
                : served == 2 ? osapfile::ServedFor::AdultsAndChildren
                              : osapfile::ServedFor::Children;
  const int kind = CheckedNumber(MF288);
  q.mf288 = kind >= 1 && kind <= 7 ? kind : 8;
  q.territorial = MF084[0]->isChecked();
  const int partner = CheckedNumber(MF287);
  q.mf287 = partner == 1 || partner == 2 ? partner : 3;
  const auto duty = [](const std::array<QRadioButton*, 3>& r) {
    return r[0]->isChecked() ? QStringLiteral("11") : r[1]->isChecked() ? QStringLiteral("12") : QStringLiteral("20");
  };
  q.mf173 = duty(MF173);
  q.mf174 = duty(MF174);
  q.softwareCode = softwareCode_;
  q.editionName = merkunit::EditionName;
  q.versionText = merkunit::VersionText;
  for (const SettlementRow& r : settlementRows_)
    q.settlements.push_back({r.postcode->text(), r.town->text(), r.surgery->isChecked()});
  q.feca230 = EditFECA230->text();
  q.feca231 = EditFECA231->text();
  q.feca232 = EditFECA232->text();
  q.feca233 = EditFECA233->text();
  q.feca234 = EditFECA234->text();
  q.feca219 = EditFECA219->text();
  q.feca222 = EditFECA222->text();
  q.feca223 = EditFECA223->text();
  q.feca224 = EditFECA224->text();
  q.feca225 = EditFECA225->text();
  q.feca226 = EditFECA226->text();
  q.feca237 = EditFECA237->text();
  q.feca236 = EditFECA236->text();
  q.feca235 = EditFECA235->text();
  for (int row = 0; row < osapcounts::kTableRows; ++row)
    for (int c = 0; c < 3; ++c) q.people[row][c] = PeopleEdit(row, c)->text();
  return q;
}

bool TFormOSAP1021::ButtonXMLExportClick() {
  const osapfile::Questionnaire q = Answers();
  const QStringList problems = osapfile::Problems(q);
  if (!problems.isEmpty()) {
    platform::ui::ShowError(osapfile::ProblemsText(problems), QStringLiteral("Hiba!"));
    return false;
  }
  QString path = platform::ui::GetSaveFileName(
      QString::fromUtf8(formosap1021::kSaveCaption), platform::ProgramFile(QStringLiteral("jelentes")),
      QStringLiteral("XML (*.xml)"), osapfile::FileName(referenceYear_, merkunit::ProviderCode));
  if (path.isEmpty()) return false;
  if (!path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) path += QStringLiteral(".xml");
  QString failedItem;
  const QByteArray xml = osapfile::Xml(q, QStringLiteral("http://%1/schemas/kerdoiv").arg(NamespaceHost()), &failedItem);
  if (xml.isEmpty()) {
    platform::ui::ShowError(failedItem.isEmpty() ? QString::fromUtf8(formosap1021::kNotWritten).arg(path)
                                                 : QString::fromUtf8(formosap1021::kNotEncodable).arg(failedItem),
                            QStringLiteral("Hiba!"));
    return false;
  }
  if (!platform::files::WriteWhole(path, xml)) {
    platform::ui::ShowError(QString::fromUtf8(formosap1021::kNotWritten).arg(path), QStringLiteral("Hiba!"));
    return false;
  }
  platform::ui::ShowInfo(QString::fromUtf8(formosap1021::kWrittenText), QString::fromUtf8(formosap1021::kWrittenCaption));
  return true;
}

void ShowFormOSAP1021() {
  modal::Run<TFormOSAP1021>(FormOSAP1021, [] { return new TFormOSAP1021(QApplication::activeWindow()); },
                            {.show = [](TFormOSAP1021& f) {
                              f.FormShow(QDate::currentDate());
                              return true;
                            }});
}
