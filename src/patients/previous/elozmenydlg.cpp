#include "patients/previous/elozmenydlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/previous/visithistory.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "ui_elozmenydlg.h"

namespace elozmenyform {
bool GeneralPractice() { return merkunit::EditionCode == QStringLiteral("PR"); }
}  // namespace elozmenyform

TElozmenyDlg::TElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate, QWidget* parent)
    : QDialog(parent), excludeDate_(excludeDate), onlyDate_(onlyDate) {
  Ui::TElozmenyDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  EllhelyCombo->addItems(visitdiagnoses::kPlaces);
  RichEdit->document()->setDefaultFont(RichEdit->font());

  connect(DatumGrid, &QTableWidget::currentCellChanged, this,
          [this](int row) { platform::ui::Guarded([this, row] { ShowVisit(row); }); });
  connect(NyomtatBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NyomtatBtnClick(); }); });
  connect(IgazolasBtn, &QPushButton::clicked, this, [this] { IgazolasBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, elozmenydlg::kHelpContext);
}

void TElozmenyDlg::TakeWidgets(const Ui::TElozmenyDlg& ui) {
  DatumGrid = ui.DatumGrid;
  IdoLabel = ui.IdoLabel;
  DatumLabel = ui.DatumLabel;
  NaploLabel = ui.NaploLabel;
  AmbLabel = ui.AmbLabel;
  EllhelyCombo = ui.EllhelyCombo;
  TerkatCombo = ui.TerkatCombo;
  OrvosLabel = ui.OrvosLabel;
  RichEdit = ui.RichEdit;
  NyomtatBtn = ui.NyomtatBtn;
  IgazolasBtn = ui.IgazolasBtn;
  KilepBtn = ui.KilepBtn;
  SugoBtn = ui.SugoBtn;
}

TElozmenyDlg::~TElozmenyDlg() {
  if (ElozmenyDlg == this) ElozmenyDlg = nullptr;
}

bool TElozmenyDlg::FormShow() {
  visits_ = visithistory::PreviousVisits(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                         excludeDate_, onlyDate_);
  NyomtatBtn->setEnabled(!visits_.empty());
  const QSignalBlocker quiet(DatumGrid);
  DatumGrid->setRowCount(static_cast<int>(visits_.size()));
  for (int i = 0; i < VisitCount(); ++i)
    DatumGrid->setItem(i, 0, new QTableWidgetItem(merkunit::DisplayDateHu(Visit(i).value(QStringLiteral("rdatum")).toDate())));
  DatumGrid->setFocus();
  setWindowTitle(QStringLiteral("Előző megjelenések  -  ") + currentpatient::Get().CurrentPatientName);
  merkunit::ScaleFormToScreen(this);
  // The latest visit first.
  if (!visits_.empty()) DatumGrid->setCurrentCell(VisitCount() - 1, 0);
  ShowVisit(VisitCount() - 1);
  return true;
}

void TElozmenyDlg::ShowVisit(int row) {
  shown_ = row;
  diagnoses_.clear();
  if (row < 0 || row >= VisitCount()) {
    for (QLabel* l : {IdoLabel, DatumLabel, NaploLabel, OrvosLabel}) l->clear();
    AmbLabel->hide();
    TerkatCombo->hide();
    IgazolasBtn->hide();
    RichEdit->clear();
    return;
  }
  const QSqlRecord& visit = Visit(row);
  const visithistory::Header h = visithistory::VisitHeader(visit);
  IdoLabel->setText(h.time);
  DatumLabel->setText(h.date);
  NaploLabel->setText(QStringLiteral("Naplószám: ") + h.naploszam);
  AmbLabel->setVisible(h.ambulant);
  TerkatCombo->setVisible(h.ambulant);
  EllhelyCombo->setCurrentIndex(h.placeIndex);
  TerkatCombo->setCurrentText(h.payer);
  OrvosLabel->setText(h.doctor);
  const visithistory::VisitExtras extras =
      visithistory::ReadExtras(adatok->Adat(), currentpatient::Get().CurrentPatientId, visit);
  diagnoses_ = extras.diagnoses;
  IgazolasBtn->setVisible(extras.certificate);
  IgazolasBtn->setEnabled(services::Has(servicekeys::dialog::kEarlierCertificates));
  RichEdit->setHtml(visithistory::VisitHtml(visit, extras, elozmenyform::GeneralPractice()));
  QTextCursor start = RichEdit->textCursor();
  start.movePosition(QTextCursor::Start);
  RichEdit->setTextCursor(start);
}

void TElozmenyDlg::NyomtatBtnClick() {
  if (shown_ < 0 || shown_ >= VisitCount()) return;
  const platform::report::PrintOptions options = printplace::PrintOptionsFor(printplace::Printout::List, 1);
  platform::report::Print(visithistory::PrepareRendelesiLap(Visit(shown_), diagnoses_, elozmenyform::GeneralPractice()), options);
  DatumGrid->setFocus();
}

void TElozmenyDlg::IgazolasBtnClick() {
  if (shown_ < 0 || shown_ >= VisitCount()) return;
  // The earlier-certificates window lists what was issued on the visit's day.
  services::RunWith(servicekeys::dialog::kEarlierCertificates, Visit(shown_).value(QStringLiteral("rdatum")).toDate());
  DatumGrid->setFocus();
}

void ShowElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate) {
  modal::Run<TElozmenyDlg>(ElozmenyDlg, [&] { return new TElozmenyDlg(excludeDate, onlyDate, QApplication::activeWindow()); },
                           {.show = [](TElozmenyDlg& f) { return f.FormShow(); }});
}
