#include "core/notes/frmuzenetablak.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/notes/rtftext.h"

TfrmUzenetAblak::TfrmUzenetAblak(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Új frissítési üzenet"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  DBRichEdit1 = new QTextEdit(this);
  DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
  DBRichEdit1->setReadOnly(true);
  layout->addWidget(DBRichEdit1, 1);
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  layout->addLayout(merkunit::ButtonRow({KilepBtn}));
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmUzenetAblak::~TfrmUzenetAblak() {
  if (frmUzenetAblak == this) frmUzenetAblak = nullptr;
}

bool TfrmUzenetAblak::FormShow() {
  merkunit::ScaleFormToScreen(this);
  const std::vector<notesreader::TNote> unread = notesreader::ReadUnreadNotes(adatok->Adat());
  if (unread.empty()) return false;
  shown_ = unread.back();
  DBRichEdit1->setHtml(rtftext::NoteHtml(shown_.Szoveg));
  DBRichEdit1->setFocus();
  return true;
}

void TfrmUzenetAblak::FormClose() {
  if (shown_.idUzenet != 0) notesreader::MarkNoteRead(adatok->Adat(), shown_.idUzenet);
}

void ShowfrmUzenetAblak() {
  // The window closes with "Kilép" or the window's close button; either way the note is read.
  modal::Run<TfrmUzenetAblak>(frmUzenetAblak, [] { return new TfrmUzenetAblak; },
                              {.show = [](TfrmUzenetAblak& f) { return f.FormShow(); },
                               .done = [](TfrmUzenetAblak& f, int) { f.FormClose(); }});
}
