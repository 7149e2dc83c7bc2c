/*
 * Shows what the master data holds on one drug, formula or raw material. FormShow reads the
 * product row once into product_, fills the header labels and opens on the prescribability view.
 * RendBtnClick and EloiratBtnClick swap between the rich-text field and the browser: the first
 * rebuilds its runs from product_, the second fetches the product-information HTML from the
 * current drug database. Both views read product_, so FormShow must run before either. Links in
 * the browser either jump within the loaded page or are handed to the system, with an error page
 * when that fails.
 */
#include "medication/info/gyinfodlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/drugdatabase.h"
#include "medication/info/runwriter.h"
#include "platform/busy.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"
#include "ui_gyinfodlg.h"

using druginfo::ProductKind;

TGyinfoDlg::TGyinfoDlg(ProductKind kind, const QString& productCode, QWidget* parent)
    : QDialog(parent), kind_(kind), productCode_(productCode), ui_(std::make_unique<Ui::TGyinfoDlg>()) {
  ui_->setupUi(this);
  // The name stands out a fifth larger than the system's font, whatever that is.
  QFont bold = ui_->GynevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  ui_->GynevLabel->setFont(bold);

  merkunit::GiveAccelerators({ui_->RendBtn, ui_->EloiratBtn, ui_->btnKilep});
  connect(ui_->RendBtn, &QToolButton::clicked, this, [this] { RendBtnClick(); });
  connect(ui_->EloiratBtn, &QToolButton::clicked, this, [this] { EloiratBtnClick(); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, [this] { btnKilepClick(); });
  // Links leave the window for the system's browser; the page itself stays as it is.
  connect(ui_->wbEloirat, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

TGyinfoDlg::~TGyinfoDlg() = default;

bool TGyinfoDlg::FormShow() {
  platform::BusyCursor busy;
  const QSqlDatabase torzs = adatok->Torzs();
  ui_->Leirmemo->clear();
  // An unknown code leaves an empty record, so every value() below yields an empty text and the
  // labels show only their fixed parts, such as "Nyilv. szám: ".
  product_ = druginfo::ReadProduct(torzs, kind_, productCode_);
  const QString atc = product_.value(QStringLiteral("OEP_ATC")).toString();
  // Raw materials have no ATC group line, so the label is blanked rather than left with a previous
  // text.
  ui_->Atcszoveg->setText(kind_ == ProductKind::RawMaterial ? QString() : druginfo::AtcText(torzs, atc));
  ui_->GynevLabel->setText(product_.value(QStringLiteral("GYNEV")).toString());
  ui_->NyilvLbl->setText(QStringLiteral("Nyilv. szám: ") + product_.value(QStringLiteral("OEP_TK")).toString());
  merkunit::ScaleFormToScreen(this);
  ui_->RendBtn->setChecked(true);
  // Writing the prescribability runs needs product_, which was read just above.
  RendBtnClick();
  ui_->btnKilep->setFocus();
  return true;
}

void TGyinfoDlg::RendBtnClick() {
  ui_->RendBtn->setChecked(true);
  ui_->wbEloirat->hide();
  ui_->Leirmemo->show();
  druginfo::WriteRuns(ui_->Leirmemo, druginfo::PrescribabilityRuns(adatok->Torzs(), kind_, product_));
  ui_->Leirmemo->setFocus();
}

void TGyinfoDlg::EloiratBtnClick() {
  ui_->EloiratBtn->setChecked(true);
  ui_->Leirmemo->hide();
  ui_->wbEloirat->show();
  QString html;
  {
    platform::BusyCursor busy;
    // The key is the OEP_TTT of the row as read, so an unknown product asks with an empty code.
    html = drugdatabase::Current().ProductInformation(product_.value(QStringLiteral("OEP_TTT")).toString());
  }
  // An empty answer counts as a failure: the browser is cleared so no earlier page stays under the
  // message.
  if (html.isEmpty()) {
    ui_->wbEloirat->clear();
    platform::ui::ShowMessage(drugdatabase::kFailureMessage);
  } else {
    ui_->wbEloirat->setHtml(html);
  }
  ui_->wbEloirat->setFocus();
}

void TGyinfoDlg::wbEloiratNavigateError(int status) { ui_->wbEloirat->setHtml(druginfo::NavigateErrorPage(status)); }

void TGyinfoDlg::LinkClicked(const QUrl& url) {
  // A link with only a fragment, such as "#section2", points into the page already shown, so it
  // scrolls there instead of leaving the window.
  if (url.scheme().isEmpty() && url.hasFragment() && url.path().isEmpty()) {
    ui_->wbEloirat->scrollToAnchor(url.fragment());
    return;
  }
  // A page we cannot reach from here (a relative address of the library's page) is not found.
  if (url.scheme().isEmpty() || url.isRelative()) return wbEloiratNavigateError(404);
  // When the system cannot open the address, the browser shows the error page for "no answer"
  // (status 0) in place of the product page.
  if (!platform::desktop::Open(url)) wbEloiratNavigateError(0);
}

void TGyinfoDlg::btnKilepClick() {
  ui_->Atcszoveg->clear();
  reject();
}

void ShowGyinfoDlg(ProductKind kind, const QString& productCode) {
  // The window is built by the factory and FormShow is its show step, so the product is read when
  // the window appears, not when it is constructed.
  modal::Run<TGyinfoDlg>(GyinfoDlg, [kind, productCode] { return new TGyinfoDlg(kind, productCode); },
                         {.show = [](TGyinfoDlg& f) { return f.FormShow(); }});
}
