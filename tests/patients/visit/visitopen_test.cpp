// Opening the visit sheet: the day row, its lock across workstations, the day serial and the
// journal number. A "workstation" is a pair of real connections (lock connection and data
// connection) to the one test server.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QTimeEdit>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/visitday.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using platform::sql::SqlError;

namespace {

const char* const kOpenDb = "visitopen_test";

using testsupport::Child;
using testsupport::S;

// A TCP relay in front of the test server that can drop a connection at a chosen moment: once a
// client packet carrying the marker has gone through, the server's answer to the first statement
// run from then on is relayed and then both ends are closed, as a dropped network link would
// leave them.
class DroppingRelay {
 public:
  explicit DroppingRelay(int serverPort) : serverPort_(serverPort) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listen_, 8) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~DroppingRelay() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listen_);
  }
  int Port() const { return port_; }
  void Arm(const QByteArray& marker) {
    std::lock_guard<std::mutex> g(mutex_);
    marker_ = marker;
  }
  bool Dropped() const { return dropped_; }

 private:
  struct Pair {
    int client, server;
    int stage = 0;  // 1: marker seen; 2: the next client packet sent
  };

  void Run() {
    std::vector<Pair> pairs;
    while (!stop_) {
      std::vector<pollfd> fds{{listen_, POLLIN, 0}};
      for (const Pair& p : pairs) {
        fds.push_back({p.client, POLLIN, 0});
        fds.push_back({p.server, POLLIN, 0});
      }
      if (poll(fds.data(), fds.size(), 50) <= 0) continue;
      std::vector<Pair> next;
      for (size_t i = 0; i < pairs.size(); ++i) {
        Pair p = pairs[i];
        bool open = true;
        for (int side = 0; side < 2 && open; ++side) {
          if (!(fds[1 + 2 * i + side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
          char buffer[65536];
          const ssize_t n = read(side == 0 ? p.client : p.server, buffer, sizeof buffer);
          // Marked before the reply is passed on, so the caller sees it once the reply arrives.
          if (side == 1 && p.stage == 2 && n > 0) dropped_ = true;
          if (n <= 0 || write(side == 0 ? p.server : p.client, buffer, n) != n) {
            open = false;
            break;
          }
          if (side == 0) {
            // The command byte follows the 4-byte packet header: 0x03 a query, 0x17 the
            // execution of a prepared statement; preparing or resetting one runs nothing.
            const char command = n > 4 ? buffer[4] : 0;
            const bool runs = command == 0x03 || command == 0x17;
            std::lock_guard<std::mutex> g(mutex_);
            if (p.stage == 0 && !marker_.isEmpty() && QByteArray(buffer, n).contains(marker_)) {
              p.stage = 1;
              marker_.clear();
            }
            if (p.stage == 1 && runs) p.stage = 2;
          } else if (p.stage == 2) {
            open = false;
          }
        }
        if (open) {
          next.push_back(p);
        } else {
          close(p.client);
          close(p.server);
        }
      }
      pairs = std::move(next);
      if (fds[0].revents & POLLIN) {
        const int client = accept(listen_, nullptr, nullptr);
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(serverPort_));
        if (client >= 0 && connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
          pairs.push_back({client, server});
        } else {
          close(client);
          close(server);
        }
      }
    }
    for (const Pair& p : pairs) {
      close(p.client);
      close(p.server);
    }
  }

  int serverPort_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> dropped_{false};
  std::mutex mutex_;
  QByteArray marker_;
  std::thread thread_;
};

// A second (third...) workstation: its own lock connection with the program's short lock wait
// and its own data connection.
struct Workstation {
  explicit Workstation(const QString& name)
      : rendel(testsupport::Connect(name + "_rendel", kOpenDb, Tadatok::kRendelLockWaitSeconds)),
        adat(testsupport::Connect(name + "_adat", kOpenDb)),
        lock(rendel, adat) {}
  QSqlDatabase rendel;
  QSqlDatabase adat;
  visitday::VisitLock lock;
};

// Marks the open row as saved, as the sheet's save does.
void Save(Workstation& ws, const visitday::DayRow& row) {
  Exec(ws.rendel, "update rendel set naploszam=?, mentve=true where id=?", {row.naploszam, row.id});
}

}  // namespace

class VisitOpenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kOpenDb); }

  void SetUp() override {
    testsupport::PointDataModuleAtTestServer(kOpenDb);
    db_ = testsupport::Connect("visitopen_admin", kOpenDb);
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel", "adatkezeles", "beteg"})
      Exec(db_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    patientA_ = NewPatient(S("Kovács Anna"), "");
    patientB_ = NewPatient(S("Szabó Béla"), "");
    merkunit::JournalVolume = "1";
    merkunit::PickerAction = merkunit::paVisit;
    testsupport::MakePatientCurrent(db_, patientA_);
  }

  void TearDown() override {
    delete adatok;
    adatok = nullptr;
  }

  int NewPatient(const QString& name, const QString& amb) {
    platform::sql::RowWriter w(db_, "beteg");
    w.Set("NEV", name).Set("SZULDATUM", QDate(1970, 3, 4)).Set("TAJ", "111111110");
    if (!amb.isEmpty()) w.Set("AMB", amb);
    return int(w.Insert());
  }

  int Rows(const QString& where, const QVariantList& values = {}) {
    return Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE " + where, values).toInt();
  }

  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
  int patientA_ = 0;
  int patientB_ = 0;
  const QDate may5_{2026, 5, 5};
};

// ---- The day row -----------------------------------------------------------------------------

TEST_F(VisitOpenTest, FirstVisitOfADayTakesSerialOneAndReopeningKeepsIt) {
  Workstation ws("ws1");
  visitday::DayRow row = ws.lock.Open(patientA_, may5_, QTime(9, 30, 15));
  EXPECT_FALSE(row.existed);
  EXPECT_EQ(row.serial, 1);
  EXPECT_EQ(row.naploszam, "05051001");
  EXPECT_GT(row.id, 0);
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM=?", {may5_}).toInt(), 1);
  EXPECT_TRUE(ws.lock.Held());
  Save(ws, row);
  ws.lock.Commit();
  EXPECT_EQ(Scalar(db_, "SELECT rerk FROM rendel WHERE id=?", {row.id}).toTime(), QTime(9, 30, 15));
  EXPECT_EQ(Scalar(db_, "SELECT rsorszam FROM rendel WHERE id=?", {row.id}).toInt(), 1);

  // The same patient and day again: the saved row, no new serial.
  visitday::DayRow again = ws.lock.Open(patientA_, may5_, QTime(11, 0));
  EXPECT_TRUE(again.existed);
  EXPECT_EQ(again.id, row.id);
  EXPECT_EQ(again.serial, 1);
  EXPECT_EQ(again.naploszam, "05051001");
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM=?", {may5_}).toInt(), 1);
  ws.lock.Commit();

  // Another patient the same day gets the next serial.
  visitday::DayRow other = ws.lock.Open(patientB_, may5_, QTime(11, 5));
  EXPECT_EQ(other.serial, 2);
  EXPECT_EQ(other.naploszam, "05051002");
  ws.lock.Rollback();
}

TEST_F(VisitOpenTest, NeverSavedRowsOfThePatientGoOnAnyDayAndSavedOnesStay) {
  Exec(db_, "INSERT INTO rendel (betegid, rdatum, rsorszam) VALUES (?, '2026-04-01', 3)", {patientA_});
  Exec(db_, "INSERT INTO rendel (betegid, rdatum, rsorszam, naploszam, mentve) VALUES (?, '2026-04-02', 4, '04021004', 1)",
       {patientA_});
  Exec(db_, "INSERT INTO rendel (betegid, rdatum, rsorszam) VALUES (?, '2026-04-01', 5)", {patientB_});
  Workstation ws("ws1");
  ws.lock.Open(patientA_, may5_, QTime(8, 0));
  ws.lock.Commit();
  EXPECT_EQ(Rows("betegid=? AND rdatum='2026-04-01'", {patientA_}), 0);
  EXPECT_EQ(Rows("betegid=? AND rdatum='2026-04-02'", {patientA_}), 1);
  EXPECT_EQ(Rows("betegid=?", {patientB_}), 1);
}

TEST_F(VisitOpenTest, ChangingTheDateOfANewSheetDropsItsRowAndTakesTheOtherDaysSerial) {
  Exec(db_, "INSERT INTO sorsz (SDATUM, SORSZAM) VALUES ('2026-05-04', 7)");
  Workstation ws("ws1");
  visitday::DayRow today = ws.lock.Open(patientA_, may5_, QTime(8, 0));
  visitday::DayRow yesterday = ws.lock.Open(patientA_, may5_.addDays(-1), QTime(8, 1));
  EXPECT_FALSE(yesterday.existed);
  EXPECT_EQ(yesterday.serial, 8);
  EXPECT_EQ(yesterday.naploszam, "05041008");
  ws.lock.Commit();
  EXPECT_EQ(Rows("id=?", {today.id}), 0);
  EXPECT_EQ(Rows("id=?", {yesterday.id}), 1);
  // The serial of the dropped row is not given back.
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM=?", {may5_}).toInt(), 1);
}

