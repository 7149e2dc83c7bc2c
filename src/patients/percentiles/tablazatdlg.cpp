/*
 * Builds the chart window: one radio button per entry of chartpictures::ChartNames, with the
 * button id equal to the list index, and a two-item sex group with ids 0 and 1. FormShow clears
 * the chart choice and the picture and checks the sex item from sex_; each click in either group
 * rebuilds the picture name from the checked chart and sex_ and shows it through Showkep. sex_
 * uses 1 for boys while the sex ids use 0 for "Fiú", so the value is converted in both directions.
 */
#include "patients/percentiles/tablazatdlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/controls/radiogroup.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/percentiles/chartpictures.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_tablazatdlg.h"

TTablazatDlg::TTablazatDlg(int sex, QWidget* parent)
    : QDialog(parent), sex_(sex), ui_(std::make_unique<Ui::TTablazatDlg>()) {
  ui_->setupUi(this);
  TablazatGroup = new QButtonGroup(this);
  TablazatGroup->setObjectName(QStringLiteral("TablazatGroup"));
  const QStringList& names = chartpictures::ChartNames();
  for (int i = 0; i < names.size(); ++i) {
    auto* r = new QRadioButton(names[i], ui_->TablazatGroup);
    r->setObjectName(QStringLiteral("Tablazat%1").arg(i));
    // The id is the chart's index, which PictureName takes directly.
    TablazatGroup->addButton(r, i);
    ui_->TablazatLayout->addWidget(r);
  }
  // Made after the layout's widgets, the chart items close the tab round rather than open it: the
  // window still opens on the first of them.
  if (QAbstractButton* first = TablazatGroup->button(0)) first->setFocus();
  NemGroup = new QButtonGroup(this);
  NemGroup->setObjectName(QStringLiteral("NemGroup"));
  NemGroup->addButton(ui_->Nem0, 0);
  NemGroup->addButton(ui_->Nem1, 1);

  connect(TablazatGroup, &QButtonGroup::idClicked, this, [this] { TablazatGroupClick(); });
  connect(NemGroup, &QButtonGroup::idClicked, this, [this] { NemGroupClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  merkunit::GiveAccelerators({ui_->KilepBtn});
}

TTablazatDlg::~TTablazatDlg() {
  if (TablazatDlg == this) TablazatDlg = nullptr;
}

void TTablazatDlg::FormShow() {
  // After this no chart is checked, so a sex click before any chart click asks for the picture
  // "ures".
  radiogroup::Choose(TablazatGroup, -1);
  // Sex 1 is the boys' item, every other value the girls'.
  NemGroup->button(sex_ == 1 ? 0 : 1)->setChecked(true);
  ui_->Image1->clear();
  ui_->Image1->adjustSize();
  shownPicture_.clear();
  merkunit::ScaleFormToScreen(this);
}

void TTablazatDlg::TablazatGroupClick() { Kepvaltas(); }

void TTablazatDlg::NemGroupClick() {
  // Id 0 ("Fiú") becomes sex 1 and id 1 ("Leány") sex 2, the reverse of the mapping FormShow uses.
  sex_ = NemGroup->checkedId() + 1;
  Kepvaltas();
}

void TTablazatDlg::Kepvaltas() { Showkep(chartpictures::PictureName(TablazatGroup->checkedId(), sex_)); }

void TTablazatDlg::Showkep(const QString& name) {
  const QImage image = chartpictures::LoadPicture(name);
  // On failure the label and shownPicture_ keep the previous picture.
  if (image.isNull()) {
    platform::ui::ShowError(QString::fromUtf8(chartpictures::kPictureMissing), QStringLiteral("Figyelem!"));
    return;
  }
  ui_->Image1->setPixmap(QPixmap::fromImage(image));
  ui_->Image1->adjustSize();
  shownPicture_ = name;
}

void ShowTablazatDlg(int sex) {
  modal::Run<TTablazatDlg>(TablazatDlg, [sex] { return new TTablazatDlg(sex, platform::ui::WorkWindow()); },
                           {.show = [](TTablazatDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
