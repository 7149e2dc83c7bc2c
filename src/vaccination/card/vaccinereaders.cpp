/*
 * Reads from the master data (torzs) the age slots, products, routes, sites and free indications,
 * and from the practice data (adat) the batch memory and the patient's doses. Each reader runs one
 * statement through Exec, with bound values where it has any, and copies the rows into plain
 * structs or records before returning. ReadDose also records which columns the dialog shows, and
 * ShownDose picks the copy a later store is checked against.
 */
#include "vaccination/card/vaccinereaders.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace vaccinereaders {
namespace {

using platform::sql::Exec;

std::vector<Code> ReadCodes(const QSqlDatabase& torzs, const QString& sql) {
  std::vector<Code> codes;
  QSqlQuery q = Exec(torzs, sql);
  while (q.next()) codes.push_back({q.value(0).toString(), q.value(1).toString()});
  return codes;
}

std::vector<Indication> ReadIndications(QSqlQuery q) {
  std::vector<Indication> list;
  while (q.next()) list.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return list;
}

QVector<QSqlRecord> Records(QSqlQuery q) {
  QVector<QSqlRecord> rows;
  while (q.next()) rows.push_back(q.record());
  return rows;
}

}  // namespace

// eletkorkod breaks ties between slots with the same sorrend, so the order is fixed.
std::vector<Slot> ReadSlots(const QSqlDatabase& torzs) {
  std::vector<Slot> list;
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT eletkorkod, megnevezes FROM oltaskorok ORDER BY sorrend, eletkorkod"));
  while (q.next()) list.push_back({q.value(0).toInt(), q.value(1).toString()});
  return list;
}

// Both queries select the same six columns; only the filter and the order differ: every product by
// id, or only those with kotelezo FALSE by name.
std::vector<Product> ReadProducts(const QSqlDatabase& torzs, bool mandatory) {
  const QString columns = QStringLiteral("SELECT idOltoanyag, Termeknev, kotelezo, eletkorkod, modja, OENO FROM olto_anyag");
  QSqlQuery q = Exec(torzs, mandatory ? columns + QStringLiteral(" ORDER BY idOltoanyag")
                                      : columns + QStringLiteral(" WHERE kotelezo=FALSE ORDER BY Termeknev"));
  std::vector<Product> products;
  while (q.next()) {
    Product p{q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool(), std::nullopt,
              q.value(4).toString(), q.value(5).toString()};
    // A NULL eletkorkod leaves slot empty, so such a product serves no slot in ProductOfSlot.
    if (!q.value(3).isNull()) p.slot = q.value(3).toInt();
    products.push_back(p);
  }
  return products;
}

std::vector<Code> ReadRoutes(const QSqlDatabase& torzs) {
  return ReadCodes(torzs, QStringLiteral("SELECT kod, szoveg FROM oltasmod ORDER BY kod"));
}

std::vector<Code> ReadSites(const QSqlDatabase& torzs) {
  return ReadCodes(torzs, QStringLiteral("SELECT kod, szoveg FROM oltashely ORDER BY kod"));
}

// The escaped text is wrapped in % signs and bound, so it matches anywhere inside oltas; for
// example "Td" matches an oltas of "dTd".
std::vector<Indication> ReadIndicationsFor(const QSqlDatabase& torzs, const QString& productText) {
  return ReadIndications(Exec(torzs,
                              QStringLiteral("SELECT indikacioAzon, oltas, Szoveg FROM oltasindikacio "
                                             "WHERE oltas LIKE ? ORDER BY indikacioAzon"),
                              {u'%' + platform::sql::EscapeLike(productText) + u'%'}));
}

// The IDs are compared as quoted text, as indikacioAzon is read as a string.
std::vector<Indication> ReadElderIndications(const QSqlDatabase& torzs) {
  return ReadIndications(Exec(torzs, QStringLiteral("SELECT indikacioAzon, oltas, Szoveg FROM oltasindikacio "
                                                    "WHERE indikacioAzon IN ('10','12','13','14') ORDER BY indikacioAzon")));
}