// ---- Two workstations --------------------------------------------------------------------------

TEST_F(VisitOpenTest, SecondWorkstationOnTheSamePatientAndDayIsRefusedWithinSeconds) {
  Workstation ws1("ws1");
  Workstation ws2("ws2");
  // A new row, never committed, and a saved row: both are held.
  for (bool saved : {false, true}) {
    visitday::DayRow row = ws1.lock.Open(patientA_, may5_, QTime(8, 0));
    if (saved) Save(ws1, row);
    QElapsedTimer waited;
    waited.start();
    try {
      ws2.lock.Open(patientA_, may5_, QTime(8, 1));
      FAIL() << "the second workstation got the row";
    } catch (const SqlError& e) {
      EXPECT_TRUE(visitday::IsHeldElsewhere(e)) << e.NativeCode() << " " << e.what();
    }
    EXPECT_LT(waited.elapsed(), 15000);  // the short lock wait, not the server's 50 s
    EXPECT_FALSE(ws2.lock.Held());
    ws1.lock.Commit();
    if (!saved) Exec(db_, "DELETE FROM rendel");
  }
  // Once the first one closed, the second gets the saved row.
  visitday::DayRow row = ws2.lock.Open(patientA_, may5_, QTime(8, 2));
  EXPECT_TRUE(row.existed);
  ws2.lock.Rollback();
}

TEST_F(VisitOpenTest, OtherPatientsAndOtherDaysDoNotWait) {
  Workstation ws1("ws1");
  Workstation ws2("ws2");
  visitday::DayRow a = ws1.lock.Open(patientA_, may5_, QTime(8, 0));
  Save(ws1, a);
  ws1.lock.Commit();
  // ws1 holds patient A's saved row of 5 May and a new row of patient B on 5 May.
  ws1.lock.Open(patientA_, may5_, QTime(8, 0));
  Workstation ws3("ws3");
  ws3.lock.Open(patientB_, may5_.addDays(1), QTime(8, 0));

  visitday::DayRow b = ws2.lock.Open(patientB_, may5_, QTime(8, 5));  // another patient, same day
  EXPECT_FALSE(b.existed);
  ws2.lock.Rollback();
  visitday::DayRow a6 = ws2.lock.Open(patientA_, may5_.addDays(1), QTime(8, 6));  // same patient, another day
  EXPECT_FALSE(a6.existed);
  ws2.lock.Rollback();
  ws1.lock.Rollback();
  ws3.lock.Rollback();
}

TEST_F(VisitOpenTest, FailedDateChangeKeepsTheShownRowLocked) {
  Workstation ws1("ws1");
  Workstation ws2("ws2");
  Workstation ws3("ws3");
  visitday::DayRow held = ws2.lock.Open(patientA_, may5_.addDays(-1), QTime(8, 0));
  Save(ws2, held);

  visitday::DayRow mine = ws1.lock.Open(patientA_, may5_, QTime(9, 0));
  EXPECT_THROW(ws1.lock.Open(patientA_, may5_.addDays(-1), QTime(9, 1)), SqlError);
  EXPECT_TRUE(ws1.lock.Held());
  // The row shown until then is still there and still locked against a third workstation.
  EXPECT_THROW(ws3.lock.Open(patientA_, may5_, QTime(9, 2)), SqlError);
  ws2.lock.Commit();
  ws1.lock.Commit();
  EXPECT_EQ(Rows("id=?", {mine.id}), 1);
}

