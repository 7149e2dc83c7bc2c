/*
 * Checks how dbname.ini's lines become three lists, the create, drop and dump names that follow
 * their exact section heads. The table of cases shows which lines count, including that the first
 * line is taken as the create head whatever it says. It also covers reading the file's lines from
 * Windows-1250 with any line ending, counting heads, and the limit on a list's length.
 */
#include "installer/dbnameini.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/programdir.h"

using namespace kestrane;

TEST(DbNameIni, ListsAsTheLoopsReadThem) {
  struct Case {
    const char* name;
    QStringList lines;
    QStringList create, drop, dumps;
  };
  // In the create and drop lists a line counts only when another line follows it, while the dump
  // list runs to the last line, as in the usual case where "Torzsek.SQL" ends the lines and still
  // counts.
  const std::vector<Case> cases = {
      {"usual",
       {"[dbToCreate]", "prax", "Torzsek", "[dbToDelete]", "prax", "[dumpFiles]", "prax.SQL",
        "Torzsek.SQL"},
       {"prax", "Torzsek"},
       {"prax"},
       {"prax.SQL", "Torzsek.SQL"}},
      {"first line not examined",
       {"anything", "a", "[dbToDelete]", "b", "[dumpFiles]", "c"},
       {"a"},
       {"b"},
       {"c"}},
      {"empty lists", {"[dbToCreate]", "[dbToDelete]", "[dumpFiles]"}, {}, {}, {}},
      {"blanks kept, heads matched exactly",
       {"[dbToCreate]", " a ", "", "[dbtodelete]", "[dbToDelete]", "[dumpFiles] ", "[dumpFiles]",
        "x.sql", ""},
       {" a ", "", "[dbtodelete]"},
       {"[dumpFiles] "},
       {"x.sql", ""}},
      {"a list line counts only when another follows",
       {"[dbToCreate]", "a", "[dbToDelete]", "b"},
       {"a"},
       {},
       {}},
      {"file ends in the create list", {"[dbToCreate]", "a", "b"}, {"a"}, {}, {}},
  };
  for (const Case& c : cases) {
    const DbNameLists l = ParseDbNameLines(c.lines);
    EXPECT_EQ(l.create, c.create) << c.name;
    EXPECT_EQ(l.drop, c.drop) << c.name;
    EXPECT_EQ(l.dumps, c.dumps) << c.name;
  }
  // Only exact heads count and repeats count each time: two create heads and one dump head make 3,
  // while " [dbToDelete]" with its leading space is not a head.
  EXPECT_EQ(CountSectionHeads({"[dbToCreate]", "[dbToCreate]", "[dumpFiles]", " [dbToDelete]"}), 3);
  EXPECT_EQ(CountSectionHeads({"[dbToCreate]", "[dumpFiles]"}), 2);
}

TEST(DbNameIni, LinesOfTheFileAndTheListLimit) {
  testsupport::TempProgramDir dir;
  // Lines end at CRLF, LF or a lone CR, so "b\r\rc" gives "b", an empty line and "c"; the closing
  // CRLF adds no empty line, and the accented word survives the conversion.
  dir.Write("dbname.ini", platform::ToCp1250(QStringLiteral("[dbToCreate]\r\nárvíz\nb\r\rc\r\n")));
  EXPECT_EQ(ReadTextLines(dir.File("dbname.ini")),
            QStringList({"[dbToCreate]", QStringLiteral("árvíz"), "b", "", "c"}));
  EXPECT_THROW(ReadTextLines(dir.File("nincs.ini")), std::runtime_error);

  QStringList lines{"[dbToCreate]"};
  for (int i = 0; i < 256; ++i) lines << QString("db%1").arg(i);
  lines << "[dbToDelete]"
        << "[dumpFiles]";
  // 256 create names are refused; removing one leaves 255, which is accepted.
  EXPECT_THROW(ParseDbNameLines(lines), std::runtime_error);
  lines.removeAt(1);
  EXPECT_EQ(ParseDbNameLines(lines).create.size(), 255);
}
