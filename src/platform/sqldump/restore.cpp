#include "platform/sqldump/restore.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUtf8StringView>
#include <QUuid>
#include <array>
#include <exception>
#include <stdexcept>
#include <set>
#include <thread>
#include <vector>
#include <memory>
#include <mutex>
#include <condition_variable>


#include "platform/boundedqueue.h"
#include "platform/busy.h"
#include "platform/codepage.h"
#include "platform/errortexts.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/dumpscope.h"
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

// Runs a statement given as UTF-8 through the client library's handle, reading every result:
// several statements under a changed delimiter give several, and a failure among them shows only
// when its turn comes.
void RunOnHandle(MYSQL* h, const QByteArray& utf8) {
  int status = mysql_real_query(h, utf8.constData(), static_cast<unsigned long>(utf8.size()));
  while (status == 0) {
    if (MYSQL_RES* r = mysql_store_result(h))
      mysql_free_result(r);
    else if (mysql_field_count(h) != 0)
      break;
    status = mysql_next_result(h);
    if (status < 0) return;
  }
  const unsigned code = mysql_errno(h);
  if (code == static_cast<unsigned>(kEmptyQuery)) return;
  throw sql::SqlError(QString::fromUtf8(mysql_error(h)), static_cast<int>(code), QString::fromUtf8(utf8));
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
    RunOnHandle(h_, utf8);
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

// What a statement's place in the dump allows when rows are loaded side by side.
enum class StatementKind {
  Other,          // runs on the main connection once every row handed out is in
  Rows,           // INSERT ... VALUES into one table: may go to a loader once the table was made
  CreateTable,    // makes a table whose rows may then go to the loaders
  Trigger,        // later rows could fire it in another order: the rest loads on one connection
  LockTable,      // LOCK TABLES of one table for writing
  Unlock,         // UNLOCK TABLES
  Session,        // a SET: every loader's session follows it
  OneConnection,  // its effect spans later statements of its connection (a transaction, a lock
                  // of several tables): the rest runs on one connection
};

// Reads the words at the head of a statement (raw bytes held as Latin-1).
class Head {
 public:
  explicit Head(QStringView s) : s_(s) {}
  bool Word(QLatin1String word) {
    Blanks();
    if (i_ + word.size() > s_.size() || s_.mid(i_, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
    if (i_ + word.size() < s_.size() && IsNameChar(s_[i_ + word.size()])) return false;
    i_ += word.size();
    return true;
  }
  // A table's name, bare or in backticks (not qualified); false when there is none.
  bool Name(QString* name) {
    Blanks();
    name->clear();
    if (i_ < s_.size() && s_[i_] == u'`') {
      for (++i_; i_ < s_.size(); ++i_) {
        if (s_[i_] != u'`') {
          *name += s_[i_];
        } else if (i_ + 1 < s_.size() && s_[i_ + 1] == u'`') {
          *name += u'`';
          ++i_;
        } else {
          ++i_;
          break;
        }
      }
    } else {
      while (i_ < s_.size() && IsNameChar(s_[i_])) *name += s_[i_++];
    }
    Blanks();
    return !name->isEmpty() && !(i_ < s_.size() && s_[i_] == u'.');
  }
  // A column list "(...)", if one comes.
  bool Columns() {
    Blanks();
    if (i_ >= s_.size() || s_[i_] != u'(') return true;
    bool quoted = false;
    for (++i_; i_ < s_.size(); ++i_) {
      if (s_[i_] == u'`') quoted = !quoted;
      if (!quoted && s_[i_] == u')') {
        ++i_;
        return true;
      }
    }
    return false;
  }
  bool AtEnd() {
    Blanks();
    return i_ >= s_.size();
  }

 private:
  static bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$' || u >= 0x80;
  }
  void Blanks() {
    while (i_ < s_.size() && s_[i_].unicode() <= ' ') ++i_;
  }
  QStringView s_;
  qsizetype i_ = 0;
};

QString Unwrapped(const QString& statement);

StatementKind Classify(const QString& statement, QString* table) {
  // Only the head of a large INSERT is read.
  const QStringView raw = QStringView(statement).left(512);
  const QChar first = raw.isEmpty() ? QChar() : raw[0].toUpper();
  if (first == u'I') {
    Head h(raw);
    if (!h.Word(QLatin1String("INSERT"))) return StatementKind::Other;
    const bool ignore = h.Word(QLatin1String("IGNORE"));
    Q_UNUSED(ignore);  // rows that may be skipped load side by side as well
    if (h.Word(QLatin1String("INTO")) && h.Name(table) && h.Columns() &&
        (h.Word(QLatin1String("VALUES")) || h.Word(QLatin1String("VALUE"))))
      return StatementKind::Rows;
    return StatementKind::Other;
  }
  const QString unwrapped = Unwrapped(raw.toString());
  Head h(unwrapped);
  if (h.Word(QLatin1String("SET")))
    return unwrapped.contains(QLatin1String("autocommit"), Qt::CaseInsensitive) ? StatementKind::OneConnection
                                                                                : StatementKind::Session;
  if (h.Word(QLatin1String("CREATE"))) {
    if (h.Word(QLatin1String("OR")) && !h.Word(QLatin1String("REPLACE"))) return StatementKind::Other;
    if (h.Word(QLatin1String("TABLE"))) {
      if (h.Word(QLatin1String("IF")) && !(h.Word(QLatin1String("NOT")) && h.Word(QLatin1String("EXISTS"))))
        return StatementKind::Other;
      return h.Name(table) ? StatementKind::CreateTable : StatementKind::Other;
    }
    // mariadb-dump writes a trigger's head in versioned pieces: "/*!50003 CREATE*/ /*!50017
    // DEFINER=...*/ /*!50003 TRIGGER ...".
    static const QRegularExpression trigger(QStringLiteral("\\bTRIGGER\\b"), QRegularExpression::CaseInsensitiveOption);
    return trigger.match(raw).hasMatch() ? StatementKind::Trigger : StatementKind::Other;
  }
  if (h.Word(QLatin1String("LOCK"))) {
    if ((h.Word(QLatin1String("TABLES")) || h.Word(QLatin1String("TABLE"))) && h.Name(table) &&
        h.Word(QLatin1String("WRITE")) && h.AtEnd())
      return StatementKind::LockTable;
    return StatementKind::OneConnection;
  }
  if (h.Word(QLatin1String("UNLOCK"))) return StatementKind::Unlock;
  for (const char* word : {"START", "BEGIN", "COMMIT", "ROLLBACK", "XA", "SAVEPOINT", "RELEASE"})
    if (h.Word(QLatin1String(word))) return StatementKind::OneConnection;
  return StatementKind::Other;
}

// Connections beside the main one that load rows side by side, each on its own thread with a
// few statements waiting. The first failure stops them all and is thrown to the main thread at
// its next hand-over or wait.
class Loaders {
 public:
  Loaders(const QSqlDatabase& like, int count) {
    for (int i = 0; i < count; ++i) {
      auto loader = std::make_unique<Loader>();
      loader->name = QStringLiteral("Betolto-") + QUuid::createUuid().toString(QUuid::Id128);
      loader->db = QSqlDatabase::cloneDatabase(like, loader->name);
      if (!loader->db.open()) {
        Remove(*loader);
        break;
      }
      loader->h = MysqlHandle(loader->db);
      try {
        if (!loader->h) throw std::runtime_error("not a MariaDB connection");
        sql::ConfigureSession(loader->db);
        // Only what was cut as one statement runs; a lost connection is a failure, never a
        // new session without the dump's settings.
        if (mysql_set_server_option(loader->h, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
          throw std::runtime_error("multi-statements");
        my_bool reconnect = 0;
        mysql_options(loader->h, MYSQL_OPT_RECONNECT, &reconnect);
      } catch (const std::exception&) {
        Remove(*loader);
        break;
      }
      loaders_.push_back(std::move(loader));
    }
    // Side by side or not at all: with fewer connections than asked the dump loads on one.
    if (static_cast<int>(loaders_.size()) < count) Close();
    for (auto& loader : loaders_) loader->thread = std::thread([this, l = loader.get()] { Work(*l); });
  }
  ~Loaders() { Close(); }
  Loaders(const Loaders&) = delete;
  Loaders& operator=(const Loaders&) = delete;

  bool Active() const { return !loaders_.empty(); }

  // Hands the statement to the next loader in turn.
  void Load(QByteArray utf8) {
    {
      std::lock_guard lock(m_);
      if (failure_) std::rethrow_exception(failure_);
      ++pending_;
    }
    loaders_[next_]->queue.Push({std::move(utf8), false});
    next_ = (next_ + 1) % loaders_.size();
  }
  // Waits until every statement handed out ran; throws the first failure.
  void Wait() {
    if (!Active()) return;
    std::unique_lock lock(m_);
    idle_.wait(lock, [&] { return pending_ == 0; });
    if (failure_) std::rethrow_exception(failure_);
  }
  // Runs a session setting on every loader, all of them idle (after Wait); false when one
  // cannot take it.
  bool Replay(const QByteArray& utf8) {
    try {
      for (auto& loader : loaders_) RunOnHandle(loader->h, utf8);
      return true;
    } catch (const sql::SqlError&) {
      return false;
    }
  }
  // The rest of the dump loads on the main connection.
  void Close() {
    {
      std::lock_guard lock(m_);
      stopped_ = true;  // a loader skips what waits for it
    }
    for (auto& loader : loaders_)
      if (loader->thread.joinable()) {
        loader->queue.Push({{}, true});
        loader->thread.join();
      }
    for (auto& loader : loaders_) Remove(*loader);
    loaders_.clear();
  }

 private:
  struct Job {
    QByteArray utf8;
    bool quit = false;
  };
  struct Loader {
    QString name;
    QSqlDatabase db;
    MYSQL* h = nullptr;
    BoundedQueue<Job> queue{2};
    std::thread thread;
  };

  static void Remove(Loader& loader) {
    loader.db.close();
    loader.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(loader.name);
  }

  void Work(Loader& loader) {
    mysql_thread_init();
    for (;;) {
      Job job = loader.queue.Pop();
      if (job.quit) break;
      bool skip;
      {
        std::lock_guard lock(m_);
        skip = failure_ != nullptr || stopped_;
      }
      if (!skip) {
        try {
          // Rows of one table going in side by side may deadlock; the server undid the
          // statement whole, so it runs again.
          for (int attempt = 1;; ++attempt) {
            try {
              RunOnHandle(loader.h, job.utf8);
              break;
            } catch (const sql::SqlError& e) {
              if (e.NativeCode() != sql::kDeadlock || attempt == 3) throw;
            }
          }
        } catch (...) {
          std::lock_guard lock(m_);
          if (!failure_) failure_ = std::current_exception();
        }
      }
      std::lock_guard lock(m_);
      if (--pending_ == 0) idle_.notify_all();
    }
    mysql_thread_end();
  }

  std::vector<std::unique_ptr<Loader>> loaders_;
  std::size_t next_ = 0;
  std::mutex m_;
  std::condition_variable idle_;
  std::size_t pending_ = 0;   // handed out and not yet run
  std::exception_ptr failure_;  // the first statement that failed on a loader
  bool stopped_ = false;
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
  StatementKind kind = StatementKind::Other;
  QString table{};  // of Rows, CreateTable and LockTable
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

void RestoreDevice(const QSqlDatabase& db, QIODevice& device, Progress* progress, const RestoreOptions& options) {
  if (device.isSequential()) {
    // Detection reads the text twice: hold it in memory.
    QByteArray all = device.readAll();
    QBuffer buffer(&all);
    buffer.open(QIODevice::ReadOnly);
    RestoreDevice(db, buffer, progress, options);
    return;
  }
  const DumpEncoding encoding = options.encoding == DumpEncoding::Auto ? Detect(device) : options.encoding;
  const qint64 total = device.size() - device.pos();
  if (progress) progress->Report(0, total);
  StatementQueue queue(kWaitingStatements);
  // Cut on the bytes (held as Latin-1), decode each statement in the charset then in force.
  std::thread reader([&] {
    try {
      ClientCharset charset(encoding);
      StatementSplitter splitter;
      if (options.scope) splitter.Watch(*options.scope);
      QString statement, refusal;
      qint64 done = 0;
      auto pushReady = [&] {
        while (splitter.Next(&statement, &refusal)) {
          if (!refusal.isEmpty()) {
            const QString text = Decode(statement.toLatin1(), charset.Current());
            queue.Push({{}, done, std::make_exception_ptr(RefusedStatement(refusal, text)), true});
            return false;
          }
          if (charset.Apply(statement)) continue;
          CutStatement cut{ToUtf8(statement, charset.Current()), done, nullptr, false, SetsMode(statement)};
          if (options.loaders > 0) cut.kind = Classify(statement, &cut.table);
          if (!queue.Push(std::move(cut))) return false;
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
  Loaders loaders(db, options.loaders);
  std::set<QString> made;    // tables this dump made: their rows may go to the loaders
  bool lockSkipped = false;  // a LOCK TABLES not taken while the loaders load
  qint64 executed = 0;
  for (;;) {
    CutStatement item = queue.Pop();
    if (item.error) std::rethrow_exception(item.error);
    if (item.end) break;
    ++executed;
    if (progress) progress->Report(item.done, total);
    if (loaders.Active() && item.kind == StatementKind::Rows && made.count(item.table)) {
      loaders.Load(std::move(item.utf8));
      continue;
    }
    // Everything else keeps its place: it runs once every row handed out is in.
    loaders.Wait();
    if (item.kind == StatementKind::OneConnection || item.kind == StatementKind::Trigger) loaders.Close();
    if (item.kind == StatementKind::LockTable && loaders.Active()) {
      // The scratch database is the restore's own: the lock would only keep out its loaders.
      lockSkipped = true;
      continue;
    }
    if (item.kind == StatementKind::Unlock && lockSkipped) {
      lockSkipped = false;
      continue;
    }
    executor.Run(item.utf8);
    if (item.setsMode) executor.CheckMode(item.utf8);
    if (item.kind == StatementKind::CreateTable) made.insert(item.table);
    if (item.kind == StatementKind::Session && loaders.Active() && !loaders.Replay(item.utf8)) loaders.Close();
  }
  loaders.Wait();
  // An empty backup restores nothing; it must never pass for a restored database.
  if (executed == 0) throw std::runtime_error("A dump fájl egyetlen utasítást sem tartalmaz.");
  if (progress) progress->SetPercent(100);
}

void RestoreFile(const QSqlDatabase& db, const QString& fileName, Progress* progress,
                 DumpEncoding encoding) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        (QStringLiteral("A fájl nem nyitható meg: ") + fileName).toStdString());
  RestoreDevice(db, f, progress, {encoding});
}

void RunScript(const QSqlDatabase& db, const QString& script) {
  ClientCharset charset(DumpEncoding::Utf8);
  for (const QString& s : SplitStatements(script))
    if (!charset.Apply(s)) Execute(db, s);
}

}  // namespace platform::sqldump
