/*
 * Exercises the findings store against the test database and a temporary scan folder. Saving
 * writes the finding's row and the slot documents named after the key the row got, and reading
 * returns the stored columns. Deleting removes the row and the files and reports what stays, and
 * list edits are written only over the values they were read with. NextKey fixes the next key so
 * the expected file names can be spelled out. After each failure the folder and table are both
 * checked, to show that a refused save leaves neither a row nor a file.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include "patients/findings/findingstore.h"
#include "patients/findings/findingsfixture.h"
#include "platform/sql/rowguard.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace findingrules;
using namespace findingstore;

namespace findingstoretest {

using findingstest::FindingsFixture;

class FindingStore : public FindingsFixture {
 protected:
  // A specialist finding with no discharge and no department, shared by the tests that do not care
  // about the kind.
  NewFinding Specialist() const {
    return {FindingKind::Specialist, {2024, 3, 10}, {}, "Rendelőintézet", {}, "Kardiológia", "EKG: sinus ritmus."};
  }
};

TEST_F(FindingStore, StoresHeldPicturesUnderTheKeyTheRowGot) {
  // Key 42 makes every name here start with 2000042.
  NextKey(42);
  SlotDocuments docs;
  docs[0].image = findingstest::TwoColourPage(60, 40);
  docs[2].image = findingstest::TwoColourPage(30, 20);
  // Slots count from zero, so docs[0] and docs[2] get the names ending in 1 and 3. The empty
  // docs[1] gets no file.
  const FindingRow row = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs);

  EXPECT_EQ(row.rekid, 42);
  EXPECT_EQ(FolderFiles(), (QStringList{"20000421.jpg", "20000423.jpg"}));
  const QImage stored(folder_ + "20000421.jpg");
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.size(), QSize(60, 40));
  EXPECT_GT(qRed(stored.pixel(30, 5)), 200);   // red stays on top
  EXPECT_GT(qBlue(stored.pixel(30, 35)), 200);

  const std::vector<FindingRow> rows = ReadFindings(Db(), patientId_);
  ASSERT_EQ(rows.size(), 1u);
  // An empty slot reads back as an empty name, and the row always carries six names.
  EXPECT_EQ(rows[0].scans, (std::array<QString, 6>{"20000421.jpg", "", "20000423.jpg", "", "", ""}));
  EXPECT_EQ(rows[0].celkod, "1");
  EXPECT_EQ(rows[0].helye, "Kardiológia");
  EXPECT_EQ(rows[0].osztaly, "Rendelőintézet");
  // A specialist finding has no discharge, so datum2 reads back invalid rather than as some
  // default date.
  EXPECT_FALSE(rows[0].datum2.isValid());
  EXPECT_EQ(rows[0].szoveg, "EKG: sinus ritmus.");
}

TEST_F(FindingStore, HospitalReportKeepsHospitalDepartmentAndDates) {
  const NewFinding f{FindingKind::Hospital, {2024, 2, 1}, {2024, 2, 9}, "Szent Ödön Kórház", "Sebészeti Oszt.", "Labor", "Epeműtét."};
  SaveFinding(Db(), folder_, "2", patientId_, f, {});
  const std::vector<FindingRow> rows = ReadFindings(Db(), patientId_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].celkod, "2");
  EXPECT_EQ(rows[0].helye, "Szent Ödön Kórház");
  EXPECT_EQ(rows[0].osztaly, "Sebészeti Oszt.");
  EXPECT_EQ(rows[0].datum1, QDate(2024, 2, 1));
  EXPECT_EQ(rows[0].datum2, QDate(2024, 2, 9));
  // With no documents, nothing is written to the folder.
  EXPECT_TRUE(FolderFiles().isEmpty());
}

TEST_F(FindingStore, ImportedPdfAndJpegAreStoredAsTheyCame) {
  NextKey(7);
  const QString pdf = sources_.filePath("zarojelentes.pdf");
  WriteFile(pdf, findingstest::SmallPdf());
  SlotDocuments docs;
  docs[0].pdfPath = pdf;
  docs[1].image = findingstest::TwoColourPage(20, 20);  // a scanned page beside the PDF
  SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs);
  // The PDF keeps its extension, and the picture beside it becomes a JPEG; each is named for its
  // own slot.
  EXPECT_EQ(FolderFiles(), (QStringList{"20000071.pdf", "20000072.jpg"}));
  EXPECT_EQ(Bytes("20000071.pdf"), findingstest::SmallPdf());

  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  findingstest::TwoColourPage(16, 16).save(&buffer, "JPG", 95);
  SlotDocuments imported;
  imported[0].jpegBytes = jpeg;
  // The first save took key 7, so this one gets 8 and its first slot is named 20000081.jpg.
  const FindingRow row = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), imported);
  EXPECT_EQ(row.scans[0], "20000081.jpg");
  EXPECT_EQ(Bytes("20000081.jpg"), jpeg);  // not compressed a second time
}

TEST_F(FindingStore, AFileInTheWayStopsTheSaveAndIsKept) {
  NextKey(42);
  WriteFile(folder_ + "20000423.jpg", "earlier file");
  SlotDocuments docs;
  docs[0].image = findingstest::TwoColourPage(10, 10);
  docs[2].image = findingstest::TwoColourPage(10, 10);
  try {
    // Slot 0's name is free, but slot 2's name is taken by the file written above.
    SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs);
    FAIL() << "saved over an existing file";
  } catch (const FileError& e) {
    // The error starts with the refusal text and ends with the name of the file in the way.
    EXPECT_TRUE(e.Message().startsWith(kFileExists)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith("20000423.jpg"));
  }
  EXPECT_EQ(Bytes("20000423.jpg"), "earlier file");
  EXPECT_EQ(FolderFiles(), QStringList{"20000423.jpg"});  // slot 1's file went with the row
  // The row is gone as well, so no half-stored finding remains.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 0);
}

TEST_F(FindingStore, AnUnreadableImportStopsTheSave) {
  SlotDocuments docs;
  docs[0].pdfPath = sources_.filePath("eltunt.pdf");
  // The source PDF was never written, so reading it fails before anything is stored.
  EXPECT_THROW(SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs), FileError);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 0);
  EXPECT_TRUE(FolderFiles().isEmpty());
}

TEST_F(FindingStore, DeleteRemovesRowThenFilesAndReportsTheOnesThatStay) {
  SlotDocuments docs;
  for (int i : {0, 1, 2}) docs[std::size_t(i)].image = findingstest::TwoColourPage(10, 10);
  const FindingRow row = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs);
  QFile::remove(folder_ + row.scans[1]);                // already gone: skipped silently
  QFile::remove(folder_ + row.scans[2]);
  ASSERT_TRUE(QDir(folder_).mkpath(row.scans[2] + "/x"));  // a folder in its place cannot be removed
  // DeleteFinding hands back the full paths of the files it could not remove.
  const QStringList failed = DeleteFinding(Db(), folder_, row);
  // Slot 1's missing file is not reported; only the folder standing in slot 2's place is.
  EXPECT_EQ(failed, QStringList{folder_ + row.scans[2]});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 0);
  EXPECT_FALSE(QFile::exists(folder_ + row.scans[0]));
}

// A stored name that climbs out of the folder ("../x", "/x") is never followed: the file it
// points at stays, and the delete says it was not removed.
TEST_F(FindingStore, DeleteNeverFollowsANameOutOfTheFolder) {
  QTemporaryDir outside;
  const QString victim = outside.filePath("aldozat.jpg");
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  const QString climbing = QDir(folder_).relativeFilePath(victim);  // "../../.../aldozat.jpg"
  ASSERT_TRUE(climbing.startsWith(".."));
  SlotDocuments docs;
  docs[0].image = findingstest::TwoColourPage(10, 10);
  FindingRow row = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), docs);
  // The row is changed only in memory, so the delete meets names the save never wrote: a relative
  // climb, an absolute path and the parent folder itself.
  row.scans[1] = climbing;
  row.scans[2] = victim;
  row.scans[3] = "..";
  const QStringList failed = DeleteFinding(Db(), folder_, row);
  // Each refused name is reported as the folder joined with the name as stored, the absolute one
  // included.
  EXPECT_EQ(failed, (QStringList{folder_ + climbing, folder_ + victim, folder_ + ".."}));
  EXPECT_TRUE(QFile::exists(victim));
  EXPECT_FALSE(QFile::exists(folder_ + row.scans[0]));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 0);
}

TEST_F(FindingStore, HospitalListGrowsOnceWithTypedNames) {
  EXPECT_TRUE(AddHospitalIfNew(Db(), "Péterfy Kórház"));
  // Adding the same name again returns false and adds nothing.
  EXPECT_FALSE(AddHospitalIfNew(Db(), "Péterfy Kórház"));
  EXPECT_FALSE(AddHospitalIfNew(Db(), "   "));
  // Surrounding spaces are trimmed before the check, and a blank name is refused.
  EXPECT_TRUE(AddHospitalIfNew(Db(), "  Árpád Kórház "));
  // The list comes back ordered by name, with Árpád before Péterfy although it was added later.
  EXPECT_EQ(ReadHospitals(Db()), (QStringList{"Árpád Kórház", "Péterfy Kórház"}));
}

TEST_F(FindingStore, ListEditsAreStored) {
  const FindingRow read = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), {});
  FindingRow row = read;
  row.szoveg = "Javított szöveg ő ű";
  row.datum1 = QDate(2023, 12, 31);
  row.helye = "Belgyógyászat";
  // UpdateFinding gets the row as it was read beside the edited one; the edit changes text, date
  // and place.
  UpdateFinding(Db(), read, row);
  const FindingRow stored = ReadFindings(Db(), patientId_).at(0);
  EXPECT_EQ(stored.szoveg, row.szoveg);
  EXPECT_EQ(stored.datum1, row.datum1);
  EXPECT_EQ(stored.helye, row.helye);
  // The field left alone keeps its stored value.
  EXPECT_EQ(stored.osztaly, "Rendelőintézet");
}

// Another workstation changes the finding between this list's reading and its store: the edit
// is refused and the other's text stays.
TEST_F(FindingStore, AListEditIsNotStoredOverAnotherWorkstationsChange) {
  const FindingRow read = SaveFinding(Db(), folder_, "2", patientId_, Specialist(), {});
  QSqlDatabase other = testsupport::OpenConnection("finding_other", testsupport::kPracticeDb);
  // A second connection stands for the other workstation and changes only the text.
  platform::sql::Exec(other, "UPDATE leletek SET SZOVEG='a másik gépé' WHERE Rekid=?", {read.rekid});
  testsupport::CloseConnection("finding_other");
  FindingRow row = read;
  row.helye = "Belgyógyászat";
  try {
    // This edit touches only the place, yet the stored row no longer matches what was read, so the
    // write is refused.
    UpdateFinding(Db(), read, row);
    ADD_FAILURE() << "stored over the other workstation's change";
  } catch (const platform::sql::WriteConflict& e) {
    EXPECT_EQ(e.Fields(), QStringList{"lelet"});
  }
  const FindingRow stored = ReadFindings(Db(), patientId_).at(0);
  EXPECT_EQ(stored.szoveg, "a másik gépé");
  // The row holds the other workstation's text and none of this edit.
  EXPECT_EQ(stored.helye, read.helye);
}

}  // namespace findingstoretest
