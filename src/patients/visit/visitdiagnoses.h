#pragma once
// The visit's diagnosis list (BnoVirtualTable) and the rules of activity codes: each diagnosis
// carries one activity code 0 to 15, from which its care-reason code and the minimum place of
// care follow.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/merkunit.h"

namespace visitdiagnoses {

// Places of care in list order; stored as one character of "1234A".
inline const QStringList kPlaces{QStringLiteral("rendelőben"), QStringLiteral("beteg lakásán"),
                                 QStringLiteral("tanácsadóban"), QStringLiteral("egyéb helyen"),
                                 QStringLiteral("baleset helyszínén")};
inline const QString kPlaceCodes = QStringLiteral("1234A");
enum Place { kSurgery = 0, kHome = 1, kCounselling = 2, kElsewhere = 3, kAccidentScene = 4 };

inline constexpr int kActivityCount = 16;
inline constexpr int kAcuteCare = 0;
inline constexpr int kHomeCall = 4;
inline constexpr int kDrivingFitness = 6;
inline constexpr int kCare = 7;
inline constexpr int kCounsellingActivity = 12;
inline constexpr int kVaccination = 14;

// Activity name of a code ("" outside 0..15).
QString BNOTevekenyseg(int code);
// Care-reason code of an activity.
QString Tev2Ellok(int code);
// Minimum place of care: 1 surgery, 2 patient's home, 3 counselling.
int Tev2Ellhely(int code);
// The names in code order (the activity drop-down).
QStringList ActivityNames();

// Activity of a diagnosis typed into the code field.
int ActivityForTypedCode(const QString& code, merkunit::TPickerAction action);
// Activity of a code chosen from the BNO book (fromCarePrograms: chosen from the patient's care
// programmes).
int ActivityForBookCode(const QString& code, bool fromCarePrograms, merkunit::TPickerAction action);
// Activity of an entry taken over from the earlier diagnoses: the home-visit activities become
// acute care.
int ActivityFromEarlier(int earlierActivity);
// The place of care after an entry with the activity was posted: raised to the activity's
// minimum when the selected place comes before it in list order.
int RaisePlace(int placeIndex, int activity);

// One entry of the list.
struct Diagnosis {
  QString Bno;        // code without the dot
  QString BNoSzoveg;  // name from the master data
  QString TEV;        // activity name
  int TEVkod = 0;     // activity code
  bool operator==(const Diagnosis&) const = default;
};

// The in-memory table behind the diagnosis grid: columns "Tevékenység", "BNO", "BNO szöveg".
class TBnoVirtualTable : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  enum ColumnIndex { ColTev = 0, ColBno = 1, ColSzoveg = 2 };

  const std::vector<Diagnosis>& Rows() const { return rows_; }
  int Count() const { return int(rows_.size()); }
  bool ContainsCode(const QString& code) const;
  void Clear();
  // Appends an entry (the activity name follows the code).
  void Append(const QString& bno, const QString& name, int activity);
  void SetActivity(int row, int activity);
  void Remove(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::vector<Diagnosis> rows_;
};

}  // namespace visitdiagnoses
