/*
 * Makes the referral-template window a TSablonForm of referral kind with its titles and help
 * context.
 */
#include "certificates/templates/beutsablondlg.h"

TBeutSablonDlg::TBeutSablonDlg(QWidget* parent)
    : TSablonForm(beutsablstore::TemplateKind::Referral,
                  {"Beutaló sablonok", "Rögzített beutaló sablonok:", beutsablondlg::kHelpContext}, parent) {
  setObjectName(QStringLiteral("BeutSablonDlg"));
}

TBeutSablonDlg::~TBeutSablonDlg() {
  // The global pointer is cleared only while it still names this window.
  if (BeutSablonDlg == this) BeutSablonDlg = nullptr;
}

void ShowBeutSablonDlg() { RunSablonForm(BeutSablonDlg); }
