// The architecture note as a check over the real source tree, and each rule shown to catch a
// breach planted in a small tree of its own.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "architecturecheck.h"
#include "plantedtree.h"
#include "support/database.h"

namespace {

using architecture::Rule;
using planted::Files;
using planted::Places;
using planted::Write;

// A small tree that keeps every rule: one library above another, a visit family with its form
// (in its screen-fit table), a reader with SQL and named INSERTs, a dump writer, a seed script.
Files CleanTree() {
  // Every planted case writes this tree first and must find no breach of its rule in it, so each
  // file here is also the clean form that a planted file may overwrite. The tree holds near misses
  // that each rule must let pass: SQL words in a comment, and a literal that does not start with a
  // statement keyword. It also has INSERTs that name their columns and a VALUES insert inside a
  // comment of the seed script. VisitKindOf takes the string beside the enum, merkunit keeps a
  // mutable Counter, and TAmblapDlg is named in the table only inside a comment.
  return {
      {"src/platform/CMakeLists.txt", "halvenor_library(platform DEPS\n  Qt6::Core)\n"},
      {"src/core/CMakeLists.txt", "halvenor_library(core DEPS platform)\n"},
      {"src/patients/CMakeLists.txt", "halvenor_library(patients DEPS core)\n"},
      {"src/platform/sql/sql.h", "#pragma once\nnamespace platform::sql { class Transaction; }\n"},
      {"src/platform/sqldump/dump.cpp",
       "// Dumps write rows as dumps do.\nconst char* kRow = \"INSERT INTO t VALUES (1)\";\n"},
      {"src/core/merkunit.h", "#pragma once\n#include \"platform/sql/sql.h\"\nnamespace merkunit {\ninline int Counter = 0;\n}\n"},
      {"src/patients/visit/rendelesdlg.h",
       "#pragma once\n"
       "#include <QDialog>\n"
       "#include \"patients/visit/visitkind.h\"\n"
       "class QLineEdit;\n"
       "class TRendelesDlg : public QDialog {\n"
       " public:\n"
       "  static int Count();\n"
       " private:\n"
       "  QLineEdit* DatumEdit;\n"
       "  QLineEdit *SorszamEdit, *NaploEdit;\n"
       "};\n"
       "namespace rendelesdlg {\n"
       "inline constexpr int kHelpContext = 12;\n"
       "inline const char* const kCaption = \"Rendelés\";\n"
       "}\n"
       "inline TRendelesDlg* RendelesDlg = nullptr;\n"
       "void ShowRendelesDlg(VisitKind kind);\n"},
      {"src/patients/visit/rendelesdlg.cpp",
       "#include \"patients/visit/rendelesdlg.h\"\n"
       "#include \"patients/visit/visitreaders.h\"\n"
       "// SELECT * FROM naplo in a comment is no SQL; nor is \"UPDATE\" text shown to the user:\n"
       "const char* kText = \"Frissítés (update) kész\";\n"
       "void Save() { visitreaders::Store(RendelesDlg->DatumEdit->text()); }\n"},
      {"src/patients/visit/visitkind.h",
       "#pragma once\n#include <QString>\nenum class VisitKind { Surgery, Home };\n"
       "VisitKind VisitKindOf(const QString& visitKind);\n"},
      {"src/patients/visit/visitreaders.h", "#pragma once\n#include \"core/merkunit.h\"\nnamespace visitreaders {}\n"},
      {"src/patients/visit/visitreaders.cpp",
       "#include \"patients/visit/visitreaders.h\"\n"
       "void Store() {\n"
       "  platform::sql::Exec(db, QStringLiteral(\"SELECT a FROM naplo WHERE id=?\"), {1});\n"
       "  platform::sql::Exec(db, QStringLiteral(\"INSERT INTO naplo (a, b) \"\n"
       "                                         \"VALUES (?, ?)\"), {1, 2});\n"
       "  platform::sql::Exec(db, QStringLiteral(\"INSERT INTO sorsz (SDATUM) SELECT CURDATE()\"));\n"
       "  platform::sql::Exec(db, QStringLiteral(\"INSERT INTO %1 (%2) VALUES (%3)\"));\n"
       "}\n"},
      {"src/patients/status/statusstore.h", "#pragma once\n#include \"patients/visit/visitreaders.h\"\n"},
      {"db/practice/30-visits.sql",
       "-- Rows are INSERT INTO status VALUES (...) no more.\n"
       "CREATE TABLE status (id INT);\n"
       "INSERT INTO status (id) VALUES\n  (1);\n"},
      {"tests/patients/screenfit_test.cpp", "// TAmblapDlg is not here yet.\nauto f = std::make_unique<TRendelesDlg>();\n"},
  };
}

// One planted breach: the rule it is checked against, the files written over the clean tree, and
// every place the rule must report, as "file:line" strings.
struct Planted {
  Rule rule;
  Files files;                 // added to the clean tree, or put in place of its file
  QStringList breaches;        // "file:line" the rule must name, each once
  const char* form = "";       // which form of the rule's breaches, when it has several
};

// The test's name is the rule's name with the form appended, for example
// "DialogHeaderValuePublicMember". gtest needs the names of one suite's parameters to differ, so
// when a rule has several cases, each must carry its own form and at most one of them may be
// empty.
std::string PlantedName(const Planted& p) { return architecture::RuleName(p.rule).toStdString() + p.form; }
// Lets gtest print a failing parameter by that name rather than as raw bytes.
void PrintTo(const Planted& p, std::ostream* os) { *os << PlantedName(p); }

std::vector<Planted> PlantedBreaches() {
  return {
      {Rule::FormSql,
       {{"src/patients/visit/rendelesdlg.cpp",
         "#include \"patients/visit/rendelesdlg.h\"\n"
         "#include \"platform/sql/sql.h\"\n"
         "void TRendelesDlg::Save() {\n"
         "  const QString taj = Scalar(db, QStringLiteral(\"SELECT TAJ \"\n"
         "                                              \"FROM beteg WHERE betegID=?\"), {1}).toString();\n"
         "  platform::sql::Transaction t(db);\n"
         "  db.commit();\n"
         "}\n"}},
       {"src/patients/visit/rendelesdlg.cpp:4", "src/patients/visit/rendelesdlg.cpp:6",
        "src/patients/visit/rendelesdlg.cpp:7"}},
      {Rule::ForeignForm,
       {{"src/patients/status/statusdlg.cpp",
         "#include \"patients/visit/rendelesdlg.h\"\n"
         "QDate SheetDate() { return RendelesDlg ? QDate() : QDate(); }\n"
         "QString Serial(TRendelesDlg& sheet) {\n"
         "  return sheet.SorszamEdit->text();\n"
         "}\n"
         "void TakeWidgets(const Ui::TStatusDlg& ui) { Own = ui.SorszamEdit; }\n"
         "void TStatusDlg::FormShow() { ui_->SorszamEdit->clear(); }\n"}},
       {"src/patients/status/statusdlg.cpp:2", "src/patients/status/statusdlg.cpp:4"}},
      {Rule::DialogHeaderValue,
       {{"src/patients/visit/rendelesdlg.h",
         "#pragma once\n"
         "#include <QDialog>\n"
         "class TRendelesDlg : public QDialog {};\n"
         "namespace rendelesdlg {\n"
         "inline constexpr int kHelpContext = 12;\n"
         "inline QMap<int, std::pair<int, int>> Quantities;\n"
         "}\n"
         "inline TRendelesDlg* RendelesDlg = nullptr;\n"}},
       {"src/patients/visit/rendelesdlg.h:6"}},
      // A result or a widget left in a public member of a dialog (also one deriving from the
      // family's base form); statics, constants, functions and a nested struct's members pass.
      {Rule::DialogHeaderValue,
       {{"src/patients/calendar/datumvaldlg.h",
         "#pragma once\n"
         "#include <QDialog>\n"
         "class QDateEdit;\n"
         "class TNaptarForm : public QDialog {\n"
         "  Q_OBJECT\n"
         " public:\n"
         "  QString Caption;\n"
         " protected:\n"
         "  QDate shown_;\n"
         "};\n"
         "class TDatumvalDlg final : public TNaptarForm {\n"
         " public:\n"
         "  explicit TDatumvalDlg(QWidget* parent = nullptr) : TNaptarForm(parent) { chosen_ = {}; }\n"
         "  QDateEdit* DatumEdit;\n"
         "  QPushButton *OKBtn, *MegsemBtn;\n"
         "  static constexpr int kWeeks = 4;\n"
         "  const int kDays = 7;\n"
         "  struct Range { QDate from, to; };\n"
         "  enum class Mode { Day, Week };\n"
         "  std::optional<QDate> Chosen() const { return chosen_; }\n"
         "  std::map<int, QString>\n"
         "      Marks{};\n"
         " private:\n"
         "  std::optional<QDate> chosen_;\n"
         "};\n"
         "inline TDatumvalDlg* DatumvalDlg = nullptr;\n"}},
       {"src/patients/calendar/datumvaldlg.h:7", "src/patients/calendar/datumvaldlg.h:14",
        "src/patients/calendar/datumvaldlg.h:15", "src/patients/calendar/datumvaldlg.h:21"},
       "PublicMember"},
      // A choice handed on through a value in a widget-free header; merkunit's settings, the
      // drug tabs' feature switches, a slot for a routine and the header's own instance pass.
      {Rule::DialogHeaderValue,
       {{"src/patients/calendar/appointments.h",
         "#pragma once\n"
         "#include <QDate>\n"
         "namespace appointments {\n"
         "inline constexpr int kDays = 7;\n"
         "inline const QString kCaption = QStringLiteral(\"Naptár\");\n"
         "inline std::function<void()> Beep;\n"
         "inline int Weeks(int days) { return days / 7; }\n"
         "struct Entry {\n"
         "  static inline int count = 0;\n"
         "};\n"
         "class TBook {};\n"
         "inline TBook* book = nullptr;\n"
         "inline QWidget* lastParent = nullptr;\n"
         "inline QDate\n"
         "    ChosenDate;\n"
         "}\n"},
        {"src/medication/gyogyunit.h",
         "#pragma once\n"
         "namespace gyogyunit {\n"
         "inline bool MagistralEnabled = false;\n"
         "inline bool DrugPickForKgy = false;\n"
         "}\n"}},
       {"src/medication/gyogyunit.h:4", "src/patients/calendar/appointments.h:13",
        "src/patients/calendar/appointments.h:14"},
       "InAnyHeader"},
      {Rule::StringMode,
       {{"src/patients/visit/visitsheet.h",
         "#pragma once\n#include <QString>\nvoid OpenSheet(int id,\n               const QString& visitKind);\n"}},
       {"src/patients/visit/visitsheet.h:4"}},
      {Rule::ScreenFit,
       {{"src/patients/visit/amblapdlg.h",
         "#pragma once\n#include <QDialog>\n\nclass TAmblapDlg final : public QDialog {\n};\n"
         "inline TAmblapDlg* AmblapDlg = nullptr;\n"}},
       {"src/patients/visit/amblapdlg.h:4"}},
      {Rule::PositionalInsert,
       {{"src/patients/visit/visitsave.cpp",
         "void Store() {\n"
         "  Exec(db, QStringLiteral(\"INSERT INTO recept \"\n"
         "                          \"VALUES (NULL, ?, ?)\"), {1, 2});\n"
         "}\n"},
        {"db/practice/40-medication.sql", "CREATE TABLE recept (id INT);\n\ninsert into recept\nvalues (1);\n"}},
       {"db/practice/40-medication.sql:3", "src/patients/visit/visitsave.cpp:2"}},
      {Rule::IncludeUp,
       {{"src/core/merkunit.cpp",
         "#include \"core/merkunit.h\"\n#include \"platform/sql/sql.h\"\n#include \"patients/visit/visitkind.h\"\n"}},
       {"src/core/merkunit.cpp:3"}},
      {Rule::FamilyCircle,
       {{"src/patients/visit/visitsave.cpp", "#include \"patients/visit/visitreaders.h\"\n\n#include \"patients/status/statusstore.h\"\n"}},
       {"src/patients/status/statusstore.h:2", "src/patients/visit/visitsave.cpp:3"}},
  };
}

// Runs the test below once for each Planted case, taking it as its parameter.
class PlantedBreach : public ::testing::TestWithParam<Planted> {};

// The clean tree passes the rule; the planted breach fails it, named by file and line, and
// nothing else is named.
TEST_P(PlantedBreach, IsNamedByFileAndLine) {
  const Planted& p = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The same directory takes the clean tree and then the planted files, so the planted files land
  // beside the clean ones or over them.
  Write(dir.path(), CleanTree());
  // Checking the clean tree with the same rule first shows that the later breaches come from the
  // planted files and not from the tree they sit in.
  const auto clean = architecture::Check(dir.path(), p.rule);
  EXPECT_TRUE(clean.empty()) << architecture::Describe(clean).toStdString();

  Write(dir.path(), p.files);
  const auto found = architecture::Check(dir.path(), p.rule);
  // The expected places are sorted and compared as a whole list, so a place named twice, a place
  // missed or an extra place each fails the test.
  QStringList expected = p.breaches;
  expected.sort();
  EXPECT_EQ(Places(found), expected) << architecture::Describe(found).toStdString();
}

// One test per planted case, each named by PlantedName.
INSTANTIATE_TEST_SUITE_P(Architecture, PlantedBreach, ::testing::ValuesIn(PlantedBreaches()),
                         [](const auto& info) { return PlantedName(info.param); });

// Runs each listed rule over the program's own source tree, found through testsupport::SourceDir.
class SourceTree : public ::testing::TestWithParam<Rule> {};

TEST_P(SourceTree, KeepsTheRule) {
  const auto found = architecture::Check(testsupport::SourceDir(), GetParam());
  EXPECT_TRUE(found.empty()) << architecture::Describe(found).toStdString();
}

// The tree is read, not assumed: it has the forms and files the rules look at.
TEST(ArchitectureTree, IsTheProgramsTree) {
  // Every rule reports nothing for a folder without sources, so without this check a wrong
  // SourceDir would let all the SourceTree cases pass.
  EXPECT_TRUE(QFileInfo::exists(testsupport::SourceDir() + QStringLiteral("/src/core/servicekeys.h")));
}

// Lists each Rule value once, named by RuleName; a rule that is left out of this list is never
// checked on the real tree.
INSTANTIATE_TEST_SUITE_P(Architecture, SourceTree,
                         ::testing::Values(Rule::StringMode, Rule::PositionalInsert, Rule::IncludeUp, Rule::FamilyCircle, Rule::FormSql, Rule::ForeignForm,
                                           Rule::ScreenFit, Rule::DialogHeaderValue),
                         [](const auto& info) { return architecture::RuleName(info.param).toStdString(); });

}  // namespace
