#include "patients/visit/rendelesdlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/adatok.h"
#include "core/controls/extlabel.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/bno/frmbno.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/visitmarkers.h"
#include "patients/visit/visitsave.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

using namespace rendelesdlg;

// Outside any namespace, as the resource initialiser must be.

namespace rendelesdlg {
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
const QColor kLightRed{255, 155, 155};

QString U(const char* s) { return QString::fromUtf8(s); }

bool PatientIsAmbulant() { return merkunit::CurrentPatientAmbulant; }

QLabel* Marker(const QString& text, const QString& style, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(style);
  l->hide();
  return l;
}

// The item whose code (the text before "-") equals code; -1 when none.
int IndexOfCategory(const QComboBox* combo, const QString& code) {
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).section(u'-', 0, 0) == code) return i;
  return -1;
}


}  // namespace

TRendelesDlg::TRendelesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RendelesDlg"));
  setWindowTitle(QStringLiteral("Betegrendelés"));
  auto* layout = new QVBoxLayout(this);
  BuildHeader(layout);
  BuildButtonBar(layout);
  BuildVisit(layout);
  resize(merkunit::DesignWidth, merkunit::DesignHeight);
}

TRendelesDlg::~TRendelesDlg() {
  if (RendelesDlg == this) RendelesDlg = nullptr;
}

void TRendelesDlg::BuildHeader(QVBoxLayout* layout) {
  auto* header = new QGridLayout;
  NevLabel = new TExtLabel(this);
  NevLabel->setObjectName(QStringLiteral("NevLabel"));
  NevLabel->SetDrawType(dtHeavyRaised);
  QFont big = NevLabel->font();
  big.setPointSize(18);
  big.setBold(true);
  NevLabel->setFont(big);
  NevLabel->SetFontColor(QColor(0, 0, 128));
  header->addWidget(NevLabel, 0, 0, 1, 4);

  auto add = [&](const QString& caption, QLabel*& value, int row, int col) {
    header->addWidget(new QLabel(caption, this), row, col);
    value = new QLabel(this);
    header->addWidget(value, row, col + 1);
  };
  add(QStringLiteral("Lakcím: "), CimLabel, 1, 0);
  add(QStringLiteral("Szül.: "), SzulLabel, 1, 2);
  add(QStringLiteral("Kora:"), KorLabel, 2, 0);
  add(QStringLiteral("TAJ:"), TAJLabel, 2, 2);
  add(QStringLiteral("Anyja neve:"), AnyjaLabel, 3, 0);
  add(QStringLiteral("Allergia:"), AllergiaLabel, 3, 2);
  AllergiaLabel->setStyleSheet(QStringLiteral("color: red;"));

  auto* markers = new QHBoxLayout;
  const QString alarm = QStringLiteral("background: red; color: yellow; font-weight: bold;");
  TorzskarLabel = Marker(U(" TÖRZSKARTON! "), alarm, this);
  GondozottLabel = Marker(QStringLiteral(" Gondozott "), QStringLiteral("background: navy; color: white;"), this);
  AmbulansLabel = Marker(U(" AMBULÁNS "), QStringLiteral("background: yellow; color: black; font-weight: bold;"), this);
  SzuresLabel = Marker(U(" SZŰRÉS! "), alarm, this);
  JogsiLabel = Marker(QStringLiteral(" JOGSI! "), alarm, this);
  VeszelyLabel = Marker(QStringLiteral("V"), QStringLiteral("color: red; font-weight: bold;"), this);
  VeszelyLabel->setToolTip(QStringLiteral("Veszélyeztetett"));
  KgyLbl = Marker(QString(), QString(), this);
  Tpkep = Marker(QStringLiteral("TP"), QStringLiteral("background: orange; color: black; font-weight: bold;"), this);
  Tpkep->setToolTip(QStringLiteral("Táppénzen van"));
  QLabel** lamps[] = {&Lamp_z, &Lamp_p, &Lamp_k, &Lamp_b, &Lamp_s};
  const char* lampNames[] = {"Z", "P", "K", "B", "S"};
  const char* lampColours[] = {"green", "yellow", "orange", "blue", "red"};
  for (int i = 0; i < 5; ++i)
    *lamps[i] = Marker(QString::fromLatin1(lampNames[i]),
                       QStringLiteral("background: %1; border-radius: 7px; padding: 0 4px;").arg(QString::fromLatin1(lampColours[i])),
                       this);
  for (QLabel* l : {TorzskarLabel, GondozottLabel, AmbulansLabel, SzuresLabel, JogsiLabel, VeszelyLabel, KgyLbl, Tpkep,
                    Lamp_z, Lamp_p, Lamp_k, Lamp_b, Lamp_s})
    markers->addWidget(l);
  markers->addStretch();
  MemoBtn = new QPushButton(QStringLiteral("Memo"), this);
  MemoBtn->setCheckable(true);
  markers->addWidget(MemoBtn);
  header->addLayout(markers, 4, 0, 1, 4);
  MemoBox = new QPlainTextEdit(this);
  MemoBox->setObjectName(QStringLiteral("MemoBox"));
  MemoBox->setStyleSheet(QStringLiteral("background: #ffff80;"));
  MemoBox->setMaximumHeight(80);
  MemoBox->hide();
  header->addWidget(MemoBox, 5, 2, 1, 2);
  layout->addLayout(header);
}

