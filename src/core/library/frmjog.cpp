/*
 * Drives the legal-texts dialog. The constructor builds the portal link and wires the list and
 * buttons. FormShow fills the list from the central database. A click on a listed title loads that
 * title's stored address into the embedded browser, and the print button then prints what the
 * browser shows. The frmJog global is cleared on destruction.
 */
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

TfrmJog::TfrmJog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmJog>()) {
  ui_->setupUi(this);
  const QString portal = libraryreaders::Vendor().legalPortal;
  ui_->PortalLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(portal.toHtmlEscaped(), portal.toHtmlEscaped()));
  connect(ui_->PortalLink, &QLabel::linkActivated, this,
          [](const QString& link) { libraryreaders::OpenInBrowser(QUrl(link)); });
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});

  connect(ui_->lbJog, &QListWidget::itemClicked, this, [this] { lbJogClick(); });
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmJog::~TfrmJog() {
  if (frmJog == this) frmJog = nullptr;
}

void TfrmJog::FormShow() {
  // Each item shows its title and carries its address in Qt::UserRole, where lbJogClick reads it
  // back.
  for (const libraryreaders::TLegalText& t : libraryreaders::ReadLegalTexts(adatok->IP())) {
    auto* item = new QListWidgetItem(t.Megnev, ui_->lbJog);
    item->setData(Qt::UserRole, t.Url);
  }
  ui_->wbJog->setFocus();
  merkunit::ScaleFormToScreen(this, 1024, 768);
}

void TfrmJog::lbJogClick() {
  // With an empty list there is nothing to show, so printing stays disabled.
  if (ui_->lbJog->count() == 0) {
    ui_->btnPrint->setEnabled(false);
  } else if (QListWidgetItem* item = ui_->lbJog->currentItem(); item && item->isSelected()) {
    platform::BusyCursor busy;
    // Going through about:blank first clears the previous page, and the browser records both
    // navigations.
    ui_->wbJog->Navigate(QStringLiteral("about:blank"));
    ui_->wbJog->Navigate(item->data(Qt::UserRole).toString());
    ui_->btnPrint->setEnabled(true);
  }
  // Focus rather than a click into the page: a click there could land on a link.
  ui_->wbJog->setFocus();
}

void TfrmJog::btnPrintClick() { ui_->wbJog->PrintNow(); }

void ShowfrmJog() {
  modal::Run<TfrmJog>(frmJog, [] { return new TfrmJog; }, {.show = [](TfrmJog& f) {
                        f.FormShow();
                        return true;
                      }});
}
