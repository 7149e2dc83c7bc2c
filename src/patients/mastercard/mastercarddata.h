#pragma once
// Readers and the writer of table torzskarton for the master-card dialogs, without widgets.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <optional>

#include "platform/sql/rowguard.h"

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

// The copy of a card as read (ReadCard's row): what a later store writes over.
platform::sql::ReadCopy CardCopy(int cardId, const QVariantMap& row);

// Stores a card: the values of the edited columns (ValuesOfTexts), the patient and the date.
// An empty `read` inserts a new card; otherwise that card is updated, only while it still holds
// what was read (WriteConflict otherwise). Returns the card's id.
int SaveCard(const QSqlDatabase& db, const platform::sql::ReadCopy& read, int patientId, const QDate& date,
             const QVariantMap& values);

}  // namespace mastercard
