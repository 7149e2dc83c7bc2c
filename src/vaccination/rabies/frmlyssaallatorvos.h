#pragma once
// "Értesítés veszettség szempontjából aggályosnak tekinthető állatról": the notice to the official
// veterinarian, typed in and printed in one or two copies on the list printer.
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace Ui {
class TfrmLyssaAllatorvos;
}

class TfrmLyssaAllatorvos : public QDialog {
 public:
  explicit TfrmLyssaAllatorvos(QWidget* parent = nullptr);
  ~TfrmLyssaAllatorvos() override;

  void FormShow();
  // "Nyomtatás": true when the notice was printed (the dialog then closes).
  bool btnPrintClick();

 private:
  // The layout's widgets (frmlyssaallatorvos.ui).
  void TakeWidgets(const Ui::TfrmLyssaAllatorvos& ui);

  QLineEdit* edAllatorvos;
  QLineEdit* edGazdanev;
  QLineEdit* edGazdacim;
  QDateEdit* dtpDatum;
  QLineEdit* edAllatfajtaja;
  QLineEdit* edAllatfaja;
  QLineEdit* edAllatszine;
  QLineEdit* edAllatneve;
  QLineEdit* edSerultNevCimTel;
  QSpinBox* spNyPeldany;
  QPushButton* btnPrint;
  QPushButton* btnKilep;
};

inline TfrmLyssaAllatorvos* frmLyssaAllatorvos = nullptr;

void ShowfrmLyssaAllatorvos();
