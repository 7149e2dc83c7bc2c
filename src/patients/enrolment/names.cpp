/*
 * Keeps the process-wide first-name to sex table in a function-local static. LoadFirstNames reads
 * it from NevNeme and SetFirstNames installs it; until then SexFromFirstName falls back to the
 * "né" suffix guess. NormalizeName and FirstNameOf shape the text before the look-up.
 */
#include "patients/enrolment/names.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace names {
namespace {
FirstNames& Table() {
  static FirstNames table;
  return table;
}
}  // namespace

QString NormalizeName(const QString& text) {
  QString s = text.trimmed();
  // One pass over non-overlapping pairs: three blanks become two, four become two.
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  s = s.toLower();
  if (s.isEmpty()) return s;
  s[0] = s[0].toUpper();
  for (qsizetype i = 1; i < s.size(); ++i) {
    // "kiss-nagy anna" becomes "Kiss-Nagy Anna".
    if (s[i - 1] == u' ' || s[i - 1] == u'-') s[i] = s[i].toUpper();
  }
  return s;
}

QString FirstNameOf(const QString& text) {
  QString s = NormalizeName(text);
  qsizetype blank;
  while ((blank = s.indexOf(u' ')) >= 0) s.remove(0, blank + 1);
  return s;
}

FirstNames LoadFirstNames(const QSqlDatabase& torzs) {
  FirstNames table;
  QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("SELECT Nev, Nem FROM NevNeme"));
  while (q.next()) {
    const QString nev = q.value(0).toString();
    // The first row of a name wins, as a locate on the table would find it.
    if (!table.sexByName.contains(nev)) table.sexByName.insert(nev, q.value(1).toString());
  }
  return table;
}

void SetFirstNames(FirstNames table) { Table() = std::move(table); }
const FirstNames& CurrentFirstNames() { return Table(); }

int SexFromFirstName(const QString& text) {
  const QString name = FirstNameOf(text);
  auto it = Table().sexByName.constFind(name);
  // The look-up is exact, so only table names spelled as NormalizeName writes them match. "F" in
  // any case gives 0 and any other stored value 1.
  if (it != Table().sexByName.constEnd()) return it->toUpper() == QStringLiteral("F") ? 0 : 1;
  return name.endsWith(QStringLiteral("né")) ? 1 : 2;
}

}  // namespace names