TEST_F(VisitOpenTest, SerialsAndJournalNumbersNeverRepeatAcrossTwoWorkstations) {
  constexpr int kPatients = 30;
  std::vector<int> patients;
  for (int i = 0; i < kPatients; ++i) patients.push_back(NewPatient(QStringLiteral("Beteg %1").arg(i), ""));
  const testsupport::ServerInfo server = testsupport::Server();
  std::atomic<int> failures{0};
  std::vector<QString> journal[2];
  std::atomic<bool> go{false};
  auto station = [&](int n) {
    const QString name = QStringLiteral("station%1").arg(n);
    {
      platform::sql::ConnectionParams p{server.host, server.port, server.user, server.password, kOpenDb,
                                        Tadatok::kRendelLockWaitSeconds};
      QSqlDatabase rendel = platform::sql::Open(name + "_r", p);
      p.lockWaitTimeout = 0;
      QSqlDatabase adat = platform::sql::Open(name + "_a", p);
      visitday::VisitLock lock(rendel, adat);
      while (!go) std::this_thread::yield();
      // Each station sees every patient, in opposite orders, and saves what it gets.
      for (int i = 0; i < kPatients; ++i) {
        const int patient = patients[n == 0 ? i : kPatients - 1 - i];
        try {
          visitday::DayRow row = lock.Open(patient, QDate(2026, 5, 6), QTime(10, 0));
          if (!row.existed) {
            journal[n].push_back(row.naploszam);
            platform::sql::Run(rendel, "update rendel set naploszam=?, mentve=true where id=?", {row.naploszam, row.id});
          }
          lock.Commit();
        } catch (const SqlError& e) {
          // Refused only because the other station held that patient's row; any other error is a fault.
          if (!visitday::IsHeldElsewhere(e)) ++failures;
        }
        // Extra serials taken directly, interleaved with the other station's.
        visitday::TakeDaySerial(adat, QDate(2026, 5, 7));
      }
    }
    platform::sql::Close(name + "_r");
    platform::sql::Close(name + "_a");
  };
  std::thread t0(station, 0), t1(station, 1);
  go = true;
  t0.join();
  t1.join();

  QSet<QString> all;
  for (const auto& list : journal)
    for (const QString& n : list) {
      EXPECT_FALSE(all.contains(n)) << n.toStdString();
      all.insert(n);
    }
  // Every patient got exactly one row, with the journal number of its own serial.
  EXPECT_EQ(Rows("rdatum='2026-05-06'"), kPatients);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(DISTINCT rsorszam) FROM rendel WHERE rdatum='2026-05-06'").toInt(), kPatients);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(DISTINCT naploszam) FROM rendel WHERE rdatum='2026-05-06'").toInt(), kPatients);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE rdatum='2026-05-06' AND "
                        "naploszam <> CONCAT('05061', LPAD(rsorszam, 3, '0'))").toInt(), 0);
  EXPECT_EQ(int(all.size()), kPatients);
  // Serials handed out for the day: one per created row, none twice (refusals may leave gaps).
  EXPECT_GE(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM='2026-05-06'").toInt(), kPatients);
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM='2026-05-07'").toInt(), 2 * kPatients);
  EXPECT_EQ(failures.load(), 0);
}

// ---- The sheet ---------------------------------------------------------------------------------

