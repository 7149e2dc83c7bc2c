/*
 * Runs the master-card window for the current patient, either to start a new card or to view and
 * edit a stored one. FormShow fills the edits using mastercard's rules and data and records the
 * read copy in read_. Edits are checked as focus leaves them, through eventFilter, and
 * RogzitBtnClick checks everything again before SaveCard writes the card. closing_ turns the field
 * checks off once the window is closing, and TorzskarDlg points at the open window while it
 * exists.
 */
#include "patients/mastercard/torzskardlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/fieldexit.h"
#include "core/controls/numberfield.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/mastercard/mastercarddata.h"
#include "platform/sql/storablenumber.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_torzskardlg.h"

namespace torzskardlg {
namespace {
const QString kCaption = QStringLiteral("Törzskarton");
const QString kWarningCaption = QStringLiteral("Figyelem!");

QDate PatientBirthDate() { return currentpatient::Get().CurrentPatientBirthDate; }
}  // namespace
}  // namespace torzskardlg

TTorzskarDlg::TTorzskarDlg(torzskardlg::CardMode mode, int cardId, QWidget* parent)
    : QDialog(parent), mode_(mode), selectedCardId_(cardId), ui_(std::make_unique<Ui::TTorzskarDlg>()) {
  ui_->setupUi(this);
  // The edits of the card's columns, named after their columns.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e->objectName().startsWith(u"Edit")) edits_[e->objectName().mid(4)] = e;
  // This relies on edits_ being filled first: an edit named "EditCHR_BNO1" was stored under
  // "CHR_BNO1", which ChronicColumn(1) returns.
  for (int i = 0; i < 5; ++i) {
    EditCHR_BNO[i] = edits_.value(mastercard::ChronicColumn(i + 1));
    BNOBtn[i] = findChild<QPushButton*>(QStringLiteral("BNOBtn%1").arg(i + 1));
    BNONevLabel[i] = findChild<QLabel*>(QStringLiteral("BNONevLabel%1").arg(i + 1));
    // The first operation's column has no number, so index 0 is "MUTET" and index 1 is "MUTET2".
    EditMUTET[i] = edits_.value(i == 0 ? QStringLiteral("MUTET") : QStringLiteral("MUTET%1").arg(i + 1));
    EditMUTETEVE[i] = edits_.value(mastercard::OperationYearColumn(i + 1));
    QLineEdit* code = EditCHR_BNO[i];
    connect(code, &QLineEdit::textEdited, this, [code](const QString& t) {
      // The text is set back only when it changed, which upper-cases the code as it is typed.
      if (t != t.toUpper()) code->setText(t.toUpper());
    });
    const int n = i + 1;
    connect(BNOBtn[i], &QPushButton::clicked, this, [this, n] { platform::ui::Guarded([this, n] { BNOBtnClick(n); }); });
  }
  // These five whole-number fields are passed to numberfield::TakeWhole with the range 0 to 999.
  for (const QString& column : {QStringLiteral("ANTICONCIP"), QStringLiteral("NIKOTINEVE"), QStringLiteral("NIKOTINDB"),
                                QStringLiteral("RRSYST"), QStringLiteral("RRDIAST")})
    numberfield::TakeWhole(edits_.value(column), 0, 999);

  // Codes and years are filtered for the checks made on leaving them; the four measurements are
  // filtered for select-on-click.
  for (QLineEdit* e : EditCHR_BNO) e->installEventFilter(this);
  for (QLineEdit* e : EditMUTETEVE) e->installEventFilter(this);
  for (QLineEdit* e : {ui_->EditSULY, ui_->EditMAGASSAG, ui_->EditRRSYST, ui_->EditRRDIAST})
    e->installEventFilter(this);
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
}

TTorzskarDlg::~TTorzskarDlg() {
  if (TorzskarDlg == this) TorzskarDlg = nullptr;
}

