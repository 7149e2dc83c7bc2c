#pragma once
// Reads a downloaded drug master-data dump through before anything of it runs: it is accepted
// only when every statement is one a dump of the drug tables holds, namely the table
// definitions and rows of those tables, locks and key switches around the rows, and the session
// settings a dump tool writes around them. Anything else (another table, a database name, a
// query, a procedure, a grant, a setting that changes how the server reads the text) refuses
// the whole package.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;

namespace dumpcheck {

// The drug tables of Torzsek, spelled as the master data spells them. The update replaces
// exactly these.
const QStringList& DrugTables();
// The drug table a name stands for (names ignore case), or empty.
QString DrugTable(const QString& name);

struct Result {
  bool ok = false;
  QString problem;     // why it was refused (Hungarian, for the message)
  QSet<QString> tables;  // drug tables the dump creates (as DrugTables() spells them)
  int statements = 0;
};

// Checks one statement as the splitter of the dump restorer cuts it (raw bytes held as
// Latin-1). Returns the problem, empty when the statement is allowed. `state` follows the
// session variables the dump saves and restores.
class Checker {
 public:
  QString Check(const QString& statement);
  const QSet<QString>& CreatedTables() const { return created_; }

 private:
  QSet<QString> created_;
  QMap<QString, QString> saved_;  // user variable -> the session variable it holds
};

// Reads the whole dump (statements cut as the restorer cuts them).
Result CheckDump(QIODevice& device);
Result CheckDumpFile(const QString& fileName);

}  // namespace dumpcheck
