/*
 * Shows the drug database's interaction report for a list of product codes. DrugCodes narrows a
 * list to the drugs the report can check; FormShow fetches the report when the window opens and
 * puts it into the browser.
 */
#include "medication/info/kolcsonhatdlg.h"

#include <QTextBrowser>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/drugdatabase.h"
#include "platform/busy.h"
#include "platform/ui/messages.h"
#include "ui_kolcsonhatdlg.h"

// Keeps the order and any duplicates; for example {"2101", "3302", "2155"} gives {"2101", "2155"},
// and an empty list gives an empty one.
QStringList kolcsonhatdlg::DrugCodes(const QStringList& codes) {
  QStringList drugs;
  for (const QString& code : codes)
    if (code.startsWith(QLatin1String("21"))) drugs << code;
  return drugs;
}

TKolcsonhatDlg::TKolcsonhatDlg(const QStringList& tttCodes, QWidget* parent)
    : QDialog(parent), tttCodes_(tttCodes), ui_(std::make_unique<Ui::TKolcsonhatDlg>()) {
  ui_->setupUi(this);
}

TKolcsonhatDlg::~TKolcsonhatDlg() = default;

bool TKolcsonhatDlg::FormShow() {
  QString html;
  {
    platform::BusyCursor busy;
    html = drugdatabase::Current().Interactions(tttCodes_);
  }
  // An empty report is taken as a failure; the message is shown and the window still opens with an
  // empty browser.
  if (html.isEmpty())
    platform::ui::ShowMessage(drugdatabase::kFailureMessage);
  else
    ui_->WebBrowser1->setHtml(html);
  merkunit::ScaleFormToScreen(this);
  ui_->WebBrowser1->setFocus();
  return true;
}

void ShowKolcsonhatDlg(const QStringList& tttCodes) {
  // The codes are captured by reference, valid only during Run; the constructor copies them into
  // tttCodes_.
  modal::Run<TKolcsonhatDlg>(KolcsonhatDlg, [&tttCodes] { return new TKolcsonhatDlg(tttCodes); },
                             {.show = [](TKolcsonhatDlg& f) { return f.FormShow(); }});
}