void TRendelesDlg::BuildButtonBar(QVBoxLayout* layout) {
  auto* bar = new QHBoxLayout;
  auto button = [&](const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(hint);
    // The dialog it opens is not part of the program yet.
    b->setEnabled(false);
    bar->addWidget(b);
    return b;
  };
  ElozoBtn = button(U("Előzőek"), U("Előző megjelenések rendelésen"));
  AnamnBtn = button(U("Anamnézis"), U("Anamnézis"));
  TorzsadatBtn = button(QStringLiteral("Törzsadat"), QStringLiteral("Alapadatok"));
  TorzskartonBtn = button(U("Törzskarton"), U("Törzskarton kitöltése, mengtekintése"));
  LeletBtn = button(QStringLiteral("Leletek"), U("Szakrendelési, kórházi leletek"));
  StatusBtn = button(QStringLiteral("Status"), QString());
  OltasBtn = button(U("Oltási lap"), U("Oltási lap"));
  IrtGyogyszBtn = button(U("Írt gyógysz"), U("A beteg számára eddig rendelt gyógyszerek listája"));
  ReceptBtn = button(QStringLiteral("Recept"), U("Receptírás"));
  BeutalBtn = button(U("Beutalás"), U("Továbbküldés (kórház, szakrendelés) rögzítése"));
  NaptarBtn = button(U("Naptár"), U("Naptár"));
  GondozasBtn = button(U("Gondozás"), U("Gondozásba vétel - gondozás megszüntetése"));
  JogsiBtn = button(QStringLiteral("Jogsi"), U("Járművezetői alkalmassági vizsgálat"));
  AllGyogyszBtn = button(U("Áll. gyógysz."), U("Állandó gyógyszerek rögzítése, módosítása"));
  NyomtatvanyBtn = button(U("Nyomtatvány kitöltés"), U("Nyomtatvány (mentési, betegszállítási utalvány, stb. kitöltés"));
  TappenzBtn = button(U("Táppénz"), U("Táppénzre vétel, táppénzes állományok"));
  TablazatBtn = button(U("Táblázat"), U("Percentilis táblázatok"));
  LofegyverBtn = button(U("Lőfegyver"), U("Lőfegyver alk. vizsg."));
  ApolasBtn = button(U("Ápolás"), U("Ápolás"));
  TablazatBtn->hide();
  LofegyverBtn->hide();
  ApolasBtn->hide();
  bar->addStretch();
  layout->addLayout(bar);
}

