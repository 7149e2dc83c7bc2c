/*
 * Helpers for the dose entry with no database access and no state: product lookup by slot or name,
 * the preset a schedule slot gives, and the dates and text of the report warning.
 */
#include "vaccination/card/vaccinationrules.h"

#include <cmath>

namespace vaccinationrules {

// The first product with that slot, or null when none has it.
const Product* ProductOfSlot(const std::vector<Product>& products, int slot) {
  for (const Product& p : products)
    if (p.slot == slot) return &p;
  return nullptr;
}

// The first product whose name equals text, compared case-insensitively unless exact is set.
const Product* FindProduct(const std::vector<Product>& products, const QString& text, bool exact) {
  for (const Product& p : products)
    if (QString::compare(p.name, text, exact ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

// Slots not listed give an empty preset; when the looked-up product is missing, single also leaves
// text and route empty.
SlotPreset PresetForSlot(int slot, const std::vector<Product>& products) {
  SlotPreset preset;
  auto single = [&](int productSlot) {
    preset.product = ProductOfSlot(products, productSlot);
    if (preset.product) {
      preset.text = preset.product->name;
      preset.route = preset.product->route;
    }
  };
  switch (slot) {
    case 1:
    case 2:
      preset.text = QString::fromLatin1(kBcg);
      preset.route = QString::fromLatin1(kBcgRoute);
      break;
    case 3:
    case 5: {
      // The two combined vaccines of these slots; the slot-3 one is the usual choice.
      const Product* first = ProductOfSlot(products, 14);
      // items lists the slot-14 product first and the slot-3 one second, skipping either that is
      // missing; product, text and route come from the slot-3 product.
      single(3);
      if (first) preset.items << first->name;
      if (preset.product) preset.items << preset.product->name;
      break;
    }
    case 4:
    case 8: single(3); break;
    case 11: single(7); break;
    case 7:
    case 10:
    case 12:
    case 14: single(slot); break;
    case kHepatitisBSlot: preset.text = QString::fromLatin1(kHepatitisB); break;
    default: break;
  }
  return preset;
}

QString OenoOf(const Product* product) {
  // An oeno of one character or none counts as absent and gives an empty string.
  return product && product->oeno.size() > 1 ? product->oeno : QString();
}

bool ElderlyOn(const QDate& vaccinationDate, const QDate& birthDate) {
  // 780 months is 65 years, so this is true from the 65th birthday on and false when either date
  // is invalid.
  return vaccinationDate.isValid() && birthDate.isValid() && vaccinationDate >= birthDate.addMonths(780);
}

bool ReportWarningDue(merkunit::Thonnan honnan, const QDate& vaccinationDate, const QDateTime& now) {
  if (honnan != merkunit::fromRendel) return true;
  // Counts whole days from midnight of the vaccination date, in either direction. A dose dated two
  // days back with now at 10:00 gives 58 hours, which is 2 days, so the warning is due. A dose
  // dated yesterday with now at 23:59 gives 47 hours 59 minutes, which is 1 day, so no warning.
  const qint64 seconds = std::llabs(QDateTime(vaccinationDate, QTime(0, 0)).secsTo(now));
  return seconds / 86400 >= 2;
}

QString ReportWarningText(bool mandatory) {
  const QString first = mandatory
                            ? QStringLiteral("Ezt az oltást - ha Ön adta be - rendeléssel együtt kell szerepeltetni az OEP jelentésben!")
                            : QStringLiteral("Ezt az oltást rendeléssel együtt kell szerepeltetni az OEP jelentésben!");
  // The two sentences are joined by a carriage return.
  return first + QStringLiteral("\rÜgyeljen arra, hogy az oltás dátumával rendelési lap is legyen rögzítve!");
}

}  // namespace vaccinationrules
