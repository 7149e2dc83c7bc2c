#pragma once
// "Lelet szöveg": the selected finding's text enlarged, read-only.
#include <QDialog>

class QPlainTextEdit;

namespace nagyleletdlg {
inline QString Text;  // given by the findings dialog
}

class TNagyleletDlg : public QDialog {
 public:
  explicit TNagyleletDlg(QWidget* parent = nullptr);
  void FormShow();
  QPlainTextEdit* Memo1;
};

inline TNagyleletDlg* NagyleletDlg = nullptr;

void ShowNagyleletDlg(const QString& text);
