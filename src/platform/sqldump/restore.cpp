#include "platform/sqldump/restore.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUtf8StringView>
#include <array>
#include <exception>
#include <stdexcept>
#include <thread>


#include "platform/boundedqueue.h"
#include "platform/busy.h"
#include "platform/codepage.h"
#include "platform/errortexts.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/mysqlhandle.h"
#include "platform/sqldump/splitter.h"

namespace platform::sqldump {
namespace {

constexpr qint64 kChunk = 64 * 1024;
// "SET NAMES" is looked for near the top only, where dump tools write it.
constexpr qint64 kHeadSize = 1024 * 1024;
constexpr int kEmptyQuery = 1065;

// Single-byte code pages decode byte by byte through a table.
using ByteTable = std::array<QChar, 256>;

ByteTable MakeTable(QString (*decode)(const QByteArray&)) {
  ByteTable t{};
  for (int b = 0; b < 256; ++b) {
    const QString s = decode(QByteArray(1, static_cast<char>(b)));
    t[b] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
  }
  return t;
}

// Checks UTF-8 piece by piece; a sequence may straddle two pieces.
class Utf8Check {
 public:
  void Feed(const QByteArray& bytes) {
    for (char ch : bytes) {
      if (!ok_) return;
      const auto b = static_cast<unsigned char>(ch);
      if (pending_ > 0) {
        if ((b & 0xC0) != 0x80) ok_ = false;
        --pending_;
      } else if (b >= 0x80) {
        if (b >= 0xC2 && b <= 0xDF)
          pending_ = 1;
        else if (b >= 0xE0 && b <= 0xEF)
          pending_ = 2;
        else if (b >= 0xF0 && b <= 0xF4)
          pending_ = 3;
        else
          ok_ = false;
      }
    }
  }
  bool Valid() const { return ok_ && pending_ == 0; }

 private:
  int pending_ = 0;
  bool ok_ = true;
};

DumpEncoding FromSetNames(const QByteArray& head) {
  static const QRegularExpression re(QStringLiteral("\\bSET\\s+NAMES\\s+['\"]?([A-Za-z0-9_]+)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(head));
  return m.hasMatch() ? EncodingOfCharset(m.captured(1)) : DumpEncoding::Auto;
}

DumpEncoding Detect(QIODevice& device) {
  const qint64 start = device.pos();
  const DumpEncoding named = FromSetNames(device.peek(kHeadSize));
  if (named != DumpEncoding::Auto) return named;
  Utf8Check check;
  while (!device.atEnd() && check.Valid()) {
    const QByteArray chunk = device.read(kChunk);
    if (chunk.isEmpty()) break;
    check.Feed(chunk);
  }
  if (!device.seek(start)) throw std::runtime_error("A dump fájl nem olvasható újra.");
  return check.Valid() ? DumpEncoding::Utf8 : DumpEncoding::Latin2;
}

// A plain file's failure in Hungarian; an archive member tells its own.
QString ReadErrorText(const QIODevice& device) {
  if (const auto* file = qobject_cast<const QFileDevice*>(&device)) return errors::File(file->error(), file->errorString());
  return device.errorString();
}

// Throws for an error other than an empty query (a statement that is only a versioned comment
// for a newer server is empty here).
void Check(const QSqlError& e, const QString& statement) {
  if (!e.isValid()) return;
  bool ok = false;
  const int code = e.nativeErrorCode().toInt(&ok);
  if (ok && code == kEmptyQuery) return;
  throw sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), ok ? code : 0,
                      statement);
}

void Execute(const QSqlDatabase& db, const QString& statement) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(statement)) return Check(q.lastError(), statement);
  // Under a changed delimiter one statement may hold several. The driver sends them at once and
  // reports only the first result: the server stops at the first failure, which only the
  // following results tell.
  while (q.nextResult()) {
  }
  Check(q.lastError(), statement);
}

// Runs statements given as UTF-8 through the client library's handle of a QMYSQL connection,
// without turning every byte of a large dump into a QString and back; other drivers go through
// QSqlQuery.
class Executor {
 public:
  explicit Executor(const QSqlDatabase& db) : db_(db) {
    h_ = MysqlHandle(db);
  }
  void Run(const QByteArray& utf8) {
    if (!h_) return Execute(db_, QString::fromUtf8(utf8));
    int status = mysql_real_query(h_, utf8.constData(), static_cast<unsigned long>(utf8.size()));
    // Every result is read: several statements under a changed delimiter give several, and a
    // failure among them shows only when its turn comes.
    while (status == 0) {
      if (MYSQL_RES* r = mysql_store_result(h_))
        mysql_free_result(r);
      else if (mysql_field_count(h_) != 0)
        break;
      status = mysql_next_result(h_);
      if (status < 0) return;
    }
    const unsigned code = mysql_errno(h_);
    if (code == static_cast<unsigned>(kEmptyQuery)) return;
    throw sql::SqlError(QString::fromUtf8(mysql_error(h_)), static_cast<int>(code), QString::fromUtf8(utf8));
  }
  // The splitter and any statement check read quotes with backslash escapes and double quotes
  // as strings: a mode in which the server reads them otherwise stops the restore.
  void CheckMode(const QByteArray& utf8) {
    const QString mode = sql::Scalar(db_, QStringLiteral("SELECT @@SESSION.sql_mode")).toString().toUpper();
    for (const char* unsafe : {"NO_BACKSLASH_ESCAPES", "ANSI_QUOTES"})
      if (mode.contains(QLatin1String(unsafe)))
        throw RefusedStatement(QStringLiteral("olyan SQL módot állít be (") + QLatin1String(unsafe) +
                                   QStringLiteral("), amelyben a kiszolgáló másként olvasná az idézőjeleket"),
                               QString::fromUtf8(utf8));
  }

