#pragma once
// "Lyssa elleni védőoltás jelentése": the report on the current patient's course of rabies
// vaccination, printed in one or two copies on the list printer.
#include <QDialog>
#include <QList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace Ui {
class TfrmLyssaOltasJel;
}

class TfrmLyssaOltasJel : public QDialog {
 public:
  explicit TfrmLyssaOltasJel(QWidget* parent = nullptr);
  ~TfrmLyssaOltasJel() override;

  void FormShow();
  // "Nyomtatás": true when the report was printed (the dialog then closes).
  bool btnPrintClick();

 private:
  // The layout's widgets (frmlyssaoltasjel.ui).
  void TakeWidgets(const Ui::TfrmLyssaOltasJel& ui);

  QLabel* lblNev;
  QLineEdit* edOltoanyag;
  QLineEdit* edGysz;
  QList<QCheckBox*> given_;     // chk1 to chk5
  QList<QDateEdit*> dates_;     // dtpOltido1 to dtpOltido5
  QList<QLineEdit*> doctors_;   // edOltorvos1 to edOltorvos5
  QList<QCheckBox*> reasons_;   // chkOltasisor1 to chkOltasisor3
  QLineEdit* edOltsorEgyeb;
  QLineEdit* edAdag;
  QSpinBox* spNyPeldany;
  QPushButton* btnPrint;
  QPushButton* btnKilep;
};

inline TfrmLyssaOltasJel* frmLyssaOltasJel = nullptr;

void ShowfrmLyssaOltasJel();
