#include "patients/picker/betegvaldlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/currentpatient.h"
#include "core/modal.h"
#include "core/adatok.h"
#include "core/logger.h"
#include "core/mainwindow/mainmenu.h"
#include "core/servicekeys.h"
#include "core/merkroutines.h"
#include "core/services.h"
#include "platform/inifile.h"
#include "platform/ui/messages.h"

using merkunit::TPickerAction;

namespace {

struct ModeDef {
  TPickerAction action;
  const char* name;
  const char* caption;
  const char* hint;
};

// Display order of the mode buttons.
const ModeDef kModes[] = {
    {merkunit::paVisit, "RendelesBtn", "Rendelés", nullptr},
    {merkunit::paHomeVisit, "LakasonBtn", "Lakáson", "Ellátás a beteg lakásán"},
    {merkunit::paCounselling, "TanacsadasBtn", "Tanácsadás", nullptr},
    {merkunit::paPreviousVisits, "ElozoekBtn", "Előzőek", nullptr},
    {merkunit::paMasterData, "TorzsadatBtn", "Törzsadat", nullptr},
    {merkunit::paAnamnesis, "AnamnezisBtn", "Anamnézis", nullptr},
    {merkunit::paMasterCards, "TorzskartonBtn", "Törzskarton", nullptr},
    {merkunit::paFindings, "LeletekBtn", "Leletek", nullptr},
    {merkunit::paVaccinations, "OltasokBtn", "Oltások", nullptr},
    {merkunit::paPermanentDrugs, "AllgyogyBtn", "Áll.gyógy", nullptr},
    {merkunit::paPrescribedDrugs, "IrtgyogyBtn", "Írt gyógy.", nullptr},
};

constexpr int kModeSpacing = 48;  // from one button's top to the next one's
constexpr int kModeHeight = 40;
const QString kHighlight = QStringLiteral("background-color: yellow;");

void DefaultBeep() { QApplication::beep(); }

}  // namespace

