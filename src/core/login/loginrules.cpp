#include "core/login/loginrules.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/login/passwords.h"
#include "platform/settings.h"
#include "platform/sql/sql.h"

namespace loginrules {
namespace {

QString Column(const QSqlQuery& q, const QString& name) {
  const int i = q.record().indexOf(name);
  return i < 0 ? QString() : q.value(i).toString();
}

}  // namespace

QString ServiceCode() { return platform::SiteSetting(QStringLiteral("ServiceCode")); }

TPracticeLogin ReadPracticeLogin(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("SELECT * from praxadat"));
  TPracticeLogin p;
  if (!q.next()) return p;
  p.password = Column(q, QStringLiteral("Jelszo"));
  p.doctorStamp = Column(q, QStringLiteral("OrvosPecset"));
  p.doctorName = Column(q, QStringLiteral("Orvosnev"));
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i + 1);
    p.substitutes[i].name = Column(q, "Helyettes" + n);
    p.substitutes[i].stamp = Column(q, "Helyettes" + n + "Pecset");
    p.substitutes[i].password = Column(q, "Helyettes" + n + "Jelszo");
  }
  return p;
}

QVector<TNurseLogin> ReadNurses(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("select * from apolok"));
  QVector<TNurseLogin> nurses;
  while (q.next())
    nurses.push_back({Column(q, QStringLiteral("apid")).toInt(), Column(q, QStringLiteral("nev")),
                      Column(q, QStringLiteral("jelszo"))});
  return nurses;
}

TLoginDecision Classify(const QString& typed, const QString& serviceCode,
                        const TPracticeLogin& practice, const QVector<TNurseLogin>& nurses) {
  TLoginDecision d;
  const QString p = typed.trimmed();
  const passwords::Match main = passwords::Verify(p, practice.password);
  const bool service = !serviceCode.isEmpty() && typed == serviceCode;
  if (main != passwords::Match::No || service) {
    d.accepted = true;
    d.service = service;
    d.stamp = practice.doctorStamp;
    d.name = practice.doctorName;
    d.upgradePractice = main == passwords::Match::YesLegacy;
  }
  if (!p.isEmpty()) {
    for (int i = 0; i < 3; ++i) {
      const TSubstitute& s = practice.substitutes[i];
      const passwords::Match m = passwords::Verify(p, s.password);
      if (m == passwords::Match::No) continue;
      // A later match overrides an earlier one and the main doctor.
      d.accepted = true;
      d.substitute = true;
      d.substituteIndex = i;
      d.stamp = s.stamp;
      d.name = s.name;
      d.upgradeSubstitute[i] = m == passwords::Match::YesLegacy;
    }
  }
  for (int i = 0; i < nurses.size(); ++i) {
    const passwords::Match m = passwords::Verify(p, nurses[i].password);
    if (m == passwords::Match::No) continue;
    d.nurseIndex = i;
    d.upgradeNurse = m == passwords::Match::YesLegacy;
    break;
  }
  return d;
}

void StoreUpgrades(const QSqlDatabase& db, const QString& typed, const TPracticeLogin& practice,
                   const QVector<TNurseLogin>& nurses, const TLoginDecision& d) {
  const bool any = d.upgradePractice || d.upgradeSubstitute[0] || d.upgradeSubstitute[1] ||
                   d.upgradeSubstitute[2] || (d.upgradeNurse && d.nurseIndex >= 0);
  // A column too narrow for a hash keeps the clear value rather than a cut hash that would
  // lock the user out.
  if (!any || !passwords::EnsurePasswordColumns(db)) return;
  const QString p = typed.trimmed();
  // The practice table holds one row and an older one may have no key column: the row is
  // found by the value being replaced.
  if (d.upgradePractice)
    platform::sql::Run(db, QStringLiteral("UPDATE praxadat SET Jelszo=? WHERE Jelszo=?"),
                       {passwords::HashPassword(p), practice.password});
  for (int i = 0; i < 3; ++i) {
    if (!d.upgradeSubstitute[i]) continue;
    // The column name comes from this fixed pattern, never from input.
    const QString column = QStringLiteral("Helyettes%1Jelszo").arg(i + 1);
    platform::sql::Run(db, QStringLiteral("UPDATE praxadat SET %1=? WHERE %1=?").arg(column),
                       {passwords::HashPassword(p), practice.substitutes[i].password});
  }
  // Like the practice's: a password changed meanwhile in the staff dialog is not replaced.
  if (d.upgradeNurse && d.nurseIndex >= 0)
    platform::sql::Run(db, QStringLiteral("UPDATE apolok SET jelszo=? WHERE apid=? AND jelszo=?"),
                       {passwords::HashPassword(p), nurses[d.nurseIndex].apid, nurses[d.nurseIndex].password});
}

}  // namespace loginrules