void TRendelesDlg::BuildVisit(QVBoxLayout* layout) {
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(QStringLiteral("Dátum:"), this));
  DatumPicker = new QDateEdit(this);
  DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
  DatumPicker->setCalendarPopup(true);
  DatumPicker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  // Not reachable with Tab: only a chosen date moves the sheet to another day.
  DatumPicker->setFocusPolicy(Qt::ClickFocus);
  DatumPicker->installEventFilter(this);
  dateRow->addWidget(DatumPicker);
  dateRow->addWidget(new QLabel(QStringLiteral("Idő:"), this));
  TimeEdit = new QTimeEdit(this);
  TimeEdit->setObjectName(QStringLiteral("TimeEdit"));
  TimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
  dateRow->addWidget(TimeEdit);
  dateRow->addWidget(new QLabel(QStringLiteral("Sorszám:"), this));
  SorszamEdit = new QLineEdit(this);
  SorszamEdit->setObjectName(QStringLiteral("SorszamEdit"));
  SorszamEdit->setReadOnly(true);
  SorszamEdit->setMaxLength(3);
  SorszamEdit->setMaximumWidth(50);
  dateRow->addWidget(SorszamEdit);
  dateRow->addWidget(new QLabel(QStringLiteral("Naplószám:"), this));
  NaploszamLbl = new QLabel(this);
  NaploszamLbl->setObjectName(QStringLiteral("NaploszamLbl"));
  QFont bold = NaploszamLbl->font();
  bold.setBold(true);
  NaploszamLbl->setFont(bold);
  dateRow->addWidget(NaploszamLbl);
  TerkatCombo = new QComboBox(this);
  TerkatCombo->addItems({QStringLiteral("TB terhére"), QStringLiteral("Nem TB terhére")});
  TerkatCombo->hide();
  dateRow->addWidget(TerkatCombo);
  dateRow->addStretch();
  layout->addLayout(dateRow);

  auto* body = new QGridLayout;
  auto memo = [&](const QString& caption, QPushButton*& button, QPlainTextEdit*& edit, const char* name, int row) {
    button = new QPushButton(caption, this);
    // The text-template picker comes later.
    button->setEnabled(false);
    edit = new QPlainTextEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setTabChangesFocus(true);
    body->addWidget(button, row, 0, Qt::AlignTop);
    body->addWidget(edit, row, 1);
  };
  memo(QStringLiteral("Panasz:"), PanaszBtn, PanaszEdit, "PanaszEdit", 0);
  // The vital signs above the status (general practice only).
  RRPanel = new QFrame(this);
  auto* rr = new QHBoxLayout(RRPanel);
  rr->setContentsMargins(0, 0, 0, 0);
  auto vital = [&](const char* name) {
    auto* e = new QLineEdit(RRPanel);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(3);
    e->setMaximumWidth(45);
    e->installEventFilter(this);
    return e;
  };
  rr->addWidget(new QLabel(QStringLiteral("RR:"), RRPanel));
  RRSystEdit = vital("RRSystEdit");
  rr->addWidget(RRSystEdit);
  rr->addWidget(new QLabel(QStringLiteral("/"), RRPanel));
  RRdiastEdit = vital("RRdiastEdit");
  rr->addWidget(RRdiastEdit);
  rr->addWidget(new QLabel(QStringLiteral("Hgmm"), RRPanel));
  rr->addSpacing(20);
  rr->addWidget(new QLabel(QStringLiteral("Pulzus:"), RRPanel));
  PulzusEdit = vital("PulzusEdit");
  rr->addWidget(PulzusEdit);
  rr->addWidget(new QLabel(QStringLiteral("/min"), RRPanel));
  rr->addStretch();
  body->addWidget(RRPanel, 1, 1);
  memo(QStringLiteral("Státusz:"), StatuszBtn, StatuszEdit, "StatuszEdit", 2);
  memo(QStringLiteral("Terápia:"), TerapiaBtn, TerapiaEdit, "TerapiaEdit", 3);

  // Diagnoses.
  auto* dg = new QVBoxLayout;
  auto* dgRow = new QHBoxLayout;
  dgRow->addWidget(new QLabel(QStringLiteral("Új BNO:"), this));
  BNOEdit = new QLineEdit(this);
  BNOEdit->setObjectName(QStringLiteral("BNOEdit"));
  BNOEdit->setMaxLength(5);
  BNOEdit->setMaximumWidth(70);
  dgRow->addWidget(BNOEdit);
  HozzaadBtn = new QPushButton(QStringLiteral("Hozzáad"), this);
  BNOKonyvBtn = new QPushButton(QStringLiteral("BNO könyv"), this);
  BNOKonyvBtn->setToolTip(U("Választás a BNO kódkönyvből"));
  dgRow->addWidget(HozzaadBtn);
  dgRow->addWidget(BNOKonyvBtn);
  dgRow->addWidget(new QLabel(QStringLiteral("Korábbiak:"), this));
  KorabbiBNOk = new QComboBox(this);
  KorabbiBNOk->setObjectName(QStringLiteral("KorabbiBNOk"));
  dgRow->addWidget(KorabbiBNOk, 1);
  dg->addLayout(dgRow);
  BNOGrid = new QTableView(this);
  BNOGrid->setObjectName(QStringLiteral("BNOGrid"));
  BnoVirtualTable = new visitdiagnoses::TBnoVirtualTable(this);
  BNOGrid->setModel(BnoVirtualTable);
  BNOGrid->verticalHeader()->hide();
  BNOGrid->horizontalHeader()->setStretchLastSection(true);
  BNOGrid->setColumnWidth(0, 190);
  BNOGrid->setColumnWidth(1, 70);
  dg->addWidget(BNOGrid, 1);
  TevCombo = new QComboBox(BNOGrid->viewport());
  TevCombo->setObjectName(QStringLiteral("TevCombo"));
  TevCombo->addItems(visitdiagnoses::ActivityNames());
  TevCombo->hide();
  TorolBtn = new QPushButton(QStringLiteral("Töröl"), this);
  TorolBtn->setToolTip(U("A kijelölt sor törlése"));
  dg->addWidget(TorolBtn, 0, Qt::AlignLeft);
  body->addLayout(dg, 0, 2, 4, 1);
  body->setColumnStretch(1, 3);
  body->setColumnStretch(2, 2);
  layout->addLayout(body, 1);

  auto* care = new QHBoxLayout;
  care->addWidget(new QLabel(U("Ellátás helye:"), this));
  EllhelyCombo = new QComboBox(this);
  EllhelyCombo->setObjectName(QStringLiteral("EllhelyCombo"));
  EllhelyCombo->addItems(visitdiagnoses::kPlaces);
  care->addWidget(EllhelyCombo);
  care->addWidget(new QLabel(U("Térítési kat.:"), this));
  TerkatkodCombo = new QComboBox(this);
  TerkatkodCombo->setObjectName(QStringLiteral("TerkatkodCombo"));
  TerkatkodCombo->addItems(kPaymentCategories);
  TerkatkodCombo->setMaximumWidth(260);
  care->addWidget(TerkatkodCombo);
  care->addWidget(new QLabel(U("Megjegyzés:"), this));
  MegjEdit = new QLineEdit(this);
  MegjEdit->setObjectName(QStringLiteral("MegjEdit"));
  MegjEdit->setMaxLength(60);
  care->addWidget(MegjEdit, 1);
  layout->addLayout(care);

  auto* bottom = new QHBoxLayout;
  AmbEllLabel = new QLabel(U("  Ambuláns ellátás  "), this);
  AmbEllLabel->hide();
  EulapLabel = new QLabel(QStringLiteral("EU adatlap kitöltve:"), this);
  EulapLabel->hide();
  EulapCombo = new QComboBox(this);
  EulapCombo->addItems({QStringLiteral("Nem"), QStringLiteral("Igen")});
  EulapCombo->hide();
  bottom->addWidget(AmbEllLabel);
  bottom->addWidget(EulapLabel);
  bottom->addWidget(EulapCombo);
  AdatkezelesGroup = new QGroupBox(U("Adatkezelés"), this);
  auto* consent = new QHBoxLayout(AdatkezelesGroup);
  AdatkezelesCombo = new QComboBox(AdatkezelesGroup);
  AdatkezelesCombo->setObjectName(QStringLiteral("AdatkezelesCombo"));
  consent->addWidget(AdatkezelesCombo);
  bottom->addWidget(AdatkezelesGroup);
  bottom->addStretch();
  RogzitBtn = new QPushButton(U("Rögzít"), this);
  MegsemBtn = new QPushButton(U("Mégsem"), this);
  SugoBtn = new QPushButton(U("Súgó"), this);
  SugoBtn->setObjectName(QStringLiteral("SugoBtn"));
  for (QPushButton* b : {RogzitBtn, MegsemBtn, SugoBtn}) bottom->addWidget(b);
  layout->addLayout(bottom);

  connect(DatumPicker->calendarWidget(), &QCalendarWidget::clicked, this, [this] { PanaszEdit->setFocus(); });
  connect(HozzaadBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { HozzaadBtnClick(); }); });
  connect(BNOEdit, &QLineEdit::returnPressed, this, [this] { platform::ui::Guarded([this] { HozzaadBtnClick(); }); });
  connect(BNOEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) BNOEdit->setText(t.toUpper());
  });
  connect(BNOKonyvBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { BNOKonyvBtnClick(); }); });
  connect(KorabbiBNOk, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { KorabbiBNOkCloseUp(); }); });
  connect(TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
  connect(TevCombo, &QComboBox::activated, this, [this](int i) { TevComboChange(i); });
  connect(BNOGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { PlaceTevCombo(); });
  connect(MemoBtn, &QPushButton::clicked, this, [this] { MemoBtnClick(); });
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { RogzitBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
  modal::WireHelp(this, kHelpContext);
}

// ---- Opening ---------------------------------------------------------------------------------

int TRendelesDlg::ShowModal() {
  if (!OpenSheet()) return QDialog::Accepted;
  return exec();
}

bool TRendelesDlg::OpenSheet() {
  Ureslap();
  BnoVirtualTable->Clear();
  TimeEdit->setTime(QTime::currentTime());
  DatumPicker->setDate(QDate::currentDate());
  switch (merkunit::PickerAction) {
    case merkunit::paHomeVisit:
      EllhelyCombo->setCurrentIndex(visitdiagnoses::kHome);
      break;
    case merkunit::paCounselling:
      EllhelyCombo->setCurrentIndex(visitdiagnoses::kCounselling);
      break;
    default:
      EllhelyCombo->setCurrentIndex(visitdiagnoses::kSurgery);
  }
  DatumPickerExit();
  if (VisitLockFailed) {
    BnoVirtualTable->Clear();
    return false;
  }
  return true;
}

void TRendelesDlg::Ureslap() {
  PanaszEdit->clear();
  StatuszEdit->clear();
  TerapiaEdit->clear();
  RRSystEdit->clear();
  RRdiastEdit->clear();
  PulzusEdit->clear();
  MegjEdit->setText(PatientIsAmbulant() ? U("Sürgős") : QString());
  TerkatCombo->setCurrentIndex(0);
  TerkatkodCombo->setCurrentIndex(IndexOfCategory(TerkatkodCombo, QStringLiteral("01")));
  TevCombo->setCurrentIndex(0);
  EulapCombo->setCurrentIndex(0);
  FillConsentCombo();
  InitialConsentIndex = AdatkezelesCombo->currentIndex();
}

void TRendelesDlg::FillConsentCombo() {
  AdatkezelesCombo->clear();
  int last = 0;
  bool any = false;
  QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("select * from adatkezeles WHERE betegID=? order by id"),
                                    {merkunit::CurrentPatientId});
  while (q.next()) {
    any = true;
    last = q.value(QStringLiteral("NYILATK")).toInt();
  }
  if (any) {
    AdatkezelesCombo->addItems({U("Hozzájárult"), QStringLiteral("Megtiltotta")});
    AdatkezelesCombo->setCurrentIndex(std::clamp(last - 1, 0, 1));
    AdatkezelesCombo->setStyleSheet(AdatkezelesCombo->currentIndex() == 0
                                        ? QStringLiteral("QComboBox { background: lime; }")
                                        : QStringLiteral("QComboBox { background: rgb(255, 155, 155); }"));
  } else {
    AdatkezelesCombo->addItems({U("Hozzájárult"), QStringLiteral("Megtiltotta"), QStringLiteral("Nyilatkozat nincs")});
    AdatkezelesCombo->setCurrentIndex(2);
    AdatkezelesCombo->setStyleSheet(QString());
  }
}

