#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <atomic>
#include <future>
#include <string>

#include "core/adatok.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/login/passwords.h"
#include "core/practice/praxadatdlg.h"
#include "core/practice/praxadatrecord.h"
#include "core/services.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {

const char* const kPraxadatDb = "praxadat_test";

// The edit of a practice-record column: each is named for its column.
QLineEdit* Edit(const TPraxadatDlg& dlg, const QString& column) { return testsupport::Child<QLineEdit>(dlg, column); }

class PraxadatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshAllDatabases(kPraxadatDb);
    testsupport::PointDataModuleAtTestServer(kPraxadatDb);
    merkunit::ServiceLogin = true;
    merkunit::EditionCode = "PR";
  }
  void TearDown() override { merkunit::ServiceLogin = false; }

  static QSqlDatabase Db() { return testsupport::Connect("praxadat_admin", kPraxadatDb); }
  static QString Column(const char* column) {
    // The column name is fixed in the test.
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM praxadat").arg(column)).toString();
  }

  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
};

TEST_F(PraxadatTest, SavedValuesAreStoredReadBackAndLoadedAtOnce) {
  TPraxadatDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), "Minta Háziorvosi Bt.");
  Edit(dlg, "MukodtetoNev")->setText("Őrző Űrsula Bt.");
  Edit(dlg, "SZOLGKOD")->setText("2222333");
  Edit(dlg, "Naplokotet")->setText("3");
  Edit(dlg, "HelyettDatum")->setText("2024.02.29");
  Edit(dlg, "Helyettes1")->setText("Dr. Egy");
  Edit(dlg, "Helyettes1Pecset")->setText("22222");
  Edit(dlg, "EJELusernev")->setText("ejel");
  Edit(dlg, "EJELjelszo")->setText("ejeltitok");
  testsupport::Child<QLineEdit>(dlg, "JelszoEdit")->setText("ujjelszo");
  testsupport::Child<QLineEdit>(dlg, "Helyettes1JelszoEdit")->setText(" helyes1 ");
  ASSERT_TRUE(dlg.OKBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());

  EXPECT_EQ(Column("MukodtetoNev"), "Őrző Űrsula Bt.");
  EXPECT_EQ(Column("HelyettDatum"), "2024-02-29");
  EXPECT_EQ(Column("Helyettes1Pecset"), "22222");
  const QString practice = Column("Jelszo"), substitute = Column("Helyettes1Jelszo");
  EXPECT_TRUE(passwords::IsHashed(practice));
  EXPECT_TRUE(passwords::Matches("ujjelszo", practice));
  EXPECT_TRUE(passwords::Matches("helyes1", substitute));  // kept without the blanks
  // The program state follows at once: the next journal number uses the new volume.
  EXPECT_EQ(merkunit::OperatorName, "Őrző Űrsula Bt.");
  EXPECT_EQ(merkunit::ProviderCode, "2222333");
  EXPECT_EQ(merkunit::JournalNumber(5, QDate(2013, 3, 7)), "03073005");
  EXPECT_EQ(merkunit::EReportLogin.UserName, "ejel");

  // Shown again: the passwords are never shown, and an untouched password edit keeps them.
  TPraxadatDlg again;
  again.FormShow();
  EXPECT_EQ(Edit(again, "HelyettDatum")->text(), "2024.02.29");
  EXPECT_TRUE(testsupport::Child<QLineEdit>(again, "JelszoEdit")->text().isEmpty());
  EXPECT_EQ(testsupport::Child<QLineEdit>(again, "JelszoEdit")->echoMode(), QLineEdit::Password);
  Edit(again, "Orvosnev")->setText("Dr. Másik");
  ASSERT_TRUE(again.OKBtnClick());
  EXPECT_EQ(Column("Jelszo"), practice);
  EXPECT_EQ(Column("Helyettes1Jelszo"), substitute);

  // A substitute taken off the record loses the password as well.
  Edit(again, "Helyettes1")->clear();
  Edit(again, "Helyettes1Pecset")->clear();
  ASSERT_TRUE(again.OKBtnClick());
  EXPECT_TRUE(Column("Helyettes1Jelszo").isEmpty());
}

