#pragma once
// The practice nurses and their login passwords.
#include <QDialog>
#include <QVector>

#include "core/staff/szemelyzet.h"

class QPushButton;
class QTableWidget;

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
  QTableWidget* ApoloGrid;  // "Név", "Jelszó" (whether one is set; never the password)
  QPushButton* UjBtn;
  QPushButton* TorlesBtn;
  QPushButton* JelszoBtn;
  QPushButton* KilepBtn;

  void Refresh();
  void SetEnabledStates();
  QVector<szemelyzet::TNurseRow> nurses_;
};

inline TApolonokDlg* ApolonokDlg = nullptr;

void ShowApolonokDlg();
