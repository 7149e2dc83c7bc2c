/*
 * Builds, checks and stores the notice about a controlled substance, and fills its printout. The
 * reading functions give the form its start: the two-digit year, the next serial forecast from the
 * highest serial stored that year, and up to six earlier codes of the patient. Check validates a
 * filled Notice field by field, and CodeOf composes its code. StoreNotice runs after Check: it
 * takes the serial under a named lock, inserts the kabszer row and writes the stored serial back
 * into the notice. PrepareErtesito then prints the code that was actually stored.
 */
#include "medication/narcotics/narcoticnotice.h"

#include "core/routines/numbers.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace kabszer_ert {

using platform::sql::Exec;
using platform::sql::NullIfEmpty;

// toInt turns a null or non-numeric card into 0, which pads to zeros only.
QString CardCode(const QVariant& karton) { return merkunit::ZeroPad(karton.toInt(), 4); }

// Qt's "yy" format gives the year's last two digits. This is the text that ReadNextSerial searches
// in EV.
QString YearTextOf(const QDate& today) { return today.toString(QStringLiteral("yy")); }

// Example: card "0042", letter "A", year 25 and serial 7 give "0042-A-25-07". The year is printed
// as a plain number, so year 5 gives "5".
QString NoticeCode(const QString& cardCode, const QString& letter, int year, int serial) {
  return cardCode + u'-' + letter + u'-' + QString::number(year) + u'-' + merkunit::ZeroPad(serial, 2);
}

// max() over no rows is NULL, so the year's first notice gets 1; otherwise the result is the
// maximum plus one, for example 12 gives 13. Nothing is reserved, so another workstation may read
// the same value.
int ReadNextSerial(const QSqlDatabase& db, const QString& yearText) {
  const QVariant max =
      platform::sql::Scalar(db, QStringLiteral("select max(sorszam) as maxsorszam from kabszer WHERE EV=?"), {yearText});
  return max.isNull() ? 1 : max.toInt() + 1;
}

// Only this patient's rows joined with beteg are listed. A patient without notices gives an empty
// list.
QStringList ReadEarlierCodes(const QSqlDatabase& db, int betegId) {
  // Six of the patient's notices by year, the highest serials of a year first, shown in year
  // and serial order.
  QSqlQuery q = Exec(db,
                     QStringLiteral("select * from (SELECT kabszer.*, beteg.Karton as kartonszam FROM kabszer "
                                    "INNER JOIN beteg USING(betegid) WHERE betegID=? order by ev,sorszam desc "
                                    "limit 6) as qkab order by ev,sorszam"),
                     {betegId});
  QStringList codes;
  while (q.next()) codes << q.value(QStringLiteral("KODSZAM")).toString();
  return codes;
}

NoticeStart ReadNoticeStart(const QSqlDatabase& db, int betegId, const QDate& today) {
  NoticeStart start;
  start.yearText = YearTextOf(today);
  start.nextSerial = ReadNextSerial(db, start.yearText);
  const QStringList earlier = ReadEarlierCodes(db, betegId);
  // At most kEarlierCodes codes are copied. Slots beyond the list stay empty, and Check and
  // StoreNotice treat an empty slot as no earlier notice.
  for (int i = 0; i < earlier.size() && i < kEarlierCodes; ++i) start.earlier[i] = earlier[i];
  return start;
}

QVariant ReadCardNumber(const QSqlDatabase& db, int betegId) {
  return platform::sql::Scalar(db, QStringLiteral("select karton from beteg WHERE betegID=?"), {betegId});
}

QVector<QSqlRecord> ReadPrescriptions(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = Exec(db, QStringLiteral("select * from recept where betegID=? order by ID"), {betegId});
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

// Only the first matching master row is used. gyfullnev joins the name and the packaging with one
// space.
std::optional<QSqlRecord> ReadDrug(const QSqlDatabase& torzs, const QString& ttt) {
  QSqlQuery q = Exec(torzs, QStringLiteral("select *, concat(gynev,' ',kisz) as gyfullnev from Gyinfo where OEP_TTT=?"),
                     {ttt});
  if (!q.next()) return std::nullopt;
  return q.record();
}

namespace {

// Blanks around the number are ignored, so " 12 " gives 12. value is written only on success, so a
// caller's zero stays when parsing fails.
bool IsInteger(const QString& text, int* value = nullptr) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (ok && value) *value = v;
  return ok;
}

const QString kMissing = QStringLiteral("Hiányzó adat!");
const QString kWrong = QStringLiteral("Hibás adat!");

}  // namespace

