#pragma once
// "Lelet szöveg": the selected finding's text enlarged, read-only.
#include <QDialog>

class QPlainTextEdit;

class TNagyleletDlg : public QDialog {
 public:
  explicit TNagyleletDlg(const QString& text, QWidget* parent = nullptr);
  void FormShow();

 private:
  QPlainTextEdit* Memo1;
  const QString text_;
};

inline TNagyleletDlg* NagyleletDlg = nullptr;

void ShowNagyleletDlg(const QString& text);
