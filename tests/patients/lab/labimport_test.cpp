// The second laboratory's import and the GPC import: fixture files of both formats written in
// the lab folder, stored as the right patients' findings, each once, the files left in place.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/findings/findingsfixture.h"
#include "patients/findings/leletdlg.h"
#include "patients/lab/adatadlg.h"
#include "patients/lab/gpcimportdlg.h"
#include "patients/lab/labservices.h"
#include "patients/lab/labstore.h"
#include "support/child.h"
#include "support/messagescript.h"

namespace labimporttest {

// Points LabImportDir at a temporary lab folder and adds a second patient with another TAJ. Files
// for that patient can then be seen left out of the current patient's list, or routed to that
// patient by the GPC import. TearDown clears the folder setting again.
class LabImport : public findingstest::FindingsFixture {
 protected:
  void SetUp() override {
    FindingsFixture::SetUp();
    merkunit::LabImportDir = lab_.path();
    patienttest::Patient other{QStringLiteral("Második Béla"), {1970, 1, 1}, QStringLiteral("111111110")};
    otherId_ = int(patienttest::AddPatient(Db(), other));
  }
  void TearDown() override {
    merkunit::LabImportDir.clear();
    FindingsFixture::TearDown();
  }
  void Lab(const QString& name, const QByteArray& bytes) { WriteFile(lab_.filePath(name), bytes); }
  // Builds a second-laboratory file: a first line that is not read as the header, then code, TAJ
  // and date separated by single blanks, then the result lines as given.
  static QByteArray Txp(const QByteArray& code, const QByteArray& taj, const QByteArray& date, const QByteArray& text) {
    return "ADATA\r\n" + code + ' ' + taj + ' ' + date + "\r\n" + text;
  }
  // Builds a GPC file. The "00" record has the addressee at columns 20-28 and the yyyymmdd date at
  // 29-36. The "20" record has the TAJ at 4-12 and the name from 23. Then come a "40" record with
  // a fixed heading, the given body and a closing "70".
  static QByteArray Gpc(const QByteArray& taj, const QByteArray& yyyymmdd, const QByteArray& name, const QByteArray& text) {
    return "00" + QByteArray(17, ' ') + "CIMZ00001" + yyyymmdd + "\r\n" + "20 " + taj + QByteArray(10, ' ') + name +
           "\r\n40xxxxxLabor eredm\xE9nyek\r\n" + text + "70xxxxx\r\n";
  }
  struct Stored {
    int betegId;
    QDate datum1;
    QString celkod, helye, szoveg;
  };
  // Reads only rows with a null OSZTALY, so the hand-inserted finding of the GPC test, which sets
  // OSZTALY, is never counted; Rekid order gives the order of insertion.
  std::vector<Stored> Findings() {
    std::vector<Stored> rows;
    QSqlQuery q = platform::sql::Exec(Db(), "SELECT betegID, DATUM1, CELKOD, HELYE, SZOVEG FROM leletek "
                                            "WHERE OSZTALY IS NULL ORDER BY Rekid");
    while (q.next())
      rows.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    return rows;
  }
  // A file list of either dialog: the files found, or the GPC files left out.
  static QListWidget* List(const QDialog& dlg, const char* name = "LeletList") {
    return testsupport::Child<QListWidget>(dlg, name);
  }
  // Sets the check state directly, even on items that are not user-checkable; the repeat import
  // uses this to force stored files through.
  void Tick(TAdataDlg& dlg, int row) { List(dlg)->item(row)->setCheckState(Qt::Checked); }
  // Lists the patient's files, expecting `count` rows, and ticks them all.
  void ListAndTickAll(TAdataDlg& dlg, int count) {
    dlg.FormShow();
    ASSERT_EQ(List(dlg)->count(), count);
    for (int i = 0; i < count; ++i) Tick(dlg, i);
  }

