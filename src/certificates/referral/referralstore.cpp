/*
 * Reads and writes table beutalo and the patient tables the referral dialog copies from, binding
 * every value through the platform sql helpers. Store appends one row and sets the referral
 * columns only for a referral or lab request. Earlier returns one kind's rows for the
 * earlier-documents list. The last laboratory lives in the workstation's settings file under
 * section Other, and both its reader and its writer do nothing when that file is missing.
 */
#include "certificates/referral/referralstore.h"

#include <QSqlQuery>

#include "platform/inifile.h"
#include "platform/sql/sql.h"

namespace referralstore {
namespace {

using platform::sql::Exec;
using referralrules::DocumentKind;

// Both laboratory functions use this section and these two keys, so the reader finds only what the
// writer stored under them.
const QString kSection = QStringLiteral("Other");
const QString kLabCodeKey = QStringLiteral("cellabor");
const QString kLabNameKey = QStringLiteral("cellabornev");

}  // namespace

int Store(const QSqlDatabase& adat, const Document& d) {
  platform::sql::RowWriter w(adat, QStringLiteral("beutalo"));
  w.Set(QStringLiteral("betegID"), d.betegId)
      .Set(QStringLiteral("RendelID"), d.rendelId)
      .Set(QStringLiteral("Naploszam"), d.naploszam)
      .Set(QStringLiteral("DATUM"), d.date)
      .Set(QStringLiteral("SZOVEG"), d.szoveg)
      .Set(QStringLiteral("tipus"), static_cast<int>(d.kind));
  // A certificate skips these columns, which keep the table's defaults.
  if (d.kind != DocumentKind::Certificate) {
    // TOV_OK and TOV_ESZK are written as text, and the means index is shifted up by one: index 4
    // stores "5", and index -1 (none chosen) would store "0".
    w.Set(QStringLiteral("TOV_OK"), QString::number(d.reason))
        .Set(QStringLiteral("TOV_IR"), d.institution)
        .Set(QStringLiteral("TOV_ESZK"), QString::number(d.meansIndex + 1))
        .Set(QStringLiteral("TOV_BNO"), d.bno.toUpper())
        .Set(QStringLiteral("KT_UT"), d.voucher)
        .Set(QStringLiteral("CEL"), d.cel)
        .Set(QStringLiteral("surgosseg"), d.urgency);
  }
  // The inserted row's id is narrowed to int.
  return static_cast<int>(w.Insert());
}

void Delete(const QSqlDatabase& adat, int id) {
  Exec(adat, QStringLiteral("DELETE FROM beutalo WHERE id=?"), {id});
}

std::vector<StoredDocument> Earlier(const QSqlDatabase& adat, int betegId, DocumentKind kind) {
  // Documents of one day keep the order they were stored in.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT id, DATUM, CEL, TOV_IR, TOV_BNO, SZOVEG FROM beutalo "
                                    "WHERE betegid=? AND tipus=? ORDER BY datum, id"),
                     {betegId, static_cast<int>(kind)});
  std::vector<StoredDocument> rows;
  while (q.next())
    rows.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString()});
  return rows;
}

QString MotherName(const QSqlDatabase& adat, int betegId) {
  return platform::sql::Scalar(adat, QStringLiteral("SELECT ANYALANYN FROM beteg WHERE betegID=?"), {betegId})
      .toString();
}

QString AdultIllnesses(const QSqlDatabase& adat, int betegId) {
  // With several anamnesis rows, the order by id decides which one the single value comes from;
  // surrounding blanks are trimmed.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT Felnottbet FROM anamnf WHERE betegID=? ORDER BY id"),
                               {betegId})
      .toString()
      .trimmed();
}

QStringList CareProgrammeCodes(const QSqlDatabase& adat, int betegId) {
  // Codes come back in stored order with duplicates kept; ended programmes are not filtered out.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT BNO FROM gondozas WHERE betegID=? ORDER BY id"), {betegId});
  QStringList codes;
  while (q.next()) codes << q.value(0).toString();
  return codes;
}

QStringList PermanentDrugs(const QSqlDatabase& adat, int betegId) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT gynev FROM allgyogy WHERE betegID=? ORDER BY gynev"), {betegId});
  QStringList names;
  while (q.next()) names << q.value(0).toString();
  return names;
}

Laboratory LastLaboratory(const QString& settingsPath) {
  platform::IniFile ini(settingsPath);
  // Without the settings file, both the code and the name come back empty.
  if (!ini.Exists()) return {};
  return {ini.ReadString(kSection, kLabCodeKey), ini.ReadString(kSection, kLabNameKey)};
}

void RememberLaboratory(const QString& settingsPath, const Laboratory& laboratory) {
  platform::IniFile ini(settingsPath);
  // A missing settings file is not created, so the laboratory is then not remembered.
  if (!ini.Exists()) return;
  ini.WriteString(kSection, kLabCodeKey, laboratory.code);
  ini.WriteString(kSection, kLabNameKey, laboratory.name);
}

}  // namespace referralstore
