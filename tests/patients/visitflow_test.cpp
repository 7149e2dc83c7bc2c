// The main road, offscreen: log in to the practice, then through the consultation loop with the
// real picker and the real visit sheet shown modally: pick a patient, open the visit, add a
// diagnosis, save, close; pick the patient again and find the saved visit reopened.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "core/adatok.h"
#include "core/connlist.h"
#include "core/jelszodlg.h"
#include "core/mainmenu.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/betegvaldlg.h"
#include "patients/register.h"
#include "patients/rendelesdlg.h"
#include "patients/visitservices.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {
const char* const kDb = "visitflow_test";

// The connection list keeps at most four port digits, while the test server listens on a
// free (five-digit) port: a small forwarder on a four-digit port stands in between.
class PortForwarder {
 public:
  // Picks random ports from 2000 to 9999 until one binds and listens on loopback. It gives up
  // after 200 tries, leaving Port() at 0. SO_REUSEADDR lets a port still in TIME_WAIT be taken
  // again. Once listening, the accept loop runs on a detached thread that keeps using this object.
  explicit PortForwarder(int target) : target_(target) {
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> pick(2000, 9999);
    for (int attempt = 0; attempt < 200 && port_ == 0; ++attempt) {
      int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      int one = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const int port = pick(rng);
      a.sin_port = htons(static_cast<uint16_t>(port));
      if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 16) == 0) {
        listen_ = fd;
        port_ = port;
      } else {
        ::close(fd);
      }
    }
    if (port_ != 0) std::thread([this] { AcceptLoop(); }).detach();
  }
  int Port() const { return port_; }

 private:
  // Each accepted client gets its own new connection to the target port. If that connect fails,
  // the client is dropped and the loop waits for the next one. Each pair is pumped on its own
  // detached thread, so several connections can be open at once.
  void AcceptLoop() {
    for (;;) {
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(target_));
      if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(client);
        ::close(server);
        continue;
      }
      std::thread([client, server] { Pump(client, server); }).detach();
    }
  }
  // Copies bytes both ways between the two sockets until a read returns end of file or an error,
  // or a write fails; then both sockets are closed. poll waits with no timeout, so an idle
  // connection just blocks this thread.
  static void Pump(int a, int b) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    char buf[16384];
    for (;;) {
      if (::poll(fds, 2, -1) < 0) break;
      bool done = false;
      for (int i = 0; i < 2 && !done; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
        if (n <= 0) {
          done = true;
          break;
        }
        // A short write is retried from the offset it reached, so one read of up to 16384 bytes
        // may take several writes before the next poll.
        for (ssize_t off = 0; off < n;) {
          const ssize_t w = ::write(fds[1 - i].fd, buf + off, static_cast<size_t>(n - off));
          if (w <= 0) {
            done = true;
            break;
          }
          off += w;
        }
      }
      if (done) break;
    }
    ::close(a);
    ::close(b);
  }
  int target_;
  // listen_ stays -1 and port_ stays 0 when no port could be taken; target_ is the real server's
  // port.
  int listen_ = -1;
  int port_ = 0;
};


