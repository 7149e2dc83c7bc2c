#pragma once
// "Ápolási lap": the nursing sheet of one nursed patient: the sheet's texts, the visits with
// their times, place, activity and types, and the nursing documentation printout. New and
// deleted visits are written at once; edits of the visits are kept until OK.
#include <QDialog>
#include <QSqlRecord>
#include <memory>
#include <vector>

#include "platform/sql/rowguard.h"
#include "sickpay/nursing/nursingsheet.h"
#include "sickpay/nursing/nursingstore.h"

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
  std::unique_ptr<Ui::TAplapDlg> ui_;
};

inline TAplapDlg* AplapDlg = nullptr;

void ShowAplapDlg(const QSqlRecord& nursed);
