/*
 * Edits the single practice record. FormShow loads it through praxadatrecord::Read into line edits
 * found by column name, and locks the service-only columns unless the service login is active.
 * OKBtnClick checks the record, writes it and reads it back. Three edits are checked when focus
 * leaves them and again on OK. New passwords are write-only: their edits start empty on each show
 * and are cleared after a successful save. On a write conflict a reload is offered, and the
 * doctors' and nurses' lists open as separate guarded dialogs.
 */
#include "core/practice/praxadatdlg.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/controls/fieldexit.h"
#include "core/modal.h"
#include "core/adatok.h"
#include "core/staff/apolonokdlg.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/staff/orvosokdlg.h"
#include "core/services.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_praxadatdlg.h"

TPraxadatDlg::TPraxadatDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TPraxadatDlg>()) {
  ui_->setupUi(this);
  // The practice's fields are named for their columns.
  for (const QString& c : praxadatrecord::EditedColumns()) edits_.insert(c, findChild<QLineEdit*>(c));
  HelyettesJelszoEdit = {ui_->Helyettes1JelszoEdit, ui_->Helyettes2JelszoEdit, ui_->Helyettes3JelszoEdit};
  // The two labels read as one sentence before the date field.
  ui_->permanent->setSpacing(QFontMetrics(font()).horizontalAdvance(u' '));

  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtnClick()) accept();
  });
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->OrvosokBtn, &QPushButton::clicked, this, [] { platform::ui::Guarded(ShowOrvosokDlg); });
  connect(ui_->ApolonokBtn, &QPushButton::clicked, this, [] { platform::ui::Guarded(ShowApolonokDlg); });
  modal::WireHelp(this, praxadatdlg::kHelpContext);
  // Only these five edits are filtered: the first three for their exit checks, the two service
  // passwords for the Ctrl-click reveal.
  for (const char* c : {"HelyettDatum", "Naplokotet", "OrvosPecset", "OJOTEjelszo", "EJELjelszo"})
    Edit(QString::fromLatin1(c))->installEventFilter(this);
}

TPraxadatDlg::~TPraxadatDlg() {
  if (PraxadatDlg == this) PraxadatDlg = nullptr;
}

void TPraxadatDlg::FormShow() {
  // The record is reread on each show so that record_, and its copy of the row, match what OK will
  // later write over.
  record_ = praxadatrecord::Read(adatok->Adat());
  for (const QString& c : praxadatrecord::EditedColumns()) Edit(c)->setText(record_.fields[c]);
  ui_->JelszoEdit->clear();
  for (QLineEdit* e : HelyettesJelszoEdit) e->clear();
  // Without the service login the service columns are disabled, so OKBtnClick keeps their stored
  // values, and the two external-service passwords are masked.
  const bool service = merkunit::ServiceLogin;
  for (const QString& c : praxadatrecord::ServiceColumns()) Edit(c)->setEnabled(service);
  if (!service) {
    Edit("OJOTEjelszo")->setEchoMode(QLineEdit::Password);
    Edit("EJELjelszo")->setEchoMode(QLineEdit::Password);
  }
  ui_->ApolonokBtn->setVisible(merkunit::EditionCode == "PR");
  merkunit::ScaleFormToScreen(this, -1, -1);
}

