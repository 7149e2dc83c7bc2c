#pragma once
// The master card's rules without widgets: which columns the card edits and how their texts
// become stored values, the normal findings a new card starts with, the hand-over of a child
// status examination, the year check of the operations, the question before a new card and the
// age from which contraception and smoking are asked.
#include <QDate>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/merkunit.h"

namespace mastercard {

// The card as its edits show it: column -> text.
using Texts = QMap<QString, QString>;

// Every column the card edits, besides the patient and the date written at the save.
const QStringList& EditedColumns();
// The numeric ones: weight and height are decimal numbers, the rest whole numbers.
bool IsDecimalColumn(const QString& column);
bool IsWholeNumberColumn(const QString& column);
inline bool IsNumberColumn(const QString& column) { return IsDecimalColumn(column) || IsWholeNumberColumn(column); }

// The chronic-disease and operation-year columns, 1 to 5.
QString ChronicColumn(int n);
QString OperationYearColumn(int n);

// A stored card (column -> value) as its edits show it, numbers in the given format.
Texts TextsOfRow(const QVariantMap& row, const QLocale& locale = QLocale::system());
// The caption a numeric column's field is named by when its text is no number.
QString NumberCaption(const QString& column);
// The values to store: numbers parsed (blank: NULL), texts as typed (empty: NULL), chronic codes
// in upper case. A number column's text that is no number of its kind throws
// platform::sql::NotANumber naming the field (NumberCaption).
QVariantMap ValuesOfTexts(const Texts& texts);

// A new card: a copy of the newest card (every edited column) with the blood pressure set to 0,
// or an empty card for a patient who has none.
Texts NewCardTexts(const std::optional<QVariantMap>& newestCard, const QLocale& locale = QLocale::system());

// The normal findings of a new card, by column.
const QList<std::pair<QString, QString>>& NormalFindings();
// Fills every finding that is still empty with its normal finding.
void ApplyNormalFindings(Texts& texts);
// The findings of the child status examination just saved: the weight when it reads as a decimal
// number, the length text as it is (also empty), and the eleven findings as typed (also empty).
void ApplyStatusExamination(Texts& texts, const merkunit::Tstatusrekord& status,
                            const QLocale& locale = QLocale::system());

// An operation year: blank, or a whole number from 1900 to 2050.
bool OperationYearAccepted(const QString& text);
inline const char* const kBadYear = "Hibás évszám!";

// A new card is questioned while the newest one is less than 180 days old.
bool AskBeforeNewCard(const QDate& newestCard, const QDate& today);
inline const char* const kFreshCardQuestion =
    "A betegnek fél évnél frissebb törzskartonja van.\rValóban szeretne újat kitölteni?";

// Contraception and smoking are asked from 13.5 years (4927.5 days) on.
bool AsksAdultHabits(const QDate& birth, const QDate& today);


}  // namespace mastercard
