// Each file includes what it uses, checked over the real source tree, and each kind of use
// shown to be caught in a small tree of its own. The ordinary build cannot show it: a unity
// batch neighbour or the precompiled Qt headers bring a missing declaration along.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include "includecheck.h"
#include "plantedtree.h"
#include "support/database.h"

namespace {

using includes::Kind;
using planted::Files;
using planted::Places;
using planted::Write;

QString QtHeaders() { return QLibraryInfo::path(QLibraryInfo::HeadersPath); }

// A small tree that includes what it uses, in the ways the real one does: names through a
// header that includes their header, Qt classes through a Qt header that includes theirs
// (QWidget through <QDialog>), forward declarations in headers, a form's generated header,
// names a file declares itself or a project macro declares, and lookups from inside a
// namespace, through a using-directive and through a namespace alias.
Files CleanIncludeTree() {
  return {
      {"src/core/merkunit.h",
       "#pragma once\n#include <QString>\n"
       "namespace merkunit {\n"
       "inline int Counter = 0;\n"
       "[[nodiscard]] QString ProgramDir();\n"
       "enum Drive { DriveC, DriveD };\n"
       "template <typename T>\nT Clamp(T value, T low, T high);\n"
       "using Roots = QStringList;\n"
       "struct Q_DECL_EXPORT Settings {\n  int width = 0;\n};\n"
       "}  // namespace merkunit\n"},
      {"src/core/routines/forms.h",
       "#pragma once\n#include <QRect>\n"
       "class QWidget;\n"
       "namespace platform::report {\nclass Report;\n}\n"
       "namespace merkunit {\n"
       "void SetWorkArea(const QRect& area);\n"
       "void ScaleFormToScreen(QWidget* form, platform::report::Report* report = nullptr);\n"
       "}  // namespace merkunit\n"},
      {"src/core/routines/forms.cpp",
       "#include \"core/routines/forms.h\"\n\n#include <QWidget>\n\n"
       "void merkunit::SetWorkArea(const QRect& area) { (void)area; }\n"
       "void merkunit::ScaleFormToScreen(QWidget* form, platform::report::Report*) { form->resize(1, 1); }\n"},
      {"src/core/screen.h", "#pragma once\n#include \"core/routines/forms.h\"\n"},
      {"src/core/servicekeys.h",
       "#pragma once\n#include <QString>\n"
       "#define HALVENOR_SERVICE_KEY(name) inline const QString name = QStringLiteral(#name);\n"
       "namespace servicekeys::menu {\nHALVENOR_SERVICE_KEY(NaptarMenu)\nHALVENOR_SERVICE_KEY(UtakMenu)\n}\n"},
      {"src/platform/sql/sql.h",
       "#pragma once\n#include <QSqlDatabase>\n"
       "namespace platform {\nnamespace sql {\n"
       "int Exec(QSqlDatabase& db, const QString& text);\n"
       "}\n}\n"},
      {"src/platform/report/report.h", "#pragma once\nnamespace platform::report {\nclass Report {};\n}\n"},
      {"src/platform/report/report.cpp",
       "#include \"platform/report/report.h\"\n#include \"platform/sql/sql.h\"\n"
       "namespace platform {\nint Count(QSqlDatabase& db) { return sql::Exec(db, {}); }\n}\n"},
      {"src/patients/visit/rendelesdlg.h",
       "#pragma once\n#include <QDialog>\n"
       "class QLineEdit;\n"
       "namespace Ui {\nclass TRendelesDlg;\n}\n"
       "class TRendelesDlg : public QDialog {\n"
       " public:\n"
       "  explicit TRendelesDlg(QWidget* parent = nullptr);\n"
       " private:\n"
       "  QLineEdit* datum_ = nullptr;\n"
       "  Ui::TRendelesDlg* ui_ = nullptr;\n"
       "};\n"},
      {"src/patients/visit/rendelesdlg.ui",
       "<ui version=\"4.0\">\n <class>TRendelesDlg</class>\n"
       " <widget class=\"QDialog\" name=\"TRendelesDlg\">\n"
       "  <widget class=\"QLineEdit\" name=\"DatumEdit\"/>\n"
       "  <widget class=\"TMaskedDatum\" name=\"Datum\"/>\n"
       " </widget>\n"
       " <customwidgets>\n  <customwidget>\n   <class>TMaskedDatum</class>\n"
       "   <header>core/controls/maskeddatum.h</header>\n  </customwidget>\n </customwidgets>\n</ui>\n"},
      {"src/core/controls/maskeddatum.h",
       "#pragma once\n#include <QLineEdit>\nnamespace controls {\nclass TMaskedDatum : public QLineEdit {};\n}\n"},
      {"src/patients/visit/rendelesdlg.cpp",
       "#include \"patients/visit/rendelesdlg.h\"\n\n#include \"ui_rendelesdlg.h\"\n#include \"core/merkunit.h\"\n"
       "#include \"core/servicekeys.h\"\n#include \"platform/sql/sql.h\"\n\n"
       "namespace visitday {\nint Today();\n}\n"
       "namespace rs = platform::sql;\n"
       "using namespace merkunit;\n"
       "TRendelesDlg::TRendelesDlg(QWidget* parent) : QDialog(parent), ui_(new Ui::TRendelesDlg) {\n"
       "  datum_ = ui_->DatumEdit;\n"
       "  merkunit::Counter = visitday::Today() + merkunit::DriveD;\n"
       "  QSqlDatabase db;\n"
       "  rs::Exec(db, merkunit::ProgramDir());\n"
       "  merkunit::Settings settings;\n"
       "  merkunit::Roots roots{servicekeys::menu::UtakMenu};\n"
       "}\n"},
      {"tests/medication/medfixture.h",
       "#pragma once\n#include \"core/merkunit.h\"\n#include \"core/screen.h\"\n"
       "inline void FitScreen() { merkunit::SetWorkArea(QRect(0, 0, 1280, 1024)); }\n"},
  };
}

struct PlantedInclude {
  const char* name;
  Kind kind;
  Files files;          // added to the clean tree, or put in place of its file
  QStringList breaches;  // "file:line" the check must name
};

void PrintTo(const PlantedInclude& p, std::ostream* os) { *os << p.name; }

std::vector<PlantedInclude> PlantedUses() {
  return {
      // The medication fixture once set the work area with only merkunit's main header: every
      // test that included it compiled, as a neighbour in its unity batch had included the
      // forms header first. The header is named; the test that includes it is not, as its own
      // include of the forms header comes after.
      {"HeaderLeansOnBatchNeighbour",
       Kind::ProjectName,
       {{"tests/medication/medfixture.h",
         "#pragma once\n#include \"core/merkunit.h\"\n\n"
         "inline void FitScreen() {\n  merkunit::Counter = 1;\n  merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));\n}\n"},
        {"tests/medication/kgydlg_test.cpp",
         "#include \"medication/medfixture.h\"\n#include \"core/routines/forms.h\"\n"
         "void Fit() { FitScreen(); merkunit::SetWorkArea({}); }\n"}},
       {"tests/medication/medfixture.h:6"}},
      // A namespace that nothing the file includes opens; a name of a nested namespace; a
      // qualified definition of a function no included header declares.
      {"NamespaceOrNameNotReached",
       Kind::ProjectName,
       {{"src/patients/visit/visitsave.cpp",
         "#include \"core/merkunit.h\"\n"
         "int Save() {\n"
         "  return visitday::Today();\n"
         "}\n"
         "namespace platform {\nint Count() { return sql::Exec; }\n}\n"
         "QString merkunit::Caption() { return {}; }\n"}},
       {"src/patients/visit/visitsave.cpp:3", "src/patients/visit/visitsave.cpp:6",
        "src/patients/visit/visitsave.cpp:8"}},
      // Qt classes that compiled only through the precompiled header: used by value, by a
      // static member, and one that <QDialog> only forward-declares. A pointer to a class that a
      // project header forward-declares passes: the header needs no more.
      {"QtClassWithoutItsHeader",
       Kind::QtClass,
       {{"tests/patients/visit/rendelesdlg_test.cpp",
         "#include <QDialog>\n#include \"patients/visit/rendelesdlg.h\"\n\n"
         "void Open() {\n"
         "  QWidget parent;\n"
         "  if (!QFileInfo::exists(QStringLiteral(\"x\"))) return;\n"
         "  auto* ok = new QPushButton(&parent);\n"
         "  QLineEdit* edit = nullptr;\n"
         "}\n"}},
       {"tests/patients/visit/rendelesdlg_test.cpp:6", "tests/patients/visit/rendelesdlg_test.cpp:7"}},
      // Qt classes wanted but never named with their headers: a member reached through a
      // dialog's widget pointer, through the pointer a template call returns, and a value a Qt
      // function returns. A pointer kept, and begin() (a container's as much as a document's),
      // want nothing.
      {"QtClassWantedWithoutBeingNamed",
       Kind::QtClass,
       {{"src/core/login/jelszodlg.h",
         "#pragma once\n#include <QDialog>\nclass QLabel;\nclass QPushButton;\n"
         "class TJelszoDlg : public QDialog {\n public:\n  QLabel* IntLbl = nullptr;\n};\n"},
        {"tests/core/login/login_test.cpp",
         "#include <QList>\n#include <QTextDocument>\n#include \"core/login/jelszodlg.h\"\n\n"
         "template <typename T>\nT* Child(QObject* parent) { return parent->findChild<T*>(); }\n"
         "void Check(TJelszoDlg& dlg, QTextDocument* doc, const QList<int>& ids) {\n"
         "  QPushButton* ok = Child<QPushButton>(&dlg);\n"
         "  if (ok == nullptr || ids.begin() == ids.end()) return;\n"
         "  if (dlg.IntLbl->isHidden()) return;\n"
         "  Child<QPushButton>(&dlg)->click();\n"
         "  (void)doc->findBlockByNumber(1);\n"
         "}\n"}},
       {"tests/core/login/login_test.cpp:10", "tests/core/login/login_test.cpp:11",
        "tests/core/login/login_test.cpp:12"}},
  };
}

class PlantedUse : public ::testing::TestWithParam<PlantedInclude> {};

// The clean tree passes; the planted files fail, named by file and line, and nothing else is.
TEST_P(PlantedUse, IsNamedByFileAndLine) {
  const PlantedInclude& p = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Write(dir.path(), CleanIncludeTree());
  for (Kind kind : {Kind::ProjectName, Kind::QtClass}) {
    const auto clean = includes::Check(dir.path(), QtHeaders(), kind);
    EXPECT_TRUE(clean.empty()) << architecture::Describe(clean).toStdString();
  }
  Write(dir.path(), p.files);
  const auto found = includes::Check(dir.path(), QtHeaders(), p.kind);
  QStringList expected = p.breaches;
  expected.sort();
  EXPECT_EQ(Places(found).join(u' ').toStdString(), expected.join(u' ').toStdString())
      << architecture::Describe(found).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Includes, PlantedUse, ::testing::ValuesIn(PlantedUses()),
                         [](const auto& info) { return std::string(info.param.name); });

class IncludesSourceTree : public ::testing::TestWithParam<Kind> {};

TEST_P(IncludesSourceTree, EveryFileIncludesWhatItUses) {
  ASSERT_TRUE(QFileInfo::exists(QtHeaders() + QStringLiteral("/QtWidgets/QDialog"))) << QtHeaders().toStdString();
  const auto found = includes::Check(testsupport::SourceDir(), QtHeaders(), GetParam());
  EXPECT_TRUE(found.empty()) << architecture::Describe(found).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Includes, IncludesSourceTree, ::testing::Values(Kind::ProjectName, Kind::QtClass),
                         [](const auto& info) {
                           return std::string(info.param == Kind::ProjectName ? "ProjectNames" : "QtClasses");
                         });

}  // namespace
