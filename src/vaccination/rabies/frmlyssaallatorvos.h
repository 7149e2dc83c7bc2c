#pragma once
// "Értesítés veszettség szempontjából aggályosnak tekinthető állatról": the notice to the official
// veterinarian, typed in and printed in one or two copies on the list printer.
#include <QDialog>
#include <memory>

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
  std::unique_ptr<Ui::TfrmLyssaAllatorvos> ui_;
};

inline TfrmLyssaAllatorvos* frmLyssaAllatorvos = nullptr;

void ShowfrmLyssaAllatorvos();
