#include "core/library/frmjog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/library/libraryreaders.h"
#include "core/library/webbrowser.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/busy.h"

TfrmJog::TfrmJog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Jogszabályok"));
  resize(980, 700);
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Válasszon az alábbi listából :"), this));
  lbJog = new QListWidget(this);
  lbJog->setObjectName(QStringLiteral("lbJog"));
  lbJog->setWordWrap(true);
  lbJog->setFixedWidth(300);
  left->addWidget(lbJog, 1);
  body->addLayout(left);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(2, 2, 2, 2);
  wbJog = new TWebBrowser(frame);
  wbJog->setObjectName(QStringLiteral("wbJog"));
  frameLayout->addWidget(wbJog);
  body->addWidget(frame, 1);
  layout->addLayout(body, 1);

  auto* footer = new QHBoxLayout;
  footer->addWidget(new QLabel(QStringLiteral("További egészségügyi jogszabályok találhatók a"), this));
  PortalLink = new QLabel(this);
  PortalLink->setObjectName(QStringLiteral("PortalLink"));
  const QString portal = libraryreaders::Vendor().legalPortal;
  PortalLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(portal.toHtmlEscaped(), portal.toHtmlEscaped()));
  PortalLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(PortalLink, &QLabel::linkActivated, this,
          [](const QString& link) { libraryreaders::OpenInBrowser(QUrl(link)); });
  footer->addWidget(PortalLink);
  footer->addWidget(new QLabel(QStringLiteral("orvosi portálon"), this));
  footer->addStretch();
  layout->addLayout(footer);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnPrint = new QPushButton(QStringLiteral("Nyomtatás"), this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setEnabled(false);
  btnKilep = new QPushButton(QStringLiteral("Kilép"), this);
  btnKilep->setObjectName(QStringLiteral("btnKilep"));
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnKilep);
  layout->addLayout(buttons);
  merkunit::GiveAccelerators({btnPrint, btnKilep});

  connect(lbJog, &QListWidget::itemClicked, this, [this] { lbJogClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmJog::~TfrmJog() {
  if (frmJog == this) frmJog = nullptr;
}

void TfrmJog::FormShow() {
  for (const libraryreaders::TLegalText& t : libraryreaders::ReadLegalTexts(adatok->IP())) {
    auto* item = new QListWidgetItem(t.Megnev, lbJog);
    item->setData(Qt::UserRole, t.Url);
  }
  wbJog->setFocus();
  merkunit::ScaleFormToScreen(this, 1024, 768);
}

void TfrmJog::lbJogClick() {
  if (lbJog->count() == 0) {
    btnPrint->setEnabled(false);
  } else if (QListWidgetItem* item = lbJog->currentItem(); item && item->isSelected()) {
    platform::BusyCursor busy;
    wbJog->Navigate(QStringLiteral("about:blank"));
    wbJog->Navigate(item->data(Qt::UserRole).toString());
    btnPrint->setEnabled(true);
  }
  // Focus rather than a click into the page: a click there could land on a link.
  wbJog->setFocus();
}

void TfrmJog::btnPrintClick() { wbJog->PrintNow(); }

void ShowfrmJog() {
  modal::Run<TfrmJog>(frmJog, [] { return new TfrmJog; }, {.show = [](TfrmJog& f) {
                        f.FormShow();
                        return true;
                      }});
}
