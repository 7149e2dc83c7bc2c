#pragma once
// "Lyssa elleni védőoltás jelentése": the report on the current patient's course of rabies
// vaccination, printed in one or two copies on the list printer.
#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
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
  QList<QCheckBox*> given_;     // chk1 to chk5
  QList<QDateEdit*> dates_;     // dtpOltido1 to dtpOltido5
  QList<QLineEdit*> doctors_;   // edOltorvos1 to edOltorvos5
  QList<QCheckBox*> reasons_;   // chkOltasisor1 to chkOltasisor3

  // The layout's widgets (frmlyssaoltasjel.ui).
  std::unique_ptr<Ui::TfrmLyssaOltasJel> ui_;
};

inline TfrmLyssaOltasJel* frmLyssaOltasJel = nullptr;

void ShowfrmLyssaOltasJel();
