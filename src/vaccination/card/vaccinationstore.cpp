/*
 * Stores one dose as a single transaction: the oltasok row (a new one, or an edit of the row the
 * dialog read) and, when the product is known, the product's batch as the last one used.
 * DeleteDose removes a row by id with no check on what it holds.
 */
#include "vaccination/card/vaccinationstore.h"

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace vaccinationstore {

int StoreDose(const QSqlDatabase& adat, const DoseEntry& e, const platform::sql::ReadCopy& read) {
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter w(adat, QStringLiteral("oltasok"));
  w.Set(QStringLiteral("betegID"), e.patientId).Set(QStringLiteral("kotelezo"), e.mandatory);
  // The slot goes into eletkorkod only for a mandatory dose, so an optional dose's row never gets
  // one from here.
  if (e.mandatory) w.Set(QStringLiteral("eletkorkod"), e.slot);
  w.Set(QStringLiteral("datum"), e.date)
      .Set(QStringLiteral("oltoanyag"), e.product)
      .Set(QStringLiteral("gyariszam"), e.batch)
      .Set(QStringLiteral("oltoorvos"), e.doctor);
  // Empty route, site and OENO are not written, so an edit keeps the row's stored values and a new
  // row gets the table's defaults.
  if (!e.route.isEmpty()) w.Set(QStringLiteral("oltasbeadasModja"), e.route);
  if (!e.site.isEmpty()) w.Set(QStringLiteral("oltasbeadasHelye"), e.site);
  if (!e.oeno.isEmpty()) w.Set(QStringLiteral("OENO"), e.oeno);
  if (!e.mandatory) {
    w.Set(QStringLiteral("Ingyenes"), e.free);
    // The indication is stored only for a free optional dose; an empty one is written as NULL.
    if (e.free) w.Set(QStringLiteral("indikacioAzon"), platform::sql::NullIfEmpty(e.indication));
  }
  int id = 0;
  if (read.IsEmpty()) {
    id = static_cast<int>(w.Insert());
  } else {
    w.Update(read);
    // On an edit the id comes from the first value of the read copy's key, the id column that
    // ReadDose keyed it by.
    id = platform::sql::KeyValues(read.Key()).value(0).toInt();
  }
  // One statement, so two workstations storing the same product never collide on the key.
  if (e.batchProductId && !e.batch.isEmpty())
    platform::sql::Exec(adat,
                        QStringLiteral("INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (?, ?) "
                                       "ON DUPLICATE KEY UPDATE utolso_gysz=VALUES(utolso_gysz)"),
                        {*e.batchProductId, e.batch});
  // Commit comes after both the dose and the batch memory are written, so the two are committed
  // together.
  tx.Commit();
  return id;
}

void DeleteDose(const QSqlDatabase& adat, int rowId) {
  platform::sql::Exec(adat, QStringLiteral("DELETE FROM oltasok WHERE id=?"), {rowId});
}

}  // namespace vaccinationstore
