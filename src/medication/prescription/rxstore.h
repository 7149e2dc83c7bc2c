#pragma once
// Records what was prescribed, without the form: one recept row per stored copy (one per bath
// treatment), the learned pairs of product and diagnosis in bno_ttt, the bath place in
// "fhely.txt", and the entry an item adds to the patient's permanent medications.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "medication/itemkind.h"

namespace rxstore {

// A bath treatment with the quantity typed in drug selection.
struct BathRow {
  QString ttt;
  QString name;
  int quantity = 0;
};

// The item as the master data describe it: name, code and kind number for the permanent list.
struct ItemIdentity {
  QString name;  // whole
  QString ttt;
  int fajta = 0;
};
ItemIdentity IdentityFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow,
                         const QSqlRecord& magiRow);

// One stored copy.
struct Copy {
  itemkind::ItemKind kind = itemkind::ItemKind::None;
  int betegId = 0;
  QDate date;             // the visit's date
  QString naploszam;      // the visit's journal number; its fifth character is the volume
  int serial = 0;         // the visit's daily serial
  QString doctorStamp;
  QString entitlementCode;
  QString bno;
  int quantity = 0;       // packages
  ItemIdentity item;
  QString bathPlace;      // EgyebEdit of a bath
  QVector<BathRow> baths;
};

// First line of "fhely.txt" in the program folder: where the last medicinal bath was
// prescribed; empty when there is no such file.
inline const char* const kBathPlaceFile = "fhely.txt";
QString ReadBathPlace();

inline constexpr int kStoredNameLength = 50;

// Counts one more prescription of the product (empty for a bath) for the diagnosis.
void LearnPair(const QSqlDatabase& adat, const QString& ttt, const QString& bno);

// Writes the copy (and, for a bath, "fhely.txt" in the program folder) and learns the pair;
// returns the BNO stored (U9990 for a bath without one). Throws platform::sql::SqlError; rows
// written before stay. Marks the open visit as having a prescription.
QString ReceptMentes(const QSqlDatabase& adat, const Copy& copy);

// ---- Permanent medications --------------------------------------------------------------------

struct PermanentEntry {
  int betegId = 0;
  itemkind::ItemKind kind = itemkind::ItemKind::None;
  ItemIdentity item;
  QString bno;
  QString signat;
  QString doseUnit;
  QString timesADay;        // empty: not stored
  QString amountPerDose;    // empty: not stored; a decimal comma is read
  QString entitlementText;  // "Ált", "Kgy", "Üzemi", "Eü100", "Emelt", "Egyedi"
  QString quantityText;     // NoEdit
  QString recommendationDateText;
  QString recommendationStamp;
  int recommendationValidityMonths = 999;  // 999: unlimited
};

// The entitlement text of the permanent list from the ticked boxes, later ones winning.
QString PermanentEntitlementText(bool kgy, bool uz, bool eurend, bool euter, bool egyedi);

enum class AddResult { Added, AlreadyListed, Failed };
// Inserts the entry unless its code is already on the patient's list (a magistral recipe is
// always added). A value that is no number (packages, doses, amount) or a recommendation date
// that is no date gives Failed without writing; so does a database error, whose message (a
// character the database cannot hold, with its field...) goes to `reason` when given.
AddResult AddToPermanentList(const QSqlDatabase& adat, const PermanentEntry& entry, QString* reason = nullptr);

inline const QString kAddedText = QStringLiteral("A felírt gyógyszert hozzáadtam a beteg állandó gyógyszereihez.");
inline const QString kAddFailedText = QStringLiteral("Nem sikerült hozzáadni a beteg állandó gyógyszereihez.");

}  // namespace rxstore