 private:
  const QSqlDatabase& db_;
  MYSQL* h_ = nullptr;
};

// Statements cut and decoded on one thread and run on the caller's: the server works on one
// while the next is prepared. A few wait at most.
// A statement cut by the reading thread, or where it ended or failed.
struct CutStatement {
  QByteArray utf8;
  qint64 done = 0;           // bytes of the dump read when it was cut
  std::exception_ptr error;  // the reading side failed here
  bool end = false;
  bool setsMode = false;     // may change the session's sql_mode: checked once it ran
};
// Enough statements wait for the server to stay busy.
using StatementQueue = platform::BoundedQueue<CutStatement>;
constexpr std::size_t kWaitingStatements = 16;

// A statement cut from the raw bytes (held as Latin-1) in the dump's encoding, as UTF-8.
QByteArray ToUtf8(const QString& statement, DumpEncoding encoding) {
  QByteArray bytes = statement.toLatin1();
  if ((encoding == DumpEncoding::Utf8 || encoding == DumpEncoding::Auto) && QUtf8StringView(bytes).isValidUtf8())
    return bytes;
  return Decode(bytes, encoding).toUtf8();
}

// Whether a statement may change the session's sql_mode: a SET (also inside a versioned
// comment) that names it. Read on the cut bytes without copying a large statement.
bool SetsMode(const QString& statement) {
  QStringView s(statement);
  if (s.startsWith(QLatin1String("/*"))) {
    qsizetype i = 2;
    if (i < s.size() && s[i] == u'M') ++i;
    if (i < s.size() && s[i] == u'!') ++i;
    while (i < s.size() && (s[i].isDigit() || s[i].isSpace())) ++i;
    s = s.mid(i);
  }
  if (!s.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) return false;
  return s.contains(QLatin1String("sql_mode"), Qt::CaseInsensitive);
}

// The statement without a versioned-comment wrapper ("/*!40101 SET NAMES x */").
QString Unwrapped(const QString& statement) {
  static const QRegularExpression head(QStringLiteral("^/\\*M?!\\d*\\s*"));
  QString s = statement;
  const QRegularExpressionMatch m = head.match(s);
  if (m.hasMatch()) {
    s.remove(0, m.capturedLength());
    if (s.endsWith(QLatin1String("*/"))) s.chop(2);
  }
  return s.trimmed();
}

}  // namespace

DumpEncoding EncodingOfCharset(const QString& name) {
  const QString n = name.toLower();
  if (n.startsWith(QLatin1String("utf8"))) return DumpEncoding::Utf8;
  if (n == QLatin1String("latin2")) return DumpEncoding::Latin2;
  if (n == QLatin1String("cp1250")) return DumpEncoding::Cp1250;
  return DumpEncoding::Auto;
}

DumpEncoding DetectEncoding(const QByteArray& dump) {
  QByteArray copy = dump;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return Detect(buffer);
}

QString Decode(const QByteArray& bytes, DumpEncoding encoding) {
  static const ByteTable latin2 = MakeTable(&FromLatin2);
  static const ByteTable cp1250 = MakeTable(&FromCp1250);
  if (encoding == DumpEncoding::Utf8 || encoding == DumpEncoding::Auto)
    return QString::fromUtf8(bytes);
  const ByteTable& t = encoding == DumpEncoding::Cp1250 ? cp1250 : latin2;
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : bytes) *d++ = t[static_cast<unsigned char>(c)];
  return out;
}

bool ClientCharset::Apply(const QString& statement) {
  static const auto ci = QRegularExpression::CaseInsensitiveOption;
  static const QRegularExpression save(
      QStringLiteral("^SET\\s+@(\\w+)\\s*:?=\\s*@@(?:SESSION\\.)?character_set_client$"), ci);
  static const QRegularExpression names(
      QStringLiteral("^SET\\s+(?:NAMES|CHARACTER\\s+SET|CHARSET)\\s+['\"]?(\\w+)['\"]?"
                     "(?:\\s+COLLATE\\s+\\S+)?$"),
      ci);
  static const QRegularExpression client(
      QStringLiteral("^SET\\s+(?:SESSION\\s+|@@(?:SESSION\\.)?)?character_set_client\\s*:?=\\s*"
                     "(@\\w+|['\"]?\\w+['\"]?)$"),
      ci);
  static const QRegularExpression results(
      QStringLiteral("^SET\\s+(?:SESSION\\s+|@@(?:SESSION\\.)?)?character_set_results\\b"), ci);

  const QString s = Unwrapped(statement);
  if (!s.startsWith(QLatin1String("SET"), Qt::CaseInsensitive)) return false;
  if (const auto m = save.match(s); m.hasMatch()) {
    saved_[m.captured(1).toLower()] = current_;
    return false;  // a user variable: harmless to run
  }
  auto use = [this](DumpEncoding e) {
    if (e != DumpEncoding::Auto) current_ = e;
  };
  if (const auto m = names.match(s); m.hasMatch()) {
    use(EncodingOfCharset(m.captured(1)));
    return true;
  }
  if (const auto m = client.match(s); m.hasMatch()) {
    QString value = m.captured(1);
    if (value.startsWith('@')) {
      const auto it = saved_.find(value.mid(1).toLower());
      if (it != saved_.end()) use(it->second);
    } else {
      value.remove('\'').remove('"');
      use(EncodingOfCharset(value));
    }
    return true;
  }
  return results.match(s).hasMatch();
}

