#pragma once
// The list of every update note by date, with the date of the installed drug master data.
// Nothing is marked read here.
#include <QDialog>
#include <memory>
#include <vector>

#include "core/notes/notesreader.h"

namespace Ui {
class TfrmUzenetekListaja;
}

class TfrmUzenetekListaja : public QDialog {
 public:
  explicit TfrmUzenetekListaja(QWidget* parent = nullptr);
  ~TfrmUzenetekListaja() override;

  // Fills the panel and the list, oldest first, and selects the newest note.
  void FormShow();
  const std::vector<notesreader::TNote>& Notes() const { return notes_; }

 private:
  void ShowRow(int row);
  std::vector<notesreader::TNote> notes_;
  // The layout's widgets (frmuzeneteklistaja.ui): DBGrid1 has one column, "Dátum", a row per note.
  std::unique_ptr<Ui::TfrmUzenetekListaja> ui_;
};

inline TfrmUzenetekListaja* frmUzenetekListaja = nullptr;

void ShowfrmUzenetekListaja();
