// The schema mend on a practice database of an older version: the memo column, the learned
// pairs merged under their unique key with nothing learned lost, and the narcotics serials made
// unique only where no two notices share one (those are left as printed, and reported); the
// care-programme and screening columns added to older tables with their rows kept.
#include <gtest/gtest.h>

#include "core/mainwindow/schemamend.h"
#include "core/routines/lookups.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/text.h"

namespace {

constexpr const char* kDb = "schemamend_test";

class SchemaMend : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshDatabase(kDb, "practice");
    db_ = testsupport::Connect("schemamend", kDb);
  }
  void Run(const char* sql, const QVariantList& values = {}) { platform::sql::Run(db_, QString::fromUtf8(sql), values); }
  QStringList Rows(const char* sql) { return testsupport::RowTexts(db_, QString::fromUtf8(sql)); }
  // The database as an older version left it: no memo, no fitness examinations, plain keys,
  // duplicates in both tables.
  void MakeOld() {
    Run("ALTER TABLE beteg DROP COLUMN memo");
    Run("ALTER TABLE beutalo DROP COLUMN TOV_OK, DROP COLUMN TOV_IR, DROP COLUMN TOV_ESZK, DROP COLUMN TOV_BNO, "
        "DROP COLUMN KT_UT, DROP COLUMN SZOVEG, DROP COLUMN surgosseg");
    Run("DROP TABLE beutsabl");
    Run("DROP TABLE intkedvenc");
    Run("INSERT INTO beutalo (RendelID, Tipus, Cel, betegid, datum) VALUES (7, 0, 'Belgyógyászat', 3, '2024-03-05')");
    Run("DROP TABLE jogsi");
    Run("DROP TABLE lofegyver, sulyosfogy, oteveslap");
    Run("DROP TABLE orszi");
    Run("ALTER TABLE bno_ttt DROP INDEX bno_ttt_pair, ADD KEY bno_ttt_pair (ttt, bno)");
    Run("ALTER TABLE kabszer DROP INDEX kabszer_ev, ADD KEY kabszer_ev (EV, SORSZAM)");
    Run("ALTER TABLE recept DROP INDEX recept_gysznev");
    Run("ALTER TABLE rendel DROP INDEX rendel_nap, ADD KEY rendel_rdatum (rdatum)");
    Run("ALTER TABLE beutalo DROP INDEX beutalo_datum");
    Run("INSERT INTO bno_ttt (ttt, bno, gyakorisag) VALUES ('111', 'I10H0', 3), ('111', 'I10H0', 4), "
        "('111', 'J0190', 2), ('', 'M5410', 1), ('', 'M5410', 1), ('111', 'i10h0', 5)");
  }
  QSqlDatabase db_;
};

