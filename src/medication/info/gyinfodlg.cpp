#include "medication/info/gyinfodlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/drugdatabase.h"
#include "medication/info/runwriter.h"
#include "platform/busy.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

using druginfo::ProductKind;

TGyinfoDlg::TGyinfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GyinfoDlg"));
  setWindowTitle(QStringLiteral("Gyógyszer információ"));
  resize(720, 560);

  GynevLabel = new QLabel(this);
  GynevLabel->setObjectName(QStringLiteral("GynevLabel"));
  GynevLabel->setAlignment(Qt::AlignCenter);
  GynevLabel->setWordWrap(true);
  QFont bold = GynevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  GynevLabel->setFont(bold);
  NyilvLbl = new QLabel(this);
  NyilvLbl->setObjectName(QStringLiteral("NyilvLbl"));
  Label1 = new QLabel(QStringLiteral("ATC:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Atcszoveg = new QLabel(this);
  Atcszoveg->setObjectName(QStringLiteral("Atcszoveg"));

  RendBtn = new QToolButton(this);
  RendBtn->setObjectName(QStringLiteral("RendBtn"));
  RendBtn->setText(QStringLiteral("Rendelhetőség"));
  EloiratBtn = new QToolButton(this);
  EloiratBtn->setObjectName(QStringLiteral("EloiratBtn"));
  EloiratBtn->setText(QStringLiteral("Alkalmazási előirat"));
  ViewGroup = new QButtonGroup(this);
  for (QToolButton* b : {RendBtn, EloiratBtn}) {
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ViewGroup->addButton(b);
  }
  ViewGroup->setExclusive(true);
  btnKilep = new QPushButton(QStringLiteral("Kilép"), this);
  btnKilep->setObjectName(QStringLiteral("btnKilep"));

  Leirmemo = new QTextEdit(this);
  Leirmemo->setObjectName(QStringLiteral("Leirmemo"));
  Leirmemo->setReadOnly(true);
  wbEloirat = new QTextBrowser(this);
  wbEloirat->setObjectName(QStringLiteral("wbEloirat"));
  // Links leave the window for the system's browser; the page itself stays as it is.
  wbEloirat->setOpenLinks(false);
  wbEloirat->hide();

  auto* root = new QVBoxLayout(this);
  root->addWidget(GynevLabel);
  auto* ids = new QHBoxLayout;
  ids->addWidget(NyilvLbl);
  ids->addSpacing(24);
  ids->addWidget(Label1);
  ids->addWidget(Atcszoveg, 1);
  root->addLayout(ids);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(RendBtn);
  buttons->addWidget(EloiratBtn);
  buttons->addStretch(1);
  buttons->addWidget(btnKilep);
  root->addLayout(buttons);
  root->addWidget(Leirmemo, 1);
  root->addWidget(wbEloirat, 1);

  merkunit::GiveAccelerators({RendBtn, EloiratBtn, btnKilep});
  connect(RendBtn, &QToolButton::clicked, this, [this] { RendBtnClick(); });
  connect(EloiratBtn, &QToolButton::clicked, this, [this] { EloiratBtnClick(); });
  connect(btnKilep, &QPushButton::clicked, this, [this] { btnKilepClick(); });
  connect(wbEloirat, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

bool TGyinfoDlg::FormShow() {
  platform::BusyCursor busy;
  const QSqlDatabase torzs = adatok->Torzs();
  Leirmemo->clear();
  product_ = druginfo::ReadProduct(torzs, gyinfodlg::ProductKind, gyinfodlg::ProductCode);
  const QString atc = product_.value(QStringLiteral("OEP_ATC")).toString();
  Atcszoveg->setText(gyinfodlg::ProductKind == ProductKind::RawMaterial ? QString() : druginfo::AtcText(torzs, atc));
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
  druginfo::WriteRuns(Leirmemo, druginfo::PrescribabilityRuns(adatok->Torzs(), gyinfodlg::ProductKind, product_));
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

void ShowGyinfoDlg() {
  modal::Run<TGyinfoDlg>(GyinfoDlg, [] { return new TGyinfoDlg; },
                         {.show = [](TGyinfoDlg& f) { return f.FormShow(); }});
}
