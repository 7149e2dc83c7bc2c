/*
 * Counts a chosen year's practice traffic and shows it on labels spread over two tab sheets.
 * kFields names the labels. The constructor looks each one up by object name into fields_, and
 * Show writes the counts through the same names, so a name has to agree across kFields, Show and
 * the form's layout. SzamlalBtnClick runs trafficcounts::Count on the adat database for the spin
 * box's year and shows the result only when the count completed.
 */
#include "reports/statistics/statforgdlg.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_statforgdlg.h"

namespace {
// Fifteen label names: the children's nine, then the adults' six with a trailing 2. Adults have no
// counselling, preventive or at-risk fields.
const char* const kFields[] = {"Rend",  "Tanacs", "Hivas",        "Eglat", "Veszlat",      "Ossz",         "Korhazutalt",
                               "Szakrenddg", "Szakrendegyeb", "Rend2", "Hivas2", "Ossz2", "Korhazutalt2",
                               "Szakrenddg2", "Szakrendegyeb2"};
}  // namespace

TStatforgDlg::TStatforgDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TStatforgDlg>()) {
  ui_->setupUi(this);
  // findChild returns null for a name the layout lacks, and that null would then be stored in the
  // map.
  for (const char* name : kFields) fields_.insert(QString::fromLatin1(name), findChild<QLabel*>(QString::fromLatin1(name)));
  // The sheet in front stands out, as the practice's other tabbed windows do.
  ui_->PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: aqua; color: black; }"));
  merkunit::GiveAccelerators({ui_->SzamlalBtn, ui_->BitBtn1, ui_->SugoBtn});
  modal::WireHelp(this, kHelpContext);
  connect(ui_->SzamlalBtn, &QPushButton::clicked, this, [this] { SzamlalBtnClick(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TStatforgDlg::~TStatforgDlg() {
  if (StatforgDlg == this) StatforgDlg = nullptr;
}

void TStatforgDlg::FormShow(const QDate& today) {
  // If today is in year Y, the box allows 1900 to Y and starts on Y−1.
  ui_->Evszam->setRange(1900, today.year());
  ui_->Evszam->setValue(today.year() - 1);
  // The edition code decides which sheet is in front.
  ui_->PageControl1->setCurrentIndex(merkunit::EditionCode == QStringLiteral("PR") ? 1 : 0);
  // Every label shows 0 until a count is shown.
  for (QLabel* field : fields_) field->setText(QStringLiteral("0"));
  merkunit::ScaleFormToScreen(this);
  ui_->Evszam->setFocus();
}

void TStatforgDlg::Show(const trafficcounts::Counts& c) {
  const trafficcounts::Children& k = c.children;
  const trafficcounts::Adults& a = c.adults;
  const std::pair<const char*, int> values[] = {
      {"Rend", k.surgery},     {"Tanacs", k.counselling},
      {"Hivas", k.home},       {"Eglat", k.preventive},
      {"Veszlat", k.atRisk},   {"Ossz", k.Total()},
      {"Korhazutalt", k.referrals.inpatient}, {"Szakrenddg", k.referrals.diagnostics},
      {"Szakrendegyeb", k.referrals.other},   {"Rend2", a.surgery},
      {"Hivas2", a.home},      {"Ossz2", a.Total()},
      {"Korhazutalt2", a.referrals.inpatient}, {"Szakrenddg2", a.referrals.diagnostics},
      {"Szakrendegyeb2", a.referrals.other}};
  // Each name listed here also appears in kFields, so fields_.value finds a label for it.
  for (const auto& [name, value] : values) fields_.value(QString::fromLatin1(name))->setText(QString::number(value));
}

void TStatforgDlg::SzamlalBtnClick() {
  ui_->SzamlalBtn->setEnabled(false);
  {
    platform::BusyCursor busy;
    trafficcounts::Counts counts;
    // Show runs only when Guarded reports that the count completed, so after an error the labels
    // keep their previous values. The button comes back either way, after the busy cursor's block
    // ends.
    if (platform::ui::Guarded([&] { counts = trafficcounts::Count(adatok->Adat(), ui_->Evszam->value()); }))
      Show(counts);
  }
  ui_->SzamlalBtn->setEnabled(true);
}

void ShowStatforgDlg() {
  modal::Run<TStatforgDlg>(StatforgDlg, [] { return new TStatforgDlg(platform::ui::WorkWindow()); },
                           {.show = [](TStatforgDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