TEST_F(SchemaMend, AnOlderDatabaseGetsItsColumnAndKeysWithNothingLearnedLost) {
  MakeOld();
  Run("INSERT INTO kabszer (EV, SORSZAM, KODSZAM) VALUES ('26', 1, 'a'), ('26', 2, 'b'), ('25', 1, 'c')");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  EXPECT_TRUE(merkunit::ColumnExists("beteg", "memo", db_));
  // The referral columns join the rows already stored, which keep what they had.
  Run("INSERT INTO beutalo (RendelID, Tipus, Cel, betegid, datum, TOV_OK, TOV_IR, TOV_ESZK, TOV_BNO, KT_UT, SZOVEG, "
      "surgosseg) VALUES (8, 0, 'Sebészet', 3, '2024-03-06', '4', '123451234', '5', 'I10H0', '12345678901', 'x', 2)");
  EXPECT_EQ(Rows("SELECT RendelID, Cel, TOV_IR, KT_UT, surgosseg FROM beutalo ORDER BY id"),
            QStringList({testsupport::S("7|Belgyógyászat|<NULL>|<NULL>|<NULL>"),
                         testsupport::S("8|Sebészet|123451234|12345678901|2")}));
  Run("INSERT INTO beutsabl (tipus, SABLONNEV, CEL, SZOVEG) VALUES (0, 'Szemészet', 'Szemészet', 'Kérem')");
  // The institution favourites: one row per code.
  Run("INSERT INTO intkedvenc (szkod, gyakorisag) VALUES ('010110100', 1)");
  EXPECT_THROW(Run("INSERT INTO intkedvenc (szkod, gyakorisag) VALUES ('010110100', 1)"), platform::sql::SqlError);
  // The fitness examinations' table: one examination a patient, day and kind.
  EXPECT_TRUE(merkunit::ColumnExists("jogsi", "CSOPORT", db_));
  Run("INSERT INTO jogsi (betegID, hajo, DATUM) VALUES (1, 0, '2026-05-07'), (1, 1, '2026-05-07')");
  EXPECT_THROW(Run("INSERT INTO jogsi (betegID, hajo, DATUM) VALUES (1, 0, '2026-05-07')"), platform::sql::SqlError);
  // The firearms, disability and five-year tables, the last with one sheet a child.
  EXPECT_TRUE(merkunit::ColumnExists("lofegyver", "StatuszValt", db_));
  EXPECT_TRUE(merkunit::ColumnExists("sulyosfogy", "RogzDatum", db_));
  Run("INSERT INTO oteveslap (idBeteg) VALUES (4)");
  EXPECT_THROW(Run("INSERT INTO oteveslap (idBeteg) VALUES (4)"), platform::sql::SqlError);
  // The expert-institute referrals' table, from its own schema file.
  EXPECT_TRUE(merkunit::ColumnExists("orszi", "Oltozkodes", db_));
  // A pair counts in one row, the oldest, with every count added (the collation ignores case).
  EXPECT_EQ(Rows("SELECT ttt, bno, gyakorisag FROM bno_ttt ORDER BY id"),
            QStringList({"111|I10H0|12", "111|J0190|2", "|M5410|2"}));
  EXPECT_THROW(Run("INSERT INTO bno_ttt (ttt, bno) VALUES ('111', 'J0190')"), platform::sql::SqlError);
  EXPECT_THROW(Run("INSERT INTO kabszer (EV, SORSZAM) VALUES ('26', 2)"), platform::sql::SqlError);
  // The drug list's key, so that one drug's prescriptions are read without a scan.
  EXPECT_EQ(Rows("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
                 "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='recept' AND INDEX_NAME='recept_gysznev'"),
            QStringList({"gysznev,rpdatum"}));
  // The yearly statistics' keys: the visits' day key widened in place of the old one.
  EXPECT_EQ(Rows("SELECT TABLE_NAME, INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
                 "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA=DATABASE() AND "
                 "INDEX_NAME IN ('rendel_nap', 'rendel_rdatum', 'beutalo_datum') GROUP BY 1, 2 ORDER BY 1, 2"),
            QStringList({"beutalo|beutalo_datum|datum", "rendel|rendel_nap|rdatum,betegid,ell_hely"}));
  // Run again, it finds nothing to do.
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM bno_ttt"), QStringList({"3"}));
}

// Two tables share one file: when only the second is missing, only its CREATE runs.
TEST_F(SchemaMend, OnlyTheMissingTableOfASharedFileIsCreated) {
  Run("INSERT INTO lofegyver (Betegid, Datum) VALUES (1, '2026-05-07')");
  Run("DROP TABLE sulyosfogy");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_TRUE(merkunit::ColumnExists("sulyosfogy", "fVeglIdeigl", db_));
  EXPECT_EQ(Rows("SELECT Betegid FROM lofegyver"), QStringList({"1"}));
}

// A master database installed before the disease statistics gets their tables with the sample
// groups; a table already there keeps its rows.
TEST_F(SchemaMend, AMasterDatabaseWithoutTheDiseaseGroupsGetsThemWithTheirSampleRows) {
  testsupport::FreshDatabase("Torzsek", "torzsek");
  Run("DROP TABLE Torzsek.evesjel2");
  Run("DELETE FROM Torzsek.evesjel WHERE BNO1<>'E10'");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  EXPECT_EQ(Rows("SELECT BNO1, BNO2 FROM Torzsek.evesjel2 WHERE Betegseg='Cukorbetegség'"),
            QStringList({"E10|E14ZZ"}));
  EXPECT_EQ(Rows("SELECT BNO1 FROM Torzsek.evesjel"), QStringList({"E10"}));
}

