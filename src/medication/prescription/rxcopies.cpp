/*
 * Implements the pure helpers behind the print button's copy loop. They read numbers off the form,
 * build the heading, dosage, card and therapy texts, and compute supply days and redeem dates.
 * IssuePrescription runs the caller's prepare, print, store and therapy steps for each copy in a
 * fixed order and lets pending events run between copies. Nothing is kept between calls.
 */
#include "medication/prescription/rxcopies.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "medication/gyogyunit.h"

namespace rxcopies {

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<double> DoseAmount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  // The workstation's locale is tried first. If it rejects the text, a comma becomes a point and
  // the C locale retries. An infinite or NaN result counts as no number.
  double value = QLocale::system().toDouble(t, &ok);
  if (!ok) {
    QString c = t;
    c.replace(u',', u'.');
    value = QLocale::c().toDouble(c, &ok);
  }
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString Heading(itemkind::ItemKind kind, const QString& unit, int quantity, const QString& itemName) {
  using itemkind::ItemKind;
  // Only a raw material whose lower-cased name lacks "oxygenium" keeps plain digits; an oxygenium
  // raw material falls through to the Roman-Latin branch.
  if (kind == ItemKind::RawMaterial && !itemName.toLower().contains(QStringLiteral("oxygenium")))
    return unit + u' ' + QString::number(quantity);
  if (itemkind::IsDrugKind(kind) || kind == ItemKind::MedicalAid)
    return unit + u' ' + gyogyunit::FormatRomanLatinQuantity(static_cast<quint16>(quantity));
  return {};
}

// Example: 30 units a package, 2 packages, 3 doses a day of 1 unit gives 60 / 3 = 20 days. A
// non-oral item or a zero dose gives 0.
int SupplyDays(bool oral, double unitsPerPackage, int packages, int timesADay, double amountPerDose) {
  const double perDay = timesADay * amountPerDose;
  if (!oral || perDay <= 0) return 0;
  return static_cast<int>(std::trunc(unitsPerPackage * packages / perDay));
}

QString SuppliedText(const QString& typed, int days) {
  if (days > 30) return QStringLiteral("Ellátva: ") + QString::number(days) + QStringLiteral(" napra");
  return typed;
}

bool RedeemDatesApply(bool blank, int copies, double oepFab) { return !blank && copies > 1 && oepFab > 50000; }

QDate RedeemDate(int copy, int days, const QDate& prescriptionDate) {
  // Example: with 28 supply days, copy 2 is 28 days and copy 3 is 56 days after the prescription
  // date. Without days the step is 30, so copy 3 comes 60 days on.
  const int step = days == 0 ? 30 : days;
  return prescriptionDate.addDays(static_cast<qint64>(step) * (copy - 1));
}

QString KgyCardText(const QString& number) {
  QStringList positions;
  // Example: "123" gives "1  2  3" followed by nine blank positions. Characters past the twelfth
  // are dropped.
  for (int i = 0; i < 12; ++i) positions << (i < number.size() ? QString(number[i]) : QStringLiteral(" "));
  return positions.join(QStringLiteral("  "));
}

QString TherapyText(const QString& therapy, const QString& itemName, const QString& dosageLine) {
  return therapy.trimmed() + u' ' + itemName.trimmed() + u' ' + dosageLine + u',';
}

Issued IssuePrescription(const Issue& issue) {
  Issued issued;
  for (int copy = 1; copy <= issue.copies; ++copy) {
    // A prepare that returns false ends the loop before that copy is printed, yet the
    // permanent-list step below still runs.
    if (issue.prepare && !issue.prepare(copy)) break;
    // Checked after prepare, so copy 3 of a 45-day supply is still prepared before the loop stops.
    if (StopsBefore(copy, issue.days)) break;
    if (issue.print) {
      // A copy the printer refused is neither stored nor followed by others.
      if (!issue.printCopy || !issue.printCopy()) {
        issued.printFailed = true;
        return issued;
      }
      ++issued.printed;
      if (issue.afterPrint) issue.afterPrint();
    }
    if (issue.store) {
      if (issue.storeCopy) issue.storeCopy();
      ++issued.stored;
      if (issue.appendTherapy) issue.appendTherapy();
    }
    // The printer's queue and the wait window keep up between copies.
    QCoreApplication::processEvents();
  }
  if (issue.addToPermanentList) issue.addToPermanentList();
  return issued;
}

QString DosageLine(const QString& timesADay, const QString& amount, const QString& unit, const QString& signa) {
  if (timesADay.trimmed().isEmpty()) return QStringLiteral("DS: ") + signa;
  return QStringLiteral("DS: ") + timesADay + QStringLiteral(" x ") + amount + u' ' + unit + u' ' + signa;
}

}  // namespace rxcopies