TEST_F(PraxadatTest, ServiceLoginUnlocksServiceFieldsAndShowsServicePasswords) {
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "service" : "ordinary");
    merkunit::ServiceLogin = service;
    TPraxadatDlg dlg;
    dlg.FormShow();
    for (const char* c : {"OrvosPecset", "SZOLGKOD", "Mukodkod", "Naplokotet"})
      EXPECT_EQ(Edit(dlg, c)->isEnabled(), service) << c;
    EXPECT_EQ(Edit(dlg, "Orvosnev")->isEnabled(), true);
    EXPECT_EQ(Edit(dlg, "OJOTEjelszo")->echoMode(), service ? QLineEdit::Normal : QLineEdit::Password);
    EXPECT_EQ(Edit(dlg, "EJELjelszo")->echoMode(), service ? QLineEdit::Normal : QLineEdit::Password);
  }
  // Ctrl-click shows a masked one in clear; a plain click does not.
  merkunit::ServiceLogin = false;
  TPraxadatDlg dlg;
  dlg.FormShow();
  QLineEdit* e = Edit(dlg, "OJOTEjelszo");
  auto click = [e] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), e->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &press);
  };
  click();
  EXPECT_EQ(e->echoMode(), QLineEdit::Password);
  messages_.SetCtrlHeld(true);
  click();
  EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(Edit(dlg, "EJELjelszo")->echoMode(), QLineEdit::Password);

  // The nurses' button only in the general practice.
  for (const char* edition : {"PR", "GY"}) {
    merkunit::EditionCode = edition;
    TPraxadatDlg d;
    d.FormShow();
    EXPECT_EQ(testsupport::Child<QPushButton>(d, "ApolonokBtn")->isHidden(), QString(edition) == "GY") << edition;
  }
}

TEST_F(PraxadatTest, JournalVolumeStampAndSubstitutionDateChecks) {
  struct Case {
    const char* column;
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"Naplokotet", "1", true},  {"Naplokotet", "9", true},  {"Naplokotet", "0", false},
      {"Naplokotet", "a", false}, {"Naplokotet", "", false},  {"Naplokotet", " ", false},
      {"HelyettDatum", "", true}, {"HelyettDatum", "2023.12.31", true},
      {"HelyettDatum", "2023.13.01", false}, {"HelyettDatum", "31.12.2023", false},
      // The stamp every statutory file carries in five places: typing stops at five.
      {"OrvosPecset", "12345", true}, {"OrvosPecset", "", true}, {"OrvosPecset", "1234", false},
      {"OrvosPecset", "1234a", false}, {"OrvosPecset", "1234567", true},
  };
  TPraxadatDlg dlg;
  dlg.FormShow();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " '" + c.text + "'");
    messages_.Clear();
    Edit(dlg, c.column)->setText(c.text);
    const QString column = c.column;
    const bool date = column == "HelyettDatum", stamp = column == "OrvosPecset";
    EXPECT_EQ(date ? dlg.HelyettDatumExit() : stamp ? dlg.OrvosPecsetExit() : dlg.NaplokotetExit(), c.ok);
    if (c.ok) {
      EXPECT_TRUE(messages_.Messages().empty());
    } else {
      ASSERT_EQ(messages_.Messages().size(), 1u);
      EXPECT_EQ(messages_.Last().text, date    ? "A dátum formája: ÉÉÉÉ.HH.NN"
                                       : stamp ? "Az orvos pecsétszáma 5 számjegyből áll!"
                                               : "A kötetszám 1 és 9 közötti szám lehet!");
      EXPECT_EQ(messages_.Last().caption, date ? "Érvénytelen dátum!" : "Hiba!");
    }
    if (stamp) {
      EXPECT_LE(Edit(dlg, c.column)->text().size(), 5);
    }
    Edit(dlg, c.column)->setText(date ? "" : stamp ? "12345" : "1");
  }
  // OK with a stamp of another width writes nothing and stays open.
  Edit(dlg, "OrvosPecset")->setText("1234");
  Edit(dlg, "MukodtetoNev")->setText("Nem mentett");
  EXPECT_FALSE(dlg.OKBtnClick());
  EXPECT_EQ(Column("MukodtetoNev"), "Minta Háziorvosi Bt.");
  Edit(dlg, "OrvosPecset")->setText("12345");
  messages_.Clear();
  // OK with a bad value writes nothing and stays open.
  Edit(dlg, "HelyettDatum")->setText("2023.02.30");
  Edit(dlg, "MukodtetoNev")->setText("Nem mentett");
  EXPECT_FALSE(dlg.OKBtnClick());
  EXPECT_EQ(Column("MukodtetoNev"), "Minta Háziorvosi Bt.");
}

