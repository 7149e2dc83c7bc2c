/*
 * Implements the examination form for one kind of examination. The constructor maps the three
 * result buttons to the drivingrules result ids and fills the restriction list. FormShow fixes the
 * visit day and the patient texts, hides the licence-only widgets in boat mode, then calls Reload.
 * Reload reads the day's stored examination together with a read copy, which RogzitBtnClick later
 * hands to the store. CsoportEditChange derives the next-examination date and the fee from age,
 * group and kind. Both Reload and CsoportEditChange depend on visitDay_, which FormShow sets
 * before they run.
 */
#include "certificates/driving/jogsidlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "certificates/driving/boatsign.h"
#include "certificates/driving/drivingstore.h"
#include "certificates/driving/fitnessopinion.h"
#include "certificates/driving/licencerestrictions.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/visit/openvisit.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_jogsidlg.h"

TJogsiDlg::TJogsiDlg(drivingrules::ExamKind kind, QWidget* parent) : QDialog(parent), kind_(kind), ui_(std::make_unique<Ui::TJogsiDlg>()) {
  ui_->setupUi(this);
  Eredmeny = new QButtonGroup(this);
  Eredmeny->setObjectName(QStringLiteral("Eredmeny"));
  // The button ids are the stored result values, so checkedId() and button(alkalmas) translate
  // directly between the radio buttons and the stored column.
  Eredmeny->addButton(ui_->Eredmeny0, drivingrules::kUnfit);
  Eredmeny->addButton(ui_->Eredmeny1, drivingrules::kFit);
  Eredmeny->addButton(ui_->Eredmeny2, drivingrules::kFitWithRestriction);
  ui_->KorlatCombo->addItems(licencerestrictions::Items());
  // Index -1 leaves no restriction chosen, and RogzitBtnClick then passes an empty string to
  // ConditionText.
  ui_->KorlatCombo->setCurrentIndex(-1);
  ui_->Hajokep->setPixmap(QPixmap::fromImage(boatsign::BoatPicture()));

  // Every group change recomputes the next-examination date and overwrites any date picked by
  // hand.
  connect(ui_->CsoportEdit, &QSpinBox::valueChanged, this,
          [this] { platform::ui::Guarded([this] { CsoportEditChange(); }); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TJogsiDlg::RogzitBtnClick, &TJogsiDlg::Reload));
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->MegsemBtn});
}

TJogsiDlg::~TJogsiDlg() {
  // The global pointer is cleared only while it still points at this dialog, so a newer instance
  // stays registered.
  if (JogsiDlg == this) JogsiDlg = nullptr;
}

void TJogsiDlg::FormShow() {
  const currentpatient::Patient& p = currentpatient::Get();
  // The open visit's day serves as the examination date, the day whose stored row is looked up,
  // and the base for the next examination.
  visitDay_ = openvisit::ForDocument().date;
  ui_->NevText->setText(p.CurrentPatientName);
  ui_->SzulText->setText(p.BirthDateText());
  ui_->CimText->setText(p.CurrentPatientAddress);
  ui_->Vizsgdatum->setText(merkunit::FormatDateHu(visitDay_));

  const bool boat = drivingrules::IsBoat(kind_);
  setWindowTitle(boat ? QStringLiteral("Belvizi kishajó vezető alkalmassági vizsgálat")
                      : QStringLiteral("Gépjárművezetői alkalmassági vizsgálat"));
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Szig, ui_->SzigLabel, ui_->GroupBox1, ui_->CsopLabel, ui_->CsoportEdit})
    w->setVisible(!boat);
  ui_->Hajokep->setVisible(boat);

  Reload();
  merkunit::ScaleFormToScreen(this);
}

