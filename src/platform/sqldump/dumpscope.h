#pragma once
// Keeps a dump inside the database it is loaded into. Every statement is read before it runs,
// as the server would read it (quotes, quoted names, "#", "-- " and "/* */" comments; the
// content of versioned comments is code), and refused when it switches or makes, drops or
// alters a database, or names an object of another database ("db.table", "`db`.`table`", also
// where the server would read double quotes as quoted names), or holds a control character
// outside quotes and comments, where the server and our statement cutting could disagree.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform::sqldump {

class DumpScope {
 public:
  // The databases (any letter case) a statement must not name: every one on the server except
  // the one the dump is loaded into.
  explicit DumpScope(const QStringList& otherDatabases);
  // Why the statement (as the splitter cut it, raw bytes held as Latin-1) is refused, in
  // Hungarian; empty when it may run.
  QString Check(QStringView statement) const;

 private:
  QStringList others_;  // lower case
};

}  // namespace platform::sqldump
