/*
 * Reads and writes the master cards of table torzskarton. Cards lists a patient's cards by date,
 * and ReadCard fetches the columns of EditedColumns for one card. CardCopy keeps that row, with
 * each column's caption, so that SaveCard can update the card only while the stored row still
 * matches it. A caller therefore reads with ReadCard, copies with CardCopy and later passes that
 * copy to SaveCard; an empty copy makes SaveCard insert a card instead.
 */
#include "patients/mastercard/mastercarddata.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "patients/mastercard/mastercardrules.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace mastercard {

namespace {

// The captions of the card's fields, which a conflict message names.
QString Label(const QString& column) {
  // Several columns share one caption: RRSYST and RRDIAST both read "Vérnyomás", so a conflict on
  // either names the same field.
  static const QHash<QString, const char*> labels = {
      {"SULY", "Súly"},           {"MAGASSAG", "Magasság"},       {"RRSYST", "Vérnyomás"},
      {"RRDIAST", "Vérnyomás"},   {"BOR", "Bőr"},                 {"NYALKAH", "Nyálkahártya"},
      {"TOROK", "Torok"},         {"SZIV", "Szív"},               {"TUDO", "Tüdő"},
      {"HAS", "Has"},             {"MAJ", "Máj"},                 {"LEP", "Lép"},
      {"NYCS", "Nyirokcsomó"},    {"MOZGASSZER", "Mozgásszerv"},  {"HUGYIVAR", "Húgyivar rsz."},
      {"IDEGRSZ", "Idegrendszer"}, {"ERZEKSZERV", "Érzékszervek"}, {"EGYEB", "Egyéb"},
      {"CHR_BNO1", "Krónikus betegségek"}, {"CHR_BNO2", "Krónikus betegségek"},
      {"CHR_BNO3", "Krónikus betegségek"}, {"CHR_BNO4", "Krónikus betegségek"},
      {"CHR_BNO5", "Krónikus betegségek"}, {"MUTET", "Műtétek"},  {"MUTET2", "Műtétek"},
      {"MUTET3", "Műtétek"},      {"MUTET4", "Műtétek"},          {"MUTET5", "Műtétek"},
      {"MUTETEVE", "Műtétek"},    {"MUTET2EVE", "Műtétek"},       {"MUTET3EVE", "Műtétek"},
      {"MUTET4EVE", "Műtétek"},   {"MUTET5EVE", "Műtétek"},       {"ANTICONCIP", "Anticoncipiens"},
      {"NIKOTINEVE", "Nikotin"},  {"NIKOTINDB", "Nikotin"}};
  return platform::sql::CaptionOf(labels, column);
}

}  // namespace

QList<CardDate> Cards(const QSqlDatabase& db, int patientId) {
  QList<CardDate> cards;
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT id, DATUM FROM torzskarton WHERE betegID=? ORDER BY DATUM, id"), {patientId});
  while (q.next()) cards.push_back({q.value(0).toInt(), q.value(1).toDate()});
  return cards;
}

std::optional<QVariantMap> ReadCard(const QSqlDatabase& db, int cardId) {
  // Column names from the fixed list only.
  const QString sql = QStringLiteral("SELECT %1 FROM torzskarton WHERE id=?").arg(EditedColumns().join(u','));
  QSqlQuery q = platform::sql::Exec(db, sql, {cardId});
  if (!q.next()) return std::nullopt;
  QVariantMap row;
  const QSqlRecord record = q.record();
  // Values are named by position: the SELECT lists EditedColumns in the same order, so value i
  // belongs to column i.
  for (int i = 0; i < record.count(); ++i) row[EditedColumns().at(i)] = q.value(i);
  return row;
}

std::optional<QVariantMap> NewestCard(const QSqlDatabase& db, int patientId) {
  const QList<CardDate> cards = Cards(db, patientId);
  if (cards.isEmpty()) return std::nullopt;
  return ReadCard(db, cards.last().id);
}

platform::sql::ReadCopy CardCopy(int cardId, const QVariantMap& row) {
  platform::sql::ReadCopy copy(QStringLiteral("torzskarton"), {{QStringLiteral("id"), cardId}});
  for (const QString& column : EditedColumns()) copy.Keep(column, row.value(column), Label(column));
  return copy;
}

int SaveCard(const QSqlDatabase& db, const platform::sql::ReadCopy& read, int patientId, const QDate& date,
             const QVariantMap& values) {
  platform::sql::RowWriter writer(db, QStringLiteral("torzskarton"));
  // A column absent from values is not passed to the writer at all, rather than being passed as
  // NULL.
  for (const QString& column : EditedColumns())
    if (values.contains(column)) writer.Set(column, values.value(column));
  writer.Set(QStringLiteral("betegID"), patientId).Set(QStringLiteral("DATUM"), date);
  // No read copy means a new card, and Insert's result is taken as its id.
  if (read.IsEmpty()) return int(writer.Insert());
  platform::sql::Transaction tx(db);
  writer.Update(read);
  tx.Commit();
  // The card's id is taken from the key that CardCopy built, since an update does not change the
  // id.
  return read.Key().front().second.toInt();
}

}  // namespace mastercard
