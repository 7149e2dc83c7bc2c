/*
 * Reads and writes the template table beutsabl with every value bound. List returns one kind's
 * templates sorted by name and then id. Update records what the list showed and writes the new
 * values in a transaction only while the row still matches that record. A certificate template
 * always stores a null addressee.
 */
#include "certificates/templates/beutsablstore.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace beutsablstore {
namespace {

// A certificate template carries no addressee.
QVariant Addressee(const Template& t) { return t.kind == TemplateKind::Certificate ? QVariant() : QVariant(t.cel); }

}  // namespace

std::vector<Template> List(const QSqlDatabase& adat, TemplateKind kind) {
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT id, SABLONNEV, CEL, SZOVEG FROM beutsabl WHERE tipus=? ORDER BY sablonnev, id"),
      {static_cast<int>(kind)});
  std::vector<Template> rows;
  while (q.next())
    rows.push_back({q.value(0).toInt(), kind, q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  return rows;
}

int Append(const QSqlDatabase& adat, const Template& t) {
  platform::sql::RowWriter w(adat, QStringLiteral("beutsabl"));
  w.Set(QStringLiteral("tipus"), static_cast<int>(t.kind))
      .Set(QStringLiteral("SABLONNEV"), t.name)
      .Set(QStringLiteral("CEL"), Addressee(t))
      .Set(QStringLiteral("SZOVEG"), t.szoveg);
  return static_cast<int>(w.Insert());
}

void Update(const QSqlDatabase& adat, const Template& read, const Template& t) {
  // The copy holds the row's values as the list showed them; Addressee(read) makes a certificate
  // compare against null, as it was stored.
  platform::sql::ReadCopy copy(QStringLiteral("beutsabl"), {{QStringLiteral("id"), read.id}});
  copy.Keep(QStringLiteral("SABLONNEV"), read.name, QStringLiteral("Sablon neve"))
      .Keep(QStringLiteral("CEL"), Addressee(read), QStringLiteral("Címzett"))
      .Keep(QStringLiteral("SZOVEG"), read.szoveg, QStringLiteral("Szöveg"));
  // Commit is reached only after Update returns, so a WriteConflict thrown by Update leaves the
  // transaction uncommitted.
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter w(adat, QStringLiteral("beutsabl"));
  w.Set(QStringLiteral("SABLONNEV"), t.name).Set(QStringLiteral("CEL"), Addressee(t)).Set(QStringLiteral("SZOVEG"), t.szoveg);
  w.Update(copy);
  tx.Commit();
}

void Delete(const QSqlDatabase& adat, int id) {
  // Deleting needs no read copy: the row is removed whatever it holds, and an id that is already
  // gone matches nothing.
  platform::sql::Run(adat, QStringLiteral("DELETE FROM beutsabl WHERE id=?"), {id});
}

}  // namespace beutsablstore
