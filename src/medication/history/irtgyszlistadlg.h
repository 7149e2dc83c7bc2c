#pragma once
// "Gyógyszerrendelések a praxisban": every prescription of a drug name in a period, for the
// whole practice; the rows open in the result window.
#include <QDialog>

#include "medication/history/practicedruglist.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TMaskedDatum;
namespace Ui {
class TIrtgyszlistaDlg;
}

class TIrtgyszlistaDlg : public QDialog {
 public:
  explicit TIrtgyszlistaDlg(QWidget* parent = nullptr);
  ~TIrtgyszlistaDlg() override;

  void FormShow();
  // Leaving a date field: a filled text that is no date is said at once. False when said.
  bool Datum1Exit(TMaskedDatum* field);
  void GylistaBtnClick();
  void ListazBtClick();

  // The fields as the listing reads them.
  irtgyszlista::Request CurrentRequest() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The layout's widgets (irtgyszlistadlg.ui).
  void TakeWidgets(const Ui::TIrtgyszlistaDlg& ui);
  QLineEdit* GyszEdit;
  QPushButton* GylistaBtn;
  TMaskedDatum* Datum1;
  TMaskedDatum* Datum2;
  QCheckBox* Betcsop;
  QPushButton* ListazBt;
  QPushButton* BitBtn1;  // "Kilép"
};

inline TIrtgyszlistaDlg* IrtgyszlistaDlg = nullptr;

void ShowIrtgyszlistaDlg();
