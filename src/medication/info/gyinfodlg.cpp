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
    : QDialog(parent), kind_(kind), productCode_(productCode) {
  Ui::TGyinfoDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  // The name stands out a fifth larger than the system's font, whatever that is.
  QFont bold = GynevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  GynevLabel->setFont(bold);

  merkunit::GiveAccelerators({RendBtn, EloiratBtn, btnKilep});
  connect(RendBtn, &QToolButton::clicked, this, [this] { RendBtnClick(); });
  connect(EloiratBtn, &QToolButton::clicked, this, [this] { EloiratBtnClick(); });
  connect(btnKilep, &QPushButton::clicked, this, [this] { btnKilepClick(); });
  // Links leave the window for the system's browser; the page itself stays as it is.
  connect(wbEloirat, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

void TGyinfoDlg::TakeWidgets(const Ui::TGyinfoDlg& ui) {
  GynevLabel = ui.GynevLabel;
  NyilvLbl = ui.NyilvLbl;
  Atcszoveg = ui.Atcszoveg;
  RendBtn = ui.RendBtn;
  EloiratBtn = ui.EloiratBtn;
  Leirmemo = ui.Leirmemo;
  wbEloirat = ui.wbEloirat;
  btnKilep = ui.btnKilep;
}

bool TGyinfoDlg::FormShow() {
  platform::BusyCursor busy;
  const QSqlDatabase torzs = adatok->Torzs();
  Leirmemo->clear();
  product_ = druginfo::ReadProduct(torzs, kind_, productCode_);
  const QString atc = product_.value(QStringLiteral("OEP_ATC")).toString();
  Atcszoveg->setText(kind_ == ProductKind::RawMaterial ? QString() : druginfo::AtcText(torzs, atc));
  GynevLabel->setText(product_.value(QStringLiteral("GYNEV")).toString());
  NyilvLbl->setText(QStringLiteral("Nyilv. szám: ") + product_.value(QStringLiteral("OEP_TK")).toString());
  merkunit::ScaleFormToScreen(this);
  RendBtn->setChecked(true);
  RendBtnClick();
  btnKilep->setFocus();
  return true;
}

void TGyinfoDlg::RendBtnClick() {
  RendBtn->setChecked(true);
  wbEloirat->hide();
  Leirmemo->show();
  druginfo::WriteRuns(Leirmemo, druginfo::PrescribabilityRuns(adatok->Torzs(), kind_, product_));
  Leirmemo->setFocus();
}

void TGyinfoDlg::EloiratBtnClick() {
  EloiratBtn->setChecked(true);
  Leirmemo->hide();
  wbEloirat->show();
  QString html;
  {
    platform::BusyCursor busy;
    html = drugdatabase::Current().ProductInformation(product_.value(QStringLiteral("OEP_TTT")).toString());
  }
  if (html.isEmpty()) {
    wbEloirat->clear();
    platform::ui::ShowMessage(drugdatabase::kFailureMessage);
  } else {
    wbEloirat->setHtml(html);
  }
  wbEloirat->setFocus();
}

void TGyinfoDlg::wbEloiratNavigateError(int status) { wbEloirat->setHtml(druginfo::NavigateErrorPage(status)); }

void TGyinfoDlg::LinkClicked(const QUrl& url) {
  if (url.scheme().isEmpty() && url.hasFragment() && url.path().isEmpty()) {
    wbEloirat->scrollToAnchor(url.fragment());
    return;
  }
  // A page we cannot reach from here (a relative address of the library's page) is not found.
  if (url.scheme().isEmpty() || url.isRelative()) return wbEloiratNavigateError(404);
  if (!platform::desktop::Open(url)) wbEloiratNavigateError(0);
}

void TGyinfoDlg::btnKilepClick() {
  Atcszoveg->clear();
  reject();
}

void ShowGyinfoDlg(ProductKind kind, const QString& productCode) {
  modal::Run<TGyinfoDlg>(GyinfoDlg, [kind, productCode] { return new TGyinfoDlg(kind, productCode); },
                         {.show = [](TGyinfoDlg& f) { return f.FormShow(); }});
}
