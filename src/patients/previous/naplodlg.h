#pragma once
// The visit journal of a chosen period ("Forgalmi napló" / "Ambuláns napló"): the list of
// visits, the detail of the current one, the corrections of today's visits, the printout.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

#include "core/pickers/period.h"
#include "patients/previous/visitjournal.h"
#include "platform/ui/refusedrows.h"

class QWidget;
namespace Ui {
class TNaploDlg;
}

namespace naplodlg {
inline constexpr const char* kNoVisits = "A megadott időszakban nem volt betege.";
}  // namespace naplodlg

class TNaploDlg : public QDialog {
 public:
  // period: the days the journal lists, as the period dialog gave them.
  TNaploDlg(visitjournal::Kind kind, const pickers::Period& period, QWidget* parent = nullptr);
  ~TNaploDlg() override;

  // Runs the query of the period; false (after the message) when it found no visit.
  bool FormCreate();
  void FormShow();
  void ShowRow(int row);
  void NyomtatBtnClick();
  // Saves the corrections; false when the user chose to stay because some could not be saved.
  bool FormClose();

  visitjournal::Kind JournalKind() const { return kind_; }
  const std::vector<visitjournal::Row>& Rows() const { return rows_; }
  // Rows whose corrections are not in the database yet.
  const std::set<int>& Pending() const { return pending_; }

  void reject() override;

 private:
  // The fields' values into the current row (when it is of today).
  void KeepEdits();
  // Saves the rows left with corrections since the last run.
  void SaveLeftRows();
  // Saves one row's corrections; false when it is held elsewhere (stays pending).
  bool SaveRow(int row);
  visitjournal::VisitTexts FieldTexts() const;
  // Puts the cursor on a row the close could not store, with its typed texts in the fields.
  void ShowRefusedRow(int row);

  visitjournal::Kind kind_ = visitjournal::Kind::Full;
  pickers::Period period_;
  std::vector<visitjournal::Row> rows_;
  std::vector<visitjournal::VisitTexts> stored_;  // as in the database
  std::set<int> pending_;
  // Rows left with corrections, saved once the row change is over.
  std::set<int> left_;
  bool savingLeft_ = false;
  platform::ui::RefusalsTold told_;
  int current_ = -1;
  bool closing_ = false;
  // What the table refused of the rows stored at close, one text a row, told together.
  QStringList refusals_;

  // The layout (naplodlg.ui).
  std::unique_ptr<Ui::TNaploDlg> ui_;
};

inline TNaploDlg* NaploDlg = nullptr;

void ShowNaploDlg(visitjournal::Kind kind, const pickers::Period& period);
