#pragma once
// "Ápolási lap": the nursing sheet of one nursed patient: the sheet's texts, the visits with
// their times, place, activity and types, and the nursing documentation printout. New and
// deleted visits are written at once; edits of the visits are kept until OK.
#include <QDialog>
#include <QSqlRecord>
#include <vector>

#include "platform/sql/rowguard.h"
#include "sickpay/nursing/nursingsheet.h"
#include "sickpay/nursing/nursingstore.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TAplapDlg;
}

namespace aplapdlg {
inline const char* const kDeleteQuestion = "Töröljük a kijelölt látogatást?";
inline const char* const kDeleteCaption = "Törlés?";
}  // namespace aplapdlg

class TAplapDlg : public QDialog {
 public:
  // `nursed`: the register's row of the nursed patient (every apoltak column).
  explicit TAplapDlg(const QSqlRecord& nursed, QWidget* parent = nullptr);
  ~TAplapDlg() override;

  void FormShow();
  // Leaving a time picker: with both times given, the visit's minutes follow them.
  void TimeEditExit();
  void UjapolasBtnClick();
  void TorlesBtnClick();
  // Saves the visits, then checks them; false (the message shown, the visit chosen) keeps the
  // sheet open. With every visit right the sheet's texts are saved too.
  bool OKBtnClick();
  // Reads the sheet's texts and visits again as stored now (after another workstation's change
  // was found on saving); unsaved edits go.
  void Reload();
  bool PrintBtClick();

 private:
  void TakeWidgets(const Ui::TAplapDlg& ui);
  void ShowRows(int current);
  void ShowVisit(int row);
  // The place and the times shown go into the visit the panel stands on.
  void KeepPlaceAndTimes();
  void ShowCount();
  void GridEdited(int row, int column);
  void DateEdited();
  nursingstore::Visit* EditCurrent();

  int apid_;
  QSqlRecord nursed_;
  platform::sql::ReadCopy textsRead_;
  nursingsheet::VisitCache visits_;
  std::vector<nursingstore::Nurse> nurses_;
  int current_ = -1;
  bool showing_ = false;

  QLineEdit* Nevedit;
  QLineEdit* Tajedit;
  QLineEdit* DgEdit;
  QLineEdit* Indokedit;
  QLineEdit* Vegeedit;
  QPlainTextEdit* Ertekeles;
  QLabel* Ossz;
  platform::ui::DataGrid* SMDBGrid1;
  QLineEdit* DBEdit1;
  QComboBox* DBLookupComboBox1;
  QTimeEdit* TimeEdit1;
  QTimeEdit* TimeEdit2;
  QLineEdit* IdoEdit;
  QComboBox* HelyCombo;
  QLineEdit* DBEdit5;
  QCheckBox* ACheck;
  QCheckBox* KCheck;
  QCheckBox* GCheck;
  QCheckBox* ECheck;
  QLineEdit* DBEdit6;
  QPushButton* UjapolasBtn;
  QPushButton* TorlesBtn;
  QPushButton* PrintBt;
  QPushButton* OKBtn;
};

inline TAplapDlg* AplapDlg = nullptr;

void ShowAplapDlg(const QSqlRecord& nursed);
