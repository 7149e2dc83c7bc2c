#pragma once
// Names as the enrolment and ambulant dialogs store them: capitals put right, the first name
// (the last word, family name first) taken out, and the sex guessed from it.
#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace names {

// Trims, halves runs of blanks in one pass, lower-cases, then capitalises the first letter and
// every letter after a blank or a hyphen.
QString NormalizeName(const QString& text);

// The last word of the normalised name.
QString FirstNameOf(const QString& text);

// The first-name master table: name (capitalised as NormalizeName writes it) -> sex code
// ("F" male, anything else female).
struct FirstNames {
  QHash<QString, QString> sexByName;
};

// Reads the table NevNeme of the master-data database.
FirstNames LoadFirstNames(const QSqlDatabase& torzs);
// The table SexFromFirstName searches; the dialogs set it when they open.
void SetFirstNames(FirstNames table);
const FirstNames& CurrentFirstNames();

// 0 male, 1 female, 2 undetermined. A name missing from the table counts as female when it
// ends in "né" (the married name form).
int SexFromFirstName(const QString& text);

}  // namespace names
