#pragma once
// A list whose edited rows are written together, as its dialog closes or the list is read again:
// each row is written on its own, so that a row with a value the database refuses (a character it
// cannot hold, a text too long, a number out of range or of the wrong kind) stops none of the
// others. The refused rows keep their edits on the screen with nothing of them stored; the user is
// told which rows and fields while the dialog is open, and a closing dialog stays open for them.
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// A row of a list whose store the database refused.
struct RefusedRow {
  int row = -1;     // as the caller numbers its rows (a grid row, a key)
  QString column;   // the refused column as the statement names it; empty where the refusal does not say
  QString message;  // why, naming the field by its caption
};

// Runs store(row) for each of `rows` in order (a copy: the store may drop a row from the caller's
// list). A row whose store throws platform::sql::RefusedValue is returned and the next row is
// stored; any other error ends the run as it came.
inline std::vector<RefusedRow> StoreEachRow(std::vector<int> rows, const std::function<void(int row)>& store) {
  std::vector<RefusedRow> refused;
  for (int row : rows) {
    try {
      store(row);
    } catch (const platform::sql::RefusedValue& e) {
      refused.push_back({row, e.Column(), e.Message()});
    }
  }
  return refused;
}

// StoreEachRow over a set of edited rows, in their order.
inline std::vector<RefusedRow> StoreEachEdited(const QSet<int>& rows, const std::function<void(int row)>& store) {
  std::vector<int> ordered(rows.begin(), rows.end());
  std::sort(ordered.begin(), ordered.end());
  return StoreEachRow(std::move(ordered), store);
}

// The warning of the refused rows: each named by `name(row)` (what the list shows of it, e.g. its
// date), followed by why.
inline QString RefusedRowsText(const std::vector<RefusedRow>& refused, const std::function<QString(int row)>& name) {
  QStringList parts;
  for (const RefusedRow& r : refused)
    parts << QStringLiteral("A(z) „%1” sor módosítása nem lett rögzítve.\r").arg(name(r.row)) + r.message;
  return parts.join(QStringLiteral("\r\r"));
}

// Which refused rows a store tells: on leaving the grid, those not told since their last edit;
// for a step the user asked for (closing, printing, deleting, reading the list again), every one.
enum class Tell { News, All };

// The refused rows the user has been told of while the list is open. Leaving the grid tells a
// refusal once for each edit of its row: a row the user is mending is not told again at every
// focus change, nor when another row is edited and stored. A step the user asks for tells every
// refused row whatever was told before.
class RefusalsTold {
 public:
  // The row (as the caller keys its rows) was edited: its next refusal is news.
  void Edited(int row) { told_.erase(row); }
  void Clear() { told_.clear(); }
  // Of `refused`, the rows not told yet; from now on they count as told.
  std::vector<RefusedRow> News(const std::vector<RefusedRow>& refused) {
    std::vector<RefusedRow> news;
    for (const RefusedRow& r : refused)
      if (told_.insert(r.row).second) news.push_back(r);
    return news;
  }
  // The rows of `refused` to tell as `tell` says; from now on they all count as told.
  std::vector<RefusedRow> ToTell(const std::vector<RefusedRow>& refused, Tell tell) {
    std::vector<RefusedRow> news = News(refused);
    return tell == Tell::All ? refused : news;
  }

 private:
  std::set<int> told_;
};

// Shows RefusedRowsText as a warning, as a refused value of a store is shown.
inline void ShowRefusedRows(const std::vector<RefusedRow>& refused, const std::function<QString(int row)>& name) {
  if (!refused.empty()) ShowWarning(RefusedRowsText(refused, name), ApplicationTitle());
}

}  // namespace platform::ui
