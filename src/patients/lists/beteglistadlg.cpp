#include "patients/lists/beteglistadlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/lists/blistaablak.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace {

// The field's date text, empty when nothing is typed (the mask's blanks and dots only).
QString CriteriaDateText(const TMaskedDatum* field) {
  const QString text = field->Text();
  QString digits = text;
  digits.remove(u' ').remove(u'.');
  return digits.isEmpty() ? QString() : text.trimmed();
}

}  // namespace

TBeteglistaDlg::TBeteglistaDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BeteglistaDlg"));
  setWindowTitle(QStringLiteral("Beteglista válogatási feltételei"));

  SzulTolDatum = new TMaskedDatum(this);
  SzulTolDatum->setObjectName(QStringLiteral("SzulTolDatum"));
  SzulIgDatum = new TMaskedDatum(this);
  SzulIgDatum->setObjectName(QStringLiteral("SzulIgDatum"));
  CimEdit = new QLineEdit(this);
  CimEdit->setObjectName(QStringLiteral("CimEdit"));
  CimEdit->setMaxLength(30);
  NemCombo = new QComboBox(this);
  NemCombo->setObjectName(QStringLiteral("NemCombo"));
  auto* kindBox = new QGroupBox(this);
  kindBox->setObjectName(QStringLiteral("TipusGroup"));
  PraxisbeliRadio = new QRadioButton(QStringLiteral("Praxisbeli"), kindBox);
  PraxisbeliRadio->setObjectName(QStringLiteral("PraxisbeliRadio"));
  AmbulansRadio = new QRadioButton(QStringLiteral("Ambuláns"), kindBox);
  AmbulansRadio->setObjectName(QStringLiteral("AmbulansRadio"));
  MindkettoRadio = new QRadioButton(QStringLiteral("Mindkettő"), kindBox);
  MindkettoRadio->setObjectName(QStringLiteral("MindkettoRadio"));
  VeszelyCheck = new QCheckBox(QStringLiteral("Veszélyeztetett:"), this);
  VeszelyCheck->setObjectName(QStringLiteral("VeszelyCheck"));
  VeszelyCombo = new QComboBox(this);
  VeszelyCombo->setObjectName(QStringLiteral("VeszelyCombo"));
  VeszelyCombo->addItems(patientlist::AtRiskItems());
  ListazBtn = new QPushButton(QStringLiteral("Listáz"), this);
  ListazBtn->setObjectName(QStringLiteral("ListazBtn"));
  ListazBtn->setDefault(true);
  KilepBtn = new QPushButton(QStringLiteral("Kilépés"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));

  auto* kindLayout = new QHBoxLayout(kindBox);
  kindLayout->addWidget(PraxisbeliRadio);
  kindLayout->addWidget(AmbulansRadio);
  kindLayout->addWidget(MindkettoRadio);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Szül. dátuma:"), this), 0, 0);
  auto* dates = new QHBoxLayout;
  dates->addWidget(SzulTolDatum);
  dates->addWidget(new QLabel(QStringLiteral("--"), this));
  dates->addWidget(SzulIgDatum);
  dates->addStretch(1);
  grid->addLayout(dates, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Lakcíme:"), this), 1, 0);
  grid->addWidget(CimEdit, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Neme:"), this), 2, 0);
  grid->addWidget(NemCombo, 2, 1, Qt::AlignLeft);
  grid->addWidget(kindBox, 3, 0, 1, 2);
  grid->addWidget(VeszelyCheck, 4, 0);
  grid->addWidget(VeszelyCombo, 4, 1, Qt::AlignLeft);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ListazBtn);
  buttons->addWidget(KilepBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(new QLabel(QStringLiteral("Listázandók azok a páciensek, akiknek:"), this));
  main->addLayout(grid);
  main->addStretch(1);
  main->addLayout(buttons);

  merkunit::GiveAccelerators({ListazBtn, KilepBtn});
  connect(VeszelyCheck, &QCheckBox::toggled, this, [this] { VeszelyCheckClick(); });
  connect(ListazBtn, &QPushButton::clicked, this, [this] { ListazBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  SzulTolDatum->installEventFilter(this);
  SzulIgDatum->installEventFilter(this);
}

TBeteglistaDlg::~TBeteglistaDlg() {
  if (BeteglistaDlg == this) BeteglistaDlg = nullptr;
}

void TBeteglistaDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TBeteglistaDlg::FormShow() {
  NemCombo->clear();
  NemCombo->addItems(patientlist::SexItems(merkunit::EditionCode));
  NemCombo->setCurrentIndex(0);
  SzulTolDatum->SetText(TMaskedDatum::kClearText);
  SzulIgDatum->SetText(TMaskedDatum::kClearText);
  CimEdit->clear();
  VeszelyCombo->setCurrentIndex(0);
  VeszelyCombo->setEnabled(false);
  PraxisbeliRadio->setChecked(true);
  VeszelyCheck->setChecked(false);
  const bool paediatric = merkunit::EditionCode == QStringLiteral("GY");
  VeszelyCheck->setVisible(paediatric);
  VeszelyCombo->setVisible(paediatric);
  merkunit::ScaleFormToScreen(this);
  SzulTolDatum->setFocus();
}

void TBeteglistaDlg::VeszelyCheckClick() { VeszelyCombo->setEnabled(VeszelyCheck->isChecked()); }

bool TBeteglistaDlg::DateFieldExit(TMaskedDatum* field) {
  const QString text = CriteriaDateText(field);
  QDate date;
  if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) return true;
  platform::ui::ShowWarning(QString::fromUtf8(patientlist::kBadDate), QStringLiteral("Hiba!"));
  field->setFocus();
  warnedField_ = field;
  return false;
}

bool TBeteglistaDlg::DatesValid() {
  for (TMaskedDatum* field : {SzulTolDatum, SzulIgDatum}) {
    QDate date;
    const QString text = CriteriaDateText(field);
    if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) continue;
    // Clicking "Listáz" left the field, which has just warned and taken the focus back.
    if (warnedField_ == field && field->hasFocus()) return false;
    return DateFieldExit(field);
  }
  return true;
}

patientlist::Criteria TBeteglistaDlg::CurrentCriteria() const {
  patientlist::Criteria c;
  c.fromDate = CriteriaDateText(SzulTolDatum);
  c.toDate = CriteriaDateText(SzulIgDatum);
  c.address = CimEdit->text();
  c.sexIndex = NemCombo->currentIndex();
  c.sexText = NemCombo->currentText();
  c.kind = AmbulansRadio->isChecked()    ? patientlist::Kind::Ambulant
           : MindkettoRadio->isChecked() ? patientlist::Kind::Both
                                         : patientlist::Kind::Enrolled;
  // The category counts only where it is offered, and only while ticked.
  c.atRisk = merkunit::EditionCode == QStringLiteral("GY") && VeszelyCheck->isChecked();
  c.atRiskIndex = VeszelyCombo->currentIndex();
  c.atRiskText = VeszelyCombo->currentText();
  return c;
}

void TBeteglistaDlg::ListazBtnClick() {
  // A date typed in and then listed at once (Enter) has not been checked on leaving the field.
  if (!DatesValid()) return;
  warnedField_ = nullptr;
  feltetel.clear();
  Query = patientlist::BuildQuery(CurrentCriteria());
  feltetel = Query.feltetel;
  bool any = false;
  if (!platform::ui::Guarded([&] {
        any = !patientlist::Load(adatok->Adat(), Query, patientlist::SortKey::Name).empty();
      }))
    return;
  if (any)
    ShowBlistaablak();
  else
    platform::ui::ShowWarning(QString::fromUtf8(patientlist::kNoRows), QStringLiteral("Figyelem"));
}

bool TBeteglistaDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && isVisible()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      DateFieldExit(static_cast<TMaskedDatum*>(watched));
  }
  return QDialog::eventFilter(watched, event);
}

void ShowBeteglistaDlg() {
  modal::Run<TBeteglistaDlg>(BeteglistaDlg, [] { return new TBeteglistaDlg(QApplication::activeWindow()); });
}
