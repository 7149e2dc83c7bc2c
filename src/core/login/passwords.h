#pragma once
// Login secrets (the practice password, the substitutes' and the nurses' passwords) are kept
// as salted PBKDF2 hashes. A value that is not in the hash form is an older clear-text
// password: it still admits once and is then replaced by its hash.
#include <QSqlDatabase>
#include <QString>

namespace passwords {

// "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in base64.
inline const QString kHashPrefix = QStringLiteral("pbkdf2-sha256$");
inline constexpr int kIterations = 50000;
// Stored hashes with more iterations than this never match: the count is data, and a huge one
// would hold up the login.
inline constexpr int kMaxIterations = 1000000;
// Enough room in a column for any hash this unit writes.
inline constexpr int kHashColumnWidth = 200;

// The hash of a password (a fresh random salt each time).
QString HashPassword(const QString& password);
bool IsHashed(const QString& stored);
// True when stored holds nothing but blanks: such a value never admits anyone.
bool IsBlank(const QString& stored);

enum class Match { No, Yes, YesLegacy };
// Compares a typed password with a stored one. Clear-text stored values are compared with
// surrounding blanks removed on both sides (YesLegacy: the caller should store the hash now).
// Hashes are compared with the candidate as given (callers trim it where the login does).
Match Verify(const QString& candidate, const QString& stored);
inline bool Matches(const QString& candidate, const QString& stored) {
  return Verify(candidate, stored) != Match::No;
}

// Widens the password columns of a practice database restored from an older installation so
// that they hold a hash, and adds the substitutes' password columns when missing. Errors are
// swallowed (an account without ALTER rights keeps the columns as they are); returns true when
// every column is wide enough afterwards.
bool EnsurePasswordColumns(const QSqlDatabase& db);

}  // namespace passwords
