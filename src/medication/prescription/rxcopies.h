#pragma once
// What the print button computes for the copies of one item, without the form: the unit and
// quantity heading, the numbers it reads off the form, the days one prescription supplies, the
// dates from which each copy may be redeemed and when the copies stop, the card-number text,
// and the one sequence in which the form and the permanent batch issue an item's copies.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "medication/itemkind.h"

namespace rxcopies {

// ---- Numbers off the form ---------------------------------------------------------------------

// A whole number (the package count, the doses a day, the visit serial); none for empty text or
// text that is no whole number.
std::optional<int> WholeNumber(const QString& text);
// The amount per dose: a number in the workstation's format, a decimal comma or point both taken;
// none for empty text or text that is no number.
std::optional<double> DoseAmount(const QString& text);

// ---- Heading ------------------------------------------------------------------------------------

// The unit-and-quantity line: the unit and the quantity in Roman numerals and Latin words for a
// drug, formula, medical aid and raw material; a raw material keeps the digits unless its name
// holds "oxygenium"; empty for a magistral recipe and a bath.
QString Heading(itemkind::ItemKind kind, const QString& unit, int quantity, const QString& itemName);

// ---- Supply days and redeem dates ---------------------------------------------------------------

// Days the packages last: trunc(units a package x packages / (doses a day x amount a dose)) for a
// drug taken by mouth with a dose above 0; else 0.
int SupplyDays(bool oral, double unitsPerPackage, int packages, int timesADay, double amountPerDose);
// "Ellátva: N napra" above 30 days; else the typed text.
QString SuppliedText(const QString& typed, int days);
// Later copies carry the date from which they may be redeemed: only outside a blank
// prescription, with more than one copy, for items whose full price is above 50000.
bool RedeemDatesApply(bool blank, int copies, double oepFab);
// Copy 1 the prescription date, copy 2 `days` later (30 without days), copy 3 twice as far.
QDate RedeemDate(int copy, int days, const QDate& prescriptionDate);
inline const QString kRedeemPrefix = QStringLiteral("     Kiváltható: ");
// The third copy is left out once one prescription supplies 45 days or more.
inline bool StopsBefore(int copy, int days) { return copy == 3 && days >= 45; }

// ---- Texts --------------------------------------------------------------------------------------

// The card number in 12 positions, two blanks between them, missing positions blank.
QString KgyCardText(const QString& number);
// The visit's therapy text after a stored copy: the item name, its dosage line and a comma.
QString TherapyText(const QString& therapy, const QString& itemName, const QString& dosageLine);
// The dosage line: "DS: h x m unit signa", or "DS: signa" without doses a day.
QString DosageLine(const QString& timesADay, const QString& amount, const QString& unit, const QString& signa);

// ---- Issuing ------------------------------------------------------------------------------------

// How one item is issued: the caller fills the prescription for each copy and says how a copy
// is printed and stored; the order of the steps is this unit's.
struct Issue {
  int copies = 1;
  int days = 0;        // days one copy supplies: the third copy is left out from 45 on
  bool print = true;   // false: stored without printing
  bool store = true;
  // Fills the prescription for copy `copy` (1-based); false: no more copies.
  std::function<bool(int copy)> prepare{};
  // Prints the copy; false when it was not printed: nothing more is issued, not even this copy.
  std::function<bool()> printCopy{};
  // After each printed copy (a medical aid's declaration on the back, when asked for).
  std::function<void()> afterPrint{};
  // Writes the copy's recept row(s) and marks the open visit.
  std::function<void()> storeCopy{};
  // The stored copy's line in the open visit's therapy text.
  std::function<void()> appendTherapy{};
  // Once after the copies, unless a copy failed to print.
  std::function<void()> addToPermanentList{};
};

struct Issued {
  int printed = 0;
  int stored = 0;
  bool printFailed = false;
  bool operator==(const Issued&) const = default;
};

// For each copy: prepare, stop at the third copy of a long supply, print (and what follows a
// printed copy), store, add the therapy line; then the permanent list. Database errors thrown
// by the caller's steps end it where they happen.
Issued IssuePrescription(const Issue& issue);

}  // namespace rxcopies