TEST_F(PraxadatTest, ExitChecksRunWhenTheFieldIsLeftNotWhenTheWindowIs) {
  TPraxadatDlg dlg;
  dlg.FormShow();
  dlg.show();
  Edit(dlg, "Naplokotet")->setText("0");
  Edit(dlg, "HelyettDatum")->setText("2023.13.01");
  struct Case {
    Qt::FocusReason reason;
    bool checked;
  };
  const Case cases[] = {{Qt::TabFocusReason, true},           {Qt::MouseFocusReason, true},
                        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false}};
  for (const Case& c : cases) {
    for (const char* column : {"Naplokotet", "HelyettDatum"}) {
      SCOPED_TRACE(std::string(column) + " reason " + std::to_string(c.reason));
      messages_.Clear();
      QFocusEvent out(QEvent::FocusOut, c.reason);
      QApplication::sendEvent(Edit(dlg, column), &out);
      EXPECT_EQ(messages_.Messages().size(), c.checked ? 1u : 0u);
    }
  }
}

TEST_F(PraxadatTest, HelpButtonOpensTheDialogsTopic) {
  int opened = 0;
  const QString topic = servicekeys::help::Topic(390);
  services::Register(topic, [&] { ++opened; });
  TPraxadatDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(merkunit::WithoutAccelerator(testsupport::Child<QPushButton>(dlg, "SugoBtn")->text()), "Súgó");
  testsupport::Child<QPushButton>(dlg, "SugoBtn")->click();
  services::Unregister(topic);
  EXPECT_EQ(opened, 1);
}

TEST_F(PraxadatTest, NewPasswordsMustDifferFromEveryOtherLoginPassword) {
  Exec(Db(), "UPDATE praxadat SET Jelszo=?, Helyettes2='Dr. Kettő', Helyettes2Pecset='33333', "
             "Helyettes2Jelszo=?", {passwords::HashPassword("titok"), passwords::HashPassword("helyes2")});
  Exec(Db(), "INSERT INTO apolok (nev, jelszo) VALUES ('Nagy Anna', ?)", {passwords::HashPassword("apolo1")});
  struct Case {
    const char* practice;
    const char* substitute1;
    bool refused;
  };
  const Case cases[] = {
      {"", "titok", true},        // the practice password
      {"", " helyes2", true},     // another substitute's
      {"apolo1", "", true},       // a nurse's
      {"kozos", "kozos", true},   // the same new one twice
      {"helyes2", "", true},
      {"", "Titok", false},       // letter case counts
      {"titok", "", false},       // its own old value may be set again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.practice) + " / " + c.substitute1);
    messages_.Clear();
    const QString before = Column("Helyettes1Jelszo");
    TPraxadatDlg dlg;
    dlg.FormShow();
    Edit(dlg, "Helyettes1")->setText("Dr. Egy");
    testsupport::Child<QLineEdit>(dlg, "JelszoEdit")->setText(c.practice);
    testsupport::Child<QLineEdit>(dlg, "Helyettes1JelszoEdit")->setText(c.substitute1);
    EXPECT_EQ(dlg.OKBtnClick(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(messages_.Texts(), QStringList{"Ilyen jelszó már van a rendszerben. Válasszon mást."});
      EXPECT_EQ(Column("Helyettes1Jelszo"), before);
    }
    Exec(Db(), "UPDATE praxadat SET Jelszo=?, Helyettes1Jelszo=NULL", {passwords::HashPassword("titok")});
  }
}

TEST_F(PraxadatTest, FailedSaveKeepsTheDialogOpenWithTheTypedValues) {
  TPraxadatDlg dlg;
  dlg.FormShow();
  merkunit::LoadPracticeData();
  Exec(Db(), "ALTER TABLE praxadat DROP COLUMN Email");  // the write will fail
  Edit(dlg, "MukodtetoNev")->setText("Új név");
  testsupport::Child<QLineEdit>(dlg, "JelszoEdit")->setText("ujjelszo");
  EXPECT_FALSE(dlg.OKBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith("Adatbázis hiba!\r"));
  EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), "Új név");
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "JelszoEdit")->text(), "ujjelszo");
  EXPECT_EQ(merkunit::OperatorName, "Minta Háziorvosi Bt.");
  EXPECT_EQ(Column("Jelszo"), "demo");  // nothing written
}

