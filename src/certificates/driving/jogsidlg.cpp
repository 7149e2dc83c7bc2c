#include "certificates/driving/jogsidlg.h"

#include <QApplication>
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
#include "ui_jogsidlg.h"

TJogsiDlg::TJogsiDlg(drivingrules::ExamKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  Ui::TJogsiDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  Eredmeny = new QButtonGroup(this);
  Eredmeny->setObjectName(QStringLiteral("Eredmeny"));
  Eredmeny->addButton(ui.Eredmeny0, drivingrules::kUnfit);
  Eredmeny->addButton(ui.Eredmeny1, drivingrules::kFit);
  Eredmeny->addButton(ui.Eredmeny2, drivingrules::kFitWithRestriction);
  KorlatCombo->addItems(licencerestrictions::Items());
  KorlatCombo->setCurrentIndex(-1);
  Hajokep->setPixmap(QPixmap::fromImage(boatsign::BoatPicture()));

  connect(CsoportEdit, &QSpinBox::valueChanged, this,
          [this] { platform::ui::Guarded([this] { CsoportEditChange(); }); });
  connect(RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TJogsiDlg::RogzitBtnClick, &TJogsiDlg::Reload));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn});
}

void TJogsiDlg::TakeWidgets(const Ui::TJogsiDlg& ui) {
  NevText = ui.NevText;
  SzulText = ui.SzulText;
  CimText = ui.CimText;
  Vizsgdatum = ui.Vizsgdatum;
  FizText = ui.FizText;
  SzigLabel = ui.SzigLabel;
  Szig = ui.Szig;
  GroupBox1 = ui.GroupBox1;
  Jogsiszama = ui.Jogsiszama;
  Jogsikorlat = ui.Jogsikorlat;
  KorlatCombo = ui.KorlatCombo;
  CsopLabel = ui.CsopLabel;
  CsoportEdit = ui.CsoportEdit;
  DateTimePicker1 = ui.DateTimePicker1;
  Hajokep = ui.Hajokep;
  RogzitBtn = ui.RogzitBtn;
  MegsemBtn = ui.MegsemBtn;
}

TJogsiDlg::~TJogsiDlg() {
  if (JogsiDlg == this) JogsiDlg = nullptr;
}

void TJogsiDlg::FormShow() {
  const currentpatient::Patient& p = currentpatient::Get();
  visitDay_ = openvisit::ForDocument().date;
  NevText->setText(p.CurrentPatientName);
  SzulText->setText(p.BirthDateText());
  CimText->setText(p.CurrentPatientAddress);
  Vizsgdatum->setText(merkunit::FormatDateHu(visitDay_));

  const bool boat = drivingrules::IsBoat(kind_);
  setWindowTitle(boat ? QStringLiteral("Belvizi kishajó vezető alkalmassági vizsgálat")
                      : QStringLiteral("Gépjárművezetői alkalmassági vizsgálat"));
  for (QWidget* w : std::initializer_list<QWidget*>{Szig, SzigLabel, GroupBox1, CsopLabel, CsoportEdit})
    w->setVisible(!boat);
  Hajokep->setVisible(boat);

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
    const QSignalBlocker quiet(CsoportEdit);
    CsoportEdit->setValue(boat || !stored ? 1 : stored->csoport);
  }
  CsoportEditChange();
  if (stored) {
    Szig->setText(stored->szigsz);
    Jogsiszama->setText(stored->jogsiszama);
    Jogsikorlat->setText(stored->elozofelt);
    if (QAbstractButton* b = Eredmeny->button(stored->alkalmas)) b->setChecked(true);
    KorlatCombo->setCurrentIndex(KorlatCombo->findText(stored->feltetel));
    // A stored examination shows the date it was given, so storing it again keeps it.
    if (stored->kovvizsg.isValid()) DateTimePicker1->setDate(stored->kovvizsg);
  } else {
    Szig->clear();
    Jogsiszama->clear();
    Jogsikorlat->clear();
    Eredmeny->button(drivingrules::kFit)->setChecked(true);
    KorlatCombo->setCurrentIndex(-1);
  }
}

void TJogsiDlg::CsoportEditChange() {
  const auto age = drivingrules::AgeAt(currentpatient::Get().CurrentPatientBirthDate, visitDay_);
  const int group = drivingrules::IsBoat(kind_) ? 1 : CsoportEdit->value();
  const drivingrules::Schedule s = drivingrules::ScheduleFor(age.value_or(0), group, kind_);
  DateTimePicker1->setDate(drivingrules::NextExamination(visitDay_, s.years));
  FizText->setText(drivingrules::FeeText(drivingstore::Fee(adatok->Torzs(), s.fee)));
}

bool TJogsiDlg::RogzitBtnClick() {
  const bool boat = drivingrules::IsBoat(kind_);
  if (!boat && Szig->text().trimmed().isEmpty()) {
    platform::ui::ShowWarning(QStringLiteral("A személyi ig. száma mindenképpen beírandó!"), QStringLiteral("Figyelem!"));
    Szig->setFocus();
    return false;
  }
  drivingstore::Examination e;
  e.betegID = currentpatient::Get().CurrentPatientId;
  e.kind = kind_;
  e.datum = visitDay_;
  e.szigsz = Szig->text();
  e.jogsiszama = Jogsiszama->text();
  e.elozofelt = Jogsikorlat->text();
  e.alkalmas = Eredmeny->checkedId() < 0 ? drivingrules::kFit : Eredmeny->checkedId();
  e.kovvizsg = DateTimePicker1->date();
  e.feltetel = drivingrules::ConditionText(e.alkalmas, KorlatCombo->currentIndex() < 0 ? QString() : KorlatCombo->currentText());
  e.orvos = merkunit::CurrentDoctorStamp;
  e.csoport = boat ? 1 : CsoportEdit->value();
  e.id = drivingstore::StoreExamination(adatok->Adat(), e, read_);
  exists_ = true;
  fitnessopinion::PrintOpinion(adatok->Adat(), e);
  return true;
}

bool ShowJogsiDlg(drivingrules::ExamKind kind) {
  return modal::Run<TJogsiDlg>(JogsiDlg, [kind] { return new TJogsiDlg(kind, QApplication::activeWindow()); },
                               {.show = [](TJogsiDlg& f) {
                                 f.FormShow();
                                 return true;
                               }}) == QDialog::Accepted;
}
