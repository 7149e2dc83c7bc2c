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
#include <optional>
#include <vector>

#include "core/merkunit.h"

namespace betegvaldlg {

// Grid column by which the list was last sorted; kept for the program run, not saved.
inline int PickerSortColumn = 0;
// Whether the last picker confirmed a row; what ShowBetegvalDlg returns.
inline bool PickerConfirmed = false;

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
  QString ojoteres;
  QDate ojotedat;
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

// The list. Sorting reorders the loaded rows (stable), it does not query again.
class BetegvalModel : public QAbstractTableModel {
 public:
  explicit BetegvalModel(QObject* parent = nullptr);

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

  const BetegRow& Row(int row) const { return rows_[order_[row]]; }
  // Display row of the patient; -1 when not listed.
  int RowOfPatient(int betegId) const;
  // The first display row whose key field of the column starts with the text, ignoring case;
  // -1 when none matches or the column has no key.
  int Locate(int column, const QString& text) const;
  // The key field as the search compares it (lower case).
  QString KeyText(int column, int row) const;

 private:
  static int KeyField(int column);  // column whose field a search in `column` compares
  // Each row's place in Hungarian name order (equal names share it); made once per load.
  const std::vector<quint32>& NameRanks();
  // Each row's sort key of a column: comparing keys, then rows, gives the column's order.
  // Made on the column's first sort after a load.
  const std::vector<quint64>& SortKeys(int column);
  // Each row's key field as the search compares it (lower case); made on the field's first use.
  const std::vector<QString>& SearchKeys(int field) const;
  // The rows in the order of a key field's search text; made on the field's first use.
  const std::vector<int>& SearchIndex(int field) const;

  std::vector<BetegRow> rows_;
  std::vector<int> order_;                         // display row -> index in rows_
  std::vector<int> displayOf_;                     // index in rows_ -> display row
  mutable std::vector<QString> searchKeys_[kColumnCount];  // lower-cased key text per row (by field)
  int sortColumn_ = -1;
  std::vector<quint32> nameRanks_;
  std::vector<quint64> sortKeys_[kColumnCount];
  mutable std::vector<int> searchIndex_[kColumnCount];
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
