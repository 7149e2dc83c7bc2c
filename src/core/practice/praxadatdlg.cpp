#include "core/practice/praxadatdlg.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/adatok.h"
#include "core/staff/apolonokdlg.h"
#include "core/servicekeys.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/staff/orvosokdlg.h"
#include "core/services.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace {
const char* const kPasswordHint = "(változatlan)";

// Focus moved to another control of the dialog. Switching to another window or opening the
// edit's context menu takes the focus as well, but the field is not left: no exit check then.
bool LeavesTheField(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TPraxadatDlg::TPraxadatDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Praxisadatok"));
  for (const QString& c : praxadatrecord::EditedColumns()) {
    auto* e = new QLineEdit(this);
    e->setObjectName(c);
    edits_.insert(c, e);
  }
  Edit("Megyekod")->setMaxLength(2);
  Edit("Naplokotet")->setMaxLength(1);
  Edit("HelyettDatum")->setMaxLength(10);
  for (int i = 1; i <= 3; ++i) Edit(QStringLiteral("Helyettes%1Pecset").arg(i))->setMaxLength(5);
  auto passwordEdit = [this](const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(10);  // as long as the login accepts
    e->setPlaceholderText(QString::fromUtf8(kPasswordHint));
    return e;
  };
  JelszoEdit = passwordEdit(QStringLiteral("JelszoEdit"));
  for (int i = 0; i < 3; ++i)
    HelyettesJelszoEdit[i] = passwordEdit(QStringLiteral("Helyettes%1JelszoEdit").arg(i + 1));

  // One grid, so every field starts at the same left edge: labels in column 0, the fields of
  // the practice and the doctor across columns 1-5, a substitute's name, stamp and password in
  // columns 1, 3 and 5.
  auto* fields = new QGridLayout;
  int row = 0;
  auto addRow = [&](const char* caption, QLineEdit* edit) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setBuddy(edit);
    fields->addWidget(label, row, 0);
    fields->addWidget(edit, row, 1, 1, 5);
    ++row;
  };
  addRow("Szolgáltató neve:", Edit("MukodtetoNev"));
  addRow("Szolgáltató címe:", Edit("Mukodtetocim"));
  addRow("Telefon:", Edit("MukodtetoTel"));
  addRow("E-mail cím:", Edit("Email"));
  addRow("Szolgáltató OEP kódja:", Edit("Mukodkod"));
  addRow("Megyekód:", Edit("Megyekod"));
  addRow("Szolgálati (ÁNTSZ) kód:", Edit("SZOLGKOD"));
  addRow("ÁNTSZ engedély száma:", Edit("ANTSZengszam"));
  addRow("Forgalmi napló kötetszáma:", Edit("Naplokotet"));
  fields->setRowMinimumHeight(row++, 8);
  addRow("Orvos neve:", Edit("Orvosnev"));
  addRow("Orvos pecsétszáma:", Edit("OrvosPecset"));
  addRow("Belépési jelszó:", JelszoEdit);
  fields->setRowMinimumHeight(row++, 8);
  for (int i = 0; i < 3; ++i, ++row) {
    const QString n = QString::number(i + 1);
    fields->addWidget(new QLabel(n + QStringLiteral(". helyettes neve:"), this), row, 0);
    fields->addWidget(Edit("Helyettes" + n), row, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pecsétszáma:"), this), row, 2);
    fields->addWidget(Edit("Helyettes" + n + "Pecset"), row, 3);
    fields->addWidget(new QLabel(QStringLiteral("Jelszava:"), this), row, 4);
    fields->addWidget(HelyettesJelszoEdit[i], row, 5);
  }
  // The two labels read as one sentence before the date field.
  auto* permanent = new QHBoxLayout;
  permanent->setSpacing(QFontMetrics(font()).horizontalAdvance(u' '));
  auto* permanentLabel = new QLabel(QStringLiteral("Tartós"), this);
  auto* permanentRest = new QLabel(QStringLiteral("helyettesítés esetén annak kezdő dátuma:"), this);
  permanentRest->setBuddy(Edit("HelyettDatum"));
  permanent->addWidget(permanentLabel);
  permanent->addWidget(permanentRest);
  permanent->addStretch(1);
  fields->addLayout(permanent, row, 0, 1, 3);
  fields->addWidget(Edit("HelyettDatum"), row, 3);
  fields->setColumnStretch(1, 3);
  fields->setColumnStretch(3, 1);
  fields->setColumnStretch(5, 1);

  auto* ojote = new QGroupBox(QStringLiteral("Online jogviszony ellenőrzés"), this);
  auto* ojoteForm = new QFormLayout(ojote);
  ojoteForm->addRow(QStringLiteral("Felhasználónév:"), Edit("OJOTEusernev"));
  ojoteForm->addRow(QStringLiteral("Jelszó:"), Edit("OJOTEjelszo"));
  auto* ejel = new QGroupBox(QStringLiteral("E-jelentés"), this);
  auto* ejelForm = new QFormLayout(ejel);
  ejelForm->addRow(QStringLiteral("Felhasználónév:"), Edit("EJELusernev"));
  ejelForm->addRow(QStringLiteral("Jelszó:"), Edit("EJELjelszo"));

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setToolTip(QStringLiteral("Változások rögzítése"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  OrvosokBtn = new QPushButton(QStringLiteral("Orvosok szakvizsgái"), this);
  ApolonokBtn = new QPushButton(QStringLiteral("Ápolónők"), this);
  SugoBtn = new QPushButton(QStringLiteral("Súgó"), this);

  merkunit::GiveAccelerators({OKBtn, CancelBtn, OrvosokBtn, ApolonokBtn, SugoBtn});
  auto* services = new QHBoxLayout;
  services->addWidget(ojote);
  services->addWidget(ejel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OrvosokBtn);
  buttons->addWidget(ApolonokBtn);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(SugoBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(services);
  layout->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtnClick()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(OrvosokBtn, &QPushButton::clicked, this, [] { platform::ui::Guarded(ShowOrvosokDlg); });
  connect(ApolonokBtn, &QPushButton::clicked, this, [] { platform::ui::Guarded(ShowApolonokDlg); });
  connect(SugoBtn, &QPushButton::clicked, this, [this] { SugoBtnClick(); });
  for (const char* c : {"HelyettDatum", "Naplokotet", "OJOTEjelszo", "EJELjelszo"})
    Edit(QString::fromLatin1(c))->installEventFilter(this);
}

TPraxadatDlg::~TPraxadatDlg() {
  if (PraxadatDlg == this) PraxadatDlg = nullptr;
}

void TPraxadatDlg::FormShow() {
  record_ = praxadatrecord::Read(adatok->Adat());
  for (const QString& c : praxadatrecord::EditedColumns()) Edit(c)->setText(record_.fields[c]);
  JelszoEdit->clear();
  for (QLineEdit* e : HelyettesJelszoEdit) e->clear();
  const bool service = merkunit::ServiceLogin;
  for (const QString& c : praxadatrecord::ServiceColumns()) Edit(c)->setEnabled(service);
  if (!service) {
    Edit("OJOTEjelszo")->setEchoMode(QLineEdit::Password);
    Edit("EJELjelszo")->setEchoMode(QLineEdit::Password);
  }
  ApolonokBtn->setVisible(merkunit::EditionCode == "PR");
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

void TPraxadatDlg::SugoBtnClick() { services::Run(servicekeys::help::Topic(praxadatdlg::kHelpContext)); }

bool TPraxadatDlg::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::FocusOut && isVisible() && LeavesTheField(event)) {
    const bool ok = edit == Edit("HelyettDatum") ? HelyettDatumExit()
                    : edit == Edit("Naplokotet") ? NaplokotetExit()
                                                 : true;
    if (!ok) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  } else if (edit && event->type() == QEvent::MouseButtonPress &&
             edit->echoMode() == QLineEdit::Password && platform::ui::IsCtrlHeld()) {
    // Ctrl-click shows a service password in clear until the dialog closes.
    edit->setEchoMode(QLineEdit::Normal);
  }
  return QDialog::eventFilter(watched, event);
}

bool TPraxadatDlg::OKBtnClick() {
  // The exit checks again: a click on OK may come straight from an unchecked edit.
  if (!HelyettDatumExit()) {
    Edit("HelyettDatum")->setFocus();
    return false;
  }
  if (Edit("Naplokotet")->isEnabled() && !NaplokotetExit()) {
    Edit("Naplokotet")->setFocus();
    return false;
  }
  praxadatrecord::TPraxadat changed = record_;
  for (const QString& c : praxadatrecord::EditedColumns()) changed.fields[c] = Edit(c)->text();
  praxadatrecord::TNewPasswords np;
  np.practice = JelszoEdit->text();
  for (int i = 0; i < 3; ++i) np.substitutes[i] = HelyettesJelszoEdit[i]->text();
  try {
    if (praxadatrecord::NewPasswordsClash(adatok->Adat(), np)) {
      platform::ui::ShowWarning(QString::fromUtf8(praxadatrecord::kPasswordTaken),
                                QStringLiteral("Hiba!"));
      return false;
    }
    praxadatrecord::Save(adatok->Adat(), changed, np);
    merkunit::LoadPracticeData();
    record_ = praxadatrecord::Read(adatok->Adat());
  } catch (const std::exception& e) {
    platform::ui::ShowError(platform::ui::DatabaseErrorText(e), QStringLiteral("Hiba!"));
    return false;
  }
  JelszoEdit->clear();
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
