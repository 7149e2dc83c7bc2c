#pragma once
// The one-line editor of a template text or a lab template's name, opened only from the open
// template editor (frmSablonszerk), on whose active page and selected row it works.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace frmsablonman {
// "U" a new row, "M" the selected row.
inline QString Mode;
}  // namespace frmsablonman

class TfrmSablonMan : public QDialog {
 public:
  explicit TfrmSablonMan(QWidget* parent = nullptr);
  ~TfrmSablonMan() override;

  QLabel* Label1;
  QLineEdit* edSzoveg;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormShow();
  // Writes the text; false when there is no editor to write for.
  bool btnOKClick();
};

inline TfrmSablonMan* frmSablonMan = nullptr;

void ShowfrmSablonManNew();
void ShowfrmSablonManEdit();
