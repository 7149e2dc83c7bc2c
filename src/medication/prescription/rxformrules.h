#pragma once
// The rules of the prescription form without its window: the entitlement boxes and what they
// map to, what each kind of item shows and fills, the package unit of an item, the
// recommendation fields, the quantity input, the diagnosis defaults and suggestions and the
// prescribing-right evaluation.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "medication/itemkind.h"
#include "core/bno/nodiagnosis.h"

namespace rxform {

// ---- Entitlement boxes --------------------------------------------------------------------------

// In the order the print button maps them.
enum Box { bAlt = 0, bHM, bKgy, bUz, bEurend, bEuter, bEgyedi, bTeljes };
inline constexpr int kBoxCount = 8;

struct Boxes {
  std::array<bool, kBoxCount> ticked{};
  std::array<bool, kBoxCount> enabled{true, true, true, true, true, true, true, true};
  bool operator==(const Boxes&) const = default;
  bool Any() const;
  // Only `box` ticked.
  void TickOnly(Box box);
};

// A click on `box` that has just changed it: the other boxes follow so that one box of the group
// stays ticked and only Kgy with Eü100, Emelt or Teljes, and Üzemi with Egyedi, go together.
void BoxClicked(Boxes& boxes, Box box);

// The entitlement code (recept.jogcim) and number (extra barcode) of the ticked boxes: the first
// ticked box in box order, then Kgy with Eü100 "012" (8) and Kgy with Emelt "011" (9) win.
// `set` is false when no box is ticked.
struct Entitlement {
  QString code;
  int number = 0;
  bool set = false;
  bool operator==(const Entitlement&) const = default;
};
Entitlement EntitlementFor(const Boxes& boxes);

// The boxes of a repeated history row: every box unticked, Egyedi enabled, then the code's box
// (an entitlement the item cannot have falls back to Alt). A code the form does not know ticks
// Alt as well, so the item never goes out with the previous item's entitlement.
void TickForRepeat(Boxes& boxes, const QString& code);

// ---- Item --------------------------------------------------------------------------------------

inline const QString kUnitNo = QStringLiteral("No.");
inline const QString kUnitScat = QStringLiteral("Scat. orig. No.");
inline const QString kUnitDos = QStringLiteral("Dos. No.");
inline const QString kUnitAmp = QStringLiteral("Amp. Orig. No.");
// Items of the unit box.
inline const QStringList kUnitItems{QStringLiteral("Scat. orig. No."), QStringLiteral("Amp. orig. No."),
                                    QStringLiteral("Fono Dos. No."), QStringLiteral("No.")};

// The package unit of a drug, formula or raw material (later rules win): "No."; product code
// starting "2" "Scat. orig. No."; "12" or "13" "Dos. No."; a name containing "FoNo" "Dos. No.";
// a drug (ItemKind::Drug) of ATC A10A "Amp. Orig. No.".
QString PackageUnit(itemkind::ItemKind kind, const QString& oepTtt, const QString& itemName, const QString& oepAtc);

// The drug's name on the form: the NICHE description with the full name in parentheses when
// there is one, else the full name.
QString DrugItemName(const QString& fullName, const QString& nicheDescription);

// The recommendation date and stamp fields are shown for a primary-care prescriber when EÜ
// support is ticked or the item is a medical aid.
bool RecommendationShown(bool gpPrescriber, const Boxes& boxes, itemkind::ItemKind kind);

// What the form shows and fills for an item of `kind`, from its master row (a drug, formula or
// raw material: `drugRow`; a medical aid: `gyseRow`; a magistral recipe: `magiRow`).
struct ItemSetup {
  QString name{};  // Gyogyszneve
  QString unit{};  // Egysegtext
  QString quantity{};  // NoEdit
  QString signa{};  // SignatEdit
  QString doseUnit{};  // AdagEgysegEdit
  QString supplied{};  // EgyebEdit: a bath's place
  bool quantityShown = true;  // Egysegtext and NoEdit
  bool signaShown = true;  // SignatEdit and its "DS:"
  bool doseShown = false;  // the doses a day, amount and unit of a drug taken by mouth
  Boxes boxes{};  // Alt ticked; what the item's support allows enabled
  bool operator==(const ItemSetup&) const = default;
};
// `nicheDescription` reads a NICHE row's name (null when there is none); only a drug with a
// NICHE number asks. `bathPlace` is where the last bath was prescribed.
ItemSetup ItemSetupFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow,
                       const QSqlRecord& magiRow, bool patientKgyValid,
                       const std::function<QString(int nicheId)>& nicheDescription, const QString& bathPlace);

// ---- Input ---------------------------------------------------------------------------------------

