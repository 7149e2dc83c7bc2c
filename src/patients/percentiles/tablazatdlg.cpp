#include "patients/percentiles/tablazatdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/percentiles/chartpictures.h"
#include "platform/ui/messages.h"

TTablazatDlg::TTablazatDlg(int sex, QWidget* parent) : QDialog(parent), sex_(sex) {
  setObjectName(QStringLiteral("TablazatDlg"));
  setWindowTitle(QStringLiteral("Táblázatok"));
  auto* charts = new QGroupBox(QStringLiteral("Táblázat"), this);
  charts->setObjectName(QStringLiteral("TablazatGroup"));
  auto* chartColumn = new QVBoxLayout(charts);
  TablazatGroup = new QButtonGroup(this);
  TablazatGroup->setObjectName(QStringLiteral("TablazatGroup"));
  const QStringList& names = chartpictures::ChartNames();
  for (int i = 0; i < names.size(); ++i) {
    auto* r = new QRadioButton(names[i], charts);
    r->setObjectName(QStringLiteral("Tablazat%1").arg(i));
    TablazatGroup->addButton(r, i);
    chartColumn->addWidget(r);
  }
  auto* sexes = new QGroupBox(QStringLiteral("Nem"), this);
  sexes->setObjectName(QStringLiteral("NemGroup"));
  auto* sexColumn = new QVBoxLayout(sexes);
  NemGroup = new QButtonGroup(this);
  NemGroup->setObjectName(QStringLiteral("NemGroup"));
  const char* sexNames[] = {"Fiú", "Leány"};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(sexNames[i]), sexes);
    r->setObjectName(QStringLiteral("Nem%1").arg(i));
    NemGroup->addButton(r, i);
    sexColumn->addWidget(r);
  }
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  KilepBtn->setToolTip(QStringLiteral("Kilépés"));
  auto* left = new QVBoxLayout;
  left->addWidget(charts);
  left->addWidget(sexes);
  left->addStretch(1);
  left->addWidget(KilepBtn);

  Panel = new QScrollArea(this);
  Panel->setObjectName(QStringLiteral("Panel1"));
  Panel->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
  Panel->setAlignment(Qt::AlignCenter);
  Panel->setWidgetResizable(false);
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setCursor(Qt::CrossCursor);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setStyleSheet(QStringLiteral("background: white;"));
  Panel->setWidget(Image1);

  auto* main = new QHBoxLayout(this);
  main->addLayout(left);
  main->addWidget(Panel, 1);

  connect(TablazatGroup, &QButtonGroup::idClicked, this, [this] { TablazatGroupClick(); });
  connect(NemGroup, &QButtonGroup::idClicked, this, [this] { NemGroupClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  merkunit::GiveAccelerators({KilepBtn});
  resize(900, 600);
}

TTablazatDlg::~TTablazatDlg() {
  if (TablazatDlg == this) TablazatDlg = nullptr;
}

void TTablazatDlg::FormShow() {
  TablazatGroup->setExclusive(false);
  for (QAbstractButton* b : TablazatGroup->buttons()) b->setChecked(false);
  TablazatGroup->setExclusive(true);
  // Sex 1 is the boys' item, every other value the girls'.
  NemGroup->button(sex_ == 1 ? 0 : 1)->setChecked(true);
  Image1->clear();
  Image1->adjustSize();
  shownPicture_.clear();
  merkunit::ScaleFormToScreen(this);
}

void TTablazatDlg::TablazatGroupClick() { Kepvaltas(); }

void TTablazatDlg::NemGroupClick() {
  sex_ = NemGroup->checkedId() + 1;
  Kepvaltas();
}

void TTablazatDlg::Kepvaltas() { Showkep(chartpictures::PictureName(TablazatGroup->checkedId(), sex_)); }

void TTablazatDlg::Showkep(const QString& name) {
  const QImage image = chartpictures::LoadPicture(name);
  if (image.isNull()) {
    platform::ui::ShowError(QString::fromUtf8(chartpictures::kPictureMissing), QStringLiteral("Figyelem!"));
    return;
  }
  Image1->setPixmap(QPixmap::fromImage(image));
  Image1->adjustSize();
  shownPicture_ = name;
}

void ShowTablazatDlg(int sex) {
  modal::Run<TTablazatDlg>(TablazatDlg, [sex] { return new TTablazatDlg(sex, QApplication::activeWindow()); },
                           {.show = [](TTablazatDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}
