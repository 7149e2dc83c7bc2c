#pragma once
// "Bejelentkezettek korcsoportosan": the registered patients by the insurer's birth-year bands
// at a chosen year's end, and today's by the public-health service's age bands. Writes nothing.
#include <QDialog>

#include "vaccination/agegroups/yearendbands.h"

class QLabel;
class QPushButton;
class QSpinBox;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TKorcsopDlg;
}

class TKorcsopDlg : public QDialog {
 public:
  explicit TKorcsopDlg(QWidget* parent = nullptr);
  ~TKorcsopDlg() override;

  void FormShow();
  void SzamlalBtnClick();

 private:
  // The layout's widgets (korcsopdlg.ui).
  void TakeWidgets(const Ui::TKorcsopDlg& ui);
  void ShowCount(const yearendbands::YearCount& count, bool counted);

  QSpinBox* Evszam;
  QPushButton* SzamlalBtn;
  QPushButton* KilepBtn;
  platform::ui::DataGrid* AntszGrid;
  struct Row {
    QLabel *be, *ossz, *ff, *gff, *no, *gno, *go;
  };
  std::array<Row, yearendbands::kBands> rows_{};
  QLabel* Beossz;
  QLabel* Ossz;
  QLabel* GOO;
};

inline TKorcsopDlg* KorcsopDlg = nullptr;

void ShowKorcsopDlg();
