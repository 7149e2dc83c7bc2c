/*
 * Dialog showing two counts of registered patients. When the form is shown, today's public-health
 * bands fill the grid and the year box is set to last year. The count button then fills the labels
 * of the eleven year-end bands for the chosen year. rows_ holds each band's labels, found by name
 * once in the constructor, and ShowCount rewrites all of them each time. The KorcsopDlg pointer is
 * cleared when this instance is destroyed.
 */
#include "vaccination/agegroups/korcsopdlg.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_korcsopdlg.h"
#include "vaccination/agegroups/publichealthbands.h"

namespace {
QString CaredText(int count) { return QStringLiteral("(%1)").arg(count); }
}  // namespace

TKorcsopDlg::TKorcsopDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKorcsopDlg>()) {
  ui_->setupUi(this);
  // The count texts are many and alike: taken by the names the rows give them.
  for (int i = 0; i < yearendbands::kBands; ++i) {
    const QString n = QString::number(i + 1);
    auto take = [this](const QString& name) { return findChild<QLabel*>(name); };
    rows_[i] = {take(QStringLiteral("Be") + n),  take(QStringLiteral("Ossz") + n),
                take(QStringLiteral("FF") + n),  take(QStringLiteral("GFF") + n),
                take(i == 2 ? QStringLiteral("No3") : QStringLiteral("NO") + n),
                take(QStringLiteral("GNO") + n), take(QStringLiteral("GO") + n)};
  }
  // Any year up to the current one can be counted.
  ui_->Evszam->setRange(1900, QDate::currentDate().year());
  ui_->AntszGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->AntszGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->AntszGrid->Model()->SetColumns(
      {{QStringLiteral("korcsop"), QStringLiteral("Korcsoport"), 160}, {QStringLiteral("fo"), QStringLiteral("Fő"), 80}});
  ui_->AntszGrid->ApplyColumnWidths();
  connect(ui_->SzamlalBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { SzamlalBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->SzamlalBtn, ui_->KilepBtn});
}

TKorcsopDlg::~TKorcsopDlg() {
  if (KorcsopDlg == this) KorcsopDlg = nullptr;
}

void TKorcsopDlg::FormShow() {
  // The tab control is found by name rather than through ui_, and each showing starts on its first
  // page.
  findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
  ui_->Evszam->setValue(QDate::currentDate().year() - 1);
  // An empty YearCount zeroes every number, and counted false blanks the cared-for labels, so a
  // count from an earlier showing does not linger.
  ShowCount({}, false);
  ui_->AntszGrid->Model()->SetRows(
      publichealthbands::Records(publichealthbands::RegisteredToday(adatok->Adat(), QDate::currentDate())));
  merkunit::ScaleFormToScreen(this);
}

void TKorcsopDlg::ShowCount(const yearendbands::YearCount& count, bool counted) {
  for (int i = 0; i < yearendbands::kBands; ++i) {
    const yearendbands::BandCount& b = count.bands[i];
    const Row& r = rows_[i];
    r.be->setText(QString::number(b.enrolled));
    r.ossz->setText(QString::number(b.total));
    r.ff->setText(QString::number(b.men));
    r.no->setText(QString::number(b.women));
    // Before a count the cared-for places stay empty.
    r.gff->setText(counted ? CaredText(b.caredMen) : QString());
    r.gno->setText(counted ? CaredText(b.caredWomen) : QString());
    r.go->setText(counted ? CaredText(b.Cared()) : QString());
  }
  ui_->Beossz->setText(QString::number(count.Enrolled()));
  ui_->Ossz->setText(QString::number(count.Total()));
  ui_->GOO->setText(counted ? CaredText(count.Cared()) : QString());
}

// Recounts only the chosen year's bands; the grid of today's bands is left as it is.
void TKorcsopDlg::SzamlalBtnClick() { ShowCount(yearendbands::CountYear(adatok->Adat(), ui_->Evszam->value()), true); }

void ShowKorcsopDlg() {
  // The show step runs FormShow and returns true so the dialog goes on to open.
  modal::Run<TKorcsopDlg>(KorcsopDlg, [] { return new TKorcsopDlg(platform::ui::WorkWindow()); },
                          {.show = [](TKorcsopDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}