void TRendelesDlg::DatumPickerExit() {
  VisitLockFailed = false;
  const QDate day = DatumPicker->date();
  visitday::DayRow row;
  try {
    platform::BusyCursor wait;
    if (!lock_) lock_ = std::make_unique<visitday::VisitLock>(adatok->Rendel(), adatok->Adat());
    row = lock_->Open(merkunit::CurrentPatientId, day, QTime::currentTime());
  } catch (const platform::sql::SqlError& e) {
    if (visitday::IsHeldElsewhere(e))
      platform::ui::ShowWarning(U(kRowInUse), kWarningCaption);
    else
      platform::ui::ShowWarning(e.Message(), kErrorCaption);
    if (openDate_.isValid() && lock_ && lock_->Held()) {
      // A date change that failed: the sheet keeps its day, whose row is still locked.
      const QSignalBlocker block(DatumPicker);
      DatumPicker->setDate(openDate_);
      return;
    }
    VisitLockFailed = true;
    if (openDate_.isValid()) ForceClose();
    return;
  }
  openDate_ = day;
  VisitRowExisted = row.existed;
  LoadRow(row);
  OpenNaploszam = row.naploszam;
  OpenRendelId = row.id;
  PanaszEdit->setFocus();
  NaploszamLbl->setText(QStringLiteral("0") + OpenNaploszam);
  BNOGridFeltolt(VisitRowExisted);
}

void TRendelesDlg::LoadRow(const visitday::DayRow& row) {
  if (!row.existed) {
    Ureslap();
    TimeEdit->setTime(QTime::currentTime());
    SorszamEdit->setText(QString::number(row.serial));
    return;
  }
  const QSqlRecord& r = row.record;
  auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
  SorszamEdit->setText(QString::number(row.serial));
  TimeEdit->setTime(r.value(QStringLiteral("RERK")).toTime());
  PanaszEdit->setPlainText(text("PANASZ"));
  StatuszEdit->setPlainText(text("Statusz"));
  TerapiaEdit->setPlainText(text("TERAPIA"));
  MegjEdit->setText(text("RMEGJ"));
  auto vital = [&r](QLineEdit* edit, const char* column) {
    const int v = r.value(QString::fromLatin1(column)).toInt();
    edit->setText(v < 1 ? QString() : QString::number(v));
  };
  vital(RRSystEdit, "RRsyst");
  vital(RRdiastEdit, "RRdiast");
  vital(PulzusEdit, "pulzus");
  const int place = visitdiagnoses::kPlaceCodes.indexOf(text("ELL_HELY"));
  if (!text("ELL_HELY").isEmpty() && place >= 0) EllhelyCombo->setCurrentIndex(place);
  TerkatCombo->setCurrentIndex(text("ELLJOGCIM") == QStringLiteral("N") ? 1 : 0);
  const int category = IndexOfCategory(TerkatkodCombo, text("TERKAT"));
  TerkatkodCombo->setCurrentIndex(category >= 0 ? category : IndexOfCategory(TerkatkodCombo, QStringLiteral("01")));
}