bool TPraxadatDlg::HelyettDatumExit() {
  if (praxadatrecord::SubstitutionDateValid(Edit("HelyettDatum")->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(praxadatrecord::kDateFormat),
                            QStringLiteral("Érvénytelen dátum!"));
  return false;
}

bool TPraxadatDlg::NaplokotetExit() {
  if (praxadatrecord::JournalVolumeValid(Edit("Naplokotet")->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(praxadatrecord::kJournalVolumeRange),
                            QStringLiteral("Hiba!"));
  return false;
}

bool TPraxadatDlg::OrvosPecsetExit() {
  if (praxadatrecord::StampValid(Edit("OrvosPecset")->text())) return true;
  platform::ui::ShowWarning(QString::fromUtf8(praxadatrecord::kStampFormat), QStringLiteral("Hiba!"));
  return false;
}

bool TPraxadatDlg::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // The check runs only while the dialog is visible and only for the focus changes that
  // controls::LeavesTheField accepts.
  if (edit && event->type() == QEvent::FocusOut && isVisible() && controls::LeavesTheField(event)) {
    const bool ok = edit == Edit("HelyettDatum") ? HelyettDatumExit()
                    : edit == Edit("Naplokotet")  ? NaplokotetExit()
                    : edit == Edit("OrvosPecset") ? OrvosPecsetExit()
                                                  : true;
    // Focus is given back on a zero-delay timer, after Qt has finished moving it to the next
    // widget; a setFocus inside the FocusOut handling would be overridden.
    if (!ok) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  } else if (edit && event->type() == QEvent::MouseButtonPress &&
             edit->echoMode() == QLineEdit::Password && platform::ui::IsCtrlHeld()) {
    // Ctrl-click shows a service password in clear until the dialog closes.
    edit->setEchoMode(QLineEdit::Normal);
  }
  // No event is consumed here; the base filter still receives every one.
  return QDialog::eventFilter(watched, event);
}

bool TPraxadatDlg::OKBtnClick() {
  // The exit checks again: a click on OK may come straight from an unchecked edit.
  if (!HelyettDatumExit()) {
    Edit("HelyettDatum")->setFocus();
    return false;
  }
  // Disabled (service-locked) edits are not checked, since the user cannot correct them; the
  // substitution date is always checked.
  if (Edit("Naplokotet")->isEnabled() && !NaplokotetExit()) {
    Edit("Naplokotet")->setFocus();
    return false;
  }
  if (Edit("OrvosPecset")->isEnabled() && !OrvosPecsetExit()) {
    Edit("OrvosPecset")->setFocus();
    return false;
  }
  // Starting from the record as read is what lets locked columns keep their stored values.
  praxadatrecord::TPraxadat changed = record_;
  // A locked edit keeps the stored value: an edit's length limit must not cut what it only shows.
  for (const QString& c : praxadatrecord::EditedColumns())
    if (Edit(c)->isEnabled()) changed.fields[c] = Edit(c)->text();
  praxadatrecord::TNewPasswords np;
  np.practice = ui_->JelszoEdit->text();
  for (int i = 0; i < 3; ++i) np.substitutes[i] = HelyettesJelszoEdit[i]->text();
  try {
    // The clash check comes before Save, so a duplicate password writes nothing.
    if (praxadatrecord::NewPasswordsClash(adatok->Adat(), np)) {
      platform::ui::ShowWarning(QString::fromUtf8(praxadatrecord::kPasswordTaken),
                                QStringLiteral("Hiba!"));
      return false;
    }
    praxadatrecord::Save(adatok->Adat(), changed, np);
    // Reloading the practice data and rereading record_ makes a later OK compare against the row
    // just written, not the one it replaced.
    merkunit::LoadPracticeData();
    record_ = praxadatrecord::Read(adatok->Adat());
  } catch (const platform::sql::WriteConflict& conflict) {
    // The dialog stays open either way; accepting the reload refills every field from the database
    // and drops what was typed.
    if (platform::ui::OfferReload(conflict)) FormShow();
    return false;
  } catch (const std::exception& e) {
    // A value the record cannot hold is the user's to mend; nothing was written.
    platform::ui::ShowDatabaseError(e, QStringLiteral("Hiba!"));
    return false;
  }
  // The password edits are cleared only on success, so after a failed save the typed passwords
  // remain for another try.
  ui_->JelszoEdit->clear();
  for (QLineEdit* e : HelyettesJelszoEdit) e->clear();
  return true;
}

void ShowPraxadatDlg() {
  // A practice record that cannot be read is reported and the dialog is not opened.
  modal::Run<TPraxadatDlg>(PraxadatDlg, [] { return new TPraxadatDlg; }, {.show = [](TPraxadatDlg& form) {
                             form.FormShow();
                             return true;
                           }});
}
