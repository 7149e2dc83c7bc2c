#pragma once
// The rules of program start-up that do not need the main window: the practice type, the
// program identity texts, the update notes, the updater copy and the backup question.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace startup {

// The practice-type code of prgdef.dat: the two characters after the first "/" of the first
// line (the first two when there is no "/"), upper-cased; empty when the file is missing.
QString ReadEditionCode(const QString& prgdefPath);
// "Palvik Plus" for GY, "Corvel Plus" for PR, empty for anything else.
QString EditionNameFor(const QString& editionCode);

// Exactly 30 characters: edition name, a blank and the version, blank-padded or cut.
QString MakeProgramIdText(const QString& editionName, const QString& versionText);
// The main window's caption.
QString MainCaption(const QString& editionName, const QString& versionText,
                    const QString& operatorName, const QDate& today);

// Imports the update-note documents of the program folder into frUzenetek and deletes them.
// A note is imported when update.dat exists, its first line starts with a valid yyyymmdd date
// and the note suits the practice type; a malformed update.dat skips the import (the note
// files stay for the next start) and is logged. Returns the number of notes imported.
int ImportUpdateNotes(const QSqlDatabase& db, const QString& editionCode);
// Whether frUzenetek holds unread notes.
bool HasUnreadNotes(const QSqlDatabase& db);

// Copies frissítés/Start_soft.exe over Start_soft.exe; the source is deleted only after a
// successful copy. True when a new updater was put in place.
bool InstallDeliveredUpdater();

// No backup today: the last backup (null = never) is before today.
bool BackupDue(const QDateTime& lastBackup, const QDate& today);
// praxadat's last backup time; null when none is recorded or the database cannot be read,
// which counts as no backup today.
QDateTime LastBackup(const QSqlDatabase& db);

}  // namespace startup
