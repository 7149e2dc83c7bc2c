#pragma once
// The new-note window shown at start-up: the last unread update note, marked read when the
// window closes, so each start shows at most one note.
#include <QDialog>
#include <memory>

#include "core/notes/notesreader.h"

namespace Ui {
class TfrmUzenetAblak;
}

class TfrmUzenetAblak : public QDialog {
 public:
  explicit TfrmUzenetAblak(QWidget* parent = nullptr);
  ~TfrmUzenetAblak() override;

  // Reads the unread notes and shows the last one; false when there is none to show.
  bool FormShow();
  // Marks the shown note read.
  void FormClose();
  // The note shown (0 before FormShow or when none).
  int ShownNoteId() const { return shown_.idUzenet; }

 private:
  notesreader::TNote shown_;
  // The layout's widgets (frmuzenetablak.ui).
  std::unique_ptr<Ui::TfrmUzenetAblak> ui_;
};

inline TfrmUzenetAblak* frmUzenetAblak = nullptr;

void ShowfrmUzenetAblak();
