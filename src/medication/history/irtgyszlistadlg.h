#pragma once
// "Gyógyszerrendelések a praxisban": every prescription of a drug name in a period, for the
// whole practice; the rows open in the result window.
#include <QDialog>
#include <memory>

#include "medication/history/practicedruglist.h"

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
  std::unique_ptr<Ui::TIrtgyszlistaDlg> ui_;
};

inline TIrtgyszlistaDlg* IrtgyszlistaDlg = nullptr;

void ShowIrtgyszlistaDlg();
