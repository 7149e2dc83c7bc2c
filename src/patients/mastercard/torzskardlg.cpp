#include "patients/mastercard/torzskardlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/mastercard/mastercarddata.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace torzskardlg {
namespace {
const QString kCaption = QStringLiteral("Törzskarton");
const QString kWarningCaption = QStringLiteral("Figyelem!");

struct Field {
  const char* column;
  const char* label;
  int maxLength;
};
// The findings in the order of the card.
const Field kFindings[] = {
    {"BOR", "Bőr", 60},           {"NYALKAH", "Nyálkahártya", 60},  {"TOROK", "Torok", 60},
    {"SZIV", "Szív", 60},         {"TUDO", "Tüdő", 60},             {"HAS", "Has", 60},
    {"MAJ", "Máj", 60},           {"LEP", "Lép", 60},               {"NYCS", "Nyirokcsomó", 60},
    {"MOZGASSZER", "Mozgásszerv", 60}, {"HUGYIVAR", "Húgyivar rsz.", 60}, {"IDEGRSZ", "Idegrendszer", 60},
    {"ERZEKSZERV", "Érzékszervek", 60}, {"EGYEB", "Egyéb", 255}};

QDate PatientBirthDate() { return currentpatient::Get().CurrentPatientBirthDate; }

// Focus moved to another control of the dialog, not to a message box or a popup.
bool LeavesTheField(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace
}  // namespace torzskardlg


TTorzskarDlg::TTorzskarDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TorzskarDlg"));
  setWindowTitle(torzskardlg::kCaption);
  auto makeEdit = [this](QWidget* parent, const QString& column, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Edit") + column);
    e->setMaxLength(maxLength);
    edits_[column] = e;
    return e;
  };

  DatumPicker = new QDateEdit(this);
  DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
  DatumPicker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  DatumPicker->setCalendarPopup(true);

