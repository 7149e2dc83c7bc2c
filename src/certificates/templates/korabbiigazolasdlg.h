#pragma once
// "Korábbi igazolások": the patient's earlier certificates, one of which can fill the certificate
// being written; or, for a visit's day, every document issued that day, to read only.
#include <QDate>
#include <QDialog>
#include <vector>

#include "certificates/templates/issueddocuments.h"

class QPlainTextEdit;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TKorabbiIgazolasDlg;
}

class TKorabbiIgazolasDlg : public QDialog {
 public:
  // A null date: the patient's certificates, to fill from; a day: that day's documents.
  explicit TKorabbiIgazolasDlg(const QDate& certificateListDate, QWidget* parent = nullptr);
  ~TKorabbiIgazolasDlg() override;

  void FormShow();
  // The current certificate's text becomes the choice; false when there is none.
  bool KitoltBtnClick();

 private:
  void TakeWidgets(const Ui::TKorabbiIgazolasDlg& ui);
  void ShowCurrent();

  platform::ui::DataGrid* SMDBGrid1;
  QPlainTextEdit* DBMemo1;
  QPushButton* KitoltBtn;
  QPushButton* KilepBtn;

  QDate certificateListDate_;
  std::vector<issueddocuments::Issued> rows_;
};

inline TKorabbiIgazolasDlg* KorabbiIgazolasDlg = nullptr;

// 1 when a certificate was chosen to fill from (korabbiigazolas::ChosenCertificateText holds its
// text), 0 otherwise (2: the window could not be shown).
int ShowKorabbiIgazolasDlg(const QDate& datum);
