/*
 * Makes the certificate-template window a TSablonForm of certificate kind with its titles and help
 * context.
 */
#include "certificates/templates/igazolsablondlg.h"

TIgazolSablonDlg::TIgazolSablonDlg(QWidget* parent)
    : TSablonForm(beutsablstore::TemplateKind::Certificate,
                  {"Igazolás sablonok", "Rögzített igazolás sablonok:", igazolsablondlg::kHelpContext}, parent) {
  setObjectName(QStringLiteral("IgazolSablonDlg"));
}

TIgazolSablonDlg::~TIgazolSablonDlg() {
  // The global pointer is cleared only while it still names this window.
  if (IgazolSablonDlg == this) IgazolSablonDlg = nullptr;
}

void ShowIgazolSablonDlg() { RunSablonForm(IgazolSablonDlg); }