QString S(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(VisitFlow, LogInPickOpenAddSaveCloseReopen) {
  testsupport::FreshAllDatabases(kDb);
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  // Static and never deleted because the detached accept and pump threads keep using it after the
  // test returns. A later run of this test in the same process reuses the same forwarder.
  static PortForwarder* forwarder = new PortForwarder(testsupport::Server().port);  // lives on
  ASSERT_NE(forwarder->Port(), 0);
  // Created only when absent and deleted at the end, so the global is null again for other tests.
  if (!adatok) adatok = new Tadatok;
  // The connection file gives the forwarder's port as text, so the login reaches the test database
  // through it.
  connlist::WriteConnectionFile(dir.File("DBconns.dat"),
                                {{S("Minta praxis"), kDb, "127.0.0.1", QString::number(forwarder->Port()), {}, {}}});
  {
    // The demo practice's password.
    TJelszoDlg login;
    ASSERT_TRUE(login.FormShow());
    login.Edit1->setText("demo");
    login.BitBtn1Click();
    ASSERT_EQ(login.Outcome(), TJelszoDlg::TOutcome::Accepted) << script.Texts().join("|").toStdString();
  }
  EXPECT_EQ(merkunit::CurrentDoctorStamp, "12345");
  script.Clear();
  QSqlDatabase db = testsupport::Connect("visitflow_admin", kDb);
  // patient keeps the new row's id, which the picker steps and the SQL checks below use. The
  // second patient gives the picker more than one row to choose from.
  const int patient = int(platform::sql::RowWriter(db, "beteg")
                              .Set("NEV", S("Kovács Anna")).Set("SZULDATUM", QDate(1975, 3, 14))
                              .Set("TAJ", "123456788").Set("karton", 1001).Insert());
  platform::sql::RowWriter(db, "beteg").Set("NEV", S("Szabó Béla")).Set("SZULDATUM", QDate(1960, 1, 2)).Insert();
  // These must be set before the menu opens the picker; they are undone after the checks by
  // clearing the handlers and the picker hook.
  merkunit::EditionCode = "PR";
  RegisterPatientServices();
  RegisterVisitServices();

  // step walks the dialogs in order: 0 picks the patient, 1 fills and saves the visit, 2 picks
  // again, 3 checks the reopened visit and leaves it, 4 closes the picker. 5 means the whole loop
  // ran.
  int step = 0;
  QString failure;
  QTimer driver;
  // Fires every 5 ms while the modal dialogs run their own event loops. Each tick acts only when
  // the dialog its step waits for is visible; otherwise it returns and tries again on the next
  // tick.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    const bool pickerUp = BetegvalDlg && BetegvalDlg->isVisible();
    const bool sheetUp = RendelesDlg && RendelesDlg->isVisible();
    switch (step) {
      case 0:
      case 2:
        if (!pickerUp) return;
        BetegvalDlg->SetCurrentRow(BetegvalDlg->qBeteg->RowOfPatient(patient));
        BetegvalDlg->OKBtn->click();
        ++step;
        return;
      case 1:
        if (!sheetUp) return;
        // "j0690" typed in lower case and confirmed with Enter must add exactly one diagnosis row;
        // the later checks expect it stored as "J0690".
        RendelesDlg->PanaszEdit->setPlainText(S("Torokfájás"));
        RendelesDlg->BNOEdit->setText("j0690");
        emit RendelesDlg->BNOEdit->returnPressed();
        if (RendelesDlg->BnoVirtualTable->Count() != 1) failure = "the diagnosis was not added";
        // step is advanced before the click, so a tick that arrives while the click is still being
        // handled already sees the next step.
        ++step;
        RendelesDlg->RogzitBtn->click();
        return;
      case 3:
        if (!sheetUp) return;
        // The sheet must report that it loaded the saved row for this patient, not a new one.
        if (!rendelesdlg::VisitRowExisted) failure = "the saved row was not reopened";
        if (RendelesDlg->BnoVirtualTable->Count() != 1 || RendelesDlg->BnoVirtualTable->Rows()[0].Bno != "J0690")
          failure = "the diagnosis was not shown again";
        if (RendelesDlg->PanaszEdit->toPlainText() != S("Torokfájás")) failure = "the complaint was not shown again";
        ++step;
        // The prepared Yes answers the question the cancel button asks. The final check expects
        // that question to be the only message shown after login.
        script.Yes();  // "Rögzítés nélkül kilép?"
        RendelesDlg->MegsemBtn->click();
        return;
      case 4:
        if (!pickerUp) return;
        ++step;
        BetegvalDlg->MegsemBtn->click();
        return;
      default:
        return;
    }
  });
  driver.start(5);
  QMainWindow window;
  TMainMenu menu(&window);
  menu.RendelesMenuClick();
  driver.stop();

  EXPECT_EQ(step, 5);
  EXPECT_EQ(failure, "");
  // Closing the sheet must have reset the global pointer to null.
  EXPECT_EQ(RendelesDlg, nullptr);
  // One visit row for the patient shows that the second opening reused the saved row instead of
  // inserting another. Its journal number must be the first one of today.
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM rendel WHERE betegid=?", {patient}).toInt(), 1);
  EXPECT_EQ(Scalar(db, "SELECT naploszam FROM rendel WHERE betegid=?", {patient}).toString(),
            merkunit::JournalNumber(1, QDate::currentDate()));
  EXPECT_EQ(Scalar(db, "SELECT bno FROM bno_has_rendel").toString(), "J0690");
  EXPECT_EQ(script.Texts(), QStringList({S("Rögzítés nélkül kilép?")}));
  // Clearing the registrations and the global data leaves no handler or hook behind for other
  // tests in the same process.
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
  delete adatok;
  adatok = nullptr;
}