  QTemporaryDir lab_;
  int otherId_ = 0;
  testsupport::MessageScript messages_;
};

TEST_F(LabImport, SecondLaboratoryResultsOfThePatientAreStoredOnceIntoTheOpenFindings) {
  // a.txp and b.txp belong to the current patient, c.txp to the other patient, and x.lel has
  // another extension, so only the first two are listed.
  Lab("b.txp", Txp("001", "123456788", "2024.03.05", "  Kolon \x82rt\x82k: 5,2\r\nVizsg\xA0lva \x84j\x94\r\n"));
  // The code ZZZ ends up as the place "Egyéb" in both the list and the stored row, while 001 gives
  // "Központi Laboratórium".
  Lab("a.txp", Txp("ZZZ", "123456788", "2024.03.04", "Gl\x81k\xA2z: 5\r\n"));
  Lab("c.txp", Txp("002", "111111110", "2024.03.05", "M\xA0sik beteg\r\n"));
  Lab("x.lel", "nem ide tartozik");

  TLeletDlg findings(patientId_);
  LeletDlg = &findings;
  findings.FormShow();
  TAdataDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "CimLabel")->text(), adatadlg::kFound);
  ASSERT_EQ(List(dlg)->count(), 2);  // the other patient's file is not listed
  // The place padded to 30 characters, then six blanks.
  EXPECT_EQ(List(dlg)->item(0)->text(), QString::fromUtf8("2024.03.04 - Egyéb") + QString(28, u' '));
  EXPECT_EQ(List(dlg)->item(1)->text(), QString::fromUtf8("2024.03.05 - Központi Laboratórium") + QString(12, u' '));
  Tick(dlg, 0);
  Tick(dlg, 1);
  // Returns true and accepts the dialog once every ticked file is stored.
  ASSERT_TRUE(dlg.BemasolBtnClick());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  const std::vector<Stored> rows = Findings();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].betegId, patientId_);
  EXPECT_EQ(rows[0].datum1, QDate(2024, 3, 4));
  EXPECT_EQ(rows[0].celkod, "1");
  EXPECT_EQ(rows[0].helye, QString::fromUtf8("Egyéb"));
  EXPECT_EQ(rows[0].szoveg, QString::fromUtf8("Glükóz: 5\r\n"));
  EXPECT_EQ(rows[1].helye, QString::fromUtf8("Központi Laboratórium"));
  // Trimmed, repaired, and what latin2 lacks ("„" from 0x84) kept as "?".
  EXPECT_EQ(rows[1].szoveg, QString::fromUtf8("Kolon érték: 5,2\r\nVizsgálva ?jö\r\n"));
  // The findings list shows them, standing on the newest.
  ASSERT_EQ(findings.Rows().size(), 2u);
  EXPECT_EQ(findings.CurrentRow(), 1);
  EXPECT_EQ(findings.Rows()[1].szoveg, rows[1].szoveg);

  // Again: both are marked as stored and cannot be ticked; forced through, nothing is added.
  TAdataDlg again;
  again.FormShow();
  ASSERT_EQ(List(again)->count(), 2);
  for (int i = 0; i < 2; ++i) {
    // A repeat listing marks files already stored and removes their checkbox. Ticked by force,
    // they still let BemasolBtnClick return true, add no row and show no message.
    EXPECT_TRUE(again.Items()[std::size_t(i)].stored);
    EXPECT_TRUE(List(again)->item(i)->text().endsWith(adatadlg::kAlreadyStored));
    EXPECT_FALSE(List(again)->item(i)->flags() & Qt::ItemIsUserCheckable);
    Tick(again, i);
  }
  ASSERT_TRUE(again.BemasolBtnClick());
  LeletDlg = nullptr;
  EXPECT_EQ(Findings().size(), 2u);
  // The three .txp files and x.lel are all still in the folder.
  EXPECT_EQ(QDir(lab_.path()).entryList(QDir::Files).size(), 4);  // nothing deleted
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(LabImport, SecondLaboratoryFileWithoutADateStoresNothing) {
  Lab("a.txp", Txp("001", "123456788", "2024.03.05", "Jó\r\n"));
  Lab("b.txp", Txp("001", "123456788", "hibas", "Rossz\r\n"));
  TAdataDlg dlg;
  ListAndTickAll(dlg, 2);
  EXPECT_FALSE(dlg.BemasolBtnClick());
  EXPECT_TRUE(messages_.Last().text.startsWith(adatadlg::kNotStored));
  EXPECT_TRUE(messages_.Last().text.contains("b.txp"));
  EXPECT_EQ(Findings().size(), 0u);
  EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// A file replaced between listing and importing (another patient's result, another day or
// another place under the same name) is refused by name, and nothing is stored.
TEST_F(LabImport, SecondLaboratoryFileReplacedSinceListingIsRefused) {
  // Each case rewrites a.txp after listing with a header differing in exactly one of TAJ, date or
  // code. The whole batch is refused, so the unchanged b.txp is not stored either.
  const struct {
    QByteArray replacement;
  } cases[] = {
      {Txp("001", "111111110", "2024.03.05", "M\xA0sik beteg\r\n")},  // another patient's result
      {Txp("001", "123456788", "2024.03.06", "J\xA2\r\n")},           // another day
      {Txp("002", "123456788", "2024.03.05", "J\xA2\r\n")},           // another place
  };
  for (const auto& c : cases) {
    // Cleared for each case so the one-message check counts only this round.
    messages_.Clear();
    Lab("a.txp", Txp("001", "123456788", "2024.03.05", "J\xA2\r\n"));
    Lab("b.txp", Txp("001", "123456788", "2024.03.04", "Szint\x82n\r\n"));
    TAdataDlg dlg;
    ListAndTickAll(dlg, 2);
    Lab("a.txp", c.replacement);
    EXPECT_FALSE(dlg.BemasolBtnClick());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().text,
              QString::fromUtf8(adatadlg::kNotStored) +
                  QString::fromUtf8("a.txp: a fájl a listázás óta megváltozott (más TAJ szám, dátum vagy küldő hely), "
                                    "lehet, hogy más beteg lelete; nyissa meg újra a listát"));
    EXPECT_EQ(Findings().size(), 0u);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
  }
  // Listed again, the file shows what it holds now.
  Lab("a.txp", Txp("001", "123456788", "2024.03.05", "J\xA2\r\n"));
  TAdataDlg dlg;
  ListAndTickAll(dlg, 2);
  ASSERT_TRUE(dlg.BemasolBtnClick());
  EXPECT_EQ(Findings().size(), 2u);
}