void TJogsiDlg::Reload() {
  const bool boat = drivingrules::IsBoat(kind_);
  drivingstore::Opened opened =
      drivingstore::OpenExamination(adatok->Adat(), currentpatient::Get().CurrentPatientId, visitDay_, kind_);
  read_ = std::move(opened.read);
  const std::optional<drivingstore::Examination>& stored = opened.stored;
  exists_ = stored.has_value();
  {
    // The group is set before the next examination is worked out once, below.
    const QSignalBlocker quiet(ui_->CsoportEdit);
    // A boat examination always uses group 1, and a day with no stored examination also starts at
    // group 1.
    ui_->CsoportEdit->setValue(boat || !stored ? 1 : stored->csoport);
  }
  // A stored examination with a valid next date then replaces the date computed here.
  CsoportEditChange();
  if (stored) {
    ui_->Szig->setText(stored->szigsz);
    ui_->Jogsiszama->setText(stored->jogsiszama);
    ui_->Jogsikorlat->setText(stored->elozofelt);
    // If the stored result has no matching button, the previous check is left as it was.
    if (QAbstractButton* b = Eredmeny->button(stored->alkalmas)) b->setChecked(true);
    // findText returns -1 when the stored text is not among the items, which leaves nothing
    // chosen.
    ui_->KorlatCombo->setCurrentIndex(ui_->KorlatCombo->findText(stored->feltetel));
    // A stored examination shows the date it was given, so storing it again keeps it.
    if (stored->kovvizsg.isValid()) ui_->DateTimePicker1->setDate(stored->kovvizsg);
  } else {
    ui_->Szig->clear();
    ui_->Jogsiszama->clear();
    ui_->Jogsikorlat->clear();
    // A new examination starts as fit.
    Eredmeny->button(drivingrules::kFit)->setChecked(true);
    ui_->KorlatCombo->setCurrentIndex(-1);
  }
}

void TJogsiDlg::CsoportEditChange() {
  const auto age = drivingrules::AgeAt(currentpatient::Get().CurrentPatientBirthDate, visitDay_);
  const int group = drivingrules::IsBoat(kind_) ? 1 : ui_->CsoportEdit->value();
  // An unknown age counts as 0 when the schedule is chosen.
  const drivingrules::Schedule s = drivingrules::ScheduleFor(age.value_or(0), group, kind_);
  // The schedule's years are counted from the visit day, not from today.
  ui_->DateTimePicker1->setDate(drivingrules::NextExamination(visitDay_, s.years));
  ui_->FizText->setText(drivingrules::FeeText(drivingstore::Fee(adatok->Torzs(), s.fee)));
}

bool TJogsiDlg::RogzitBtnClick() {
  const bool boat = drivingrules::IsBoat(kind_);
  // Only licence mode requires the ID number, and a value made only of blanks counts as empty.
  if (!boat && ui_->Szig->text().trimmed().isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("A személyi ig. száma mindenképpen beírandó!"), QStringLiteral("Figyelem!"));
    ui_->Szig->setFocus();
    return false;
  }
  drivingstore::Examination e;
  e.betegID = currentpatient::Get().CurrentPatientId;
  e.kind = kind_;
  e.datum = visitDay_;
  e.szigsz = ui_->Szig->text();
  e.jogsiszama = ui_->Jogsiszama->text();
  e.elozofelt = ui_->Jogsikorlat->text();
  // If no button is checked, the result falls back to fit.
  e.alkalmas = Eredmeny->checkedId() < 0 ? drivingrules::kFit : Eredmeny->checkedId();
  e.kovvizsg = ui_->DateTimePicker1->date();
  // The restriction text is used only when an item is chosen; ConditionText combines it with the
  // result.
  e.feltetel = drivingrules::ConditionText(e.alkalmas, ui_->KorlatCombo->currentIndex() < 0 ? QString() : ui_->KorlatCombo->currentText());
  e.orvos = merkunit::CurrentDoctorStamp;
  e.csoport = boat ? 1 : ui_->CsoportEdit->value();
  // The store receives the read copy taken by Reload, and e takes the id the store returns.
  e.id = drivingstore::StoreExamination(adatok->Adat(), e, read_);
  exists_ = true;
  // The print outcome does not change the return value: the examination counts as stored whether
  // or not the opinion is printed.
  fitnessopinion::PrintOpinion(adatok->Adat(), e);
  return true;
}

// Returns true only when the dialog closed as Accepted.
bool ShowJogsiDlg(drivingrules::ExamKind kind) {
  return modal::Run<TJogsiDlg>(JogsiDlg, [kind] { return new TJogsiDlg(kind, platform::ui::WorkWindow()); },
                               {.show = [](TJogsiDlg& f) {
                                 f.FormShow();
                                 return true;
                               }}) == QDialog::Accepted;
}
