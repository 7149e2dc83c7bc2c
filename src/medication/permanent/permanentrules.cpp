/*
 * Pure rules of the permanent medications, with no database or window access. These cover
 * entitlement texts mapped to printed codes, a recommendation's end and its check against the
 * allowed months, and the texts a batch-printed item prints. Several helpers pass straight through
 * to the prescription-form and copy rules (rxform, rxcopies) so that both print paths agree.
 */
#include "medication/permanent/permanentrules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QLocale>

#include "core/routines/dates.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/rxcopies.h"

namespace permanent {

bool IsKnownJogcim(const QString& jogcim) { return kJogcimTexts.contains(jogcim); }

bool IsRaisedSupport(const QString& jogcim) {
  return jogcim == QStringLiteral("Eü100") || jogcim == QStringLiteral("Emelt");
}

// A linear search of six pairs. Each text is compared as UTF-8 so that "Ált", "Eü100" and "Üzemi"
// match, and the code is returned with its barcode number.
std::optional<Entitlement> EntitlementOf(const QString& jogcim) {
  static const struct {
    const char* text;
    const char* code;
    int number;
  } kMap[] = {{"Ált", "ALT", 1},   {"Kgy", "001", 3},   {"Eü100", "002", 5},
              {"Emelt", "003", 6}, {"Üzemi", "005", 4}, {"Egyedi", "991", 10}};
  for (const auto& m : kMap)
    if (jogcim == QString::fromUtf8(m.text)) return Entitlement{QString::fromLatin1(m.code), m.number};
  return std::nullopt;
}

Entitlement EntitlementOrGeneral(const QString& jogcim) { return EntitlementOf(jogcim).value_or(kGeneral); }

Entitlement WithKgy(const Entitlement& e) {
  // Only the raised supports change: "003" becomes 011/9 and "002" becomes 012/8. Every other
  // entitlement, "001" included, comes back unchanged.
  if (e.code == QLatin1String("003")) return {QStringLiteral("011"), 9};
  if (e.code == QLatin1String("002")) return {QStringLiteral("012"), 8};
  return e;
}

QDate RecommendationEnd(const QDate& javkelt, int months) {
  // QDate::addMonths keeps the day where the target month has it and otherwise takes its last day.
  return javkelt.isValid() ? javkelt.addMonths(months) : QDate();
}

ValidityCheck CheckValidity(const QDate& javkelt, int javerv, int limitMonths) {
  ValidityCheck c;
  // An invalid date or a zero limit yields neither a refusal nor an end. With a limit of 6 months,
  // javerv 3 gives the date plus 3 months, javerv 0 takes the full 6, and javerv 8 is refused.
  if (!javkelt.isValid() || limitMonths == 0) return c;
  int months = limitMonths;
  if (javerv >= 1) {
    if (javerv > limitMonths) {
      c.refused = true;
      return c;
    }
    months = javerv;
  }
  // A limit of 999 is accepted without storing an end date.
  if (limitMonths != 999) c.end = RecommendationEnd(javkelt, months);
  return c;
}

QString HeadingText(int fajta, const QString& egyseg, const QString& ttt, const QString& gynev, int packages) {
  if (fajta < 1 || fajta > 3) return {};
  const QString unit = !egyseg.isEmpty() ? egyseg : fajta == 3 ? QStringLiteral("No.") : QStringLiteral("Scat. orig. No.");
  // The Roman formatter takes a quint16, so the count is clamped to 0–65535. The digit form below
  // uses the unclamped count.
  const quint16 quantity = static_cast<quint16>(std::clamp(packages, 0, 65535));
  QString text = unit + QLatin1Char(' ') + gyogyunit::FormatRomanLatinQuantity(quantity);
  // The code is compared as text, so "12…" and "149999999" get digits, while "150000000" and above
  // keep the Roman numerals. An oxygen name then restores the Roman form whatever the code.
  if (ttt < QLatin1String("150000000")) text = unit + QLatin1Char(' ') + QString::number(packages);
  if (gynev.toLower().contains(QLatin1String("oxygenium")))
    text = unit + QLatin1Char(' ') + gyogyunit::FormatRomanLatinQuantity(quantity);
  return text;
}


int SupplyDays(const QString& adagmod, double adagMenny, int packages, double hanyszor, double mennyi) {
  const double daily = DailyAmount(hanyszor, mennyi);
  // With 30 units per package, 2 packages and a daily amount of 3, the result is floor(60 / 3) =
  // 20 days. A non-oral route or a daily amount of zero or less gives 0.
  if (adagmod != QLatin1String("Oralis") || daily <= 0) return 0;
  return static_cast<int>(std::floor(adagMenny * packages / daily));
}

namespace {
// Dose numbers as the workstation writes them (a decimal comma in Hungary).
QString NumberText(double v) { return QLocale::system().toString(v, 'g', 15); }
}  // namespace

QString ItemText(double hanyszor, double mennyi, const QString& adagegyseg, const QString& signat) {
  if (hanyszor < 1 || mennyi <= 0) return QStringLiteral("DS: ") + signat;
  return QStringLiteral("DS: ") + NumberText(hanyszor) + QStringLiteral(" x ") + NumberText(mennyi) +
         QLatin1Char(' ') + adagegyseg + QLatin1Char(' ') + signat;
}

QString SuppliedText(int copy, int copies, int days, double fullPrice, const QDate& visitDate) {
  QString text;
  // Each of the two parts appears only when its own condition holds. A 30-day supply of a cheap
  // product therefore gives an empty text.
  if (days > 30) text = QStringLiteral("Ellátva: ") + QString::number(days) + QStringLiteral(" napra");
  if (copies > 1 && fullPrice > 50000)
    text += rxcopies::kRedeemPrefix + merkunit::FormatDateHu(rxcopies::RedeemDate(copy, days, visitDate)) +
            QStringLiteral(" -tól");
  return text;
}

bool CopyPrinted(int copy, int days) { return !rxcopies::StopsBefore(copy, days); }

QString BarcodeProductCode(int fajta, const QString& ttt, int nicheId) {
  // Only drugs and formulas carry a product code, and every other kind prints nine zeros. NICHE
  // 1234 prints "000001234", while a raw material ("11…") keeps its own code.
  if (fajta != 1 && fajta != 2) return QStringLiteral("000000000");
  if (!ttt.startsWith(QLatin1String("11")) && nicheId > 0)
    return QString::number(nicheId).rightJustified(9, QLatin1Char('0'));
  return ttt;
}

QString KgyNumberText(const QString& number) { return QStringLiteral("KGY ") + rxcopies::KgyCardText(number); }

QString TherapyText(const QString& current, const QString& gynev, const QString& itemText) {
  // The dosage line without its "DS: ".
  return rxcopies::TherapyText(current, gynev, itemText.mid(4));
}






}  // namespace permanent
