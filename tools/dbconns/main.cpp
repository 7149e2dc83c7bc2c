// dbconns-write: writes the connection list DBconns.dat from plain entries, in the program's
// record layout and with the field cipher of the program folder's site settings.
//
//   dbconns-write [--program-dir DIR] [--out FILE] ENTRY...
//   dbconns-write [--program-dir DIR] [--out FILE] --list
//
// ENTRY is "display name;database;server;port" with optionally ";field5;field6"; "-" reads
// entries from standard input, one a line. The display name may hold blanks. --program-dir
// names the folder whose halvenor.conf holds the cipher (environment HALVENOR_CONNSCIPHER
// overrides it) and where DBconns.dat goes unless --out says otherwise. --list prints the list
// lines of an existing file instead.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "core/login/connlist.h"
#include "platform/programdir.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: dbconns-write [--program-dir DIR] [--out FILE] ENTRY...\n"
               "       dbconns-write [--program-dir DIR] [--out FILE] --list\n"
               "ENTRY: \"display name;database;server;port[;field5;field6]\", or - for stdin\n");
  return 2;
}

bool ParseEntry(const QString& line, connlist::ConnectionRecord& r) {
  const QStringList f = line.split(u';');
  if (f.size() != 4 && f.size() != 6) return false;
  r.DisplayName = f[0];
  r.Database = f[1].trimmed();
  r.Server = f[2].trimmed();
  r.Port = f[3].trimmed();
  if (f.size() == 6) {
    r.Field5 = f[4];
    r.Field6 = f[5];
  }
  return !r.Database.isEmpty() && !r.Server.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString programDir, out;
  bool list = false;
  QStringList entries;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == "--program-dir" || a == "--out") && i + 1 < args.size()) {
      (a == "--program-dir" ? programDir : out) = args[++i];
    } else if (a == "--list") {
      list = true;
    } else if (a == "-h" || a == "--help") {
      return Usage();
    } else if (a == "-") {
      QTextStream in(stdin);
      for (QString line; in.readLineInto(&line);)
        if (!line.trimmed().isEmpty()) entries << line;
    } else if (a.startsWith("--")) {
      return Usage();
    } else {
      entries << a;
    }
  }
  if (!programDir.isEmpty()) platform::SetProgramDir(programDir);
  if (out.isEmpty()) out = connlist::ConnectionFilePath();
  try {
    if (list) {
      if (!entries.isEmpty()) return Usage();
      QTextStream stdOut(stdout);
      for (const connlist::ConnectionRecord& r : connlist::ReadConnectionRecords(out))
        stdOut << connlist::ConnectionLine(r) << '\n';
      return 0;
    }
    if (entries.isEmpty()) return Usage();
    QList<connlist::ConnectionRecord> records;
    for (const QString& e : entries) {
      connlist::ConnectionRecord r;
      if (!ParseEntry(e, r)) {
        std::fprintf(stderr, "dbconns-write: bad entry: %s\n", e.toLocal8Bit().constData());
        return 2;
      }
      records << r;
    }
    connlist::WriteConnectionFile(out, records);
    std::fprintf(stderr, "dbconns-write: %lld entries written to %s\n", static_cast<long long>(records.size()),
                 out.toLocal8Bit().constData());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dbconns-write: %s\n", e.what());
    return 1;
  }
}