void TRendelesDlg::ForceClose() {
  lockLost_ = true;
  platform::ui::ShowWarning(U(kLockLost), kWarningCaption);
  done(QDialog::Rejected);
}

bool TRendelesDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (QLineEdit* vital : {RRSystEdit, RRdiastEdit, PulzusEdit})
      if (watched == vital) VitalExit(vital);
  }
  if (watched == DatumPicker && event->type() == QEvent::FocusOut) {
    // Leaving the picker moves the sheet to the chosen day; the same day stays as it is.
    if (openDate_.isValid() && DatumPicker->date() != openDate_ && !lockLost_) platform::ui::Guarded([this] { DatumPickerExit(); });
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Display and diagnoses -------------------------------------------------------------------

void TRendelesDlg::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    platform::ui::Guarded([this] { FormShow(); });
  }
  QDialog::showEvent(event);
}

void TRendelesDlg::FormShow() {
  using visitmarkers::AgeYears;
  const QDate today = QDate::currentDate();
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  TablazatBtn->setVisible(paediatric);
  LofegyverBtn->setVisible(!paediatric);
  ApolasBtn->setVisible(!paediatric);
  RRPanel->setVisible(!paediatric);

  VisitPrescriptionWritten = false;
  BlankPrescription = false;
  VisitSaved = false;
  VisitSickPayStarted = false;
  VisitReferralMade = false;
  rendelesdlg::ScreeningDue = false;

  for (QLabel* lamp : {Lamp_z, Lamp_p, Lamp_k, Lamp_b, Lamp_s}) lamp->hide();
  if (VisitEligibility == QStringLiteral("Z")) Lamp_z->show();
  if (VisitEligibility == QStringLiteral("P")) Lamp_p->show();
  if (VisitEligibility == QStringLiteral("K")) Lamp_k->show();
  if (VisitEligibility == QStringLiteral("B")) Lamp_b->show();
  if (VisitEligibility == QStringLiteral("S")) Lamp_s->show();

  Tpkep->setVisible(Tappenzenvan());

  {
    QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT * from beteg where betegID=?"),
                                      {merkunit::CurrentPatientId});
    patientRow_ = q.next() ? q.record() : QSqlRecord();
  }
  auto text = [this](const char* column) { return patientRow_.value(QString::fromLatin1(column)).toString(); };
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  CimLabel->setText((text("Irszam").trimmed() + u' ' + text("CIM").trimmed()).trimmed());
  SzulLabel->setText(merkunit::FormatDateHu(birth));
  AnyjaLabel->setText(text("ANYALANYN"));
  AllergiaLabel->setText(text("ALLERGIA"));
  NevLabel->SetCaption(merkunit::CurrentPatientName);
  KorLabel->setText(merkunit::AgeText(birth));

  // Screening: due after 2 years (1 above 65) for patients over 19.
  rendelesdlg::ScreeningDue = visitmarkers::ScreeningDue(birth, merkunit::LastScreeningDate(), today);
  SzuresLabel->setVisible(rendelesdlg::ScreeningDue && !PatientIsAmbulant());
  StatusBtn->setText(AgeYears(birth, today) > 19 ? U("Szűrés") : QStringLiteral("Status"));

  const QString taj = text("TAJ");
  TAJLabel->setText(taj.trimmed().size() == 9 ? merkunit::FormatTaj(taj) : taj);
  VeszelyLabel->setVisible(patientRow_.value(QStringLiteral("VESZELY")).toInt() > 1);
  const QDate kgy = patientRow_.value(QStringLiteral("KGYERV")).toDate();
  if (kgy.isValid()) {
    KgyLbl->setText(U("Kgy. érv.: ") + merkunit::FormatDateHu(kgy));
    KgyLbl->setStyleSheet(today > kgy ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    KgyLbl->show();
  } else {
    KgyLbl->hide();
  }
  TorzskarLabel->setVisible(Torzskartonkell());
  JogsiLabel->setVisible(JogsiLejart());

  const bool ambulant = PatientIsAmbulant();
  for (QWidget* w : std::initializer_list<QWidget*>{AmbulansLabel, TerkatCombo, AmbEllLabel, EulapLabel, EulapCombo})
    w->setVisible(ambulant);
  // Törzskarton, Gondozás and Status open dialogs that are not part of the program yet; they stay
  // disabled for every patient until then.
  Gondozott();

  // Payment category from the patient's citizenship, when the master data gives one.
  const QSqlDatabase torzs = adatok->Torzs();
  if (merkunit::ColumnExists(QStringLiteral("Allampolgarsag"), QStringLiteral("terkat"), torzs)) {
    QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("select * from Allampolgarsag where AllampolgarsagID=?"),
                                      {text("AllampolgarsagID")});
    while (q.next()) {
      const QString code = q.value(QStringLiteral("terkat")).toString().trimmed();
      const int i = code.isEmpty() ? -1 : IndexOfCategory(TerkatkodCombo, code);
      if (i >= 0) TerkatkodCombo->setCurrentIndex(i);
    }
  }

  // Earlier diagnoses: each code and activity once, newest visit first, by each pair's latest day.
  KorabbiBNOk->clear();
  {
    QSqlQuery q = platform::sql::Exec(
        lock_ ? lock_->Connection() : adatok->Rendel(),
        QStringLiteral("SELECT bno_has_rendel.tevkod, concat(bno_has_rendel.bno, '  ', Torzsek.BNO.Nev) as hbno "
                       "FROM rendel INNER JOIN (bno_has_rendel, Torzsek.BNO) ON (bno_has_rendel.rendelID=rendel.ID AND "
                       "bno_has_rendel.BNO=Torzsek.BNO.BnoID) WHERE betegid=? "
                       "GROUP BY bno_has_rendel.tevkod, hbno ORDER BY MAX(rdatum) DESC, hbno LIMIT 10"),
        {merkunit::CurrentPatientId});
    while (q.next()) KorabbiBNOk->addItem(q.value(1).toString(), q.value(0));
  }
  KorabbiBNOk->setCurrentIndex(-1);
  PreviousBnoChoice = KorabbiBNOk->currentText();

  TevCombo->hide();
  PanaszEdit->setFocus();
  merkunit::ScaleFormToScreen(this);

  originalMemo_ = text("memo");
  MemoBox->setPlainText(originalMemo_);
  const bool memoShown = !originalMemo_.isEmpty();
  MemoBox->setVisible(memoShown);
  MemoBtn->setChecked(memoShown);
  MemoBtn->setText(memoShown ? QStringLiteral("Memo ▲") : QStringLiteral("Memo ▼"));
}

