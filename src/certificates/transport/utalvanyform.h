#pragma once
// The two carriage orders' common form: the patient, the diagnosis with its BNO look-up, where
// from and where to, urgency, kind and escort, the requested time and the time of the order, in a
// scroll box that moves 25 pixels a wheel step. Each order adds its own fields and prints its own
// layout on the list printer; nothing is stored.
#include <QDialog>
#include <optional>

#include "certificates/transport/transportorder.h"
#include "core/modal.h"
#include "platform/ui/workwindow.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

class TUtalvanyForm : public QDialog {
 public:
  ~TUtalvanyForm() override;

  void BnoBtnClick();
  void BnoEditExit();
  // Checks the choices and prints; true when printed (the dialog then closes).
  bool PrintBtClick();

 protected:
  explicit TUtalvanyForm(transportorder::Kind kind, QWidget* parent);

  // The widgets both .ui forms name alike.
  template <class Ui>
  void TakeCommon(const Ui& ui) {
    ScrollBox1 = ui.ScrollBox1;
    NevLbl = ui.NevLbl;
    SzulLbl = ui.SzulLbl;
    TajLbl = ui.TajLbl;
    CimLbl = ui.CimLbl;
    BnoEdit = ui.BnoEdit;
    BnoBtn = ui.BnoBtn;
    DgEdit = ui.DgEdit;
    HonnanEdit = ui.HonnanEdit;
    HovaEdit = ui.HovaEdit;
    HelybiztEdit = ui.HelybiztEdit;
    Idoredatum = ui.Idoredatum;
    IdoreOra = ui.IdoreOra;
    IdorePerc = ui.IdorePerc;
    Datum = ui.Datum;
    Ora = ui.Ora;
    Perc = ui.Perc;
    PrintBt = ui.PrintBt;
    btnKilep = ui.btnKilep;
  }
  // Groups, time ranges, the wheel and the buttons; after TakeCommon.
  void WireCommon(int modes, int escorts);
  // The opening common to both: the patient, today and now, the requested time disabled.
  void ShowCommon();
  void EnableRequestedTime(bool on);
  // The order as both forms hold it; each form adds its own fields.
  virtual transportorder::Order Collect() const;
  virtual QWidget* FocusOf(transportorder::Field field) const;

  QScrollArea* ScrollBox1 = nullptr;
  QLabel* NevLbl = nullptr;
  QLabel* SzulLbl = nullptr;
  QLabel* TajLbl = nullptr;
  QLabel* CimLbl = nullptr;
  QLineEdit* BnoEdit = nullptr;
  QPushButton* BnoBtn = nullptr;
  QLineEdit* DgEdit = nullptr;
  QLineEdit* HonnanEdit = nullptr;
  QLineEdit* HovaEdit = nullptr;
  QLineEdit* HelybiztEdit = nullptr;
  QDateEdit* Idoredatum = nullptr;
  QSpinBox* IdoreOra = nullptr;
  QSpinBox* IdorePerc = nullptr;
  QDateEdit* Datum = nullptr;
  QSpinBox* Ora = nullptr;
  QSpinBox* Perc = nullptr;
  QPushButton* PrintBt = nullptr;
  QPushButton* btnKilep = nullptr;
  QButtonGroup* Surgosseg = nullptr;
  QButtonGroup* Modja = nullptr;
  QButtonGroup* Kiseret = nullptr;

 private:
  transportorder::Kind kind_;
};

// Shows one of the two orders modally, as its entry routine does.
template <class Form>
void RunUtalvanyForm(Form*& formVariable) {
  modal::Run<Form>(formVariable, [] { return new Form(platform::ui::WorkWindow()); },
                   {.show = [](Form& f) {
                     f.FormShow();
                     return true;
                   }});
}
