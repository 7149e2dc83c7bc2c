#include "core/library/aboutbox1.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/library/libraryreaders.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"

namespace aboutbox1 {

QString ProductDescription(const QString& editionCode) {
  if (editionCode == QLatin1String("GY")) return QStringLiteral("házi gyermekorvosi szoftver");
  if (editionCode == QLatin1String("PR")) return QStringLiteral("háziorvosi szoftver");
  return {};
}

}  // namespace aboutbox1

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Névjegy"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  ProductName = label("ProductName");
  Edition = label("Edition");
  QFont big = Edition->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  Edition->setFont(big);
  Version = label("Version");
  grid->addWidget(Edition, 0, 1);
  grid->addWidget(ProductName, 1, 1);
  grid->addWidget(Version, 2, 1);
  layout->addLayout(grid);

  const libraryreaders::TVendor vendor = libraryreaders::Vendor();
  VendorName = label("VendorName");
  VendorName->setText(vendor.name);
  VendorPhone = label("VendorPhone");
  VendorPhone->setText(vendor.phone);
  VendorEmail = label("VendorEmail");
  VendorEmail->setText(vendor.email);
  VendorWeb = label("VendorWeb");
  VendorWeb->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(vendor.web.toHtmlEscaped()));
  VendorWeb->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(VendorWeb, &QLabel::linkActivated, this,
          [](const QString& link) { libraryreaders::OpenInBrowser(QUrl(link)); });
  for (QLabel* l : {VendorName, VendorPhone, VendorEmail, VendorWeb}) layout->addWidget(l);

  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox1::~TAboutBox1() {
  if (AboutBox1 == this) AboutBox1 = nullptr;
}

void TAboutBox1::FormShow() {
  Version->setText(QStringLiteral("Verzió: ") + merkunit::VersionText);
  Edition->setText(merkunit::EditionName);
  ProductName->setText(aboutbox1::ProductDescription(merkunit::EditionCode));
  // The paediatric and the general edition each have their own picture.
  const bool paediatric = merkunit::EditionCode == QLatin1String("GY");
  const bool general = merkunit::EditionCode == QLatin1String("PR");
  ProgramIcon->setProperty("resource", paediatric ? QStringLiteral("i2") : general ? QStringLiteral("i5") : QString());
  const QIcon icon = !QApplication::windowIcon().isNull()
                         ? QApplication::windowIcon()
                         : style()->standardIcon(paediatric ? QStyle::SP_DirHomeIcon : QStyle::SP_ComputerIcon);
  ProgramIcon->setPixmap(icon.pixmap(64, 64));
  adjustSize();
}

void ShowAboutBox1() {
  modal::Run<TAboutBox1>(AboutBox1, [] { return new TAboutBox1; }, {.show = [](TAboutBox1& f) {
                           f.FormShow();
                           return true;
                         }});
}