// The amount-per-dose field takes digits, the comma and backspace.
bool AmountKeyAccepted(QChar key);
// A number in the workstation's decimal format (empty is not one).
bool IsAmountNumber(const QString& text);

// ---- Diagnosis suggestions -----------------------------------------------------------------------

// The ATC codes tried in turn: the first 7, 6, 5, 4 and 3 characters (a shorter code whole at
// each step it does not reach).
QStringList AtcPrefixes(const QString& atc);

// The product codes a diagnosis suggestion is read by: the ATC code (empty: no ATC suggestion),
// the product code of the learned pairs (empty for a bath) and the MDD_ID of the EÜ indications
// (empty unless the master data describe the item).
struct SuggestionKeys {
  QString atc{};
  QString ttt{};
  QString mddId{};
  bool operator==(const SuggestionKeys&) const = default;
};
SuggestionKeys SuggestionKeysFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow);

// What the diagnosis defaults start from: the item, the open visit's diagnoses, what the form
// holds, and the suggestions read by the keys above.
struct DiagnosisInput {
  itemkind::ItemKind kind = itemkind::ItemKind::None;
  bool repeat = false;  // a repeated history row keeps its own diagnosis
  bool sheetOpen = false;
  struct VisitDiagnosis {
    QString bno{};
    QString name{};
  };
  QVector<VisitDiagnosis> visitDiagnoses{};  // in the sheet's order
  QString typedBno{};  // the diagnosis field before
  QString magiBno{};  // the recipe's own diagnosis
  QString atcSuggestion{};  // "code name", empty when none
  QStringList learned{};  // "code name", most frequent first
  bool euTicked = false;  // Eü100 or Emelt ticked
  QStringList euIndications{};  // "code name" of the product's EÜ indications
  QString signa{};  // the signa field before
};

// What the form shows after them.
struct DiagnosisDefaults {
  std::optional<QStringList> bnoItems{};  // the diagnosis list replaced (the first one current)
  std::optional<QString> bnoName{};  // the name shown: the last visit diagnosis's
  std::optional<QString> bno{};  // the diagnosis field set to this
  bool lookUp = false;  // and looked up in the BNO list
  bool suggestionsShown = true;
  QStringList suggestions{};  // the first entry is the prompt
  bool atcSuggested = false;
  QString signa{};
  bool operator==(const DiagnosisDefaults&) const = default;
};
// The visit's diagnoses, the last one first; a magistral recipe's own diagnosis; otherwise the
// suggestions (ATC, learned, or with EÜ support ticked the product's indications only), the
// first taken unless the item repeats a row or the visit already gave one that no ATC code
// overrides; a formula defaults to its signa and "U9990".
DiagnosisDefaults DiagnosisDefaultsFor(const DiagnosisInput& in);

inline const QString kChooseEntry = QStringLiteral(" --- válasszon --- ");
inline const QString kNoChoiceEntry = QStringLiteral(" --- nincs választás --- ");
inline const QString kFormulaSigna = QStringLiteral("Tápszer");

// ---- Prescribing right ---------------------------------------------------------------------------

// One Gyeujogos row of a counting EÜ point.
struct RightRow {
  int kategoriaId = -1;
  int szakvId = 0;
  int jogosultId = 0;
  int jidokorlat = 0;  // months a recommendation of this row stays valid; 999 unlimited
};
// Exams that count for every doctor.
inline constexpr std::array<int, 3> kExamsForEveryDoctor{1, 54298, 71457};

struct Rights {
  bool allowed = false;  // some row lets this doctor use the entitlement
  bool direct = false;  // without a recommendation (JOGOSULT_ID 1 or 4)
  bool byRecommendation = false;  // on a specialist's recommendation (3)
  int validityMonths = 0;  // the largest limit of the recommendation rows
  bool operator==(const Rights&) const = default;
};
// The rights the rows give a doctor with these exam ids (Szakvizsgak.ID): the rows that pass the
// category filter (a primary-care prescriber counts in categories 0 and 5, another in none) and
// the specialty filter (the doctor's exams, or the exams that count for every doctor).
Rights EvaluateRights(const QVector<RightRow>& rows, const QVector<int>& doctorExamIds, bool gpPrescriber);

// Whether an EÜ point counts for the ticked support: Eü100 for "EU100", Emelt for the others.
bool PointCounts(const QString& kjogc, bool eurendTicked, bool euterTicked);

inline const QString kEuBnoMessage =
    QStringLiteral("Emelt/kiemelt támogatással ezzel a BNO-val nem írható!\rVálasszon a BNO javaslatokból.");
inline const QString kNoRightMessage = QStringLiteral("Nem írhatja fel ezt a gyógyszert ilyen támogatással!");

}  // namespace rxform
