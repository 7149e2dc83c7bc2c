#pragma once
// "Naptár": the practice's appointment book, one week of slots by days. Typing into a slot books,
// changes or clears it at once; a double click places the current patient. The current-patient
// values are put back as they were when the calendar closes.
#include <QDate>
#include <QDialog>
#include <memory>

#include "patients/calendar/appointments.h"

#include "core/currentpatient.h"

namespace Ui {
class TNaptarDlg;
}

class TNaptarDlg : public QDialog {
 public:
  explicit TNaptarDlg(QWidget* parent = nullptr);
  ~TNaptarDlg() override;

  // The patient id the last double-click booking stored; 0 until a patient is placed.
  int CalendarEntryPatientId() const { return entryPatientId_; }
  QDate CalendarWeekStart() const;

  // Reads the slot times, shows this week and puts the cursor on today's next slot.
  bool FormShow();
  void LoadWeek();
  void WriteHeader();
  // Writes the slot of a day cell with the text it now shows; patientId 0 for typed text.
  void SaveCell(int col, int row, const QString& text, int patientId);
  void HetinaptarDblClick();

  void MaiBtnClick();
  void MoveDays(int days);
  void ElozoHonapBtnClick();
  void KovHonapBtnClick();
  void ElozoEvBtnClick();
  void KovEvBtnClick();
  void KeresBtnClick();
  void BetegBtnClick();
  void TorlesBtnClick();
  void NyomtatBtnClick();

  // The grid row of a slot time (1 when the time has no row).
  int RowOfTime(const QString& time) const;
  // The day column of a date in the shown week (0 when it is not shown).
  int ColumnOfDate(const QDate& date) const;

 private:
  int entryPatientId_ = 0;
  // A slot still being typed is written before the week moves or another dialog opens (a
  // button's Alt letter does not take the keyboard from the cell editor).
  void CommitEdit();
  void AfterMove();
  currentpatient::Keep keep_;  // the current patient as the calendar found it
  appointments::ShownSlots shown_;  // what the grid showed of each slot, for the next save

  // The layout (naptardlg.ui).
  std::unique_ptr<Ui::TNaptarDlg> ui_;
};

inline TNaptarDlg* NaptarDlg = nullptr;

void ShowNaptarDlg();