TEST_F(SchemaMend, NoticesSharingASerialKeepItAndAreReported) {
  MakeOld();
  Run("INSERT INTO kabszer (EV, SORSZAM, KODSZAM) VALUES ('26', 1, 'a'), ('26', 1, 'b'), ('26', 2, 'c'), "
      "('25', 4, 'd'), ('25', 4, 'e'), ('25', NULL, 'f'), ('25', NULL, 'g')");
  const QStringList undone = schemamend::Mend(db_);
  ASSERT_EQ(undone.size(), 1);
  EXPECT_EQ(undone[0], testsupport::S("Az ellenőrzött szerek értesítőinél több értesítő kapta ugyanazt a sorszámot "
                                      "(év/sorszám: 25/4, 26/1). Ezeket nem számozzuk át, az új értesítők "
                                      "sorszáma így is egyedi lesz."));
  // The other steps were done; the notices are as they were.
  EXPECT_TRUE(merkunit::ColumnExists("beteg", "memo", db_));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM bno_ttt"), QStringList({"3"}));
  EXPECT_EQ(Rows("SELECT KODSZAM FROM kabszer ORDER BY ID"), QStringList({"a", "b", "c", "d", "e", "f", "g"}));
  EXPECT_TRUE(schemamend::Needed(db_));

  // Once the practice has settled the shared serials, the next start adds the key.
  Run("UPDATE kabszer SET SORSZAM=3 WHERE KODSZAM='b'");
  Run("UPDATE kabszer SET SORSZAM=5 WHERE KODSZAM='e'");
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  EXPECT_THROW(Run("INSERT INTO kabszer (EV, SORSZAM) VALUES ('26', 3)"), platform::sql::SqlError);
}

TEST_F(SchemaMend, AnOlderSickPayTableGetsTheCaseColumnsAndTellsTAndTApart) {
  Run("ALTER TABLE tappenz DROP KEY tappenz_naplo, DROP COLUMN Ev, DROP COLUMN ENAPLOSZAM, DROP COLUMN TORVOS, "
      "DROP COLUMN TNEV, DROP COLUMN TKIO, DROP COLUMN GYEREKTAJ, DROP COLUMN BETEGNEME, DROP COLUMN TPTAJ, "
      "DROP COLUMN BETEGKORA, DROP COLUMN TNAPOK, DROP COLUMN KIIRMODJA, DROP COLUMN F_JELENTVE, "
      "DROP COLUMN M_JELENTVE, MODIFY FLAG CHAR(1) NULL");
  Run("INSERT INTO tappenz (betegID, tnaploszam, TVDATUM, FLAG) VALUES (1, 5, '2024-01-02', 't'), "
      "(1, 6, '2024-02-02', 'T'), (1, 7, '2024-03-02', NULL)");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  // The rows keep what they had; the reported flags start false.
  EXPECT_EQ(Rows("SELECT tnaploszam, FLAG, F_JELENTVE, M_JELENTVE, Ev, TNEV FROM tappenz ORDER BY id"),
            QStringList({"5|t|0|0|<NULL>|<NULL>", "6|T|0|0|<NULL>|<NULL>", "7|<NULL>|0|0|<NULL>|<NULL>"}));
  EXPECT_EQ(Rows("SELECT tnaploszam FROM tappenz WHERE FLAG='t'"), QStringList({"5"}));
}

TEST_F(SchemaMend, AnOlderCareTableGetsTheProgrammeColumnsWithItsRowsKept) {
  Run("DROP TABLE gondozas");
  Run("CREATE TABLE gondozas (id INT NOT NULL AUTO_INCREMENT, betegID INT NOT NULL, bno VARCHAR(5) NULL, "
      "vege DATE NULL, PRIMARY KEY (id))");
  Run("INSERT INTO gondozas (betegID, bno, vege) VALUES (7, 'I10H0', NULL), (7, 'E1190', '2024-05-06')");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  Run("UPDATE gondozas SET TAJ='123456788', ORVKOD='12345', Miota='2019 tavasza', KEZDETE='2024-01-02', "
      "NAPLOSZAM='0102A001', GONDKOD='01B', KEZD_OKA='H', VEGOKA='G', VEGENAPLO='0506A003' WHERE id=2");
  EXPECT_EQ(Rows("SELECT betegID, bno, vege, GONDKOD, KEZD_OKA, VEGOKA, VEGENAPLO FROM gondozas ORDER BY id"),
            QStringList({"7|I10H0|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>", "7|E1190|2024-05-06|01B|H|G|0506A003"}));
}

