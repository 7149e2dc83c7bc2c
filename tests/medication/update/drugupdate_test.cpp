// The drug master-data update against a download server of the test: a current version
// downloads nothing, a new one replaces the drug tables, and a broken, escaping or foreign
// package is refused with the installed drug data left as it was.
#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>

#include "core/logger.h"
#include "core/mainwindow/mainform.h"
#include "core/services.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "medication/register.h"
#include "medication/update/drugupdate.h"
#include "medication/update/dumpsamples.h"
#include "platform/codepage.h"
#include "platform/sqldump/restore.h"
#include "support/child.h"
#include "support/database.h"
#include "support/httpserver.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/workstation.h"

namespace drugupdate_test {

struct Member {
  QString name;
  QByteArray bytes;
};

// A zip archive of the members, as bytes.
QByteArray Zip(const std::vector<Member>& members) {
  QTemporaryDir dir;
  const QString path = dir.filePath("p.zip");
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(z, nullptr);
  for (const Member& m : members) {
    zip_source_t* src = zip_source_buffer(z, m.bytes.constData(), static_cast<zip_uint64_t>(m.bytes.size()), 0);
    EXPECT_GE(zip_file_add(z, m.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
  }
  EXPECT_EQ(zip_close(z), 0);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

class DrugUpdate : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    testsupport::FreshAllDatabases();
    testsupport::PointDataModuleAtTestServer(QString::fromLatin1(testsupport::kPracticeDb));
    qputenv("HALVENOR_DOWNLOADSERVER", server_.Url("/").toUtf8());
    installed_ = Scalar(Torzs(), "SELECT KIHIRD FROM Gyverzio").toString();
    drugs_ = Scalar(Torzs(), "SELECT COUNT(*) FROM Gyinfo").toInt();
    view_.setVisible = [this](bool v) { events_ << (v ? QStringLiteral("shown") : QStringLiteral("hidden")); };
    view_.setText = [this](const QString& t) { events_ << t; };
    view_.setPercent = [this](int p) { percents_ << p; };
  }
  void TearDown() override { qunsetenv("HALVENOR_DOWNLOADSERVER"); }

  void Publish(const QString& version, const QByteArray& package) {
    server_.Serve("/gyogyszer/gyverzio.txt", version.toUtf8());
    server_.Serve("/gyogyszer/gyogyszertorzs.zip", package);
  }
  // The installed drug data is what it was before the update.
  void ExpectOldDataIntact() {
    EXPECT_EQ(Scalar(Torzs(), "SELECT KIHIRD FROM Gyverzio").toString(), installed_);
    EXPECT_EQ(Scalar(Torzs(), "SELECT COUNT(*) FROM Gyinfo").toInt(), drugs_);
    EXPECT_TRUE(Scalar(Torzs(), "SELECT COUNT(*) FROM Gyatc").toInt() > 0);
    EXPECT_FALSE(Scalar(Torzs(), "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name LIKE ?",
                        {"%gyfrissit%"})
                     .toBool());
  }

  testsupport::TempProgramDir programDir_;
  testsupport::HttpServer server_;
  testsupport::MessageScript messages_;
  drugupdate::View view_;
  QStringList events_;
  QList<int> percents_;
  QString installed_;
  int drugs_ = 0;
};

TEST_F(DrugUpdate, TheInstalledVersionDownloadsNothing) {
  Publish(installed_, "never fetched");
  RegisterMedicationServices();
  ASSERT_TRUE(services::DrugVersionIsCurrent);
  EXPECT_TRUE(services::DrugVersionIsCurrent());
  EXPECT_EQ(server_.Requests(), QStringList({"GET /gyogyszer/gyverzio.txt"}));
  // Any difference counts, a line break at the end too.
  server_.Serve("/gyogyszer/gyverzio.txt", (installed_ + "\r\n").toUtf8());
  EXPECT_FALSE(drugupdate::VersionIsCurrent(Torzs()));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(DrugUpdate, AServerThatCannotBeAskedLetsTheStartGoOn) {
  server_.OverrideStatus(500);
  EXPECT_TRUE(drugupdate::CheckVersionAtStartup());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(drugupdate::kCheckFailed));
}

TEST_F(DrugUpdate, WithoutADownloadServerTheStartAsksNothingAndWarnsOfNothing) {
  Publish("20300101", "never fetched");
  ulogger::OpenLog(programDir_.File("start.log"));
  for (const char* unset : {"", "  "}) {
    qputenv("HALVENOR_DOWNLOADSERVER", unset);
    EXPECT_TRUE(drugupdate::CheckVersionAtStartup()) << '"' << unset << '"';
  }
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_TRUE(server_.Requests().isEmpty());
  EXPECT_EQ(platform::FromCp1250(programDir_.Read("start.log")).count(QStringLiteral("nincs letöltő szerver beállítva")), 2);
}

TEST_F(DrugUpdate, ANewVersionReplacesTheDrugTables) {
  const QByteArray package = Zip({{"gyogyszertorzs.sql", dumpsamples::DrugDump("20300101")}});
  Publish("20300101", package);
  ASSERT_FALSE(QDir(programDir_.File("gyogyszer")).exists());
  EXPECT_FALSE(drugupdate::VersionIsCurrent(Torzs()));
  EXPECT_TRUE(drugupdate::RunUpdate(view_));
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();

  EXPECT_EQ(Scalar(Torzs(), "SELECT KIHIRD FROM Gyverzio").toString(), QStringLiteral("20300101"));
  EXPECT_EQ(Scalar(Torzs(), "SELECT COUNT(*) FROM Gyinfo").toInt(), 2);
  EXPECT_EQ(Scalar(Torzs(), "SELECT GYNEV FROM Gyinfo WHERE OEP_TTT='219000002'").toString(),
            QStringLiteral("Őrző 'Forte' 5 mg; kúp"));
  EXPECT_EQ(gyogyunit::ReadDrugDataVersionDate(), QDate(2030, 1, 1));
  EXPECT_TRUE(drugupdate::VersionIsCurrent(Torzs()));
  // Tables the package does not hold stay.
  EXPECT_GT(Scalar(Torzs(), "SELECT COUNT(*) FROM Gyatc").toInt(), 0);
  EXPECT_GT(Scalar(Torzs(), "SELECT COUNT(*) FROM Szakvizsgak").toInt(), 0);
  EXPECT_FALSE(Scalar(Torzs(), "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name LIKE ?",
                      {"%gyfrissit%"})
                   .toBool());

  // The files stay in the folder the update made.
  EXPECT_EQ(programDir_.Read("gyogyszer/gyogyszertorzs.zip"), package);
  EXPECT_TRUE(QFile::exists(programDir_.File("gyogyszer/gyogyszertorzs.sql")));
  // The panel: shown, the three steps, hidden; the bar shows the share of bytes, ending full.
  EXPECT_EQ(events_, QStringList({"shown", drugupdate::kDownloading, drugupdate::kExtracting, drugupdate::kLoading,
                                  "hidden"}));
  ASSERT_FALSE(percents_.isEmpty());
  EXPECT_TRUE(percents_.contains(100));
  for (int p : percents_) EXPECT_TRUE(p >= 0 && p <= 100) << p;
}

TEST_F(DrugUpdate, TheStartUpSlotsRunTheUpdateOnTheMainWindowsPanel) {
  Publish("20300101", Zip({{"gyogyszertorzs.sql", dumpsamples::DrugDump("20300101")}}));
  RegisterMedicationServices();
  Tmainform form;
  mainform = &form;
  testsupport::Child<QProgressBar>(form, "pbGyogysz")->hide();  // as the start-up's column check leaves it
  EXPECT_FALSE(services::DrugVersionIsCurrent());
  services::RunDrugUpdate();
  mainform = nullptr;
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_EQ(Scalar(Torzs(), "SELECT KIHIRD FROM Gyverzio").toString(), QStringLiteral("20300101"));
  const auto* bar = testsupport::Child<QProgressBar>(form, "pbGyogysz");
  EXPECT_TRUE(testsupport::Child<QWidget>(form, "GyfrissitPanel")->isHidden());
  EXPECT_EQ(testsupport::Child<QLabel>(form, "lblGyogysz")->text(), drugupdate::kLoading);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 100);
}

TEST_F(DrugUpdate, ABrokenEscapingOrForeignPackageLeavesTheOldDataUsable) {
  struct Case {
    const char* name;
    QByteArray package;
    const char* reason;  // part of the message
  };
  const QByteArray dump = dumpsamples::DrugDump("20300101");
  const std::vector<Case> cases = {
      {"not a zip", QByteArray("PK\x03\x04 this is not an archive"), "nem olvasható"},
      {"zip slip", Zip({{"gyogyszertorzs.sql", dump}, {"../kivul.sql", "DROP TABLE beteg;"}}), "kívülre"},
      {"absolute member", Zip({{"/tmp/halvenor-kivul.sql", "x"}, {"gyogyszertorzs.sql", dump}}), "kívülre"},
      {"no dump", Zip({{"mas.sql", dump}}), "hiányzik"},
      // A few kilobytes that would unpack to gigabytes: refused by the sizes it declares.
      {"zip bomb", Zip({{"gyogyszertorzs.sql", dump + QByteArray(16 * 1024 * 1024, '\0')}}), "túl nagy"},
      {"foreign table",
       Zip({{"gyogyszertorzs.sql", dumpsamples::DrugDump("20300101", "DELETE FROM beteg;")}}),
       "nem csak gyógyszertörzs"},
      // Passes the check, fails on the server half-way: the rows of an unknown column.
      {"fails half-way",
       Zip({{"gyogyszertorzs.sql",
             dumpsamples::DrugDump("20300101",
                                   "CREATE TABLE `gyatc` (`ATC` varchar(7) NOT NULL, PRIMARY KEY (`ATC`));\n"
                                   "INSERT INTO gyatc (NINCS) VALUES (1);")}}),
       "NINCS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish("20300101", c.package);
    messages_.Clear();
    events_.clear();
    EXPECT_FALSE(drugupdate::RunUpdate(view_));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    const platform::ui::Message& m = messages_.Last();
    EXPECT_TRUE(m.text.startsWith(drugupdate::kErrorHeading + u'\r')) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.reason))) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(drugupdate::kOldDataKept));
    EXPECT_EQ(m.caption, QStringLiteral("Hiba"));
    EXPECT_EQ(m.icon, platform::ui::Icon::Information);
    EXPECT_EQ(events_.last(), QStringLiteral("hidden"));
    ExpectOldDataIntact();
    EXPECT_FALSE(QFile::exists(programDir_.File("kivul.sql")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/halvenor-kivul.sql")));
    EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=? AND table_name=?",
                     {testsupport::kPracticeDb, "beteg"})
                  .toInt(),
              1);
  }
}