TEST_F(LabImport, NoResultOrNoFolderForThePatientIsSaid) {
  Lab("c.txp", Txp("002", "111111110", "2024.03.05", "M\xA0sik\r\n"));
  TAdataDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "CimLabel")->text(), adatadlg::kNothingFound);
  EXPECT_TRUE(List(dlg)->isHidden());
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "BemasolBtn")->isHidden());
  merkunit::LabImportDir = lab_.filePath("nincs");
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "CimLabel")->text(), adatadlg::kNoFolder);
}

// A file far larger than any result (200 MB, sparse here) is named among the problems and never
// read: the list opens at once.
TEST_F(LabImport, AnOversizedFileIsNamedNotRead) {
  // Both big files are written with valid content first and then grown to 200 MB, so only their
  // size can keep them out.
  Lab("a.txp", Txp("001", "123456788", "2024.03.05", "J\xF3\r\n"));
  Lab("nagy.txp", Txp("001", "123456788", "2024.03.06", "Nagy\r\n"));
  Lab("nagy.lel", Gpc("123456788", "20240306", "Teszt Elek", "Nagy\r\n"));
  for (const char* name : {"nagy.txp", "nagy.lel"}) {
    QFile f(lab_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(200LL * 1024 * 1024));
  }
  TAdataDlg dlg;
  dlg.FormShow();
  ASSERT_EQ(List(dlg)->count(), 1);
  EXPECT_EQ(dlg.Items()[0].fileName, "a.txp");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.startsWith(adatadlg::kSkipped)) << messages_.Last().text.toStdString();
  EXPECT_TRUE(messages_.Last().text.contains(QString::fromUtf8("nagy.txp: a fájl túl nagy"))) << messages_.Last().text.toStdString();

  int stored = -1;
  // Calls ImportAdata directly with a bare item naming the big file, as a list made before it grew
  // would hold. The size is checked again at import, and stored stays 0, so the good a.txp is not
  // stored either.
  const QStringList problems =
      labstore::ImportAdata(adatok->Torzs(), Db(), lab_.path(), {dlg.Items()[0], {.fileName = "nagy.txp"}}, patientId_, &stored);
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].startsWith(QString::fromUtf8("nagy.txp: a fájl túl nagy"))) << problems[0].toStdString();
  EXPECT_EQ(stored, 0);
  // ScanGpc applies the same limit to GPC files and names nagy.lel only among the skipped files.
  const labstore::GpcScan scan = labstore::ScanGpc(Db(), lab_.path());
  EXPECT_TRUE(scan.items.empty());
  ASSERT_EQ(scan.skipped.size(), 1);
  EXPECT_TRUE(scan.skipped[0].startsWith(QString::fromUtf8("nagy.lel: a fájl túl nagy"))) << scan.skipped[0].toStdString();
}