TBetegvalDlg::TBetegvalDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BetegvalDlg"));
  setWindowTitle(QStringLiteral("Betegválasztás"));
  resize(860, 640);
  if (!betegvaldlg::Beep) betegvaldlg::Beep = DefaultBeep;

  OjoteLbl = new QLabel(QStringLiteral("A kijelölt beteg jogviszonya ellenőrizve:"), this);
  OjoteDatLbl = new QLabel(this);
  OjoteDatLbl->setObjectName(QStringLiteral("OjoteDatLbl"));
  KeresesLbl = new QLabel(this);
  KeresesLbl->setObjectName(QStringLiteral("KeresesLbl"));
  Keresomezo = new QLineEdit(this);
  Keresomezo->setObjectName(QStringLiteral("Keresomezo"));
  Keresomezo->setReadOnly(true);
  Keresomezo->setFocusPolicy(Qt::NoFocus);

  qBeteg = new betegvaldlg::BetegvalModel(this);
  BetegGrid = new QTableView(this);
  BetegGrid->setObjectName(QStringLiteral("BetegGrid"));
  BetegGrid->setModel(qBeteg);
  BetegGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BetegGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  BetegGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  BetegGrid->verticalHeader()->hide();
  BetegGrid->horizontalHeader()->setSectionsClickable(true);
  BetegGrid->setStyleSheet(QStringLiteral(
      "QTableView::item:focus { background-color: blue; color: white; }"));
  BetegGrid->installEventFilter(this);
  // A title click selects that column, then sorts by it.
  connect(BetegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (qBeteg->rowCount() > 0) BetegGrid->setCurrentIndex(qBeteg->index(std::max(CurrentRow(), 0), column));
    TitleClick(column);
  });
  connect(BetegGrid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { OKBtnClick(); });
  const int widths[betegvaldlg::kColumnCount] = {220, 40, 90, 250, 90, 70};
  for (int c = 0; c < betegvaldlg::kColumnCount; ++c) BetegGrid->setColumnWidth(c, widths[c]);

  ModePanel = new QWidget(this);
  ModePanel->setObjectName(QStringLiteral("ModePanel"));
  // A column as wide as its widest caption, at even steps; a hidden button leaves no gap.
  auto* modeColumn = new QVBoxLayout(ModePanel);
  modeColumn->setContentsMargins(0, 0, 0, 0);
  modeColumn->setSpacing(kModeSpacing - kModeHeight);
  for (const ModeDef& m : kModes) {
    auto* b = new QPushButton(QString::fromUtf8(m.caption), ModePanel);
    b->setMinimumHeight(kModeHeight);
    modeColumn->addWidget(b);
    b->setObjectName(QString::fromLatin1(m.name));
    if (m.hint) b->setToolTip(QString::fromUtf8(m.hint));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    const TPickerAction action = m.action;
    connect(b, &QPushButton::clicked, this, [this, action] { ModeButtonClick(action); });
    modeButtons_[action] = b;
  }
  modeColumn->addStretch(1);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setToolTip(QStringLiteral("A kijelölt beteg kiválasztása"));
  OKBtn->setDefault(true);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  SugoBtn = new QPushButton(QStringLiteral("Súgó"), this);
  SugoBtn->setObjectName(QStringLiteral("SugoBtn"));
  AmbRejtBox = new QCheckBox(QStringLiteral("Ambulánsak elrejtése"), this);
  AmbRejtBox->setObjectName(QStringLiteral("AmbRejtBox"));
  NaptarBtn = new QPushButton(QStringLiteral("Naptár"), this);
  NaptarBtn->setObjectName(QStringLiteral("NaptarBtn"));
  NaptarBtn->setToolTip(QStringLiteral("Naptár"));
  for (QPushButton* b : {MegsemBtn, SugoBtn, NaptarBtn}) b->setAutoDefault(false);
  merkunit::GiveAccelerators({OKBtn, MegsemBtn, SugoBtn, NaptarBtn, AmbRejtBox});
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, betegvaldlg::kHelpContext);
  connect(NaptarBtn, &QPushButton::clicked, this, [this] { NaptarBtnClick(); });
  connect(AmbRejtBox, &QCheckBox::clicked, this, [this] { AmbRejtBoxClick(); });

  auto* top = new QHBoxLayout;
  top->addWidget(OjoteLbl);
  top->addWidget(OjoteDatLbl);
  top->addSpacing(24);
  top->addWidget(KeresesLbl);
  top->addSpacing(8);
  top->addWidget(Keresomezo, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(ModePanel);
  middle->addWidget(BetegGrid, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(AmbRejtBox);
  bottom->addWidget(NaptarBtn);
  bottom->addStretch(1);
  bottom->addWidget(OKBtn);
  bottom->addWidget(MegsemBtn);
  bottom->addWidget(SugoBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(middle, 1);
  main->addLayout(bottom);

  connect(BetegGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { UpdateOjoteLabel(); });
  betegvaldlg::PickerConfirmed = false;
}

TBetegvalDlg::~TBetegvalDlg() {
  if (BetegvalDlg == this) BetegvalDlg = nullptr;
}

QPushButton* TBetegvalDlg::ModeButton(TPickerAction action) const {
  auto it = modeButtons_.find(action);
  return it == modeButtons_.end() ? nullptr : it->second;
}

bool TBetegvalDlg::IsHighlighted(const QPushButton* button) {
  return button && button->styleSheet() == kHighlight;
}

int TBetegvalDlg::CurrentRow() const {
  if (qBeteg->rowCount() == 0) return -1;
  const QModelIndex i = BetegGrid->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TBetegvalDlg::SetCurrentRow(int row) {
  if (row < 0 || row >= qBeteg->rowCount()) return;
  int column = BetegGrid->currentIndex().isValid() ? BetegGrid->currentIndex().column()
                                                   : betegvaldlg::PickerSortColumn;
  const QModelIndex i = qBeteg->index(row, column);
  BetegGrid->setCurrentIndex(i);
  BetegGrid->scrollTo(i);
}

void TBetegvalDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (showHandled_) return;
  showHandled_ = true;
  FormShow();
  QTimer::singleShot(0, this, [this] { FormFirstPaint(); });
}

void TBetegvalDlg::FormShow() {
  using namespace betegvaldlg;
  // The chosen action's button, or no buttons at all for a plain pick.
  const bool pickOnly = merkunit::PickerAction == merkunit::paPickOnly;
  ModePanel->setVisible(!pickOnly);
  NaptarBtn->setVisible(!pickOnly);
  if (!pickOnly) {
    for (auto& [action, b] : modeButtons_) b->setStyleSheet(action == merkunit::PickerAction ? kHighlight : QString());
  }
  // The hide-ambulant switch as this workstation left it (setting it programmatically does
  // not run the click handler).
  platform::IniFile ini(merkunit::LocalSettingsPath());
  if (ini.Exists())
    AmbRejtBox->setChecked(ini.ReadBool(QStringLiteral("Other"), QStringLiteral("amb_rejt"), false));
  OpenQuery();
  // Sorted as the last picker was.
  const int column = PickerSortColumn;
  BetegGrid->setCurrentIndex(qBeteg->index(0, column));
  TitleClick(column);
  // The current patient's row, else the first.
  int row =
      currentpatient::Get().CurrentPatientId > 0 ? qBeteg->RowOfPatient(currentpatient::Get().CurrentPatientId) : -1;
  if (qBeteg->rowCount() > 0) BetegGrid->setCurrentIndex(qBeteg->index(row < 0 ? 0 : row, column));
  // Typing goes to the search at once, which starts empty.
  BetegGrid->setFocus();
  Keresomezo->clear();
  PickerConfirmed = false;
  // No counselling in a paediatric practice; unbuilt actions cannot be chosen.
  ModeButton(merkunit::paCounselling)->setVisible(merkunit::EditionCode != QStringLiteral("GY"));
  for (const ModeDef& m : kModes) ModeButton(m.action)->setEnabled(mainmenu::ActionAvailable(m.action));
  // The column closes up over a hidden button at once, not only at the first paint.
  layout()->activate();
  ModePanel->layout()->activate();
  NaptarBtn->setEnabled(services::Has(servicekeys::menu::NaptarMenu));
  UpdateOjoteLabel();
  merkunit::ScaleFormToScreen(this);
}

void TBetegvalDlg::FormFirstPaint() {
  if (qBeteg->rowCount() > 0) return;
  platform::ui::ShowWarning(QString::fromUtf8(betegvaldlg::kNoPatients), QStringLiteral("Figyelem!"));
  qBeteg->SetRows({});
  reject();
}

void TBetegvalDlg::OpenQuery() {
  qBeteg->SetRows(betegvaldlg::LoadPickerRows(adatok->Adat(), AmbRejtBox->isChecked()));
}

void TBetegvalDlg::PaintTitles(int) { BetegGrid->horizontalHeader()->viewport()->update(); }

void TBetegvalDlg::TitleClick(int column) {
  using namespace betegvaldlg;
  if (qBeteg->SortBy(column)) {
    PaintTitles(column);
    KeresesLbl->setText(SearchLabel(column));
    Keresomezo->clear();
    search_.Clear();
    const int row = CurrentRow();
    if (row >= 0) BetegGrid->scrollTo(qBeteg->index(row, column));
  }
  PickerSortColumn = column;
}

void TBetegvalDlg::GridKeyPress(QChar key) {
  int column = BetegGrid->currentIndex().isValid() ? BetegGrid->currentIndex().column() : betegvaldlg::PickerSortColumn;
  const auto result = search_.Key(*qBeteg, column, key);
  Keresomezo->setText(search_.Text());
  if (result.row >= 0) SetCurrentRow(result.row);
  if (result.beep && betegvaldlg::Beep) betegvaldlg::Beep();
}

bool TBetegvalDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BetegGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) {
      GridKeyPress(u'\b');
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      GridKeyPress(text[0]);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TBetegvalDlg::AmbRejtBoxClick() {
  platform::IniFile ini(merkunit::LocalSettingsPath());
  if (ini.Exists()) ini.WriteBool(QStringLiteral("Other"), QStringLiteral("amb_rejt"), AmbRejtBox->isChecked());
  const int column = BetegGrid->currentIndex().isValid() ? BetegGrid->currentIndex().column() : betegvaldlg::PickerSortColumn;
  OpenQuery();
  if (qBeteg->rowCount() > 0) BetegGrid->setCurrentIndex(qBeteg->index(0, column));
  UpdateOjoteLabel();
}

void TBetegvalDlg::ModeButtonClick(TPickerAction action) {
  merkunit::PickerAction = action;
  for (auto& [a, b] : modeButtons_) b->setStyleSheet(a == action ? kHighlight : QString());
  BetegGrid->setFocus();
}

void TBetegvalDlg::NaptarBtnClick() { services::Run(servicekeys::menu::NaptarMenu); }

void TBetegvalDlg::UpdateOjoteLabel() {
  const int row = CurrentRow();
  OjoteDatLbl->setText(row < 0 ? QString() : merkunit::DisplayDateHu(qBeteg->Row(row).ojotedat));
}

void TBetegvalDlg::OKBtnClick() {
  const int row = CurrentRow();
  // Nothing listed (every remaining patient hidden): nothing to choose, the picker stays open.
  if (row < 0) return;
  const betegvaldlg::BetegRow r = qBeteg->Row(row);
  betegvaldlg::SetCurrentPatient(r);
  if (merkunit::PickerAction == merkunit::paVisit) {
    const QDate today = QDate::currentDate();
    if (auto eligibility = betegvaldlg::StoredEligibilityForToday(adatok->Adat(), r.betegId, today)) {
      currentpatient::Patient p = currentpatient::Get();
      p.CurrentPatientEligibility = eligibility->result;
      currentpatient::Set(p);
      // The patient is named by the register's key only: no TAJ or other personal data in the log.
      try {
        ulogger::LogLine(ulogger::Debug,
                         QStringLiteral("Betegval: betegID: %1, ojotekell=false, beteg.ojotedat=%2, beteg.ojoteres=%3")
                             .arg(r.betegId)
                             .arg(merkunit::FormatDateHu(eligibility->checked))
                             .arg(currentpatient::Get().CurrentPatientEligibility));
      } catch (...) {
      }
    }
  }
  betegvaldlg::PickerConfirmed = true;
  accept();
}

bool ShowBetegvalDlg(TPickerAction action) {
  merkunit::PickerAction = action;
  betegvaldlg::PickerConfirmed = false;
  modal::Run<TBetegvalDlg>(BetegvalDlg, [] { return new TBetegvalDlg(QApplication::activeWindow()); });
  return betegvaldlg::PickerConfirmed;
}
