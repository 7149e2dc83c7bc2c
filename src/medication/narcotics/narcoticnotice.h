#pragma once
// The notice to the pharmacy of a controlled substance, without its window: the notice code,
// the year and the next serial, the patient's earlier codes, the checks before saving, the row
// of table kabszer and the printout frxErtesito.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <QVector>

#include "platform/report/prepared.h"

namespace kabszer_ert {

inline constexpr int kEarlierCodes = 6;
// Characters the serial edit takes: the code prints two digits, the row keeps the whole serial.
inline constexpr int kSerialLength = 4;


// The choices on an earlier notice, in the order of its radio group.
inline const QStringList kValidityItems = {QStringLiteral("A lejáratig érvényes"), QStringLiteral("Érvénytelen")};
enum Validity { NoChoice = -1, ValidUntilExpiry = 0, Invalid = 1 };

// The last four digits of the card number, zero-padded ("0000" without one).
QString CardCode(const QVariant& karton);
// The last two digits of the year.
QString YearTextOf(const QDate& today);
// Card code, "-", letter, "-", year as a number, "-", serial in two digits.
QString NoticeCode(const QString& cardCode, const QString& letter, int year, int serial);

// The highest serial stored for the year, plus one; 1 for the year's first notice. Only a
// forecast for the form: the serial is taken when the notice is stored (StoreNotice).
int ReadNextSerial(const QSqlDatabase& db, const QString& yearText);
// The codes of the patient's earlier notices as the dialog offers them (at most six).
QStringList ReadEarlierCodes(const QSqlDatabase& db, int betegId);
// beteg.karton of the patient (null when none).
QVariant ReadCardNumber(const QSqlDatabase& db, int betegId);

// What a new notice of the patient starts from: the year (two digits), the serial offered, and
// the patient's earlier codes (empty beyond those stored).
struct NoticeStart {
  QString yearText;
  int nextSerial = 1;
  std::array<QString, kEarlierCodes> earlier;
};
NoticeStart ReadNoticeStart(const QSqlDatabase& db, int betegId, const QDate& today);
// The patient's stored prescriptions, in the order they were stored.
QVector<QSqlRecord> ReadPrescriptions(const QSqlDatabase& db, int betegId);
// The master row of a product code with its full name (gyfullnev); none when not in Gyinfo.
std::optional<QSqlRecord> ReadDrug(const QSqlDatabase& torzs, const QString& ttt);

// What the form holds when it is saved.
struct Notice {
  int betegId = 0;
  QString taj;
  QString cardCode;  // BetegkodEdit
  QString letter;
  QString yearText;
  QString serialText;
  // The serial the form offered (ReadNextSerial when it opened); a serial typed over it is the
  // user's own choice.
  int offeredSerial = 0;
  QDate firstPrescription;
  QString drug;
  QString dosage;
  QString frequency;
  QString quantity;
  QString pharmacy;
  std::array<QString, kEarlierCodes> earlier;
  std::array<int, kEarlierCodes> validity{NoChoice, NoChoice, NoChoice, NoChoice, NoChoice, NoChoice};
};

// The fields a failed check points at, in the order they are checked.
enum class Field { None, Letter, Year, Serial, Drug, Dosage, Frequency, Quantity, Pharmacy, Earlier };
struct CheckFailure {
  Field field = Field::None;  // Field::Earlier focuses nothing
  QString text;
  QString caption;
};
// The first failing check; none when the notice may be saved.
std::optional<CheckFailure> Check(const Notice& notice);

// The code of a checked notice.
QString CodeOf(const Notice& notice);
// Stores a checked notice. The offered serial left as it is becomes the year's next free serial,
// taken as the notice is stored, so that two workstations that offered the same one store
// distinct serials; a serial typed over it is stored as typed, or refused when another notice
// of the year holds it. `notice.serialText` becomes the serial stored, so the code printed is
// the code stored. Returns false (nothing stored) for a typed serial that is taken; throws
// platform::sql::SqlError.
bool StoreNotice(const QSqlDatabase& db, Notice& notice);
// The message for a typed serial that another notice of the year holds.
QString SerialTakenText(const QString& serialText);

// "A korábbi értesítő kódszáma:  ", the code, three blanks and the choice; empty without a code.
QString EarlierLine(const QString& code, int validity);

// The printout's texts beside the notice.
struct Printout {
  QString patientName;
  QString practiceName;
  QString practiceAddress;  // address, "  Tel: ", phone
  QString birthDate;
  QString taj;
  QString address;
};
QString PracticeAddressLine(const QString& address, const QString& phone);
// frxErtesito filled: one A4 page, two copies.
platform::report::PreparedReport PrepareErtesito(const Notice& notice, const Printout& printout);

}  // namespace kabszer_ert