void TRendelesDlg::MemoBtnClick() {
  const bool show = !MemoBox->isVisible();
  MemoBox->setVisible(show);
  MemoBtn->setChecked(show);
  MemoBtn->setText(show ? QStringLiteral("Memo ▲") : QStringLiteral("Memo ▼"));
}

bool TRendelesDlg::Tappenzenvan() {
  std::vector<visitmarkers::SickPayCase> cases;
  QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("select * from tappenz where betegID=? order by id"),
                                    {merkunit::CurrentPatientId});
  while (q.next())
    cases.push_back({q.value(QStringLiteral("tnaploszam")).toInt(), q.value(QStringLiteral("TVDATUM")).toDate(),
                     q.value(QStringLiteral("TKIDATUM")).toDate(), q.value(QStringLiteral("TDG")).toString(),
                     q.value(QStringLiteral("FLAG")).toString()});
  const QDate today = QDate::currentDate();
  const int open = visitmarkers::FirstOpenSickPay(cases, today);
  if (open < 0) return false;
  CurrentSickPayNaploszam = QString::number(cases[open].tnaploszam);
  CurrentSickPayDays = QString::number(cases[open].start.daysTo(today));
  CurrentSickPayBno = cases[open].bno;
  return true;
}

bool TRendelesDlg::Torzskartonkell() {
  QDate last;
  QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT DATUM from torzskarton WHERE betegID=? order by datum"),
                                    {merkunit::CurrentPatientId});
  while (q.next()) last = q.value(0).toDate();
  QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  if (!birth.isValid()) birth = QDate::fromString(merkunit::CurrentPatientBirthDate, QStringLiteral("yyyy.MM.dd"));
  return visitmarkers::MasterCardDue(birth, last, PatientIsAmbulant(), QDate::currentDate());
}

bool TRendelesDlg::JogsiLejart() {
  return visitmarkers::LicenceExpired(patientRow_.value(QStringLiteral("JOGSIERV")).toDate(), QDate::currentDate());
}

bool TRendelesDlg::Gondozott() {
  QStringList names;
  LastCareBno.clear();
  QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("select bno from gondozas WHERE betegID=? and isnull(vege) order by id"),
                                    {merkunit::CurrentPatientId});
  while (q.next()) {
    LastCareBno = q.value(0).toString();
    names << merkunit::LookupBno(LastCareBno, false);
  }
  CareBnoNames = names.join(u'\r');
  GondozottLabel->setVisible(!names.isEmpty());
  GondozottLabel->setToolTip(names.join(u'\n'));
  return !names.isEmpty();
}

void TRendelesDlg::Utolsosuly() {
  LastWeightText.clear();
  LastWeightDate.clear();
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  auto take = [&](const QString& sql, const char* dateColumn) {
    QSqlQuery q = platform::sql::Exec(adatok->Adat(), sql, {merkunit::CurrentPatientId});
    double weight = 0;
    QDate date;
    while (q.next()) {
      const double w = q.value(QStringLiteral("SULY")).toDouble();
      if (w > 0) {
        weight = w;
        date = q.value(QString::fromLatin1(dateColumn)).toDate();
      }
    }
    if (weight > 0) {
      LastWeightDate = merkunit::FormatDateHu(date);
      LastWeightText = visitmarkers::WeightText(weight, date, birth);
    }
  };
  take(QStringLiteral("SELECT * from torzskarton WHERE betegID=? order by datum"), "DATUM");
  take(QStringLiteral("SELECT * from status WHERE betegID=? order by stdatum"), "STDATUM");
}

// ---- Diagnoses ---------------------------------------------------------------------------------

void TRendelesDlg::AppendDiagnosis(const QString& code, const QString& name, int activity) {
  BnoVirtualTable->Append(code, name, activity);
  // The place of care goes up to what the activity needs.
  EllhelyCombo->setCurrentIndex(visitdiagnoses::RaisePlace(EllhelyCombo->currentIndex(), activity));
  BNOGrid->setCurrentIndex(BnoVirtualTable->index(BnoVirtualTable->Count() - 1, visitdiagnoses::TBnoVirtualTable::ColBno));
}

void TRendelesDlg::BNOGridFeltolt(bool existing) {
  BnoVirtualTable->Clear();
  TevCombo->hide();
  const QSqlDatabase db = lock_ ? lock_->Connection() : adatok->Rendel();
  if (existing) {
    QSqlQuery q = platform::sql::Exec(db, QStringLiteral("select * from bno_has_rendel WHERE rendelID=? order by id"),
                                      {OpenRendelId});
    while (q.next()) {
      const QString code = q.value(QStringLiteral("BNO")).toString();
      AppendDiagnosis(code, merkunit::LookupBno(code, false), q.value(QStringLiteral("Tevkod")).toInt());
    }
  } else if (Tappenzenvan()) {
    AppendDiagnosis(CurrentSickPayBno, merkunit::LookupBno(CurrentSickPayBno, false), visitdiagnoses::kAcuteCare);
  }
  if (merkunit::AddCareBnosToVisit) {
    QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("select bno from gondozas WHERE betegID=? and isnull(vege) order by id"),
                                      {merkunit::CurrentPatientId});
    while (q.next()) {
      const QString code = q.value(0).toString();
      if (!BnoVirtualTable->ContainsCode(code))
        AppendDiagnosis(code, merkunit::LookupBno(code, false), visitdiagnoses::kCare);
    }
  }
}

