#include "certificates/expert/expertstore.h"

#include <QSqlRecord>
#include <algorithm>

#include "core/routines/lookups.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace expertstore {

using expertreferral::FieldKind;

PatientRow ReadPatient(const QSqlDatabase& adat, int betegId) {
  PatientRow p;
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT Szulnev, SZULHELY, ANYALANYN, TAJ, SZULDATUM, NEM FROM beteg WHERE betegID=?"),
      {betegId});
  if (!q.next()) return p;
  p.szulnev = q.value(0).toString();
  p.szulhely = q.value(1).toString();
  p.anyalanyn = q.value(2).toString();
  p.taj = q.value(3).toString();
  p.szuldatum = q.value(4).toDate();
  p.nem = q.value(5).toString().trimmed().toInt();
  return p;
}

BirthNames BirthNamesFor(const PatientRow& patient) {
  if (patient.nem == 1) return {patient.szulnev, {}};
  if (patient.nem == 2) return {{}, patient.szulnev};
  return {};
}

std::vector<expertreferral::SickPayRow> RecentSickPay(const QSqlDatabase& adat, int betegId) {
  // FLAG compares byte-wise (latin2_bin), so both letters are named.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT TVDATUM, TKIDATUM, TDG FROM tappenz WHERE betegID=? AND DATEDIFF(CURDATE(), TVDATUM) < 730 "
                     "AND (FLAG IS NULL OR FLAG NOT IN ('t', 'T')) ORDER BY TVDATUM DESC, id DESC LIMIT ?"),
      {betegId, expertreferral::kSickPayRows});
  std::vector<expertreferral::SickPayRow> rows;
  while (q.next()) {
    expertreferral::SickPayRow r;
    r.from = q.value(0).toDate();
    r.to = q.value(1).toDate();
    r.bno = q.value(2).toString();
    rows.push_back(r);
  }
  std::reverse(rows.begin(), rows.end());
  for (expertreferral::SickPayRow& r : rows) r.bnoName = merkunit::LookupBno(r.bno, true);
  return rows;
}

namespace {

// Whether the field is typed as it was in `before` (a date emptied counts as unchanged: empty
// dates are never written).
bool Unchanged(const expertreferral::Field& f, const expertreferral::Referral& now,
               const expertreferral::Referral& before) {
  switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
      return now.texts.value(f.column) == before.texts.value(f.column);
    case FieldKind::Date:
      return !now.dates.value(f.column).isValid() || now.dates.value(f.column) == before.dates.value(f.column);
    case FieldKind::Choice:
      return now.choices.value(f.column, expertreferral::kNoChoice) ==
             before.choices.value(f.column, expertreferral::kNoChoice);
    case FieldKind::Check:
      return now.checks.value(f.column) == before.checks.value(f.column);
  }
  return false;
}

// The value a field held when it was read, as the row stores it.
QVariant ReadValue(const expertreferral::Field& f, const expertreferral::Referral& read) {
  switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
      return read.texts.value(f.column);
    case FieldKind::Date:
      return read.dates.value(f.column);
    case FieldKind::Choice:
      return read.choices.value(f.column, expertreferral::kNoChoice);
    case FieldKind::Check:
      return read.checks.value(f.column) ? 1 : 0;
  }
  return {};
}

}  // namespace

int Save(const QSqlDatabase& adat, const expertreferral::Referral& referral, int betegId, int continuedId,
         const QDate& today, const QString& stamp, const expertreferral::Referral* before) {
  // The row is locked while it is checked and written, so that another workstation deleting it
  // in between cannot turn the update into a write into nothing.
  platform::sql::Transaction tx(adat);
  const bool continued =
      continuedId != 0 &&
      platform::sql::Exec(adat, QStringLiteral("SELECT IDorszi FROM orszi WHERE IDorszi=? FOR UPDATE"), {continuedId})
          .next();
  // A field typed differently here is written only while the row still holds what this
  // workstation read of it: another workstation's change of the same field is not overwritten.
  platform::sql::ReadCopy read(QStringLiteral("orszi"), {{QStringLiteral("IDorszi"), continuedId}});
  platform::sql::RowWriter w(adat, QStringLiteral("orszi"));
  w.Set(QStringLiteral("BetegId"), betegId).Set(QStringLiteral("Datum"), today);
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    if (continued && before) {
      if (Unchanged(f, referral, *before)) continue;
      read.Keep(f.column, ReadValue(f, *before), QStringLiteral("beutaló adatai"));
    }
    switch (f.kind) {
      case FieldKind::Text:
      case FieldKind::Memo:
      {
        // Written as typed: an emptied field holds an empty text, not NULL.
        const QString typed = referral.texts.value(f.column);
        w.Set(f.column, typed.isNull() ? QStringLiteral("") : typed);
        break;
      }
      case FieldKind::Date:
        if (const QDate d = referral.dates.value(f.column); d.isValid()) w.Set(f.column, d);
        break;
      case FieldKind::Choice:
        w.Set(f.column, referral.choices.value(f.column, expertreferral::kNoChoice));
        break;
      case FieldKind::Check:
        w.Set(f.column, referral.checks.value(f.column) ? 1 : 0);
        break;
    }
  }
  w.Set(QStringLiteral("Pecsetszam"), stamp);
  int id = continuedId;
  if (continued)
    w.Update(read);
  else
    // A continued row that was deleted meanwhile: what was typed is kept as a new referral.
    id = static_cast<int>(w.Insert());
  tx.Commit();
  return id;
}

QSqlQuery EarlierReferrals(const QSqlDatabase& adat, int betegId) {
  return platform::sql::Exec(adat, QStringLiteral("SELECT IDorszi, Datum FROM orszi WHERE BetegId=? ORDER BY Datum, IDorszi"),
                             {betegId});
}

std::optional<expertreferral::Referral> ReadReferral(const QSqlDatabase& adat, int idOrszi) {
  QStringList columns{QStringLiteral("IDorszi"), QStringLiteral("Datum"), QStringLiteral("Pecsetszam")};
  for (const expertreferral::Field& f : expertreferral::Fields()) columns << f.column;
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT %1 FROM orszi WHERE IDorszi=?").arg(columns.join(QStringLiteral(", "))), {idOrszi});
  if (!q.next()) return std::nullopt;
  expertreferral::Referral r;
  r.id = q.value(0).toInt();
  r.datum = q.value(1).toDate();
  r.pecsetszam = q.value(2).toString();
  for (const expertreferral::Field& f : expertreferral::Fields()) {
    const QVariant v = q.value(f.column);
    switch (f.kind) {
      case FieldKind::Text:
      case FieldKind::Memo:
        r.texts.insert(f.column, v.toString());
        break;
      case FieldKind::Date:
        r.dates.insert(f.column, v.toDate());
        break;
      case FieldKind::Choice:
        r.choices.insert(f.column, v.isNull() ? expertreferral::kNoChoice : v.toInt());
        break;
      case FieldKind::Check:
        r.checks.insert(f.column, v.toInt() != 0);
        break;
    }
  }
  return r;
}

}  // namespace expertstore
