/*
 * Hashes, recognises and checks stored login passwords, and prepares the database columns that
 * hold them. HashPassword draws a random salt and stores the PBKDF2-SHA256 output as prefix,
 * iteration count, salt and key joined by '$'. Verify parses that same form back, derives again
 * with the stored salt and count, and compares the keys in constant time; a stored value not in
 * that form gets a trimmed clear-text comparison instead. EnsurePasswordColumns walks a fixed list
 * of columns and widens or adds each one so that a hash fits.
 */
#include "core/login/passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

#include "platform/sql/sql.h"

namespace passwords {
namespace {

// In base64 the 16 salt bytes take 24 characters and the 32 key bytes take 44, so a hash with the
// 5-digit default count is 14 + 5 + 1 + 24 + 1 + 44 = 89 characters, within kHashColumnWidth.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

// Hashing and checking share this derivation, so a check can only match when it passes the stored
// salt and iteration count; the key length is fixed at kKeyBytes, which Verify also requires of
// the stored key.
QByteArray Derive(const QString& password, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                            iterations, kKeyBytes);
}

// Constant-time comparison so the time taken does not tell how much of a key matched.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  // Only a length difference ends the comparison early; keys of equal length are always compared
  // in full.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Each byte pair is XORed and ORed into diff, so the loop visits every byte even after a
  // difference is found.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

struct Column {
  const char* table;
  const char* column;
  const char* after;  // where a missing column is added; nullptr: never added
};

// The password columns and, for the substitutes' own passwords, where they belong.
constexpr Column kColumns[] = {
    {"praxadat", "Jelszo", nullptr},
    {"praxadat", "Helyettes1Jelszo", "Helyettes1Pecset"},
    {"praxadat", "Helyettes2Jelszo", "Helyettes2Pecset"},
    {"praxadat", "Helyettes3Jelszo", "Helyettes3Pecset"},
    {"apolok", "jelszo", nullptr},
};

}  // namespace

QString HashPassword(const QString& password) {
  // The buffer is left unfilled because the system generator overwrites every byte on the next
  // line.
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  // Each call gets a new salt, so hashing the same password twice gives two different strings that
  // both verify.
  const QByteArray key = Derive(password, salt, kIterations);
  return kHashPrefix + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) +
         u'$' + QString::fromLatin1(key.toBase64());
}

bool IsHashed(const QString& stored) { return stored.startsWith(kHashPrefix); }

bool IsBlank(const QString& stored) { return stored.trimmed().isEmpty(); }

Match Verify(const QString& candidate, const QString& stored) {
  // A blank stored value rejects every candidate, a blank one included, so an empty column never
  // admits anyone.
  if (IsBlank(stored)) return Match::No;
  if (!IsHashed(stored))
    return candidate.trimmed() == stored.trimmed() ? Match::YesLegacy : Match::No;
  // After the prefix, "50000$<salt>$<key>" splits into exactly three parts; base64 contains no
  // '$', so any other count means the value is malformed.
  const QStringList parts = stored.mid(kHashPrefix.size()).split(u'$');
  if (parts.size() != 3) return Match::No;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  // The count comes from stored data, so it is bounded to 1..kMaxIterations before any derivation
  // is run.
  if (!ok || iterations < 1 || iterations > kMaxIterations) return Match::No;
  const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
  const QByteArray key = QByteArray::fromBase64(parts[2].toLatin1());
  // An empty salt or a key of the wrong length is rejected before the costly derivation.
  if (salt.isEmpty() || key.size() != kKeyBytes) return Match::No;
  return SameBytes(Derive(candidate, salt, iterations), key) ? Match::Yes : Match::No;
}

// allWide starts true and is cleared by any column that is still missing or too narrow afterwards,
// or whose query fails.
bool EnsurePasswordColumns(const QSqlDatabase& db) {
  bool allWide = true;
  for (const Column& c : kColumns) {
    const QString table = QString::fromLatin1(c.table), column = QString::fromLatin1(c.column);
    try {
      QSqlQuery q = platform::sql::Exec(
          db,
          QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                         "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND COLUMN_NAME=?"),
          {table, column});
      // No row means the column does not exist in the current database.
      const bool exists = q.next();
      const qint64 width = exists ? q.value(0).toLongLong() : 0;
      // Columns that are already wide enough are left alone, so once every column is wide, later
      // calls only run the lookups.
      if (exists && width >= kHashColumnWidth) continue;
      // Table and column names come from the fixed list above.
      QString sql;
      if (exists) {
        // An existing narrow column is widened in place to kHashColumnWidth and made nullable.
        sql = QStringLiteral("ALTER TABLE %1 MODIFY %2 VARCHAR(%3) NULL")
                  .arg(table, column).arg(kHashColumnWidth);
      } else if (c.after) {
        // A missing substitute column is created right after its stamp column.
        sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(%3) NULL AFTER %4")
                  .arg(table, column).arg(kHashColumnWidth).arg(QString::fromLatin1(c.after));
      } else {
        // A missing column without a place to add it is not created, and the result becomes false.
        allWide = false;
        continue;
      }
      platform::sql::Exec(db, sql);
    } catch (const platform::sql::SqlError&) {
      // The failure is swallowed and the loop goes on with the next column.
      allWide = false;
    }
  }
  return allWide;
}

}  // namespace passwords
