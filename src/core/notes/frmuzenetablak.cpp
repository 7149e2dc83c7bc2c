/*
 * Shows the newest unread update note at start-up and marks it read when the window closes.
 * FormShow picks the note and returns false when none is unread, which keeps modal::Run from
 * showing the window at all. FormClose runs from the done step, so only a window that was shown
 * marks its note.
 */
#include "core/notes/frmuzenetablak.h"

#include <QPushButton>
#include <QTextEdit>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/notes/rtftext.h"
#include "ui_frmuzenetablak.h"

TfrmUzenetAblak::TfrmUzenetAblak(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmUzenetAblak>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->KilepBtn});
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmUzenetAblak::~TfrmUzenetAblak() {
  // Clears the shared variable only while it still points at this window.
  if (frmUzenetAblak == this) frmUzenetAblak = nullptr;
}

bool TfrmUzenetAblak::FormShow() {
  merkunit::ScaleFormToScreen(this);
  const std::vector<notesreader::TNote> unread = notesreader::ReadUnreadNotes(adatok->Adat());
  if (unread.empty()) return false;
  // The unread list is ordered by key, so back() is the unread note with the highest id.
  shown_ = unread.back();
  ui_->DBRichEdit1->setHtml(rtftext::NoteHtml(shown_.Szoveg));
  ui_->DBRichEdit1->setFocus();
  return true;
}

void TfrmUzenetAblak::FormClose() {
  // A zero id means no note was taken, so nothing is written.
  if (shown_.idUzenet != 0) notesreader::MarkNoteRead(adatok->Adat(), shown_.idUzenet);
}

void ShowfrmUzenetAblak() {
  // The window closes with "Kilép" or the window's close button; either way the note is read.
  modal::Run<TfrmUzenetAblak>(frmUzenetAblak, [] { return new TfrmUzenetAblak; },
                              {.show = [](TfrmUzenetAblak& f) { return f.FormShow(); },
                               .done = [](TfrmUzenetAblak& f, int) { f.FormClose(); }});
}
