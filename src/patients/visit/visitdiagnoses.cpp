/*
 * Holds the activity-code table and the rules that pick a diagnosis's activity, then the list
 * model the diagnosis grid shows. Each activity code indexes one table row, which gives its name,
 * care-reason code and minimum place of care. The picking rules start from a default that depends
 * on how the code was entered, and ForMode then overrides it by the picker action and the
 * vaccination code range. TBnoVirtualTable keeps its entries in a vector and wraps every change in
 * the model's begin/end or dataChanged signals, so attached views stay in step.
 */
#include "patients/visit/visitdiagnoses.h"

namespace visitdiagnoses {
namespace {

// minPlace is 1-based (1 surgery, 2 home, 3 counselling), unlike the 0-based place indexes of
// kPlaces.
struct ActivityRow {
  const char* name;
  const char* careReason;
  int minPlace;
};

// Indexed by activity code, so the order must match the constants: row 4 is kHomeCall, 6
// kDrivingFitness, 7 kCare, 12 kCounsellingActivity, 14 kVaccination.
const ActivityRow kActivities[kActivityCount] = {
    {"Akut betegség ellátása", "0", 1},
    {"Akut betegség kontrollja", "0", 1},
    {"Adminisztratív ok", "4", 1},
    {"Baleseti ellátás", "A", 1},
    {"Beteghívás", "0", 2},
    {"Egészséges látogatás", "5", 2},
    {"Gépjárművez. alkalmassági", "D", 1},
    {"Gondozás", "3", 1},
    {"Hadköteles vizsg.", "D", 1},
    {"Hatósági vizsgálat", "D", 1},
    {"Krónikus betegség ellátása", "1", 1},
    {"Szűrés", "5", 1},
    {"Tanácsadás", "6", 3},
    {"Újszülött látogatás", "5", 2},
    {"Védőoltás", "E", 1},
    {"Veszélyeztetett látogatás", "5", 2},
};

// Guards every table lookup; any code outside 0..15 is rejected.
bool Valid(int code) { return code >= 0 && code < kActivityCount; }

// Later rules win: a home-visit or counselling action replaces the default, and a code in the
// vaccination range replaces even that. The range test compares strings, so "z2510" becomes
// "Z2510", falls between "Z2300" and "Z2790", and yields 14 even on a home visit.
int ForMode(int activity, const QString& code, merkunit::TPickerAction action) {
  if (action == merkunit::paHomeVisit) activity = kHomeCall;
  if (action == merkunit::paCounselling) activity = kCounsellingActivity;
  const QString upper = code.toUpper();
  if (upper >= QStringLiteral("Z2300") && upper <= QStringLiteral("Z2790")) activity = kVaccination;
  return activity;
}

}  // namespace

// The names carry accented letters, hence UTF-8. An invalid code gives an empty string.
QString BNOTevekenyseg(int code) { return Valid(code) ? QString::fromUtf8(kActivities[code].name) : QString(); }

// Care-reason codes are single ASCII characters, so Latin-1 reads them unchanged.
QString Tev2Ellok(int code) { return Valid(code) ? QString::fromLatin1(kActivities[code].careReason) : QString(); }

// An invalid code falls back to 1, the surgery, so it never raises the place.
int Tev2Ellhely(int code) { return Valid(code) ? kActivities[code].minPlace : 1; }

QStringList ActivityNames() {
  QStringList names;
  for (int i = 0; i < kActivityCount; ++i) names << BNOTevekenyseg(i);
  return names;
}

int ActivityForTypedCode(const QString& code, merkunit::TPickerAction action) {
  // Only Z0240 typed in starts as driving fitness; every other typed code starts as acute care
  // before ForMode.
  return ForMode(code.toUpper() == QStringLiteral("Z0240") ? kDrivingFitness : kAcuteCare, code, action);
}

int ActivityForBookCode(const QString& code, bool fromCarePrograms, merkunit::TPickerAction action) {
  return ForMode(fromCarePrograms ? kCare : kAcuteCare, code, action);
}

// Codes 4, 5, 13 and 15 are exactly the table rows whose minimum place is 2 (the patient's home),
// so taking one over does not force a home place onto a new visit.
int ActivityFromEarlier(int earlierActivity) {
  switch (earlierActivity) {
    case 4:
    case 5:
    case 13:
    case 15:
      return kAcuteCare;
    default:
      return earlierActivity;
  }
}

// Converts the 1-based minimum to a 0-based index and only ever raises the place. Activity 12
// (minimum 3) with place 0 gives 2 (counselling), while place 3 or 4 stays as it is.
int RaisePlace(int placeIndex, int activity) {
  const int minimum = Tev2Ellhely(activity) - 1;
  return placeIndex < minimum ? minimum : placeIndex;
}

// ---- TBnoVirtualTable --------------------------------------------------------------------------

bool TBnoVirtualTable::ContainsCode(const QString& code) const {
  // Linear scan with an exact, case-sensitive comparison against the stored codes.
  for (const Diagnosis& d : rows_)
    if (d.Bno == code) return true;
  return false;
}

void TBnoVirtualTable::Clear() {
  // A full reset, so views drop every row at once instead of receiving one removal per row.
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void TBnoVirtualTable::Append(const QString& bno, const QString& name, int activity) {
  // The new row goes at the end, so begin/end insert bracket exactly that one index.
  const int row = int(rows_.size());
  beginInsertRows({}, row, row);
  rows_.push_back({bno, name, BNOTevekenyseg(activity), activity});
  endInsertRows();
}

void TBnoVirtualTable::SetActivity(int row, int activity) {
  // An out-of-range row or an invalid activity is silently ignored. Only the activity column is
  // reported as changed, although both the name and the code are updated.
  if (row < 0 || row >= Count() || !Valid(activity)) return;
  rows_[row].TEVkod = activity;
  rows_[row].TEV = BNOTevekenyseg(activity);
  emit dataChanged(index(row, ColTev), index(row, ColTev));
}

// Ignores an out-of-range row. The removal is bracketed so that views drop the row before its
// successors shift up.
void TBnoVirtualTable::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

// A flat table: any valid parent has no children.
int TBnoVirtualTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int TBnoVirtualTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TBnoVirtualTable::data(const QModelIndex& index, int role) const {
  // Only the display and edit roles carry data. Any column other than activity and BNO shows the
  // name.
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const Diagnosis& d = rows_[index.row()];
  switch (index.column()) {
    case ColTev:
      return d.TEV;
    case ColBno:
      return d.Bno;
    default:
      return d.BNoSzoveg;
  }
}

QVariant TBnoVirtualTable::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and other roles go to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case ColTev:
      return QStringLiteral("Tevékenység");
    case ColBno:
      return QStringLiteral("BNO");
    default:
      return QStringLiteral("BNO szöveg");
  }
}

// Only the BNO cell is editable; the activity changes through SetActivity.
Qt::ItemFlags TBnoVirtualTable::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.column() == ColBno) f |= Qt::ItemIsEditable;
  return f;
}

// Accepts edits only to the BNO column in the edit role.
bool TBnoVirtualTable::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != ColBno || index.row() >= Count()) return false;
  // Edits are uppercased and cut to 5 characters, so "j0690x" is stored as "J0690". The activity
  // is not recomputed here.
  rows_[index.row()].Bno = value.toString().toUpper().left(5);
  emit dataChanged(index, index);
  return true;
}

}  // namespace visitdiagnoses
