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
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/previous/visithistory.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"

namespace elozmenyform {
bool GeneralPractice() { return merkunit::EditionCode == QStringLiteral("PR"); }

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}
}  // namespace elozmenyform

TElozmenyDlg::TElozmenyDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ElozmenyDlg"));
  setWindowTitle(QStringLiteral("Előző megjelenések"));

  DatumGrid = new QTableWidget(0, 1, this);
  DatumGrid->setObjectName(QStringLiteral("DatumGrid"));
  DatumGrid->setHorizontalHeaderLabels({QStringLiteral("Dátum")});
  DatumGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DatumGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DatumGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DatumGrid->verticalHeader()->hide();
  DatumGrid->horizontalHeader()->setStretchLastSection(true);
  DatumGrid->setFixedWidth(140);

  IdoLabel = new QLabel(this);
  IdoLabel->setObjectName(QStringLiteral("IdoLabel"));
  DatumLabel = new QLabel(this);
  DatumLabel->setObjectName(QStringLiteral("DatumLabel"));
  NaploLabel = new QLabel(this);
  NaploLabel->setObjectName(QStringLiteral("NaploLabel"));
  AmbLabel = elozmenyform::Caption("AMBULÁNS", this);
  AmbLabel->setObjectName(QStringLiteral("AmbLabel"));
  AmbLabel->setStyleSheet(QStringLiteral("color: red"));
  EllhelyCombo = new QComboBox(this);
  EllhelyCombo->setObjectName(QStringLiteral("EllhelyCombo"));
  EllhelyCombo->addItems(visitdiagnoses::kPlaces);
  EllhelyCombo->setEnabled(false);  // shown, never changed here
  TerkatCombo = new QComboBox(this);
  TerkatCombo->setObjectName(QStringLiteral("TerkatCombo"));
  TerkatCombo->addItems({QStringLiteral("TB terhére"), QStringLiteral("Nem TB terhére")});
  TerkatCombo->setEnabled(false);
  OrvosLabel = new QLabel(this);
  OrvosLabel->setObjectName(QStringLiteral("OrvosLabel"));

  RichEdit = new QTextEdit(this);
  RichEdit->setObjectName(QStringLiteral("RichEdit"));
  RichEdit->setReadOnly(true);
  QFont richFont = RichEdit->font();
  richFont.setPointSize(12);
  RichEdit->setFont(richFont);
  RichEdit->document()->setDefaultFont(richFont);

  NyomtatBtn = new QPushButton(QStringLiteral("Nyomtat"), this);
  NyomtatBtn->setObjectName(QStringLiteral("NyomtatBtn"));
  NyomtatBtn->setToolTip(QStringLiteral("A rendelési lap kinyomtatása"));
  IgazolasBtn = new QPushButton(QStringLiteral("Kiadott igazolás..."), this);
  IgazolasBtn->setObjectName(QStringLiteral("IgazolasBtn"));
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  SugoBtn = new QPushButton(QStringLiteral("Súgó"), this);
  SugoBtn->setObjectName(QStringLiteral("SugoBtn"));
  merkunit::GiveAccelerators({NyomtatBtn, IgazolasBtn, KilepBtn, SugoBtn});

  auto* header = new QGridLayout;
  header->addWidget(elozmenyform::Caption("Dátum:", this), 0, 0);
  header->addWidget(DatumLabel, 0, 1);
  header->addWidget(elozmenyform::Caption("Idő:", this), 0, 2);
  header->addWidget(IdoLabel, 0, 3);
  header->addWidget(NaploLabel, 0, 4);
  header->addWidget(AmbLabel, 0, 5);
  header->addWidget(EllhelyCombo, 1, 0, 1, 2);
  header->addWidget(TerkatCombo, 1, 2, 1, 2);
  header->addWidget(OrvosLabel, 1, 4, 1, 2);
  header->setColumnStretch(4, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(NyomtatBtn);
  buttons->addWidget(IgazolasBtn);
  buttons->addStretch(1);
  buttons->addWidget(SugoBtn);
  buttons->addWidget(KilepBtn);

  auto* right = new QVBoxLayout;
  right->addLayout(header);
  right->addWidget(RichEdit, 1);
  right->addLayout(buttons);
  auto* main = new QHBoxLayout(this);
  main->addWidget(DatumGrid);
  main->addLayout(right, 1);
  resize(900, 640);

  connect(DatumGrid, &QTableWidget::currentCellChanged, this,
          [this](int row) { platform::ui::Guarded([this, row] { ShowVisit(row); }); });
  connect(NyomtatBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NyomtatBtnClick(); }); });
  connect(IgazolasBtn, &QPushButton::clicked, this, [this] { IgazolasBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, elozmenydlg::kHelpContext);
}

TElozmenyDlg::~TElozmenyDlg() {
  if (ElozmenyDlg == this) ElozmenyDlg = nullptr;
}

bool TElozmenyDlg::FormShow() {
  visits_ = visithistory::PreviousVisits(adatok->Adat(), currentpatient::Get().CurrentPatientId,
                                         elozmenydlg::ExcludeDate, elozmenydlg::OnlyDate);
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
  platform::report::PrintOptions options;
  options.printerIndex = merkunit::ListPrinterIndex;
  options.dialog = platform::report::PrinterDialog::WhenCtrlHeld;
  options.copies = 1;
  platform::report::Print(visithistory::PrepareRendelesiLap(Visit(shown_), diagnoses_, elozmenyform::GeneralPractice()), options);
  DatumGrid->setFocus();
}

void TElozmenyDlg::IgazolasBtnClick() {
  if (shown_ < 0 || shown_ >= VisitCount()) return;
  visithistory::CertificatesDay = Visit(shown_).value(QStringLiteral("rdatum")).toDate();
  services::Run(servicekeys::dialog::kEarlierCertificates);
  DatumGrid->setFocus();
}

void ShowElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate) {
  elozmenydlg::ExcludeDate = excludeDate;
  elozmenydlg::OnlyDate = onlyDate;
  modal::Run<TElozmenyDlg>(ElozmenyDlg, [] { return new TElozmenyDlg(QApplication::activeWindow()); },
                           {.show = [](TElozmenyDlg& f) { return f.FormShow(); }});
}
