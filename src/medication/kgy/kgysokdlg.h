#pragma once
// "Közgyógyellátott praxisbeli betegek": the registered patients whose public-healthcare card
// is still valid after today. Read-only.
#include <QDialog>

#include "platform/ui/datagrid.h"

class QPushButton;

class TKgysokDlg : public QDialog {
 public:
  explicit TKgysokDlg(QWidget* parent = nullptr);
  ~TKgysokDlg() override;

  bool FormShow();

 private:
  platform::ui::DataGrid* DBGrid1;
  QPushButton* KilepBtn;

  platform::ui::GridModel* qKgysok() const { return DBGrid1->Model(); }
};

inline TKgysokDlg* KgysokDlg = nullptr;

void ShowKgysokDlg();
