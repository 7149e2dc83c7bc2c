#include "certificates/expert/frmkorabbiorszi.h"

#include <QApplication>
#include <QPushButton>

#include "certificates/expert/expertprintout.h"
#include "certificates/expert/expertstore.h"
#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_frmkorabbiorszi.h"

namespace {
const char* const kGone = "A kiválasztott beutaló időközben törlődött.";
}

TfrmKorabbiORSZI::TfrmKorabbiORSZI(QWidget* parent) : QDialog(parent) {
  Ui::TfrmKorabbiORSZI ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // A dialog frame without the title bar's buttons: "Kilép" or Esc closes it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dgKorabbi->setSelectionBehavior(QAbstractItemView::SelectRows);
  dgKorabbi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgKorabbi->Model()->SetColumns({{QStringLiteral("Datum"), QStringLiteral("Dátum"), 120}});
  dgKorabbi->ApplyColumnWidths();
  connect(btnMegnez, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { btnMegnezClick(); }); });
  connect(btnKitolt, &QPushButton::clicked, this, [this] {
    bool taken = false;
    platform::ui::Guarded([&] { taken = btnKitoltClick(); });
    if (taken) accept();
  });
  connect(FolytatBtn, &QPushButton::clicked, this, [this] {
    bool taken = false;
    platform::ui::Guarded([&] { taken = FolytatBtnClick(); });
    if (taken) accept();
  });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnMegnez, btnKitolt, FolytatBtn, btnKilep});
}

void TfrmKorabbiORSZI::TakeWidgets(const Ui::TfrmKorabbiORSZI& ui) {
  dgKorabbi = ui.dgKorabbi;
  btnMegnez = ui.btnMegnez;
  btnKitolt = ui.btnKitolt;
  FolytatBtn = ui.FolytatBtn;
  btnKilep = ui.btnKilep;
}

TfrmKorabbiORSZI::~TfrmKorabbiORSZI() {
  if (frmKorabbiORSZI == this) frmKorabbiORSZI = nullptr;
}

void TfrmKorabbiORSZI::FormShow() {
  QSqlQuery q = expertstore::EarlierReferrals(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  dgKorabbi->Model()->Load(q);
  const int rows = dgKorabbi->Model()->RowCount();
  if (rows > 0) dgKorabbi->SetCurrentRow(rows - 1);  // the newest
  for (QPushButton* b : {btnMegnez, btnKitolt, FolytatBtn}) b->setEnabled(rows > 0);
  merkunit::ScaleFormToScreen(this);
}

std::optional<expertreferral::Referral> TfrmKorabbiORSZI::Selected() {
  const int row = dgKorabbi->CurrentRow();
  if (row < 0) return std::nullopt;
  auto referral = expertstore::ReadReferral(adatok->Adat(), dgKorabbi->Model()->Value(row, QStringLiteral("IDorszi")).toInt());
  if (!referral) platform::ui::ShowWarning(QString::fromUtf8(kGone), QStringLiteral("Figyelem!"));
  return referral;
}

void TfrmKorabbiORSZI::btnMegnezClick() {
  const std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return;
  const expertstore::PatientRow patient =
      expertstore::ReadPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // Printed from the preview on the default printer.
  platform::report::Preview(expertprintout::PrepareReferral(*referral, expertprintout::StoredHeading(*referral, patient),
                                                            expertprintout::Source::Stored),
                            {.printButton = true, .printerIndex = -1});
}

bool TfrmKorabbiORSZI::btnKitoltClick() {
  std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return false;
  chosen_ = expertreferral::Taken{std::move(*referral), false};
  return true;
}

bool TfrmKorabbiORSZI::FolytatBtnClick() {
  std::optional<expertreferral::Referral> referral = Selected();
  if (!referral) return false;
  chosen_ = expertreferral::Taken{std::move(*referral), true};
  return true;
}

std::optional<expertreferral::Taken> ShowfrmKorabbiORSZI() {
  return modal::Choose<TfrmKorabbiORSZI>(frmKorabbiORSZI,
                                         [] { return new TfrmKorabbiORSZI(QApplication::activeWindow()); },
                                         &TfrmKorabbiORSZI::Chosen, {.show = modal::FormShow<TfrmKorabbiORSZI>});
}
