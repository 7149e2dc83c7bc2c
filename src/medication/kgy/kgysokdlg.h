#pragma once
// "Közgyógyellátott praxisbeli betegek": the registered patients whose public-healthcare card
// is still valid after today. Read-only.
#include <QDialog>
#include <memory>

namespace platform::ui {
class GridModel;
}
namespace Ui {
class TKgysokDlg;
}

class TKgysokDlg : public QDialog {
 public:
  explicit TKgysokDlg(QWidget* parent = nullptr);
  ~TKgysokDlg() override;

  bool FormShow();

 private:
  platform::ui::GridModel* qKgysok() const;

  // The layout's widgets (kgysokdlg.ui).
  std::unique_ptr<Ui::TKgysokDlg> ui_;
};

inline TKgysokDlg* KgysokDlg = nullptr;

void ShowKgysokDlg();