bool TTorzskarDlg::FormShow() {
  // While BrowsingDepartedPatients is set, the store button is hidden and the card can only be
  // viewed.
  ui_->RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  setWindowTitle(torzskardlg::kCaption + QStringLiteral("    ") + currentpatient::Get().CurrentPatientName);
  const QDate today = QDate::currentDate();
  const QDate birth = torzskardlg::PatientBirthDate();
  ui_->SzokasokGroup->setVisible(mastercard::AsksAdultHabits(birth, today));
  const QSqlDatabase db = adatok->Adat();
  // Every mode except ViewEdit builds a new card: it copies the newest card, gives empty findings
  // their normal text and, in FromStatus mode, lays the status examination over them.
  if (mode_ != torzskardlg::CardMode::ViewEdit) {
    setWindowTitle(windowTitle() + QStringLiteral("    ") + merkunit::AgeText(birth, today));
    mastercard::Texts texts =
        mastercard::NewCardTexts(mastercard::NewestCard(db, currentpatient::Get().CurrentPatientId));
    mastercard::ApplyNormalFindings(texts);
    if (mode_ == torzskardlg::CardMode::FromStatus) mastercard::ApplyStatusExamination(texts, merkunit::StatusDefaults);
    ShowTexts(texts);
    // Id 0 and an empty read copy make SaveCard insert a new card.
    cardId_ = 0;
    read_ = {};
    ui_->DatumPicker->setDate(today);
    ui_->DatumPicker->setEnabled(true);
  } else {
    const QList<mastercard::CardDate> cards = mastercard::Cards(db, currentpatient::Get().CurrentPatientId);
    // If the chosen id is not among the patient's cards, the newest card is shown instead: with
    // ids 7 and 3 and id 5 chosen, card 3 is shown. With no cards the index is -1.
    int index = int(cards.size()) - 1;
    for (int i = 0; i < cards.size(); ++i)
      if (cards[i].id == selectedCardId_) index = i;
    const std::optional<QVariantMap> card =
        index >= 0 ? mastercard::ReadCard(db, cards[index].id) : std::nullopt;
    if (!card) {
      platform::ui::ShowWarning(QStringLiteral("A betegnek nincs törzskartonja!"), torzskardlg::kWarningCaption);
      return false;
    }
    cardId_ = cards[index].id;
    // The copy of what was read lets SaveCard refuse the update if the stored card has changed in
    // the meantime.
    read_ = mastercard::CardCopy(cardId_, *card);
    ShowTexts(mastercard::TextsOfRow(*card));
    ui_->DatumPicker->setDate(cards[index].date);
    ui_->DatumPicker->setEnabled(false);
  }
  for (int i = 0; i < 5; ++i) BNONevLabel[i]->setText(merkunit::LookupBno(EditCHR_BNO[i]->text(), true));
  ui_->EditSULY->setFocus();
  merkunit::ScaleFormToScreen(this);
  // This runs after ScaleFormToScreen so that the widths follow the scaled font.
  SizeShortEdits();
  return true;
}

void TTorzskarDlg::SizeShortEdits() {
  // Sized for their contents in the font the form was scaled to.
  auto fit = [](QLineEdit* e, const char* sample) {
    // For example, the weight edit gets the width of "000000" plus 16, set as both its minimum and
    // its maximum.
    const int width = e->fontMetrics().horizontalAdvance(QString::fromLatin1(sample)) + 16;
    e->setMinimumWidth(width);
    e->setMaximumWidth(width);
  };
  for (QLineEdit* e : {ui_->EditSULY, ui_->EditMAGASSAG}) fit(e, "000000");
  for (QLineEdit* e : {ui_->EditRRSYST, ui_->EditRRDIAST}) fit(e, "0000");
  for (QLineEdit* e : EditCHR_BNO) fit(e, "WWWWW");
  for (QLineEdit* e : EditMUTETEVE) fit(e, "00000");
  for (const char* column : {"ANTICONCIP", "NIKOTINEVE", "NIKOTINDB"}) fit(Edit(QString::fromLatin1(column)), "0000");
}

void TTorzskarDlg::ShowTexts(const mastercard::Texts& texts) {
  // An edit with no text for its column is emptied, since texts.value gives an empty string.
  for (auto it = edits_.begin(); it != edits_.end(); ++it) it.value()->setText(texts.value(it.key()));
}

mastercard::Texts TTorzskarDlg::Texts() const {
  mastercard::Texts texts;
  for (auto it = edits_.begin(); it != edits_.end(); ++it) texts[it.key()] = it.value()->text();
  return texts;
}

