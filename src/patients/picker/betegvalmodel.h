#pragma once
// The patient picker's list without its window: the rows of the patients still in the
// practice, the six columns, sorting on the loaded rows, the incremental search and the rule
// that decides whether a stored eligibility result still holds today.
#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "core/merkunit.h"

namespace betegvaldlg {

enum Column { colNev = 0, colAmb = 1, colSzuldatum = 2, colFullcim = 3, colTaj = 4, colKarton = 5 };
inline constexpr int kColumnCount = 6;

inline const QColor kAmbulantRowColor{234, 255, 234};
inline const QColor kSortTitleColor{0, 255, 255};  // aqua

// One row of the picker's query.
struct BetegRow {
  int betegId = 0;
  QVariant karton;  // NULL for ambulant rows: they show no card number
  QString nev;
  QDate szuldatum;
  QString taj;
  QString irszam;
  QString cim;
  QString fullcim;
  int nem = 0;
  QString amb;
  QDate ojotedat;  // shown under the list; the result itself is read afresh on confirming
  bool Ambulant() const { return amb == QStringLiteral("A"); }
};

// The picker's base query (patients not departed) and its values; with hideAmbulant the
// ambulant rows are left out.
struct PickerQuery {
  QString sql;
  QVariantList values;
};
PickerQuery BuildPickerQuery(bool hideAmbulant);
std::vector<BetegRow> LoadPickerRows(const QSqlDatabase& db, bool hideAmbulant);
// One patient's row as the list would show it, whatever its state; nullopt when there is none.
std::optional<BetegRow> LoadPickerRow(const QSqlDatabase& db, int betegId);

// Column title, sort key description and search label of a column.
QString ColumnTitle(int column);
// Empty for the address column, which has no search key.
QString SearchLabel(int column);
// Whether the column sorts and searches (all but the address).
bool ColumnHasKey(int column);

// The list. Sorting reorders the loaded rows (stable), it does not query again. A load starts
// making every column's order and search index on worker threads, the list's own sort column
// first, so that a title click or a key press finds them ready; one that comes too early makes
// what it needs itself or waits for the thread already making it.
class BetegvalModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit BetegvalModel(QObject* parent = nullptr);
  ~BetegvalModel() override;

  void SetRows(std::vector<BetegRow> rows);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Sorts by the column's key (NEV; AMB then NEV; SZULDATUM; TAJ; Karton). False for the address
  // column, which leaves the order and the title colours as they are.
  bool SortBy(int column);
  // The column whose title is painted aqua; -1 before the first sort.
  int SortColumn() const { return sortColumn_; }

  const BetegRow& Row(int row) const { return (*rows_)[order_[row]]; }
  // Display row of the patient; -1 when not listed.
  int RowOfPatient(int betegId) const;
  // The first display row whose key field of the column starts with the text, ignoring case;
  // -1 when none matches or the column has no key.
  int Locate(int column, const QString& text) const;
  // The key field as the search compares it (lower case).
  QString KeyText(int column, int row) const;

  class Keys;  // one load's orders and search indexes

 private:
  static int KeyField(int column);  // column whose field a search in `column` compares

  std::shared_ptr<const std::vector<BetegRow>> rows_;  // shared with the workers of its load
  std::shared_ptr<Keys> keys_;
  std::vector<int> order_;      // display row -> index in rows_
  std::vector<int> displayOf_;  // index in rows_ -> display row
  int sortColumn_ = -1;
};

// The search text typed into the grid.
class IncrementalSearch {
 public:
  struct Result {
    int row = -1;      // display row to move to; -1: stay
    bool beep = false; // nothing matched: the character was dropped
  };
  const QString& Text() const { return text_; }
  void Clear() { text_.clear(); }
  // Backspace (u'\b') removes the last character of a non-empty text; any other key, Backspace
  // on an empty text included, is appended and then located; a miss drops it again and beeps.
  Result Key(const BetegvalModel& model, int column, QChar key);

 private:
  QString text_;
};

// When the patient's stored insurance-eligibility result still holds today, so that no new
// check is needed: the result and its date; otherwise nothing. Reads the patient's row afresh.
// From 14 years of age the check must have been made today; for a younger child on a day the
// child was seen at the surgery. Only the results "Z" and "I" hold.
struct StoredEligibility {
  QString result;  // OJOTERES
  QDate checked;   // OJOTEDAT
};
std::optional<StoredEligibility> StoredEligibilityForToday(const QSqlDatabase& db, int betegId, const QDate& today);

// Copies the row into the current-patient values (all but the eligibility).
void SetCurrentPatient(const BetegRow& row);

}  // namespace betegvaldlg