// Statements hidden behind dashes that the server reads as a comment never reach it: the
// package is refused as a whole and the practice's tables stay.
TEST_F(DrugUpdate, StatementsHiddenBehindDashesNeverRun) {
  Publish("20300101",
          Zip({{"gyogyszertorzs.sql", dumpsamples::DrugDump("20300101", dumpsamples::HiddenBehindDashes('\x7f'))}}));
  EXPECT_FALSE(drugupdate::RunUpdate(view_));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.contains(QStringLiteral("nem csak gyógyszertörzs"))) << messages_.Last().text.toStdString();
  ExpectOldDataIntact();
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=? AND table_name=?",
                   {testsupport::kPracticeDb, "beteg"})
                .toInt(),
            1);
}

// The load sends one statement per request: what the check read as one statement can never carry
// a second to the server, even one the splitter leaves whole under a changed delimiter.
TEST_F(DrugUpdate, TheLoadRunsOneStatementPerRequest) {
  QTemporaryDir dir;
  const QString file = dir.filePath("gyogyszertorzs.sql");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dumpsamples::DrugDump("20300101",
                                  "DELIMITER ;;\nINSERT INTO gyverzio VALUES ('x'); "
                                  "INSERT INTO halvenor_test.korhaz (korhaznev) VALUES ('Rejtett');;\nDELIMITER ;\n"));
  }
  EXPECT_THROW(drugupdate::LoadDump(file, {"Gyinfo", "Gyverzio"}, {}), platform::sql::SqlError);
  EXPECT_EQ(Scalar(Adat(), "SELECT COUNT(*) FROM korhaz WHERE korhaznev='Rejtett'").toInt(), 0);
  ExpectOldDataIntact();
}

