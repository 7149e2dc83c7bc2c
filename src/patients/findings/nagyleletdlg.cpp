/*
 * Shows a finding's text in a larger fixed-width font. The constructor keeps the text and sets the
 * memo's font. FormShow puts the text into the memo and scales the form, and ShowNagyleletDlg runs
 * the dialog modally through the shared NagyleletDlg pointer.
 */
#include "patients/findings/nagyleletdlg.h"

#include <QPlainTextEdit>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "ui_nagyleletdlg.h"

TNagyleletDlg::TNagyleletDlg(const QString& text, QWidget* parent)
    : QDialog(parent), text_(text), ui_(std::make_unique<Ui::TNagyleletDlg>()) {
  ui_->setupUi(this);
  // A .ui font has no pixel size nor fallback family: a fixed-width face wherever Courier is missing.
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::Monospace);
  // A pixel size rather than a point size, so the face keeps its height in pixels whatever the
  // screen's DPI.
  font.setPixelSize(13);
  ui_->Memo1->setFont(font);
}

TNagyleletDlg::~TNagyleletDlg() = default;

void TNagyleletDlg::FormShow() {
  // The text goes in before the form is scaled to the screen.
  ui_->Memo1->setPlainText(text_);
  merkunit::ScaleFormToScreen(this);
}

void ShowNagyleletDlg(const QString& text) {
  modal::Run<TNagyleletDlg>(NagyleletDlg, [&] { return new TNagyleletDlg(text); },
                            {.show = [](TNagyleletDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}
