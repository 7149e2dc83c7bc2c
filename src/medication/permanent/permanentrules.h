#pragma once
// The rules of a patient's permanent medications without any window: the entitlement texts and
// the codes they print as, the recommendation's end date and validity limit, the rights a
// recommendation row gives, the heading, supply and redeem dates of a batch-printed item, the
// colour of the recommendation's end and the therapy line a printed item adds to the visit.
#include <QColor>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "medication/prescription/rxformrules.h"
#include "medication/selection/permanenttab.h"
#include "platform/ui/datagrid.h"


namespace permanent {

// What drug selection's permanent tab also computes.
using permanenttab::DailyAmount;
using permanenttab::DateOf;
using permanenttab::JavdatColor;
using permanenttab::kCream;
using permanenttab::Number;
using permanenttab::PermanentCellStyle;
using permanenttab::SuppliedUntil;

// ---- Entitlements ------------------------------------------------------------------------------

// The six entitlement texts of allgyogy.JOGCIM, in the order the pick list offers them.
inline const QStringList kJogcimTexts{QStringLiteral("Ált"),   QStringLiteral("Kgy"),   QStringLiteral("Emelt"),
                                      QStringLiteral("Eü100"), QStringLiteral("Üzemi"), QStringLiteral("Egyedi")};
inline const QStringList kEgysegTexts{QStringLiteral("Scat. orig. No."), QStringLiteral("Amp. orig. No."),
                                      QStringLiteral("FoNo Dos. No."), QStringLiteral("No.")};
bool IsKnownJogcim(const QString& jogcim);
// "Eü100" and "Emelt": the two raised supports a specialist's recommendation belongs to.
bool IsRaisedSupport(const QString& jogcim);

// The prescription's entitlement code (recept.jogcim) and its number on the extra barcode.
struct Entitlement {
  QString code;
  int number = 0;
  bool operator==(const Entitlement&) const = default;
};
inline const Entitlement kGeneral{QStringLiteral("ALT"), 1};
inline const Entitlement kKgy{QStringLiteral("001"), 3};
// "Ált" ALT/1, "Kgy" 001/3, "Eü100" 002/5, "Emelt" 003/6, "Üzemi" 005/4, "Egyedi" 991/10; none
// for another text.
std::optional<Entitlement> EntitlementOf(const QString& jogcim);
// The same, with an unknown text printed under the general entitlement (never under the one
// the previous item happened to have).
Entitlement EntitlementOrGeneral(const QString& jogcim);
// A raised support that also goes on a public-healthcare card: "003" becomes "011"/9, "002"
// "012"/8; other codes stay.
Entitlement WithKgy(const Entitlement& e);

// ---- Recommendation ----------------------------------------------------------------------------

// The recommendation's end: its date plus the months, the day kept where the month has it and
// else the month's last day (31 January + 6 months = 31 July, 31 August + 6 = end of February).
QDate RecommendationEnd(const QDate& javkelt, int months);

// The prescribing rights of an entitlement, judged as the prescription form judges them.
using rxform::RightRow;
using JavRights = rxform::Rights;
inline JavRights EvaluateJavRights(const QVector<RightRow>& rows, const QVector<int>& doctorExamIds,
                                   bool gpPrescriber) {
  return rxform::EvaluateRights(rows, doctorExamIds, gpPrescriber);
}

// What the closing check does with a recommendation date and the months typed for it, given the
// limit the rights allow: the end to store (none for an unlimited limit), or a refusal.
struct ValidityCheck {
  bool refused = false;  // more months typed than the limit
  QDate end;             // null: nothing is stored
};
ValidityCheck CheckValidity(const QDate& javkelt, int javerv, int limitMonths);

// ---- Batch printing ----------------------------------------------------------------------------

// The heading of a drug, formula or medical aid (kinds 1 to 3): the package unit and the
// quantity in Roman numerals with the Latin words; the number in digits for a product code
// below "150000000" as text, unless the name is an oxygen. Empty for a magistral item.
QString HeadingText(int fajta, const QString& egyseg, const QString& ttt, const QString& gynev, int packages);

// Whole days the packages last taken by mouth; 0 when not taken by mouth or no dosage.
int SupplyDays(const QString& adagmod, double adagMenny, int packages, double hanyszor, double mennyi);

// The signa line: "DS: " times " x " amount, unit and signa, or "DS: " and the signa alone when
// the times are below 1 or the amount is not positive.
QString ItemText(double hanyszor, double mennyi, const QString& adagegyseg, const QString& signat);

// Copy `copy` (1-based) of a month batch: the supplied-for text (above 30 days) and the
// redeem-from date when more than one copy is printed of a product dearer than 50000: the
// visit's date for copy 1, + days (30 when unknown) for copy 2, + 2 x days (60) for copy 3.
QString SuppliedText(int copy, int copies, int days, double fullPrice, const QDate& visitDate);
// The third copy is left out when one copy lasts 45 days or more (the copies end there).
bool CopyPrinted(int copy, int days);

// The product code and quantity of the extra barcode: the NICHE number padded to nine digits
// when the drug has one (not for a raw material), else the code.
QString BarcodeProductCode(int fajta, const QString& ttt, int nicheId);

// "KGY " and the card number with two blanks between its twelve places.
QString KgyNumberText(const QString& number);

// The visit's therapy text after an item: the text, the item's name and its signa without
// "DS: ", then a comma.
QString TherapyText(const QString& current, const QString& gynev, const QString& itemText);



// ---- Supplied until ----------------------------------------------------------------------------


// ---- Rows ----------------------------------------------------------------------------------------


}  // namespace permanent
