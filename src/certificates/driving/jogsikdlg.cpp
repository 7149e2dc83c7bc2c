#include "certificates/driving/jogsikdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "certificates/birthplace.h"
#include "certificates/driving/boatsign.h"
#include "certificates/driving/fitnessopinion.h"
#include "certificates/driving/jogsidlg.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/visitreaders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_jogsikdlg.h"

namespace {
enum KorabbiColumn { ColDatum, ColHajo };
}

TJogsikDlg::TJogsikDlg(QWidget* parent) : QDialog(parent) {
  Ui::TJogsikDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  KorabbiGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  KorabbiGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  KorabbiGrid->Model()->SetColumns({{QStringLiteral("DATUM"), QStringLiteral("Dátum"), 100},
                                    {QStringLiteral("hajo"), QStringLiteral("="), 40}});
  KorabbiGrid->ApplyColumnWidths();
  boatsign::ShowIn(KorabbiGrid, ColHajo);
  KorabbiGrid->onRowChanged = [this](int) { JogsiTableAfterScroll(); };

  connect(UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(HajozasiBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { HajozasiBtnClick(); }); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtnClick(); }); });
  connect(TorolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorolBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({UjBtn, HajozasiBtn, PrintBtn, TorolBtn, SugoBtn, KilepBtn});
  modal::WireHelp(this, jogsikdlg::kHelpContext);
}

void TJogsikDlg::TakeWidgets(const Ui::TJogsikDlg& ui) {
  KorabbiGrid = ui.KorabbiGrid;
  ComboBox1 = ui.ComboBox1;
  DBMemo1 = ui.DBMemo1;
  Kov = ui.Kov;
  CsopEdit = ui.CsopEdit;
  CsopLabel = ui.CsopLabel;
  UjBtn = ui.UjBtn;
  HajozasiBtn = ui.HajozasiBtn;
  PrintBtn = ui.PrintBtn;
  TorolBtn = ui.TorolBtn;
  SugoBtn = ui.SugoBtn;
  KilepBtn = ui.KilepBtn;
}

TJogsikDlg::~TJogsikDlg() {
  if (JogsikDlg == this) JogsikDlg = nullptr;
}

void TJogsikDlg::FormShow() {
  Reload();
  KorabbiGrid->setFocus();
  merkunit::ScaleFormToScreen(this);
}

void TJogsikDlg::Reload() {
  QSqlQuery q = drivingstore::SelectPatientExaminations(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  KorabbiGrid->Model()->Load(q);
  const int rows = KorabbiGrid->Model()->RowCount();
  PrintBtn->setEnabled(rows > 0);
  TorolBtn->setEnabled(rows > 0);
  if (rows > 0) KorabbiGrid->SetCurrentRow(rows - 1);
  JogsiTableAfterScroll();
}

std::optional<drivingstore::Examination> TJogsikDlg::CurrentExamination() const {
  const int row = KorabbiGrid->CurrentRow();
  if (row < 0 || row >= KorabbiGrid->Model()->RowCount()) return std::nullopt;
  return drivingstore::FromRecord(KorabbiGrid->Model()->Record(row));
}

void TJogsikDlg::JogsiTableAfterScroll() {
  const auto e = CurrentExamination();
  if (!e) {
    ComboBox1->setCurrentIndex(-1);
    DBMemo1->clear();
    Kov->clear();
    CsopEdit->clear();
    return;
  }
  ComboBox1->setCurrentIndex(e->alkalmas);
  DBMemo1->setPlainText(e->feltetel);
  Kov->setText(merkunit::DisplayDateHu(e->kovvizsg));
  CsopEdit->setText(QString::number(e->csoport));
  const bool licence = !drivingrules::IsBoat(e->kind);
  CsopEdit->setVisible(licence);
  CsopLabel->setVisible(licence);
}

void TJogsikDlg::UjBtnClick() { NewExamination(drivingrules::ExamKind::Licence); }
void TJogsikDlg::HajozasiBtnClick() { NewExamination(drivingrules::ExamKind::Boat); }

void TJogsikDlg::NewExamination(drivingrules::ExamKind kind) {
  const QSqlRecord patient = visitreaders::PatientRow(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  if (!birthplace::Recorded(patient.value(QStringLiteral("SZULHELY")).toString())) return;
  ShowJogsiDlg(kind);
  Reload();
  KorabbiGrid->setFocus();
}

bool TJogsikDlg::PrintBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return false;
  return fitnessopinion::PrintOpinion(adatok->Adat(), *e);
}

void TJogsikDlg::TorolBtnClick() {
  const auto e = CurrentExamination();
  if (!e) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Valóban töröljük a kijelölt alkalmassági vizsgálatot?"),
                              QStringLiteral("Törlés?")))
    return;
  drivingstore::DeleteExamination(adatok->Adat(), e->id);
  Reload();
}

void ShowJogsikDlg() {
  modal::Run<TJogsikDlg>(JogsikDlg, [] { return new TJogsikDlg(QApplication::activeWindow()); },
                         {.show = [](TJogsikDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
