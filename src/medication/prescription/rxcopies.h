#pragma once
// What the print button computes for the copies of one item, without the form: the unit and
// quantity heading, the numbers it reads off the form, the days one prescription supplies, the
// dates from which each copy may be redeemed and when the copies stop, the card-number text.
#include <QDate>
#include <QString>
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

}  // namespace rxcopies
