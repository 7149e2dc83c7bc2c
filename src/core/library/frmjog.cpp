#include "core/library/frmjog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/adatok.h"
#include "core/library/libraryreaders.h"
#include "core/library/webbrowser.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/busy.h"
#include "ui_frmjog.h"

TfrmJog::TfrmJog(QWidget* parent) : QDialog(parent) {
  Ui::TfrmJog ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  const QString portal = libraryreaders::Vendor().legalPortal;
  PortalLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(portal.toHtmlEscaped(), portal.toHtmlEscaped()));
  connect(PortalLink, &QLabel::linkActivated, this,
          [](const QString& link) { libraryreaders::OpenInBrowser(QUrl(link)); });
  merkunit::GiveAccelerators({btnPrint, btnKilep});

  connect(lbJog, &QListWidget::itemClicked, this, [this] { lbJogClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmJog::TakeWidgets(const Ui::TfrmJog& ui) {
  lbJog = ui.lbJog;
  wbJog = ui.wbJog;
  btnPrint = ui.btnPrint;
  btnKilep = ui.btnKilep;
  PortalLink = ui.PortalLink;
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