void TTorzskarDlg::Refocus(QWidget* w) {
  w->setFocus();
  // Focus is set again once the event loop has run, because a focus change still under way could
  // otherwise move it elsewhere.
  QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

bool TTorzskarDlg::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::MouseButtonRelease &&
      (edit == ui_->EditSULY || edit == ui_->EditMAGASSAG || edit == ui_->EditRRSYST || edit == ui_->EditRRDIAST)) {
    edit->selectAll();  // a click into a measurement selects it for typing over
  } else if (edit && event->type() == QEvent::FocusOut && !closing_ && isVisible() && controls::LeavesTheField(event) &&
             // "Rögzít" checks everything itself, "Mégsem" drops it: neither is held up here.
             QApplication::focusWidget() != ui_->RogzitBtn && QApplication::focusWidget() != ui_->MegsemBtn) {
    // A measurement edit's focus-out also passes the test above, but it matches neither test
    // below, so only codes and years are checked.
    for (int i = 0; i < 5; ++i) {
      // A wrong code or year gets the focus back through Refocus, inside its exit check.
      if (edit == EditCHR_BNO[i]) platform::ui::Guarded([this, i] { EditCHR_BNOExit(i + 1); });
      if (edit == EditMUTETEVE[i]) EditMUTETEVEExit(i + 1);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TTorzskarDlg::done(int result) {
  // accept and reject both end here, so closing_ is set before any focus-out that the closing
  // causes.
  closing_ = true;  // leaving a field on close checks nothing
  QDialog::done(result);
}

void TTorzskarDlg::BNOBtnClick(int n) {
  const auto bno = ShowfrmBNO(false);
  if (!bno) return;
  EditCHR_BNO[n - 1]->setText(bno->code);
  BNONevLabel[n - 1]->setText(bno->name);
  // Focus returns to the code field so that leaving it later runs the check.
  EditCHR_BNO[n - 1]->setFocus();
}

bool TTorzskarDlg::EditCHR_BNOExit(int n) {
  const QString name = merkunit::LookupBno(EditCHR_BNO[n - 1]->text(), false);
  BNONevLabel[n - 1]->setText(name);
  // LookupBno with false gives "-" for an unknown code; the label then shows "-" and the focus
  // stays in the field.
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
  QVariantMap values;
  try {
    values = mastercard::ValuesOfTexts(texts);
  } catch (const platform::sql::NotANumber& refusal) {
    platform::ui::ShowWarning(refusal.Message(), torzskardlg::kWarningCaption);
    // Each number column has its own caption, so the refusal's field picks exactly one edit to
    // refocus.
    for (const QString& column : mastercard::EditedColumns())
      if (mastercard::IsNumberColumn(column) && mastercard::NumberCaption(column) == refusal.Field())
        Refocus(Edit(column));
    return false;
  }
  // Years are checked again, each with its own warning, and the first wrong one stops the store.
  for (int n = 1; n <= 5; ++n)
    if (!EditMUTETEVEExit(n)) return false;
  // Only filled code fields are looked up; an empty code is stored as NULL.
  for (int n = 1; n <= 5; ++n)
    if (!EditCHR_BNO[n - 1]->text().trimmed().isEmpty() && !EditCHR_BNOExit(n)) return false;
  // A refused or failed store leaves the typed card for another try.
  const bool stored = platform::ui::GuardedStore(
      [&] {
        // cardId_ takes the stored card's id, so a new card is known by its id after the insert.
        cardId_ = mastercard::SaveCard(adatok->Adat(), read_, currentpatient::Get().CurrentPatientId,
                                       ui_->DatumPicker->date(), values);
      },
      [this] { Reload(); });
  if (!stored) return false;
  // The window closes only after a successful store.
  accept();
  return true;
}

void TTorzskarDlg::Reload() {
  const std::optional<QVariantMap> card = mastercard::ReadCard(adatok->Adat(), cardId_);
  if (!card) {
    reject();  // the card is gone: nothing left to show
    return;
  }
  read_ = mastercard::CardCopy(cardId_, *card);
  ShowTexts(mastercard::TextsOfRow(*card));
  for (int i = 0; i < 5; ++i) BNONevLabel[i]->setText(merkunit::LookupBno(EditCHR_BNO[i]->text(), true));
}

void TTorzskarDlg::MegsemBtnClick() { reject(); }

int ShowTorzskarDlg(torzskardlg::CardMode mode, int cardId) {
  return modal::Run<TTorzskarDlg>(TorzskarDlg, [&] { return new TTorzskarDlg(mode, cardId, platform::ui::WorkWindow()); },
                                  {.show = [](TTorzskarDlg& f) { return f.FormShow(); }});
}
