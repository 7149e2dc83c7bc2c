#include "medication/info/kolcsonhatdlg.h"

#include <QDesktopServices>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/drugdatabase.h"
#include "platform/busy.h"
#include "platform/ui/messages.h"

QStringList kolcsonhatdlg::DrugCodes(const QStringList& codes) {
  QStringList drugs;
  for (const QString& code : codes)
    if (code.startsWith(QLatin1String("21"))) drugs << code;
  return drugs;
}

TKolcsonhatDlg::TKolcsonhatDlg(const QStringList& tttCodes, QWidget* parent) : QDialog(parent), tttCodes_(tttCodes) {
  setObjectName(QStringLiteral("KolcsonhatDlg"));
  setWindowTitle(QStringLiteral("Kölcsönhatás vizsgálat"));
  resize(600, 634);
  WebBrowser1 = new QTextBrowser(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  WebBrowser1->setOpenExternalLinks(true);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->addWidget(WebBrowser1);
}

bool TKolcsonhatDlg::FormShow() {
  QString html;
  {
    platform::BusyCursor busy;
    html = drugdatabase::Current().Interactions(tttCodes_);
  }
  if (html.isEmpty())
    platform::ui::ShowMessage(drugdatabase::kFailureMessage);
  else
    WebBrowser1->setHtml(html);
  merkunit::ScaleFormToScreen(this);
  WebBrowser1->setFocus();
  return true;
}

void ShowKolcsonhatDlg(const QStringList& tttCodes) {
  modal::Run<TKolcsonhatDlg>(KolcsonhatDlg, [&tttCodes] { return new TKolcsonhatDlg(tttCodes); },
                             {.show = [](TKolcsonhatDlg& f) { return f.FormShow(); }});
}