// 01 and 02 are two results of the current patient on one day, and both are kept. 03 goes to the
// other patient by TAJ. 04's TAJ matches nobody, 05 has no header records, and 06's date has
// letters, so these three go to KihagyottList without a message box.
TEST_F(LabImport, GpcResultsGoToTheirPatientsOnceAndUnknownTajIsReported) {
  // A specialist finding filed under "Labor" on the same day blocks nothing.
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, OSZTALY, SZOVEG) VALUES (?, ?, '1', 'Labor', 'Rendelő', 'Kézzel')",
                      {patientId_, QDate(2024, 3, 5)});
  Lab("01.lel", Gpc("123456788", "20240305", "Lelet Orzo Agnes", "50Koleszterin: 5,1\r\n60xxxxxTG: 1,2\r\n"));
  // A second result of the same patient and day.
  Lab("02.lel", Gpc("123456788", "20240305", "Lelet Orzo Agnes", "50Vizelet: neg.\r\n"));
  Lab("03.lel", Gpc("111111110", "20240306", "Masodik Bela", "50CRP: 3\r\n"));
  Lab("04.lel", Gpc("555555555", "20240306", "Ismeretlen", "50CRP: 9\r\n"));
  Lab("05.lel", "40xxxxxfej nelkul\r\n");
  Lab("06.lel", Gpc("123456788", "2024xx05", "Lelet Orzo Agnes", "50Datum hibas\r\n"));

  TGPCImportDlg dlg;
  dlg.FormShow();
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(List(dlg)->count(), 3);
  // Each list line is the date, two blanks, the name from the "20" record, then "[" and the file
  // name.
  EXPECT_EQ(List(dlg)->item(0)->text(), "2024.03.05  Lelet Orzo Agnes [01.lel");
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "BemasolBtn")->isHidden());
  ASSERT_EQ(List(dlg, "KihagyottList")->count(), 3);
  EXPECT_TRUE(List(dlg, "KihagyottList")->item(0)->text().startsWith("04.lel"));
  EXPECT_TRUE(List(dlg, "KihagyottList")->item(0)->text().contains("555555555"));
  EXPECT_TRUE(List(dlg, "KihagyottList")->item(1)->text().startsWith("05.lel"));
  EXPECT_TRUE(List(dlg, "KihagyottList")->item(2)->text().startsWith("06.lel"));
  dlg.BemasolBtnClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  const std::vector<Stored> rows = Findings();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].betegId, patientId_);
  EXPECT_EQ(rows[0].datum1, QDate(2024, 3, 5));
  EXPECT_EQ(rows[0].helye, "Labor");
  // The "40" heading comes first, then each body record's text: "50" from its third character and
  // "60" from its eighth, each line ending in CRLF.
  EXPECT_EQ(rows[0].szoveg, QString::fromUtf8("Labor eredmények\r\nKoleszterin: 5,1\r\nTG: 1,2\r\n"));
  EXPECT_EQ(rows[1].betegId, patientId_);
  EXPECT_EQ(rows[1].szoveg, QString::fromUtf8("Labor eredmények\r\nVizelet: neg.\r\n"));
  EXPECT_EQ(rows[2].betegId, otherId_);
  EXPECT_EQ(rows[2].datum1, QDate(2024, 3, 6));

  // Nothing new the second time; the files stay.
  TGPCImportDlg again;
  again.FormShow();
  EXPECT_EQ(messages_.Last().text, gpcimportdlg::kNothingNew);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
  EXPECT_EQ(List(again)->count(), 0);
  EXPECT_TRUE(testsupport::Child<QPushButton>(again, "BemasolBtn")->isHidden());
  // The first dialog's scan holds only files stored by now, so duplicates are also refused at
  // import time, not only when listing.
  EXPECT_EQ(labstore::ImportGpc(Db(), lab_.path(), dlg.Scan().items), 0);  // a stale list adds nothing either
  EXPECT_EQ(Findings().size(), 3u);
  EXPECT_EQ(QDir(lab_.path()).entryList(QDir::Files).size(), 6);
}

TEST_F(LabImport, GpcMenuItemNeedsAnExistingLabFolder) {
  services::Handlers().clear();
  RegisterLabServices();
  // Only the lab services are registered so that Run reaches this handler; they are cleared again
  // afterwards.
  ASSERT_TRUE(services::Has(servicekeys::menu::GPCMenu));
  merkunit::LabImportDir = lab_.filePath("nincs");
  services::Run(servicekeys::menu::GPCMenu);
  // A missing path and an empty setting each give the same error once.
  merkunit::LabImportDir.clear();  // an empty setting is no folder either
  services::Run(servicekeys::menu::GPCMenu);
  services::Handlers().clear();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  for (const auto& m : messages_.Messages()) {
    EXPECT_EQ(m.text, gpcimportdlg::kNoFolder);
    EXPECT_EQ(m.caption, "Hiba");
  }
}

}  // namespace labimporttest