QHash<int, QString> ReadLastBatches(const QSqlDatabase& adat) {
  QHash<int, QString> batches;
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT idOltoanyag, utolso_gysz FROM oltas_gysz"));
  while (q.next()) batches.insert(q.value(0).toInt(), q.value(1).toString());
  return batches;
}

// An unknown id gives no row and so nullopt, which ShownDose turns into a key-only copy.
std::optional<Dose> ReadDose(const QSqlDatabase& adat, int id) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT id, kotelezo, eletkorkod, datum, oltoanyag, gyariszam, oltoorvos, "
                                    "oltasbeadasModja, oltasbeadasHelye, OENO, Ingyenes, indikacioAzon "
                                    "FROM oltasok WHERE id=?"),
                     {id});
  if (!q.next()) return std::nullopt;
  Dose d;
  d.id = q.value(0).toInt();
  d.mandatory = q.value(1).toBool();
  // A NULL eletkorkod, as an optional dose has, leaves slot empty instead of 0.
  if (!q.value(2).isNull()) d.slot = q.value(2).toInt();
  d.date = q.value(3).toDate();
  d.product = q.value(4).toString();
  d.batch = q.value(5).toString();
  d.doctor = q.value(6).toString();
  d.route = q.value(7).toString();
  d.site = q.value(8).toString();
  d.oeno = q.value(9).toString();
  d.free = q.value(10).toBool();
  d.indication = q.value(11).toString();
  // The copy is keyed by id and pairs each column the dialog shows with the label it appears
  // under; betegID, kotelezo and OENO are not among them.
  d.shown = platform::sql::ReadCopy::FromRecord(
      QStringLiteral("oltasok"), {{QStringLiteral("id"), d.id}}, q.record(),
      {{QStringLiteral("eletkorkod"), QStringLiteral("Oltás")},
       {QStringLiteral("datum"), QStringLiteral("Dátum")},
       {QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag")},
       {QStringLiteral("gyariszam"), QStringLiteral("Gyártási szám")},
       {QStringLiteral("oltoorvos"), QStringLiteral("Oltó orvos pecsétszáma")},
       {QStringLiteral("oltasbeadasModja"), QStringLiteral("Beadás módja")},
       {QStringLiteral("oltasbeadasHelye"), QStringLiteral("Helye")},
       {QStringLiteral("Ingyenes"), QStringLiteral("Ingyenes")},
       {QStringLiteral("indikacioAzon"), QStringLiteral("Indoka")}});
  return d;
}

// Three cases: a dose that was read gives its shown copy; id 0 gives an empty copy, which
// StoreDose takes as an insert; any other id with no dose, for example 42, gives a copy holding
// only id 42.
platform::sql::ReadCopy ShownDose(const std::optional<Dose>& dose, int id) {
  if (dose) return dose->shown;
  if (id == 0) return {};
  return platform::sql::ReadCopy(QStringLiteral("oltasok"), {{QStringLiteral("id"), id}});
}

// The LEFT JOIN keeps a dose whose eletkorkod has no row in Torzsek.oltaskorok; its megnevezes is
// then NULL.
QVector<QSqlRecord> ReadMandatoryDoses(const QSqlDatabase& adat, int patientId) {
  return Records(Exec(adat,
                      QStringLiteral("SELECT oltasok.*, oltaskorok.megnevezes FROM oltasok LEFT JOIN (Torzsek.oltaskorok) "
                                     "ON (oltasok.eletkorkod=oltaskorok.eletkorkod) "
                                     "WHERE kotelezo=TRUE AND betegID=? ORDER BY datum, id"),
                      {patientId}));
}

QVector<QSqlRecord> ReadOptionalDoses(const QSqlDatabase& adat, int patientId, OptionalOrder order) {
  const QString sql = QStringLiteral("SELECT * FROM oltasok WHERE kotelezo=FALSE AND betegID=? ORDER BY ") +
                      (order == OptionalOrder::ByDate ? QStringLiteral("datum, id") : QStringLiteral("oltoanyag, datum, id"));
  return Records(Exec(adat, sql, {patientId}));
}

// Linear search; the first matching code wins.
QString TextOf(const std::vector<Code>& codes, const QString& kod) {
  for (const Code& c : codes)
    if (c.kod == kod) return c.szoveg;
  return {};
}

}  // namespace vaccinereaders
