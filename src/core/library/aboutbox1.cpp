/*
 * Fills the about dialog from two sources. The vendor lines come from the site settings once, at
 * construction. The edition, version, description and icon come from the running program's values
 * each time ShowAboutBox1 shows the dialog. The AboutBox1 global, which the modal runner uses, is
 * cleared when this instance is destroyed, so it is left pointing at no deleted dialog.
 */
#include "core/library/aboutbox1.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/library/libraryreaders.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "ui_aboutbox1.h"

namespace aboutbox1 {

QString ProductDescription(const QString& editionCode) {
  if (editionCode == QLatin1String("GY")) return QStringLiteral("házi gyermekorvosi szoftver");
  if (editionCode == QLatin1String("PR")) return QStringLiteral("háziorvosi szoftver");
  // Any other edition code, an empty one included, gets no description, so the ProductName label
  // is left empty.
  return {};
}

}  // namespace aboutbox1

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox1>()) {
  ui_->setupUi(this);
  // The edition's name is larger than the desktop's font, whatever size that is.
  QFont big = ui_->Edition->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  ui_->Edition->setFont(big);

  const libraryreaders::TVendor vendor = libraryreaders::Vendor();
  ui_->VendorName->setText(vendor.name);
  ui_->VendorPhone->setText(vendor.phone);
  ui_->VendorEmail->setText(vendor.email);
  // The escaped address serves as both the link target and its visible text; the connection below
  // passes a clicked link on to the system browser.
  ui_->VendorWeb->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(vendor.web.toHtmlEscaped()));
  connect(ui_->VendorWeb, &QLabel::linkActivated, this,
          [](const QString& link) { libraryreaders::OpenInBrowser(QUrl(link)); });
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox1::~TAboutBox1() {
  if (AboutBox1 == this) AboutBox1 = nullptr;
}

void TAboutBox1::FormShow() {
  ui_->Version->setText(QStringLiteral("Verzió: ") + merkunit::VersionText);
  ui_->Edition->setText(merkunit::EditionName);
  ui_->ProductName->setText(aboutbox1::ProductDescription(merkunit::EditionCode));
  // The paediatric and the general edition each have their own picture.
  const bool paediatric = merkunit::EditionCode == QLatin1String("GY");
  const bool general = merkunit::EditionCode == QLatin1String("PR");
  ui_->ProgramIcon->setProperty("resource",
                                paediatric ? QStringLiteral("i2") : general ? QStringLiteral("i5") : QString());
  // The application's window icon is used whenever one is set; only without it does the edition
  // pick a standard style icon, the home icon for "GY" and the computer icon for any other code.
  const QIcon icon = !QApplication::windowIcon().isNull()
                         ? QApplication::windowIcon()
                         : style()->standardIcon(paediatric ? QStyle::SP_DirHomeIcon : QStyle::SP_ComputerIcon);
  ui_->ProgramIcon->setPixmap(icon.pixmap(64, 64));
  adjustSize();
}

void ShowAboutBox1() {
  modal::Run<TAboutBox1>(AboutBox1, [] { return new TAboutBox1; }, {.show = [](TAboutBox1& f) {
                           f.FormShow();
                           return true;
                         }});
}
