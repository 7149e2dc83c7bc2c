#pragma once
// The installer's progress window, shown while it works and hidden before any message.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TInfoablakDlg;
}

class TInfoablakDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TInfoablakDlg(QWidget* parent = nullptr);
  ~TInfoablakDlg() override;  // where Ui::TInfoablakDlg is complete

  // The database being loaded and its share done.
  void ShowProgress(const QString& database, int percent);

 private:
  // The layout's widgets (infoablakdlg.ui).
  std::unique_ptr<Ui::TInfoablakDlg> ui_;
};

namespace infoablakdlg {
inline TInfoablakDlg* InfoablakDlg = nullptr;
}