std::optional<CheckFailure> Check(const Notice& n) {
  struct Rule {
    bool passes;
    Field field;
    const char* text;
    const QString& caption;
  };
  // Every rule is evaluated up front but reported in table order, so the first failure in field
  // order wins. For example, a missing letter and a missing drug report the letter.
  const Rule rules[] = {
      {!n.letter.isEmpty(), Field::Letter, "Írja be az azonosító betűjelet!", kMissing},
      {IsInteger(n.yearText), Field::Year, "Hibás évszám!", kWrong},
      {IsInteger(n.serialText), Field::Serial, "A sorszám nem számadat!", kWrong},
      {!n.drug.isEmpty(), Field::Drug, "Írja be a gyógyszer nevét!", kMissing},
      {!n.dosage.isEmpty(), Field::Dosage, "Írja be az adagolást!", kMissing},
      {!n.frequency.isEmpty(), Field::Frequency, "Írja be a kiadás gyakoriságát!", kMissing},
      {!n.quantity.isEmpty(), Field::Quantity, "Írja be a mennyiséget!", kMissing},
      {!n.pharmacy.isEmpty(), Field::Pharmacy, "Írja be a gyógyszertár nevét!", kMissing},
  };
  for (const Rule& r : rules)
    if (!r.passes) return CheckFailure{r.field, QString::fromUtf8(r.text), r.caption};
  // The earlier codes are checked only after every field rule passes. Each code that is not empty
  // needs a validity choice.
  for (int i = 0; i < kEarlierCodes; ++i)
    if (!n.earlier[i].isEmpty() && n.validity[i] == NoChoice)
      return CheckFailure{Field::Earlier, QStringLiteral("Jelölje be a korábbi értesítő érvényességét!"), kMissing};
  return std::nullopt;
}

// After a passing Check both texts parse. Otherwise an unparsable part becomes 0, because
// IsInteger leaves the zero in place.
QString CodeOf(const Notice& n) {
  int year = 0, serial = 0;
  IsInteger(n.yearText, &year);
  IsInteger(n.serialText, &serial);
  return NoticeCode(n.cardCode, n.letter, year, serial);
}

namespace {

// Serials of the notices are numbered across workstations under this lock.
const QString kSerialLock = QStringLiteral("halvenor.kabszer");

// Any existing row with this year and serial counts as taken.
bool SerialTaken(const QSqlDatabase& db, const QString& year, int serial) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM kabszer WHERE EV=? AND SORSZAM=?"),
                               {year, serial})
             .toInt() > 0;
}

}  // namespace

