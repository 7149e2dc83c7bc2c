#pragma once
// Readers and the writer of table torzskarton for the master-card dialogs, without widgets.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <optional>

namespace mastercard {

struct CardDate {
  int id = 0;
  QDate date;
};
// The patient's cards, oldest first (by date, then as recorded).
QList<CardDate> Cards(const QSqlDatabase& db, int patientId);
// The edited columns of one card; none when there is no such card.
std::optional<QVariantMap> ReadCard(const QSqlDatabase& db, int cardId);
// The patient's newest card; none when the patient has none.
std::optional<QVariantMap> NewestCard(const QSqlDatabase& db, int patientId);

// Stores a card: the values of the edited columns (ValuesOfTexts), the patient and the date.
// cardId 0 inserts a new card; otherwise that card is updated. Returns the card's id.
int SaveCard(const QSqlDatabase& db, int cardId, int patientId, const QDate& date, const QVariantMap& values);

}  // namespace mastercard