TEST_F(SchemaMend, AnOlderVaccinationTableGetsTheCardsColumnsAndBatchMemoryKeepingItsDoses) {
  Run("DROP TABLE oltas_gysz");
  Run("ALTER TABLE oltasok DROP COLUMN kotelezo, DROP COLUMN oltoorvos, DROP COLUMN oltasbeadasModja, "
      "DROP COLUMN oltasbeadasHelye, DROP COLUMN OENO, DROP COLUMN Ingyenes, DROP COLUMN indikacioAzon");
  Run("INSERT INTO oltasok (betegID, datum, oltoanyag, gyariszam, eletkorkod) VALUES (7, '2015-06-01', 'BCG', 'B7', 1)");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  EXPECT_EQ(Rows("SELECT betegID, kotelezo, datum, oltoanyag, gyariszam, eletkorkod, oltoorvos, OENO FROM oltasok"),
            QStringList({"7|0|2015-06-01|BCG|B7|1|<NULL>|<NULL>"}));
  Run("INSERT INTO oltasok (betegID, kotelezo, oltoorvos, oltasbeadasModja, oltasbeadasHelye, OENO, Ingyenes, "
      "indikacioAzon) VALUES (8, 1, '12345', 'im', 'BF', '99901', 0, '12')");
  Run("INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (1, 'X1')");
  EXPECT_THROW(Run("INSERT INTO oltas_gysz (idOltoanyag, utolso_gysz) VALUES (1, 'X2')"), platform::sql::SqlError);
}

TEST_F(SchemaMend, AnOlderScreeningTableGetsTheScreeningColumnsWithItsDaysKept) {
  Run("DROP TABLE szures");
  Run("CREATE TABLE szures (id INT NOT NULL AUTO_INCREMENT, betegid INT NOT NULL, datum DATE NULL, "
      "PRIMARY KEY (id), KEY szures_beteg (betegid, datum))");
  Run("INSERT INTO szures (betegid, datum) VALUES (7, '2023-04-05')");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  Run("INSERT INTO szures (betegid, datum, ST21EV, RSORSZAM, SULY, MAGASSAG, HASKORF, RR_SYST, RR_DIAST, BNO, "
      "STATUS, SZURKODOK) VALUES (7, '2025-04-07', 1, 12, 80, 180, 94, 135, 85, 'U9990', 'Neg. status.', "
      "'211212213')");
  EXPECT_EQ(Rows("SELECT betegid, datum, ST21EV, RSORSZAM, SULY, RR_DIAST, BNO, STATUS, SZURKODOK FROM szures "
                 "ORDER BY id"),
            QStringList({"7|2023-04-05|0|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>",
                         "7|2025-04-07|1|12|80|85|U9990|Neg. status.|211212213"}));
}

TEST_F(SchemaMend, ADatabaseWithoutTheNurserySheetsGetsTheTableWithOneSheetPerChild) {
  Run("DROP TABLE Bolcsode");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  Run("INSERT INTO Bolcsode (Betegid, SzulSuly, F1) VALUES (7, '3200', 'I')");
  EXPECT_EQ(Rows("SELECT Betegid, SzulSuly, F1 FROM Bolcsode"), QStringList({"7|3200|I"}));
  EXPECT_THROW(Run("INSERT INTO Bolcsode (Betegid) VALUES (7)"), platform::sql::SqlError);
}

TEST_F(SchemaMend, TheNursingTablesMissingAreMadeFromTheirSharedFileAndThePresentOneKeepsItsRows) {
  Run("INSERT INTO apoltak (APID, betegID, NEV) VALUES (4, 7, 'Kiss Ida')");
  Run("DROP TABLE apolasok");
  Run("DROP TABLE apjel1");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  EXPECT_EQ(Rows("SELECT APID, betegID, NEV FROM apoltak"), QStringList({"4|7|Kiss Ida"}));
  Run("INSERT INTO apolasok (APID, DATUM, TIPUS_A) VALUES (4, '2026-03-03', 1)");
  EXPECT_EQ(Rows("SELECT ID, APID, TIPUS_K FROM apolasok"), QStringList({"1|4|0"}));
  Run("INSERT INTO apjel1 (apid, idotartam) VALUES (4, '03.03 - 03.03')");
  // One nursed patient a number.
  Run("DROP TABLE apoltak");
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  Run("INSERT INTO apoltak (APID, betegID) VALUES (1, 7)");
  EXPECT_THROW(Run("INSERT INTO apoltak (APID, betegID) VALUES (1, 8)"), platform::sql::SqlError);
}

TEST_F(SchemaMend, ADatabaseWithoutTheSickPayReportLinesGetsTheirTable) {
  Run("DROP TABLE tapprint");
  ASSERT_TRUE(schemamend::Needed(db_));
  EXPECT_EQ(schemamend::Mend(db_), QStringList());
  EXPECT_FALSE(schemamend::Needed(db_));
  Run("INSERT INTO tapprint (TIPUS, NAPLOSZAM, KKVEGE) VALUES ('M', '0012', '20260305')");
  EXPECT_EQ(Rows("SELECT TIPUS, NAPLOSZAM, KKVEGE FROM tapprint"), QStringList({"M|0012|20260305"}));
}

}  // namespace
