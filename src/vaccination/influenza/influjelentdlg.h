#pragma once
// "Influenza figyelőszolgálat": the influenza-like cases of a period (by default last week) by
// the public-health age bands, with all visits of the period, and its printout. Writes nothing.
#include <QDialog>
#include <memory>
#include <vector>

#include "vaccination/agegroups/publichealthbands.h"

namespace Ui {
class TInflujelentDlg;
}

namespace influjelentdlg {
inline constexpr int kHelpContext = 720;
}

class TInflujelentDlg : public QDialog {
 public:
  explicit TInflujelentDlg(QWidget* parent = nullptr);
  ~TInflujelentDlg() override;

  void FormShow();
  void SzamlalBtnClick();
  // True when printed.
  bool ListaPrintClick();

 private:
  void ShowBands();

  std::vector<publichealthbands::Band> bands_;

  // The layout's widgets (influjelentdlg.ui).
  std::unique_ptr<Ui::TInflujelentDlg> ui_;
};

inline TInflujelentDlg* InflujelentDlg = nullptr;

void ShowInflujelentDlg();
