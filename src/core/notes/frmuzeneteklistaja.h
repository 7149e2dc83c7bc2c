#pragma once
// The list of every update note by date, with the date of the installed drug master data.
// Nothing is marked read here.
#include <QDialog>
#include <vector>

#include "core/notes/notesreader.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

class TfrmUzenetekListaja : public QDialog {
 public:
  explicit TfrmUzenetekListaja(QWidget* parent = nullptr);
  ~TfrmUzenetekListaja() override;

  // Fills the panel and the list, oldest first, and selects the newest note.
  void FormShow();
  const std::vector<notesreader::TNote>& Notes() const { return notes_; }

 private:
  QTableWidget* DBGrid1;  // one column, "Dátum"
  QTextEdit* DBRichEdit1;
  QLabel* Panel1;
  QPushButton* KilepBtn;

  void ShowRow(int row);
  std::vector<notesreader::TNote> notes_;
};

inline TfrmUzenetekListaja* frmUzenetekListaja = nullptr;

void ShowfrmUzenetekListaja();