// Two workstations start the update together. The second waits on the server's lock (the server
// shows it waiting there before the first one goes on) while the first loads the version; then it
// asks again, finds the version loaded and downloads nothing.
TEST_F(DrugUpdate, ASecondWorkstationWaitsForTheFirstAndFindsItsVersionLoaded) {
  Publish("20300101", Zip({{"gyogyszertorzs.sql", dumpsamples::DrugDump("20300101")}}));
  const QString torzsDb = Torzs().databaseName();
  const QString lock = drugupdate::UpdateLockName(torzsDb);
  const qint64 waitingConnection = testsupport::ConnectionId(Torzs());
  std::promise<void> lockTaken;
  std::atomic<bool> updateEnded{false};
  bool sawWaiting = false;
  std::thread first([&] {
    {
      QSqlDatabase db = testsupport::Connect(QStringLiteral("firstworkstation"), torzsDb);
      platform::sql::Scalar(db, QStringLiteral("SELECT GET_LOCK(?, 0)"), {lock});
      lockTaken.set_value();
      // Fails at once should the second workstation's update end without waiting for this one.
      sawWaiting = testsupport::WaitUntilWaitingOnLock(db, waitingConnection, [&] { return updateEnded.load(); });
      // The first workstation's load is done.
      platform::sql::Exec(db, QStringLiteral("UPDATE Gyverzio SET KIHIRD='20300101'"));
      platform::sql::Scalar(db, QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock});
    }
    platform::sql::Close(QStringLiteral("firstworkstation"));
  });
  lockTaken.get_future().wait();
  const bool updated = drugupdate::RunUpdate(view_);
  updateEnded = true;
  first.join();
  EXPECT_TRUE(sawWaiting);
  EXPECT_TRUE(updated);
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_TRUE(events_.contains(drugupdate::kWaitingForOther));
  EXPECT_FALSE(server_.Requests().contains(QStringLiteral("GET /gyogyszer/gyogyszertorzs.zip")));
  EXPECT_EQ(Scalar(Torzs(), "SELECT KIHIRD FROM Gyverzio").toString(), QStringLiteral("20300101"));
  EXPECT_EQ(Scalar(Torzs(), "SELECT COUNT(*) FROM Gyinfo").toInt(), drugs_);
  // The lock is free again.
  EXPECT_EQ(Scalar(Torzs(), "SELECT IS_FREE_LOCK(?)", {lock}).toInt(), 1);
}

TEST_F(DrugUpdate, AFailedDownloadIsSaid) {
  server_.Serve("/gyogyszer/gyverzio.txt", "20300101");
  EXPECT_FALSE(drugupdate::RunUpdate(view_));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.contains(QStringLiteral("nem tölthető le"))) << messages_.Last().text.toStdString();
  ExpectOldDataIntact();
}

}  // namespace drugupdate_test