void TRendelesDlg::HozzaadBtnClick() {
  const QString code = BNOEdit->text().trimmed().toUpper();
  if (code.isEmpty()) return;
  const QString name = merkunit::LookupBno(code, false);
  if (name == QStringLiteral("-")) {
    BNOEdit->setFocus();
    return;
  }
  AppendDiagnosis(code, name, visitdiagnoses::ActivityForTypedCode(code, merkunit::PickerAction));
  BNOEdit->clear();
}

void TRendelesDlg::BNOKonyvBtnClick() {
  // With the patient's care programmes: a code chosen there is recorded as care.
  // OK on a search that matched nothing gives no code: there is no diagnosis to record.
  if (ShowfrmBNO(true) != 1 || merkunit::SelectedBnoCode.isEmpty()) return;
  AppendDiagnosis(merkunit::SelectedBnoCode, merkunit::SelectedBnoName,
                  visitdiagnoses::ActivityForBookCode(merkunit::SelectedBnoCode, merkunit::SelectedFromCarePrograms,
                                                      merkunit::PickerAction));
}

void TRendelesDlg::KorabbiBNOkCloseUp() {
  const QString choice = KorabbiBNOk->currentText();
  if (choice != PreviousBnoChoice && !choice.isEmpty()) {
    const QString code = choice.left(5).trimmed();
    if (!BnoVirtualTable->ContainsCode(code))
      AppendDiagnosis(code, merkunit::LookupBno(code, false),
                      visitdiagnoses::ActivityFromEarlier(KorabbiBNOk->currentData().toInt()));
  }
  PreviousBnoChoice = choice;
}

void TRendelesDlg::TorolBtnClick() {
  BnoVirtualTable->Remove(BNOGrid->currentIndex().row());
  TevCombo->hide();
  if (BnoVirtualTable->Count() > 0)
    BNOGrid->setCurrentIndex(BnoVirtualTable->index(BnoVirtualTable->Count() - 1, visitdiagnoses::TBnoVirtualTable::ColBno));
}

void TRendelesDlg::PlaceTevCombo() {
  const QModelIndex current = BNOGrid->currentIndex();
  if (!current.isValid() || current.column() != visitdiagnoses::TBnoVirtualTable::ColTev) {
    TevCombo->hide();
    return;
  }
  TevCombo->setGeometry(BNOGrid->visualRect(current));
  const QSignalBlocker block(TevCombo);
  TevCombo->setCurrentIndex(BnoVirtualTable->Rows()[current.row()].TEVkod);
  TevCombo->show();
}

void TRendelesDlg::TevComboChange(int index) {
  const int row = BNOGrid->currentIndex().row();
  if (row < 0 || index < 0) return;
  BnoVirtualTable->SetActivity(row, index);
  EllhelyCombo->setCurrentIndex(visitdiagnoses::RaisePlace(EllhelyCombo->currentIndex(), index));
}

bool TRendelesDlg::VitalExit(QLineEdit* edit) {
  const QString t = edit->text().trimmed();
  bool ok = true;
  if (!t.isEmpty()) t.toInt(&ok);
  if (ok) return true;
  platform::ui::ShowWarning(U("Ez nem számérték!"), QStringLiteral("Figyelem"));
  edit->setFocus();
  return false;
}

// ---- Saving and closing --------------------------------------------------------------------------

void TRendelesDlg::RogzitBtnClick() {
  try {
    const QString idType = patientRow_.value(QStringLiteral("SZEM_AZON")).toString();
    if (PatientIsAmbulant() && (idType.startsWith(u'3') || idType.startsWith(u'8'))) {
      platform::ui::ShowWarning(U("Ellenőrizze, hogy az E-adatlap ki van-e töltve!"), kWarningCaption);
      services::Run(servicekeys::action::kMasterDataAmbulant);
      EulapCombo->setCurrentIndex(1);
    }
    Rendelrogzit();
    VisitSaved = true;
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    // Without its transaction the sheet can neither store nor remove anything any more.
    if (lock_ && !lock_->Held()) {
      ForceClose();
      return;
    }
  }
  done(QDialog::Accepted);
}

void TRendelesDlg::Rendelrogzit() {
  visitsave::VisitRecord r;
  r.rendelId = OpenRendelId;
  r.arrival = TimeEdit->time();
  r.serial = SorszamEdit->text().toInt();
  r.naploszam = OpenNaploszam;
  r.doctorStamp = merkunit::CurrentDoctorStamp;
  r.panasz = PanaszEdit->toPlainText();
  r.statusz = StatuszEdit->toPlainText();
  r.terapia = TerapiaEdit->toPlainText();
  r.rmegj = MegjEdit->text();
  r.ambulant = PatientIsAmbulant();
  r.placeIndex = EllhelyCombo->currentIndex();
  r.paymentCategory = TerkatkodCombo->currentText();
  r.payer = TerkatCombo->currentText();
  r.euForm = EulapCombo->currentIndex() == 1;
  r.rrsyst = RRSystEdit->text();
  r.rrdiast = RRdiastEdit->text();
  r.pulzus = PulzusEdit->text();
  r.taj = merkunit::CurrentPatientTaj;
  r.diagnoses = BnoVirtualTable->Rows();
  if (!lock_ || !lock_->Held()) throw platform::sql::SqlError(U(kLockLost), 0, QString());
  visitsave::Rendelrogzit(*lock_, r);

  if (AdatkezelesCombo->currentIndex() != InitialConsentIndex) {
    visitsave::StoreConsent(adatok->Adat(), merkunit::CurrentPatientId, AdatkezelesCombo->currentIndex() + 1,
                            QDate::currentDate());
    if (platform::ui::AskYesNo(U("Írasson alá egy előre nyomtatott nyilatkozatot vagy nyomtathat\rmost is egyet. "
                                 "Nyomtassunk most nyilatkozatot?"),
                               U("Adatkezelési nyilatkozat")))
      AdatkezelPrint();
  }
  setResult(QDialog::Accepted);
}

