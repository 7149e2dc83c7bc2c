#pragma once
// "Bejelentkezettek korcsoportosan": the registered patients by the insurer's birth-year bands
// at a chosen year's end, and today's by the public-health service's age bands. Writes nothing.
#include <QDialog>
#include <memory>

#include "vaccination/agegroups/yearendbands.h"

class QLabel;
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
  void ShowCount(const yearendbands::YearCount& count, bool counted);

  struct Row {
    QLabel *be, *ossz, *ff, *gff, *no, *gno, *go;
  };
  std::array<Row, yearendbands::kBands> rows_{};

  // The layout's widgets (korcsopdlg.ui).
  std::unique_ptr<Ui::TKorcsopDlg> ui_;
};

inline TKorcsopDlg* KorcsopDlg = nullptr;

void ShowKorcsopDlg();
