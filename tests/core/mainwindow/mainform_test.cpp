#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "core/adatok.h"
#include "core/dokuprint/patienthistory.h"
#include "core/exports/csvexport.h"
#include "core/mainwindow/mainform.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkunit.h"
#include "core/routines/lookups.h"
#include "core/services.h"
#include "platform/privatefile.h"
#include "platform/privatefolder.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/otheruser.h"
#include "support/programdir.h"

namespace {
bool Visible(Tmainform& form, const char* name) {
  QAction* a = testsupport::Child<QAction>(form, QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a && a->isVisible();
}
}  // namespace

TEST(MainForm, WithoutAKnownPracticeTypeTheProgramEnds) {
  testsupport::TempProgramDir dir;
  for (const QByteArray& content : {QByteArray(), QByteArray("Halvenor/XY\r\n")}) {
    if (!content.isEmpty()) dir.Write("prgdef.dat", content);
    testsupport::MessageScript script;
    Tmainform form;
    EXPECT_FALSE(form.FormCreate());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Last().text, "Hiányzik a definíciós fájl, a szoftver nem futtatható!");
    EXPECT_EQ(script.Last().caption, "Hiba!");
    EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  }
}

// The report folder's file names name patients: only its owner lists it, also where an older
// version made it open.
TEST(MainForm, TheReportFolderIsOwnerOnly) {
  const mode_t previous = ::umask(022);
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  dir.Write("prgdef.dat", "PR\r\n");
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther;
  for (const bool openBefore : {false, true}) {
    if (openBefore)
      QFile::setPermissions(dir.File("jelentes"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | others);
    Tmainform form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(QFileInfo(dir.File("jelentes")).permissions() & others, 0) << openBefore;
  }
  ::umask(previous);
}

// A report folder that is a link, or another user's open folder, is named at start-up as one the
// program does not write into; the program runs on, and neither a report nor a list goes into it.
// The second case needs the superuser, who alone can give a folder away.
TEST(MainForm, AReportFolderThatCannotBeMadePrivateIsNamedAndNotWritten) {
  QTemporaryDir elsewhere;
  const auto openFolder = [](const QString& path) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0777) == 0 ? path : QString();
  };
  const std::pair<const char*, std::function<QString(const QString&)>> cases[] = {
      {"a link", [&](const QString& jelentes) {
         const QString target = openFolder(elsewhere.filePath("cel"));
         return QFile::link(target, jelentes) ? target : QString();
       }},
      {"another user's", [&](const QString& jelentes) {
         return !openFolder(jelentes).isEmpty() && testsupport::GiveToAnotherUser(jelentes) ? jelentes : QString();
       }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    testsupport::TempProgramDir dir;
    dir.Write("prgdef.dat", "PR\r\n");
    const QString jelentes = dir.File("jelentes");
    const QString real = make(jelentes);
    if (real.isEmpty()) GTEST_SKIP() << what << ": only the superuser can give a folder to another user";
    testsupport::MessageScript script;
    Tmainform form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(script.Texts(), QStringList{platform::files::NotPrivateText(jelentes)});
    for (const platform::ui::Message& m : script.Messages()) EXPECT_EQ(m.icon, platform::ui::Icon::Error);
    script.Clear();

    EXPECT_FALSE(patienthistory::ExportHistory(patienthistory::PrepareKortortenet({"panasz"}), "123456788"));
    const QString list = dir.File("jelentes/Beteglista.csv");
    EXPECT_FALSE(csvexport::Export(1, list, [](const QString& path) { return platform::files::WriteWhole(path, "x"); }));
    EXPECT_EQ(script.Texts(), QStringList{QString::fromUtf8(csvexport::kExportFailed) + csvexport::Shown(list) +
                                          "\r\r" + platform::files::NotPrivateText(jelentes)});
    EXPECT_EQ(QDir(real).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QFileInfo(real).permissions() & QFileDevice::WriteOther, QFileDevice::WriteOther);
  }
}

TEST(MainForm, PracticeTypeSetsTitleAndMenus) {
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  {
    dir.Write("prgdef.dat", "Halvenor/gy\r\n");
    Tmainform form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(merkunit::EditionCode, "GY");
    EXPECT_EQ(merkunit::EditionName, "Palvik Plus");
    EXPECT_TRUE(Visible(form, "OltasprintMenu"));
    EXPECT_TRUE(Visible(form, "ProtokollMenu"));
    EXPECT_FALSE(Visible(form, "LejartjogsikMenu"));
    EXPECT_FALSE(Visible(form, "ApolasMenu"));
    EXPECT_TRUE(QFileInfo(dir.File("jelentes")).isDir());
  }
  {
    dir.Write("prgdef.dat", "PR\r\n");
    Tmainform form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(merkunit::EditionName, "Corvel Plus");
    EXPECT_FALSE(Visible(form, "OltasprintMenu"));
    EXPECT_TRUE(Visible(form, "ApolasMenu"));
    // The practice switch belongs to the window and goes with it.
    EXPECT_TRUE(services::Has(servicekeys::menu::PraxisvaltMenu));
  }
  EXPECT_FALSE(services::Has(servicekeys::menu::PraxisvaltMenu));
  // Closing a window that never logged in asks nothing.
  Tmainform form;
  form.FormClose();
  EXPECT_TRUE(script.Messages().empty());
}

// The schema mend adds beteg.memo to a database that lacks it, leaves a current one alone, and
// reports a statement that fails instead of passing over it.
TEST(MainForm, SchemaMendAddsTheMissingColumnAndReportsAFailure) {
  testsupport::FreshDatabase("schemamend_test", "practice");
  testsupport::PointDataModuleAtTestServer("schemamend_test");
  const QSqlDatabase db = adatok->Adat();
  auto hasMemo = [&] { return merkunit::ColumnExists("beteg", "memo", db); };
  testsupport::MessageScript script;
  Tmainform form;

  form.Adatbazis_modositas();
  EXPECT_TRUE(script.Messages().empty());

  platform::sql::Exec(db, "ALTER TABLE beteg DROP COLUMN memo");
  form.Adatbazis_modositas();
  EXPECT_TRUE(hasMemo());
  EXPECT_TRUE(script.Messages().empty());

  // Without the column it goes after, the statement fails.
  platform::sql::Exec(db, "ALTER TABLE beteg DROP COLUMN memo, DROP COLUMN Megjegyzes");
  form.Adatbazis_modositas();
  EXPECT_FALSE(hasMemo());
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(script.Last().text.contains("Megjegyzes")) << script.Last().text.toStdString();
  EXPECT_TRUE(testsupport::Child<QWidget>(form, "GyfrissitPanel")->isHidden());
}
