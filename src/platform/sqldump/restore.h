#pragma once
// Restores an SQL dump (mariadb-dump output, or any script of plain SQL) on an open
// connection, statement by statement, reporting the share of the file done.
//
// The dump's text is decoded to Unicode first and sent in the connection's utf8mb4, so the
// dump's own "SET NAMES" and character_set_client / _results settings are not executed: they
// only tell how the file is encoded. The server converts into each column's character set
// (latin2 for our databases).
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QIODevice;

namespace platform {
class Progress;
}

namespace platform::sqldump {

enum class DumpEncoding {
  Auto,    // the first "SET NAMES x" names it; without one, UTF-8 when the text is valid UTF-8, else latin2
  Utf8,
  Latin2,
  Cp1250,
};

// The encoding a "SET NAMES x" in the text names; found is false when there is none (or it
// names a character set we do not read).
DumpEncoding EncodingFromSetNames(const QByteArray& text, bool* found);
bool IsValidUtf8(const QByteArray& bytes);

// Decodes a whole dump held in memory.
QString DecodeDump(const QByteArray& bytes, DumpEncoding encoding = DumpEncoding::Auto);

// True for statements that would change the character set the client speaks.
bool ChangesClientCharset(const QString& statement);

// Runs every statement of the file on db. Throws platform::sql::SqlError on the first failing
// statement and std::runtime_error when the file cannot be read. progress, if given, receives
// 0..100 as the file is worked through (and keeps the event loop alive).
void RestoreFile(const QSqlDatabase& db, const QString& fileName, Progress* progress = nullptr,
                 DumpEncoding encoding = DumpEncoding::Auto);
void RestoreDevice(const QSqlDatabase& db, QIODevice& device, Progress* progress = nullptr,
                   DumpEncoding encoding = DumpEncoding::Auto);
// Runs a script held as text (statements split as in a dump).
void RunScript(const QSqlDatabase& db, const QString& script);

}  // namespace platform::sqldump
