#pragma once
// The practice nurses and their login passwords.
#include <QDialog>
#include <QVector>
#include <memory>

#include "core/staff/szemelyzet.h"

namespace Ui {
class TApolonokDlg;
}

class TApolonokDlg : public QDialog {
 public:
  explicit TApolonokDlg(QWidget* parent = nullptr);
  ~TApolonokDlg() override;

  void FormShow();
  void UjBtnClick();
  void JelszoBtnClick();
  void TorlesBtnClick();

  const QVector<szemelyzet::TNurseRow>& Nurses() const { return nurses_; }

 private:
  // Fills ApoloGrid: "Név", and under "Jelszó" whether one is set (never the password).
  void Refresh();
  void SetEnabledStates();
  QVector<szemelyzet::TNurseRow> nurses_;

  // The layout's widgets (apolonokdlg.ui).
  std::unique_ptr<Ui::TApolonokDlg> ui_;
};

inline TApolonokDlg* ApolonokDlg = nullptr;

void ShowApolonokDlg();