TEST_F(VisitOpenTest, SheetOpensANewRowWithTheJournalNumberShownWithALeadingZero) {
  testsupport::MessageScript script;
  TRendelesDlg sheet;
  ASSERT_TRUE(sheet.OpenSheet());
  const QDate today = QDate::currentDate();
  EXPECT_EQ(Child<QDateEdit>(sheet, "DatumPicker")->date(), today);
  EXPECT_EQ(Child<QLineEdit>(sheet, "SorszamEdit")->text(), "1");
  EXPECT_EQ(openvisit::Current().naploszam, merkunit::JournalNumber(1, today));
  EXPECT_EQ(Child<QLabel>(sheet, "NaploszamLbl")->text(), "0" + merkunit::JournalNumber(1, today));
  EXPECT_EQ(Child<QLabel>(sheet, "NaploszamLbl")->text().size(), 9);
  EXPECT_FALSE(openvisit::Current().rowExisted);
  EXPECT_EQ(Child<QComboBox>(sheet, "EllhelyCombo")->currentText(), S("rendelőben"));
  EXPECT_EQ(Child<QComboBox>(sheet, "TerkatkodCombo")->currentText(), S("01- magyar biztosítás alapján végzett ellátás"));
  EXPECT_EQ(Child<QComboBox>(sheet, "TerkatCombo")->currentText(), S("TB terhére"));
  EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), "");
  EXPECT_EQ(Child<QComboBox>(sheet, "AdatkezelesCombo")->currentText(), "Nyilatkozat nincs");
  EXPECT_EQ(Child<QComboBox>(sheet, "AdatkezelesCombo")->count(), 3);
  EXPECT_EQ(openvisit::Current().initialConsentIndex, 2);
  // Stored without the leading zero once saved; until then the row has no journal number.
  EXPECT_TRUE(Scalar(adatok->Rendel(), "SELECT naploszam FROM rendel WHERE id=?", {openvisit::Current().rendelId}).isNull());
  sheet.Lock()->Rollback();
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(VisitOpenTest, SheetPlaceOfCareFollowsTheActionAndAnAmbulantPatientIsUrgent) {
  struct Case {
    merkunit::TPickerAction action;
    const char* place;
  } cases[] = {{merkunit::paVisit, "rendelőben"}, {merkunit::paHomeVisit, "beteg lakásán"},
               {merkunit::paCounselling, "tanácsadóban"}};
  const int amb = NewPatient(S("Ambuláns Ági"), "A");
  testsupport::MakePatientCurrent(db_, amb);
  Exec(db_, "INSERT INTO adatkezeles (betegID, DATUM, NYILATK) VALUES (?, '2025-01-01', 1), (?, '2025-06-01', 2)",
       {amb, amb});
  for (const Case& c : cases) {
    merkunit::PickerAction = c.action;
    TRendelesDlg sheet;
    ASSERT_TRUE(sheet.OpenSheet());
    EXPECT_EQ(Child<QComboBox>(sheet, "EllhelyCombo")->currentText(), S(c.place));
    EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), S("Sürgős"));
    EXPECT_EQ(Child<QComboBox>(sheet, "AdatkezelesCombo")->count(), 2);
    EXPECT_EQ(Child<QComboBox>(sheet, "AdatkezelesCombo")->currentText(), "Megtiltotta");  // the last row
    EXPECT_EQ(openvisit::Current().initialConsentIndex, 1);
    sheet.Lock()->Rollback();
  }
}

TEST_F(VisitOpenTest, SheetReopensASavedRowWithItsTexts) {
  Exec(db_, "INSERT INTO rendel (betegid, rdatum, rerk, rsorszam, naploszam, panasz, statusz, terapia, rmegj, "
            "rrsyst, rrdiast, pulzus, ell_hely, elljogcim, terkat, mentve) VALUES (?, CURDATE(), '10:20:00', 12, ?, "
            "'fáj a feje', 'ép', 'pihenés', 'megj', 130, 0, 72, '4', 'N', '0A', 1)",
       {patientA_, merkunit::JournalNumber(12, QDate::currentDate())});
  TRendelesDlg sheet;
  ASSERT_TRUE(sheet.OpenSheet());
  EXPECT_TRUE(openvisit::Current().rowExisted);
  EXPECT_EQ(Child<QLineEdit>(sheet, "SorszamEdit")->text(), "12");
  EXPECT_EQ(Child<QTimeEdit>(sheet, "TimeEdit")->time(), QTime(10, 20));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), S("fáj a feje"));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "StatuszEdit")->toPlainText(), S("ép"));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "TerapiaEdit")->toPlainText(), S("pihenés"));
  EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), "megj");
  EXPECT_EQ(Child<QLineEdit>(sheet, "RRSystEdit")->text(), "130");
  EXPECT_EQ(Child<QLineEdit>(sheet, "RRdiastEdit")->text(), "");  // below 1
  EXPECT_EQ(Child<QLineEdit>(sheet, "PulzusEdit")->text(), "72");
  EXPECT_EQ(Child<QComboBox>(sheet, "EllhelyCombo")->currentText(), S("egyéb helyen"));
  EXPECT_EQ(Child<QComboBox>(sheet, "TerkatCombo")->currentText(), S("Nem TB terhére"));
  EXPECT_EQ(Child<QComboBox>(sheet, "TerkatkodCombo")->currentText(), S("0A- befogadott külföldi állampolgár"));
  EXPECT_EQ(Child<QLabel>(sheet, "NaploszamLbl")->text(), "0" + merkunit::JournalNumber(12, QDate::currentDate()));
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM sorsz").toInt(), 0);
  sheet.Lock()->Rollback();
}

