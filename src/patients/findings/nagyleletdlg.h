#pragma once
// "Lelet szöveg": the selected finding's text enlarged, read-only.
#include <QDialog>
#include <memory>

namespace Ui {
class TNagyleletDlg;
}

class TNagyleletDlg : public QDialog {
 public:
  explicit TNagyleletDlg(const QString& text, QWidget* parent = nullptr);
  ~TNagyleletDlg() override;
  void FormShow();

 private:
  const QString text_;

  // The layout (nagyleletdlg.ui).
  std::unique_ptr<Ui::TNagyleletDlg> ui_;
};

inline TNagyleletDlg* NagyleletDlg = nullptr;

void ShowNagyleletDlg(const QString& text);