// A value the database cannot hold is the user's to mend: a warning naming the field as the
// form does, the dialog open with what was typed, nothing written.
TEST_F(PraxadatTest, AValueTheDatabaseRefusesIsAWarningNamingTheField) {
  TPraxadatDlg dlg;
  dlg.FormShow();
  Edit(dlg, "MukodtetoNev")->setText(QString::fromUtf8("Új név €"));
  EXPECT_FALSE(dlg.OKBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(QString::fromUtf8("A(z) „Szolgáltató neve” mezőben álló „€” karakter")))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), QString::fromUtf8("Új név €"));
  EXPECT_EQ(Column("MukodtetoNev"), "Minta Háziorvosi Bt.");
}

TEST_F(PraxadatTest, OlderDatabaseWithoutSubstitutePasswordColumnsStillSaves) {
  // A restored database from before the substitutes' passwords, reached by an account that
  // may write rows but not change tables.
  Exec(Db(), "ALTER TABLE praxadat DROP COLUMN Helyettes2Jelszo, DROP COLUMN Helyettes3Jelszo");
  for (const char* host : {"%", "localhost", "127.0.0.1"}) {
    Exec(Db(), QStringLiteral("CREATE OR REPLACE USER 'praxrw'@'%1' IDENTIFIED BY 'rw'").arg(host));
    Exec(Db(), QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO 'praxrw'@'%2'").arg(kPraxadatDb, host));
  }
  const testsupport::ServerInfo& s = testsupport::Server();
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, s.port, "praxrw", "rw", kPraxadatDb});

  TPraxadatDlg dlg;
  dlg.FormShow();
  Edit(dlg, "MukodtetoNev")->setText("Régi adatbázis Bt.");
  EXPECT_TRUE(dlg.OKBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(Column("MukodtetoNev"), "Régi adatbázis Bt.");
  EXPECT_EQ(merkunit::OperatorName, "Régi adatbázis Bt.");
  // A password that has no column to go to is not silently dropped.
  testsupport::Child<QLineEdit>(dlg, "Helyettes2JelszoEdit")->setText("helyes2");
  EXPECT_FALSE(dlg.OKBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith("Adatbázis hiba!"));

  adatok->Disconnect(Tadatok::AdatConnection);
  for (const char* host : {"%", "localhost", "127.0.0.1"})
    Exec(Db(), QStringLiteral("DROP USER 'praxrw'@'%1'").arg(host));
}

TEST_F(PraxadatTest, UnreadableRecordIsReportedAndTheDialogNotOpened) {
  Exec(Db(), "DROP TABLE praxadat");
  EXPECT_NO_THROW(ShowPraxadatDlg());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(PraxadatDlg, nullptr);
}

// Another workstation stored the practice's row after this dialog read it (a field changed there;
// the first row of an empty table there): this save writes nothing, says so and keeps what was
// typed; asked again, it shows what is stored.
TEST_F(PraxadatTest, ARowStoredElsewhereMeanwhileIsNotOverwritten) {
  struct Case {
    const char* what;
    bool empty;
    const char* there;
    const char* told;
  };
  const Case cases[] = {
      {"changed", false, "UPDATE praxadat SET MukodtetoNev='Ott Bt.'",
       "A rekordot időközben egy másik munkaállomáson módosították (Szolgáltató neve)."},
      {"first", true, "INSERT INTO praxadat (MukodtetoNev, Naplokotet) VALUES ('Ott Bt.', '1')",
       "Ezt a rekordot időközben egy másik munkaállomáson már rögzítették."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::FreshAllDatabases(kPraxadatDb);
    messages_.Clear();
    if (c.empty) Exec(Db(), "DELETE FROM praxadat");
    TPraxadatDlg dlg;
    dlg.FormShow();
    Edit(dlg, "MukodtetoNev")->setText("Itt Bt.");
    Edit(dlg, "Naplokotet")->setText("2");
    testsupport::OtherWorkstation<bool> there(QStringLiteral("praxadat_there"), QString::fromLatin1(kPraxadatDb),
                                              [&c](const QSqlDatabase& db) {
                                                Exec(db, QString::fromUtf8(c.there));
                                                return true;
                                              });
    ASSERT_TRUE(there.Result());

    messages_.No();
    EXPECT_FALSE(dlg.OKBtnClick());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Last().text.startsWith(QString::fromUtf8(c.told))) << messages_.Last().text.toStdString();
    EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), "Itt Bt.");
    EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM praxadat").toInt(), 1);
    EXPECT_EQ(Column("MukodtetoNev"), "Ott Bt.");

    messages_.Yes();
    EXPECT_FALSE(dlg.OKBtnClick());
    EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), "Ott Bt.");
  }
}