TEST_F(VisitOpenTest, SheetHeldByAnotherWorkstationIsNotShown) {
  testsupport::MessageScript script;
  Workstation other("other");
  other.lock.Open(patientA_, QDate::currentDate(), QTime(8, 0));
  TRendelesDlg sheet;
  EXPECT_EQ(sheet.ShowModal(), QDialog::Accepted);  // returns at once, never shown
  EXPECT_TRUE(openvisit::Current().lockFailed);
  EXPECT_FALSE(sheet.isVisible());
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Ez a rendelési lap szerkesztés alatt áll!"));
  EXPECT_EQ(script.Last().caption, "Figyelem!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(sheet.Lock()->Held());
  other.lock.Rollback();
}

TEST_F(VisitOpenTest, SheetWhoseDateChangeIsRefusedStaysOnItsDay) {
  testsupport::MessageScript script;
  Workstation other("other");
  const QDate yesterday = QDate::currentDate().addDays(-1);
  other.lock.Open(patientA_, yesterday, QTime(8, 0));
  TRendelesDlg sheet;
  ASSERT_TRUE(sheet.OpenSheet());
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText("beírt panasz");
  Child<QDateEdit>(sheet, "DatumPicker")->setDate(yesterday);
  sheet.DatumPickerExit();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Ez a rendelési lap szerkesztés alatt áll!"));
  EXPECT_EQ(Child<QDateEdit>(sheet, "DatumPicker")->date(), QDate::currentDate());
  EXPECT_EQ(openvisit::Current().rendelId, id);
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), S("beírt panasz"));
  EXPECT_TRUE(sheet.Lock()->Held());
  other.lock.Rollback();
  // Now the change goes through: today's unsaved row gives way to yesterday's new one.
  Child<QDateEdit>(sheet, "DatumPicker")->setDate(yesterday);
  sheet.DatumPickerExit();
  EXPECT_EQ(sheet.OpenDate(), yesterday);
  EXPECT_NE(openvisit::Current().rendelId, id);
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), "");
  sheet.Lock()->Commit();
  EXPECT_EQ(Rows("id=?", {id}), 0);
}

// A connection the server drops comes back through the data module with its session settings:
// a value too long for its column is refused before and after, never stored cut.
TEST_F(VisitOpenTest, DataConnectionKeepsItsSessionSettingsAfterTheServerDropsIt) {
  // A server whose own default is not strict, as a practice's may be set up: only the session
  // settings refuse the value.
  const QString globalMode = Scalar(db_, "SELECT @@GLOBAL.sql_mode").toString();
  Exec(db_, "SET GLOBAL sql_mode = ''");
  Exec(db_, "DROP TABLE IF EXISTS rovid");
  Exec(db_, "CREATE TABLE rovid (v VARCHAR(5))");
  auto refused = [] {
    try {
      Exec(adatok->Adat(), "INSERT INTO rovid VALUES (?)", {QStringLiteral("0123456789")});
      return false;
    } catch (const SqlError&) {
      return true;
    }
  };
  EXPECT_TRUE(refused());
  const qint64 id = Scalar(adatok->Adat(), "SELECT CONNECTION_ID()").toLongLong();
  Exec(db_, "KILL CONNECTION ?", {id});
  // The statement that meets the dropped connection fails; the ones after it run on a new one.
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_TRUE(refused()) << attempt;
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rovid").toInt(), 0);
  EXPECT_NE(Scalar(adatok->Adat(), "SELECT CONNECTION_ID()").toLongLong(), id);
  EXPECT_EQ(Scalar(adatok->Adat(), "SELECT @@character_set_client").toString(), "utf8mb4");
  Exec(db_, "DROP TABLE rovid");
  Exec(db_, "SET GLOBAL sql_mode = ?", {globalMode});
}

// The link drops right after the server took the day's serial: the serial taken is the one
// returned (or the call fails), never 0 and never one the counter has moved past.
TEST_F(VisitOpenTest, DaySerialSurvivesALinkDroppedAfterItWasTaken) {
  const testsupport::ServerInfo& s = testsupport::Server();
  DroppingRelay relay(s.port);
  ASSERT_GT(relay.Port(), 0);
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, relay.Port(), s.user, s.password, kOpenDb});
  const QDate day(2026, 6, 1);
  EXPECT_EQ(visitday::TakeDaySerial(adatok->Adat(), day), 1);
  relay.Arm("sorsz");
  int serial = -1;
  try {
    serial = visitday::TakeDaySerial(adatok->Adat(), day);
  } catch (const SqlError& e) {
    ADD_FAILURE() << "the serial was taken but not returned: " << e.what();
  }
  EXPECT_TRUE(relay.Dropped());
  EXPECT_EQ(serial, 2);
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz WHERE SDATUM=?", {day}).toInt(), 2);
}
