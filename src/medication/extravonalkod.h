#pragma once
// The digit string of the extra Code 128 barcode on a supported prescription: day of the year,
// TAJ, diagnosis, entitlement, product, quantity, the specialist's recommendation, a fixed
// code, the age of the drug master data and three flags.
#include <QDate>
#include <QString>

namespace extravonalkod {

inline const QString kBadTajLength = QStringLiteral("A TAJ hossza hibás!");
inline const QString kBadStamp = QStringLiteral("A pecsétszám hibás!");
inline const QString kDrugDataTooOld = QStringLiteral("A gyógyszer adatbázis túl régi!");

// The barcode text, or empty after an error that has been shown (caption "Hiba"). A null
// recommendation date means no recommendation; a null drug-data date is the zero date, so it
// is always too old.
void BuildExtraBarcode(const QString& taj, const QString& bno, quint8 entitlement, const QDate& prescriptionDate,
                       quint8 substitutable, const QString& productCode, quint16 quantity,
                       const QString& recommendationStamp, const QDate& recommendationDate,
                       const QString& fixedCode, const QDate& drugDataDate, QString& barcode);
QString BuildExtraBarcode(const QString& taj, const QString& bno, quint8 entitlement, const QDate& prescriptionDate,
                          quint8 substitutable, const QString& productCode, quint16 quantity,
                          const QString& recommendationStamp, const QDate& recommendationDate,
                          const QString& fixedCode, const QDate& drugDataDate);

// Whole months between two dates, in either order (null is the zero date).
int MonthsBetweenDates(const QDate& a, const QDate& b);
// The character code of the first character followed by the rest; a fourth character "H"/"h"
// becomes "0". "J0690" -> "740690".
QString BnoBarcodeDigits(const QString& bno);
// Three "0"/"1" characters: fourth BNO character "H", substitutable, 6-character stamp
// beginning with "1".
QString BarcodeFlagBits(const QString& bno, quint8 substitutable, const QString& recommendationStamp);
// A text of "0" and "1" read as a base-2 number, the last character the lowest bit; any
// character other than "1" counts as 0.
int BinaryTextToInt(const QString& bits);

}  // namespace extravonalkod