bool StoreNotice(const QSqlDatabase& db, Notice& n) {
  int year = 0, serial = 0;
  IsInteger(n.yearText, &year);
  IsInteger(n.serialText, &serial);
  // The year is stored as the number parsed from the form, written back as text.
  const QString yearText = QString::number(year);
  // Only the numeric value matters, so retyping exactly the offered number still counts as
  // offered.
  const bool offered = serial == n.offeredSerial;
  // The unique key on year and serial would refuse a second notice with the serial as well; the
  // lock makes the next workstation wait for this one's row instead, so it takes the next serial.
  platform::sql::NamedLock lock(db, kSerialLock, 10,
                                QStringLiteral("Az értesítő sorszámozása foglalt, próbálja újra!"));
  // The offered serial is read again under the lock, so it becomes the next free one. For example,
  // if 13 was offered and another workstation stored 13 meanwhile, 14 is stored. A typed serial is
  // never moved; it is refused when taken.
  if (offered)
    serial = ReadNextSerial(db, yearText);
  else if (SerialTaken(db, yearText, serial))
    return false;
  // This is written back before CodeOf below, so KODSZAM and the printout carry the serial
  // actually stored.
  n.serialText = QString::number(serial);
  platform::sql::RowWriter w(db, QStringLiteral("kabszer"));
  w.Set(QStringLiteral("betegID"), n.betegId)
      .Set(QStringLiteral("TAJ"), NullIfEmpty(n.taj))
      .Set(QStringLiteral("EV"), yearText)
      .Set(QStringLiteral("SORSZAM"), serial)
      .Set(QStringLiteral("GYAZON"), n.letter)
      .Set(QStringLiteral("KODSZAM"), CodeOf(n))
      .Set(QStringLiteral("ELSODAT"), n.firstPrescription)
      .Set(QStringLiteral("GYOGYSZER"), n.drug)
      .Set(QStringLiteral("ADAGOLAS"), n.dosage)
      .Set(QStringLiteral("GYAKORISAG"), n.frequency)
      .Set(QStringLiteral("RENDELTM"), n.quantity)
      .Set(QStringLiteral("GYOGYSZERT"), n.pharmacy);
  // Each slot writes KORABBIn, which is NULL when empty. ERVENYn is "1" for valid until expiry and
  // "0" for invalid.
  for (int i = 0; i < kEarlierCodes; ++i) {
    w.Set(QStringLiteral("KORABBI%1").arg(i + 1), NullIfEmpty(n.earlier[i]));
    // A code without a choice cannot pass the checks; an empty row leaves its decision unset.
    if (n.validity[i] != NoChoice)
      w.Set(QStringLiteral("ERVENY%1").arg(i + 1),
            n.validity[i] == ValidUntilExpiry ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // Only a duplicate key on a typed serial turns into false. With the offered serial, or with any
  // other error, the SqlError propagates.
  try {
    w.Insert();
  } catch (const platform::sql::SqlError& e) {
    // A workstation of an older version stored the serial without the lock.
    if (e.NativeCode() != platform::sql::kDuplicateKey || offered) throw;
    return false;
  }
  return true;
}

// The message shows the typed serial trimmed.
QString SerialTakenText(const QString& serialText) {
  return QStringLiteral("A(z) %1. sorszámú értesítő ebben az évben már elkészült! Adjon meg másik sorszámot, "
                        "vagy írja vissza a felajánlottat.")
      .arg(serialText.trimmed());
}

// A validity outside 0 to 1, such as NoChoice (-1), leaves the choice text empty while the code
// still shows.
QString EarlierLine(const QString& code, int validity) {
  if (code.isEmpty()) return {};
  return QStringLiteral("A korábbi értesítő kódszáma:  ") + code + QStringLiteral("   ") +
         (validity >= 0 && validity < kValidityItems.size() ? kValidityItems[validity] : QString());
}

QString PracticeAddressLine(const QString& address, const QString& phone) {
  return address + QStringLiteral("  Tel: ") + phone;
}

platform::report::PreparedReport PrepareErtesito(const Notice& n, const Printout& p) {
  auto report = platform::report::Report::Load(QStringLiteral(":/medication/narcotics/layouts/frxErtesito.xml"));
  const std::pair<const char*, QString> variables[] = {
      {"betegnév", p.patientName},
      {"praxisnév", p.practiceName},
      {"praxiscím", p.practiceAddress},
      {"kódja", CodeOf(n)},
      {"koréstaj", QStringLiteral("Szül. dátum: ") + p.birthDate + QStringLiteral("   TAJ: ") + p.taj},
      {"lakcím", p.address},
      {"rpdátum", n.firstPrescription.toString(QStringLiteral("yyyy.MM.dd"))},
      {"szer", n.drug},
      {"adagolás", n.dosage},
      {"mennyiség", n.quantity},
      {"gyakoriság", n.frequency},
      {"patika", n.pharmacy},
  };
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  for (int i = 0; i < kEarlierCodes; ++i)
    report->SetVariable(QStringLiteral("korábbi%1").arg(i + 1), EarlierLine(n.earlier[i], n.validity[i]));
  return report->Prepare();
}

}  // namespace kabszer_ert