  // Measurements and findings.
  auto* left = new QGridLayout;
  int row = 0;
  auto addRow = [&](const QString& caption, QWidget* field, const QString& unit = {}) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    left->addWidget(label, row, 0);
    left->addWidget(field, row, 1, 1, unit.isEmpty() ? 3 : 1);
    if (!unit.isEmpty()) left->addWidget(new QLabel(unit, this), row, 2);
    ++row;
  };
  addRow(QStringLiteral("Dátum:"), DatumPicker);
  EditSULY = makeEdit(this, QStringLiteral("SULY"), 8);
  EditMAGASSAG = makeEdit(this, QStringLiteral("MAGASSAG"), 8);
  addRow(QStringLiteral("Súly"), EditSULY, QStringLiteral("kg"));
  addRow(QStringLiteral("Magasság"), EditMAGASSAG, QStringLiteral("cm"));
  EditRRSYST = makeEdit(this, QStringLiteral("RRSYST"), 3);
  EditRRDIAST = makeEdit(this, QStringLiteral("RRDIAST"), 3);
  auto* pressure = new QHBoxLayout;
  pressure->addWidget(EditRRSYST);
  pressure->addWidget(new QLabel(QStringLiteral("/"), this));
  pressure->addWidget(EditRRDIAST);
  pressure->addWidget(new QLabel(QStringLiteral("Hgmm"), this));
  pressure->addStretch();
  auto* pressureLabel = new QLabel(QStringLiteral("Vérnyomás"), this);
  pressureLabel->setBuddy(EditRRSYST);
  left->addWidget(pressureLabel, row, 0);
  left->addLayout(pressure, row, 1, 1, 3);
  ++row;
  for (const torzskardlg::Field& f : torzskardlg::kFindings)
    addRow(QString::fromUtf8(f.label), makeEdit(this, QString::fromLatin1(f.column), f.maxLength));
  left->setColumnStretch(1, 1);

  // Chronic diseases.
  auto* chronic = new QGroupBox(QStringLiteral("Krónikus betegségek"), this);
  chronic->setObjectName(QStringLiteral("KronikusGroup"));
  auto* chronicGrid = new QGridLayout(chronic);
  for (int i = 0; i < 5; ++i) {
    EditCHR_BNO[i] = makeEdit(chronic, mastercard::ChronicColumn(i + 1), 5);
    BNOBtn[i] = new QPushButton(QStringLiteral("BNO"), chronic);
    BNOBtn[i]->setObjectName(QStringLiteral("BNOBtn%1").arg(i + 1));
    BNOBtn[i]->setAutoDefault(false);
    BNONevLabel[i] = new QLabel(chronic);
    BNONevLabel[i]->setObjectName(QStringLiteral("BNONevLabel%1").arg(i + 1));
    BNONevLabel[i]->setWordWrap(true);
    BNONevLabel[i]->setMinimumWidth(240);
    chronicGrid->addWidget(EditCHR_BNO[i], i, 0);
    chronicGrid->addWidget(BNOBtn[i], i, 1);
    chronicGrid->addWidget(BNONevLabel[i], i, 2);
    QLineEdit* code = EditCHR_BNO[i];
    connect(code, &QLineEdit::textEdited, this, [code](const QString& t) {
      if (t != t.toUpper()) code->setText(t.toUpper());
    });
    const int n = i + 1;
    connect(BNOBtn[i], &QPushButton::clicked, this, [this, n] { platform::ui::Guarded([this, n] { BNOBtnClick(n); }); });
  }
  chronicGrid->setColumnStretch(2, 1);

  // Operations and their years.
  auto* operations = new QGroupBox(QStringLiteral("Műtétek"), this);
  auto* operationGrid = new QGridLayout(operations);
  for (int i = 0; i < 5; ++i) {
    const QString column = i == 0 ? QStringLiteral("MUTET") : QStringLiteral("MUTET%1").arg(i + 1);
    EditMUTET[i] = makeEdit(operations, column, 60);
    EditMUTETEVE[i] = makeEdit(operations, mastercard::OperationYearColumn(i + 1), 4);
    operationGrid->addWidget(new QLabel(QStringLiteral("Műtét:"), operations), i, 0);
    operationGrid->addWidget(EditMUTET[i], i, 1);
    operationGrid->addWidget(new QLabel(QStringLiteral("Év:"), operations), i, 2);
    operationGrid->addWidget(EditMUTETEVE[i], i, 3);
  }
  operationGrid->setColumnStretch(1, 1);

  // Contraception and smoking.
  SzokasokGroup = new QGroupBox(this);
  SzokasokGroup->setObjectName(QStringLiteral("SzokasokGroup"));
  auto* habits = new QGridLayout(SzokasokGroup);
  QLineEdit* anticoncip = makeEdit(SzokasokGroup, QStringLiteral("ANTICONCIP"), 3);
  QLineEdit* nikotinEve = makeEdit(SzokasokGroup, QStringLiteral("NIKOTINEVE"), 3);
  QLineEdit* nikotinDb = makeEdit(SzokasokGroup, QStringLiteral("NIKOTINDB"), 3);
  habits->addWidget(new QLabel(QStringLiteral("Anticoncipiens:"), SzokasokGroup), 0, 0);
  habits->addWidget(anticoncip, 0, 1);
  habits->addWidget(new QLabel(QStringLiteral("éve"), SzokasokGroup), 0, 2);
  habits->addWidget(new QLabel(QStringLiteral("Nikotin:"), SzokasokGroup), 1, 0);
  habits->addWidget(nikotinEve, 1, 1);
  habits->addWidget(new QLabel(QStringLiteral("éve"), SzokasokGroup), 1, 2);
  habits->addWidget(nikotinDb, 1, 3);
  habits->addWidget(new QLabel(QStringLiteral("db"), SzokasokGroup), 1, 4);
  habits->setColumnStretch(5, 1);
  for (QLineEdit* e : {anticoncip, nikotinEve, nikotinDb}) e->setValidator(new QIntValidator(0, 999, e));
  for (QLineEdit* e : {EditRRSYST, EditRRDIAST}) e->setValidator(new QIntValidator(0, 999, e));

  auto* right = new QVBoxLayout;
  right->addWidget(chronic);
  right->addWidget(operations);
  right->addWidget(SzokasokGroup);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  RogzitBtn = new QPushButton(QStringLiteral("Rögzít"), this);
  RogzitBtn->setObjectName(QStringLiteral("RogzitBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  for (QPushButton* b : {RogzitBtn, MegsemBtn}) b->setAutoDefault(false);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RogzitBtn);
  buttons->addWidget(MegsemBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(900, 640);  // room for the findings' texts

  for (QLineEdit* e : EditCHR_BNO) e->installEventFilter(this);
  for (QLineEdit* e : EditMUTETEVE) e->installEventFilter(this);
  for (QLineEdit* e : {EditSULY, EditMAGASSAG, EditRRSYST, EditRRDIAST}) e->installEventFilter(this);
  connect(RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
}

TTorzskarDlg::~TTorzskarDlg() {
  if (TorzskarDlg == this) TorzskarDlg = nullptr;
}

bool TTorzskarDlg::FormShow() {
  RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  setWindowTitle(torzskardlg::kCaption + QStringLiteral("    ") + currentpatient::Get().CurrentPatientName);
  const QDate today = QDate::currentDate();
  const QDate birth = torzskardlg::PatientBirthDate();
  SzokasokGroup->setVisible(mastercard::AsksAdultHabits(birth, today));
  const QSqlDatabase db = adatok->Adat();
  if (torzskardlg::Mode == torzskardlg::kNew || torzskardlg::Mode == torzskardlg::kFromStatus) {
    setWindowTitle(windowTitle() + QStringLiteral("    ") + merkunit::AgeText(birth, today));
    mastercard::Texts texts =
        mastercard::NewCardTexts(mastercard::NewestCard(db, currentpatient::Get().CurrentPatientId));
    mastercard::ApplyNormalFindings(texts);
    if (torzskardlg::Mode == torzskardlg::kFromStatus) mastercard::ApplyStatusExamination(texts, merkunit::StatusDefaults);
    ShowTexts(texts);
    cardId_ = 0;
    DatumPicker->setDate(today);
    DatumPicker->setEnabled(true);
  } else {
    const QList<mastercard::CardDate> cards = mastercard::Cards(db, currentpatient::Get().CurrentPatientId);
    int index = int(cards.size()) - 1;
    for (int i = 0; i < cards.size(); ++i)
      if (cards[i].id == torzskardlg::SelectedCardId) index = i;
    const std::optional<QVariantMap> card =
        index >= 0 ? mastercard::ReadCard(db, cards[index].id) : std::nullopt;
    if (!card) {
      platform::ui::ShowWarning(QStringLiteral("A betegnek nincs törzskartonja!"), torzskardlg::kWarningCaption);
      return false;
    }
    cardId_ = cards[index].id;
    ShowTexts(mastercard::TextsOfRow(*card));
    DatumPicker->setDate(cards[index].date);
    DatumPicker->setEnabled(false);
  }
  for (int i = 0; i < 5; ++i) BNONevLabel[i]->setText(merkunit::LookupBno(EditCHR_BNO[i]->text(), true));
  EditSULY->setFocus();
  merkunit::ScaleFormToScreen(this);
  SizeShortEdits();
  return true;
}

void TTorzskarDlg::SizeShortEdits() {
  // Sized for their contents in the font the form was scaled to.
  auto fit = [](QLineEdit* e, const char* sample) {
    const int width = e->fontMetrics().horizontalAdvance(QString::fromLatin1(sample)) + 16;
    e->setMinimumWidth(width);
    e->setMaximumWidth(width);
  };
  for (QLineEdit* e : {EditSULY, EditMAGASSAG}) fit(e, "000000");
  for (QLineEdit* e : {EditRRSYST, EditRRDIAST}) fit(e, "0000");
  for (QLineEdit* e : EditCHR_BNO) fit(e, "WWWWW");
  for (QLineEdit* e : EditMUTETEVE) fit(e, "00000");
  for (const char* column : {"ANTICONCIP", "NIKOTINEVE", "NIKOTINDB"}) fit(Edit(QString::fromLatin1(column)), "0000");
}

void TTorzskarDlg::ShowTexts(const mastercard::Texts& texts) {
  for (auto it = edits_.begin(); it != edits_.end(); ++it) it.value()->setText(texts.value(it.key()));
}

mastercard::Texts TTorzskarDlg::Texts() const {
  mastercard::Texts texts;
  for (auto it = edits_.begin(); it != edits_.end(); ++it) texts[it.key()] = it.value()->text();
  return texts;
}

void TTorzskarDlg::Refocus(QWidget* w) {
  w->setFocus();
  QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

bool TTorzskarDlg::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::MouseButtonRelease &&
      (edit == EditSULY || edit == EditMAGASSAG || edit == EditRRSYST || edit == EditRRDIAST)) {
    edit->selectAll();  // a click into a measurement selects it for typing over
  } else if (edit && event->type() == QEvent::FocusOut && !closing_ && isVisible() && torzskardlg::LeavesTheField(event) &&
             // "Rögzít" checks everything itself, "Mégsem" drops it: neither is held up here.
             QApplication::focusWidget() != RogzitBtn && QApplication::focusWidget() != MegsemBtn) {
    for (int i = 0; i < 5; ++i) {
      if (edit == EditCHR_BNO[i]) platform::ui::Guarded([this, i] { EditCHR_BNOExit(i + 1); });
      if (edit == EditMUTETEVE[i]) EditMUTETEVEExit(i + 1);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TTorzskarDlg::done(int result) {
  closing_ = true;  // leaving a field on close checks nothing
  QDialog::done(result);
}

void TTorzskarDlg::BNOBtnClick(int n) {
  if (ShowfrmBNO(false) != 1) return;
  EditCHR_BNO[n - 1]->setText(merkunit::SelectedBnoCode);
  BNONevLabel[n - 1]->setText(merkunit::SelectedBnoName);
  EditCHR_BNO[n - 1]->setFocus();
}

bool TTorzskarDlg::EditCHR_BNOExit(int n) {
  const QString name = merkunit::LookupBno(EditCHR_BNO[n - 1]->text(), false);
  BNONevLabel[n - 1]->setText(name);
  if (name != QStringLiteral("-")) return true;
  Refocus(EditCHR_BNO[n - 1]);
  return false;
}

bool TTorzskarDlg::EditMUTETEVEExit(int n) {
  if (mastercard::OperationYearAccepted(EditMUTETEVE[n - 1]->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(mastercard::kBadYear), torzskardlg::kWarningCaption);
  Refocus(EditMUTETEVE[n - 1]);
  return false;
}

bool TTorzskarDlg::RogzitBtnClick() {
  const mastercard::Texts texts = Texts();
  // A wrong number or year may reach the button without leaving its field: nothing is stored.
  if (const auto bad = mastercard::FirstBadNumber(texts)) {
    platform::ui::ShowWarning(QString::fromUtf8(mastercard::kBadNumber), torzskardlg::kWarningCaption);
    Refocus(Edit(*bad));
    return false;
  }
  for (int n = 1; n <= 5; ++n)
    if (!EditMUTETEVEExit(n)) return false;
  for (int n = 1; n <= 5; ++n)
    if (!EditCHR_BNO[n - 1]->text().trimmed().isEmpty() && !EditCHR_BNOExit(n)) return false;
  try {
    cardId_ = mastercard::SaveCard(adatok->Adat(), cardId_, currentpatient::Get().CurrentPatientId, DatumPicker->date(),
                                   mastercard::ValuesOfTexts(texts));
  } catch (const platform::sql::SqlError& e) {
    // The typed card stays for another try.
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return false;
  }
  accept();
  return true;
}

void TTorzskarDlg::MegsemBtnClick() { reject(); }

int ShowTorzskarDlg(int mode) {
  torzskardlg::Mode = mode;
  return modal::Run<TTorzskarDlg>(TorzskarDlg, [] { return new TTorzskarDlg(QApplication::activeWindow()); },
                                  {.show = [](TTorzskarDlg& f) { return f.FormShow(); }});
}
