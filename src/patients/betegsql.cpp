/*
 * Builds the beteg table's state filters as Condition values, each a SQL fragment plus its bound
 * values in placeholder order, combined with And. It also holds small reads of beteg and the
 * jelent writer. The four states cross TAVOZOTT with AMB equal to "A".
 */
#include "patients/betegsql.h"

#include "platform/sql/sql.h"

namespace betegsql {
namespace {
const QString kAmbulantMark = QStringLiteral("A");

// With alias "b" this gives "b.AMB"; without an alias it gives the bare column.
QString Col(const QString& alias, const char* column) {
  return alias.isEmpty() ? QString::fromLatin1(column) : alias + u'.' + QString::fromLatin1(column);
}
}  // namespace

// Parenthesised so the result nests safely, and values follow the fragment order: this condition's
// first.
Condition Condition::And(const Condition& other) const {
  return {u'(' + sql + QStringLiteral(" AND ") + other.sql + u')', values + other.values};
}

// %1 appears twice but there is only one placeholder, so one value. A NULL AMB counts as not
// ambulant, since NULL<>'A' is not true.
Condition NotAmbulant(const QString& alias) {
  const QString amb = Col(alias, "AMB");
  return {QStringLiteral("(%1 IS NULL OR %1<>?)").arg(amb), {kAmbulantMark}};
}

Condition IsAmbulant(const QString& alias) { return {Col(alias, "AMB") + QStringLiteral("=?"), {kAmbulantMark}}; }

Condition Present(const QString& alias) { return {Col(alias, "TAVOZOTT") + QStringLiteral("=?"), {false}}; }
Condition Gone(const QString& alias) { return {Col(alias, "TAVOZOTT") + QStringLiteral("=?"), {true}}; }

// For example, Enrolled() gives "(TAVOZOTT=? AND (AMB IS NULL OR AMB<>?))" with the values {false,
// "A"}.
Condition Enrolled(const QString& alias) { return Present(alias).And(NotAmbulant(alias)); }
Condition Ambulant(const QString& alias) { return Present(alias).And(IsAmbulant(alias)); }
Condition Departed(const QString& alias) { return Gone(alias).And(NotAmbulant(alias)); }
Condition Deleted(const QString& alias) { return Gone(alias).And(IsAmbulant(alias)); }

QString Taj(const QSqlDatabase& db, int betegId) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT TAJ FROM beteg WHERE betegID=?"), {betegId}).toString();
}

QString MotherMaidenName(const QSqlDatabase& db, int betegId) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT ANYALANYN FROM beteg WHERE betegID=?"), {betegId}).toString();
}

int NextCardNumber(const QSqlDatabase& db) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT COALESCE(MAX(karton), 0) + 1 FROM beteg")).toInt();
}

CardNumberLock::CardNumberLock(QSqlDatabase db, int waitSeconds)
    : lock_(std::move(db), QStringLiteral("halvenor.karton"), waitSeconds,
            QStringLiteral("A kartonszám kiosztása foglalt, próbálja újra!")) {}

qint64 AppendRegisterChange(const QSqlDatabase& db, const RegisterChange& c) {
  platform::sql::RowWriter w(db, QStringLiteral("jelent"));
  w.Set(QStringLiteral("Karton"), c.karton)
      .Set(QStringLiteral("JDATUM"), c.jdatum)
      .Set(QStringLiteral("JVALT"), c.jvalt)
      .Set(QStringLiteral("JNEV"), c.jnev)
      .Set(QStringLiteral("JTAJ"), c.jtaj)
      .Set(QStringLiteral("VALT_OK"), c.valtOk);
  // Empty previous-doctor fields are left out of the insert.
  if (!c.elOrvos.isEmpty()) w.Set(QStringLiteral("EL_ORVOS"), c.elOrvos);
  if (!c.elKarton.isEmpty()) w.Set(QStringLiteral("EL_KARTON"), c.elKarton);
  return w.Insert();
}

}  // namespace betegsql
