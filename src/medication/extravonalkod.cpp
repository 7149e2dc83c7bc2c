/*
 * Builds the extra barcode's digit text by appending fixed-width fields in order. It stops at the
 * first invalid input with a warning and an empty barcode. The helpers each compute one field:
 * MonthsBetweenDates for the recommendation and data ages, BnoBarcodeDigits for the diagnosis
 * code, and BarcodeFlagBits with BinaryTextToInt for the final flag digit. The value-returning
 * overload wraps the one with the out parameter.
 */
#include "medication/extravonalkod.h"

#include "core/merkroutines.h"
#include "platform/ui/messages.h"

namespace extravonalkod {

namespace {

// Null dates become the zero date, so comparisons and month counts still give a number.
QDate OrZero(const QDate& d) { return d.isValid() ? d : merkunit::kZeroDate; }

bool FourthIsH(const QString& bno) {
  return bno.size() >= 4 && (bno[3] == u'H' || bno[3] == u'h');
}

// Fail returns void, so "return Fail(...)" both clears the barcode and ends the build.
void Fail(const QString& message, QString& barcode) {
  platform::ui::ShowWarning(message, QStringLiteral("Hiba"));
  barcode.clear();
}

}  // namespace

int MonthsBetweenDates(const QDate& a, const QDate& b) {
  QDate later = OrZero(a);
  QDate earlier = OrZero(b);
  if (later < earlier) std::swap(later, earlier);
  int months = (later.year() - earlier.year()) * 12 + (later.month() - earlier.month());
  // A month that is not complete is not counted: from day 15 of month 1 to day 10 of month 3 of
  // the same year gives 2, less one because 10 < 15, so 1.
  if (later.day() < earlier.day()) --months;
  return months;
}

QString BnoBarcodeDigits(const QString& bno) {
  if (bno.isEmpty()) return {};
  QString code = bno;
  // Only the fourth character, at index 3, is replaced: "K21H" becomes "K210", then "75210".
  if (FourthIsH(code)) code[3] = u'0';
  return QString::number(code[0].unicode()) + code.mid(1);
}

QString BarcodeFlagBits(const QString& bno, quint8 substitutable, const QString& recommendationStamp) {
  QString bits;
  bits += FourthIsH(bno) ? u'1' : u'0';
  bits += substitutable == 1 ? u'1' : u'0';
  bits += recommendationStamp.size() == 6 && recommendationStamp.startsWith(u'1') ? u'1' : u'0';
  return bits;
}

int BinaryTextToInt(const QString& bits) {
  int value = 0;
  // Each character shifts the value left by one bit: "110" gives ((0·2+1)·2+1)·2+0 = 6.
  for (QChar c : bits) value = value * 2 + (c == u'1' ? 1 : 0);
  return value;
}

void BuildExtraBarcode(const QString& taj, const QString& bno, quint8 entitlement, const QDate& prescriptionDate,
                       quint8 substitutable, const QString& productCode, quint16 quantity,
                       const QString& recommendationStamp, const QDate& recommendationDate,
                       const QString& fixedCode, const QDate& drugDataDate, QString& barcode) {
  const QDate rxDate = OrZero(prescriptionDate);
  // The day of the year is padded to three digits, so 45 gives "045"; it is computed before the
  // TAJ is checked.
  QString text = QStringLiteral("%1").arg(rxDate.dayOfYear(), 3, 10, QChar(u'0'));
  if (taj.size() != 9) return Fail(kBadTajLength, barcode);
  text += taj;
  text += BnoBarcodeDigits(bno);
  text += QString::number(entitlement);
  text += productCode;
  text += QStringLiteral("%1").arg(quantity, 3, 10, QChar(u'0'));

  if (recommendationDate.isValid()) {
    // A 6-character stamp drops its first character, a 5-character stamp is taken whole, and any
    // other length fails.
    if (recommendationStamp.size() == 6)
      text += recommendationStamp.right(5);
    else if (recommendationStamp.size() == 5)
      text += recommendationStamp;
    else
      return Fail(kBadStamp, barcode);
    const int months = MonthsBetweenDates(rxDate, recommendationDate);
    // An age above 69 months is written as 99; otherwise it uses two digits, so 7 gives "07".
    text += months > 69 ? QStringLiteral("99") : QStringLiteral("%1").arg(months, 2, 10, QChar(u'0'));
  } else {
    // Seven zeros fill the width of the stamp (5) and the month count (2).
    text += QStringLiteral("0000000");
  }

  text += fixedCode;

  const QDate dataDate = OrZero(drugDataDate);
  if (dataDate > rxDate) {
    // A data date after the prescription counts as age 0.
    text += u'0';
  } else {
    const int months = MonthsBetweenDates(rxDate, dataDate);
    // The age must fit one digit; a null data date becomes the zero date, whose age always exceeds
    // 9.
    if (months > 9) return Fail(kDrugDataTooOld, barcode);
    text += QString::number(months);
  }

  // The first flag is the highest bit, so "101" gives 5; the result is one digit from 0 to 7.
  text += QString::number(BinaryTextToInt(BarcodeFlagBits(bno, substitutable, recommendationStamp)));
  barcode = text;
}

QString BuildExtraBarcode(const QString& taj, const QString& bno, quint8 entitlement, const QDate& prescriptionDate,
                          quint8 substitutable, const QString& productCode, quint16 quantity,
                          const QString& recommendationStamp, const QDate& recommendationDate,
                          const QString& fixedCode, const QDate& drugDataDate) {
  QString barcode;
  BuildExtraBarcode(taj, bno, entitlement, prescriptionDate, substitutable, productCode, quantity,
                    recommendationStamp, recommendationDate, fixedCode, drugDataDate, barcode);
  return barcode;
}

}  // namespace extravonalkod