RefusedStatement::RefusedStatement(const QString& reason, const QString& statement)
    : std::runtime_error((QStringLiteral("A dump egy utasítása ") + reason + QStringLiteral(": ") + statement.left(200))
                             .toStdString()),
      reason_(reason),
      statement_(statement) {}

void SetMultiStatements(const QSqlDatabase& db, bool on) {
  MYSQL* h = MysqlHandle(db);
  if (!h) return;
  if (mysql_set_server_option(h, on ? MYSQL_OPTION_MULTI_STATEMENTS_ON : MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
    throw sql::SqlError(QString::fromUtf8(mysql_error(h)), static_cast<int>(mysql_errno(h)), QString());
}

void RestoreDevice(const QSqlDatabase& db, QIODevice& device, Progress* progress,
                   DumpEncoding encoding, const StatementVet& vet) {
  if (device.isSequential()) {
    // Detection reads the text twice: hold it in memory.
    QByteArray all = device.readAll();
    QBuffer buffer(&all);
    buffer.open(QIODevice::ReadOnly);
    RestoreDevice(db, buffer, progress, encoding, vet);
    return;
  }
  if (encoding == DumpEncoding::Auto) encoding = Detect(device);
  const qint64 total = device.size() - device.pos();
  if (progress) progress->Report(0, total);
  StatementQueue queue(kWaitingStatements);
  // Cut on the bytes (held as Latin-1), decode each statement in the charset then in force.
  std::thread reader([&] {
    try {
      ClientCharset charset(encoding);
      StatementSplitter splitter;
      QString statement;
      qint64 done = 0;
      auto pushReady = [&] {
        while (splitter.Next(&statement)) {
          if (charset.Apply(statement)) continue;
          if (vet) {
            if (const QString why = vet(statement); !why.isEmpty()) {
              const QString text = Decode(statement.toLatin1(), charset.Current());
              queue.Push({{}, done, std::make_exception_ptr(RefusedStatement(why, text)), true});
              return false;
            }
          }
          if (!queue.Push({ToUtf8(statement, charset.Current()), done, nullptr, false, SetsMode(statement)}))
            return false;
        }
        return true;
      };
      while (!device.atEnd()) {
        const QByteArray chunk = device.read(kChunk);
        if (chunk.isEmpty()) break;
        done += chunk.size();
        splitter.Feed(QString::fromLatin1(chunk));
        if (!pushReady()) return;
      }
      // A read that failed half-way (a damaged archive member) is not the end of the dump.
      if (!device.atEnd())
        throw UnreadableDump((QStringLiteral("A dump nem olvasható végig: ") + ReadErrorText(device)).toStdString());
      splitter.Finish();
      if (pushReady()) queue.Push({{}, done, nullptr, true});
    } catch (...) {
      queue.Push({{}, 0, std::current_exception(), true});
    }
  });
  struct Join {
    std::thread& t;
    StatementQueue& q;
    ~Join() {
      q.Abandon();
      t.join();
    }
  } join{reader, queue};

  Executor executor(db);
  qint64 executed = 0;
  for (;;) {
    CutStatement item = queue.Pop();
    if (item.error) std::rethrow_exception(item.error);
    if (item.end) break;
    executor.Run(item.utf8);
    if (item.setsMode) executor.CheckMode(item.utf8);
    ++executed;
    if (progress) progress->Report(item.done, total);
  }
  // An empty backup restores nothing; it must never pass for a restored database.
  if (executed == 0) throw std::runtime_error("A dump fájl egyetlen utasítást sem tartalmaz.");
  if (progress) progress->SetPercent(100);
}

void RestoreFile(const QSqlDatabase& db, const QString& fileName, Progress* progress,
                 DumpEncoding encoding, const StatementVet& vet) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        (QStringLiteral("A fájl nem nyitható meg: ") + fileName).toStdString());
  RestoreDevice(db, f, progress, encoding, vet);
}

void RunScript(const QSqlDatabase& db, const QString& script) {
  ClientCharset charset(DumpEncoding::Utf8);
  for (const QString& s : SplitStatements(script))
    if (!charset.Apply(s)) Execute(db, s);
}

}  // namespace platform::sqldump