void TRendelesDlg::MegsemBtnClick() { done(QDialog::Rejected); }

bool TRendelesDlg::Szuresvolt() {
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  const QString sql = paediatric ? QStringLiteral("select id from status where stdatum=? and betegid=?")
                                 : QStringLiteral("select id from szures where datum=? and betegid=?");
  return platform::sql::Exec(adatok->Adat(), sql, {openDate_, merkunit::CurrentPatientId}).next();
}

void TRendelesDlg::OjoteKorrekcio() {
  const QDate birth = patientRow_.value(QStringLiteral("SZULDATUM")).toDate();
  const QDate checkedOn = patientRow_.value(QStringLiteral("OJOTEDAT")).toDate();
  if (!visitmarkers::EligibilityCorrectionDue(birth, EllhelyCombo->currentIndex(), checkedOn, QDate::currentDate())) return;
  platform::sql::Run(lock_->Connection(), QStringLiteral("UPDATE beteg SET OJOTERES='' WHERE betegID=?"),
                     {merkunit::CurrentPatientId});
}

void TRendelesDlg::StorePatientRow(const QSqlDatabase& db) {
  if (patientRow_.isEmpty() || MemoBox->toPlainText() == originalMemo_) return;
  platform::sql::Run(db, QStringLiteral("UPDATE beteg SET memo=? WHERE betegID=?"),
                     {MemoBox->toPlainText(), merkunit::CurrentPatientId});
  originalMemo_ = MemoBox->toPlainText();
}

void TRendelesDlg::AdatkezelPrint() {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/visit/layouts/frxAdatkezel_nyilatkozat.xml"));
  const bool consents = AdatkezelesCombo->currentIndex() == 0;
  report->GetObject(QStringLiteral("Engedi")).checked = consents;
  report->GetObject(QStringLiteral("Tiltja")).checked = !consents;
  report->SetVariable(U("név"), merkunit::CurrentPatientName);
  report->SetVariable(QStringLiteral("taj"), merkunit::CurrentPatientTaj);
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(QDate::currentDate()));
  platform::report::Print(report->Prepare(),
                          {merkunit::ListPrinterIndex, platform::report::PrinterDialog::Never, 0});
}

bool TRendelesDlg::FormClose() {
  visitday::VisitLock* lock = lock_.get();
  if (!lock || !lock->Held()) return true;
  if (!VisitSaved) {
    const QString warning = kWarningCaption;
    VisitPrescriptionWritten =
        platform::sql::Exec(adatok->Adat(), QStringLiteral("select rpdatum from recept where betegid=? and rpdatum=?"),
                            {merkunit::CurrentPatientId, openDate_})
            .next();
    if (VisitPrescriptionWritten) {
      platform::ui::ShowWarning(U("Ma történt vényírás ennek a betegnek, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (VisitSickPayStarted) {
      platform::ui::ShowWarning(U("Táppénzre vétel történt, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (VisitReferralMade) {
      platform::ui::ShowWarning(U("Beutalás történt, ezért a rendelési lapot kötelező rögzíteni!"), warning);
      return false;
    }
    if (Szuresvolt()) {
      platform::ui::ShowWarning(merkunit::EditionCode == QStringLiteral("GY")
                                    ? U("Státuszvizsgálatot rögzített, ezért a rendelési lapot kötelező rögzíteni!")
                                    : U("Szűrést rögzített, ezért a rendelési lapot kötelező rögzíteni!"),
                                warning);
      return false;
    }
    if (!platform::ui::AskYesNo(U("Rögzítés nélkül kilép?"), warning, platform::ui::Icon::Question)) return false;
  }
  // The closing writes are all or nothing: a close that fails part of the way leaves the sheet
  // open on its row as it was (a later save must not find its row already deleted).
  const QString memoBefore = originalMemo_;
  bool stepOpen = false;
  try {
    lock->BeginStep();
    stepOpen = true;
    if (!VisitSaved && !VisitRowExisted) {
      // The row is new and, in this transaction, never saved.
      platform::sql::Run(lock->Connection(), QStringLiteral("delete from rendel WHERE id=? and not mentve"), {OpenRendelId});
      platform::sql::Run(lock->Connection(), QStringLiteral("delete from bno_has_rendel WHERE rendelID=?"), {OpenRendelId});
    }
    // The patient row is written on the lock connection, inside the visit's transaction: the
    // correction below changes the same row, and a write through another connection would wait
    // for this one's lock.
    OjoteKorrekcio();
    StorePatientRow(lock->Connection());
    lock->KeepStep();
    stepOpen = false;
    lock->Commit();
  } catch (const platform::sql::SqlError&) {
    originalMemo_ = memoBefore;
    if (stepOpen) {
      try {
        lock->UndoStep();
      } catch (const platform::sql::SqlError&) {
        lock->Rollback();
      }
    }
    throw;
  }
  BnoVirtualTable->Clear();
  return true;
}

void TRendelesDlg::done(int result) {
  if (lockLost_) {
    // Nothing of the visit is held any more; only the patient memo is kept.
    try {
      StorePatientRow(adatok->Adat());
    } catch (const platform::sql::SqlError& e) {
      platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    }
  } else {
    try {
      if (!FormClose()) return;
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
  VisitEligibility = eligibility;
  modal::Run<TRendelesDlg>(RendelesDlg, [] { return new TRendelesDlg; },
                           {.exec = [](TRendelesDlg& form) { return form.ShowModal(); }});
}
