/*
 * Builds the progress dialog from its layout; ShowProgress is called for each restore step with
 * the database being loaded and its percentage, and updates the caption line and the gauge.
 */
#include "installer/infoablakdlg.h"

#include <QLabel>
#include <QProgressBar>

#include "ui_infoablakdlg.h"

TInfoablakDlg::TInfoablakDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TInfoablakDlg>()) {
  // A caption without a close button, above the installer's own window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  ui_->setupUi(this);
}

TInfoablakDlg::~TInfoablakDlg() = default;

// Label1 gets the fixed prefix followed by the database name, and the bar gets percent unchanged.
void TInfoablakDlg::ShowProgress(const QString& database, int percent) {
  ui_->Label1->setText(QStringLiteral("Adatbázis telepítés: ") + database);
  ui_->ProgressBar1->setValue(percent);
}