// Two workstations store the practice's first row at once: the one that stores second finds the
// first one's row, however long that takes to commit, and is told so; the table keeps one row.
// The first workstation is held at its commit by the server's commit block (BACKUP STAGE
// BLOCK_COMMIT lets it write its row, not commit it): a second store that looks for the row
// before that commit finds none and stores its own.
TEST_F(PraxadatTest, TheFirstRowStoredAtOnceOnTwoWorkstationsIsStoredOnce) {
  Exec(Db(), "DELETE FROM praxadat");
  TPraxadatDlg dlg;
  dlg.FormShow();
  Edit(dlg, "MukodtetoNev")->setText("Itt Bt.");
  Edit(dlg, "Naplokotet")->setText("2");
  const qint64 here = testsupport::ConnectionId(adatok->Adat());

  // Commits are blocked until the store here is seen waiting on a lock (or has ended).
  std::promise<void> blocking;
  std::atomic<bool> storedHere = false;
  testsupport::OtherWorkstation<bool> commits(
      QStringLiteral("praxadat_commits"), QString::fromLatin1(kPraxadatDb), [&](const QSqlDatabase& db) {
        try {
          Exec(db, "BACKUP STAGE START");
          Exec(db, "BACKUP STAGE BLOCK_COMMIT");
        } catch (...) {
          blocking.set_exception(std::current_exception());
          throw;
        }
        blocking.set_value();
        const bool waited = testsupport::WaitUntilWaitingOnLock(db, here, [&] { return storedHere.load(); });
        Exec(db, "BACKUP STAGE END");
        return waited;
      });
  blocking.get_future().get();
  testsupport::OtherWorkstation<std::string> there(
      QStringLiteral("praxadat_there"), QString::fromLatin1(kPraxadatDb), [](const QSqlDatabase& db) {
        praxadatrecord::TPraxadat record = praxadatrecord::Read(db);
        record.fields["MukodtetoNev"] = "Ott Bt.";
        record.fields["Naplokotet"] = "1";
        try {
          praxadatrecord::Save(db, record, {});
          return std::string("stored");
        } catch (const platform::sql::SqlError& e) {
          return e.Message().toStdString();
        }
      });
  ASSERT_TRUE(there.WaitUntilBlocked());  // its row written, its commit held

  messages_.No();
  const bool stored = dlg.OKBtnClick();
  storedHere = true;
  EXPECT_TRUE(commits.Result());
  EXPECT_EQ(there.Result(), "stored");
  EXPECT_EQ(testsupport::RowTexts(Db(), "SELECT MukodtetoNev, Naplokotet FROM praxadat").join("; ").toStdString(),
            "Ott Bt.|1");
  EXPECT_FALSE(stored);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették."))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(Edit(dlg, "MukodtetoNev")->text(), "Itt Bt.");
}

TEST_F(PraxadatTest, EmptyTableGetsItsRowOnSave) {
  Exec(Db(), "DELETE FROM praxadat");
  TPraxadatDlg dlg;
  dlg.FormShow();
  EXPECT_TRUE(Edit(dlg, "MukodtetoNev")->text().isEmpty());
  Edit(dlg, "MukodtetoNev")->setText("Új praxis");
  Edit(dlg, "Naplokotet")->setText("2");
  ASSERT_TRUE(dlg.OKBtnClick());
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM praxadat").toInt(), 1);
  EXPECT_EQ(merkunit::JournalVolume, "2");
}

}  // namespace
