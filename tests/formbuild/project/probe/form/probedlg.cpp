/*
 * Builds the generated form on a local dialog and returns its window title.
 */
#include "probedlg.h"

#include <QDialog>

#include "ui_probedlg.h"

QString ProbeTitle() {
  QDialog dlg;
  Ui::TProbeDlg ui;
  ui.setupUi(&dlg);
  return dlg.windowTitle();
}
