// The monthly report dialog: the month it proposes, the international box, the run's files,
// both deliveries, the cover sheets and the summary.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "core/records/drivecopy.h"
#include "reports/monthly/fakeburner.h"
#include "reports/fixturemonth.h"
#include "platform/privatefile.h"
#include "platform/privatefolder.h"
#include "platform/programdir.h"
#include "reports/monthly/havijelentdlg.h"
#include "reports/monthly/monthlyrun.h"
#include "reports/reportsfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/otheruser.h"
#include "support/reportcapture.h"

namespace havijelenttest {

using testsupport::Child;
using testsupport::S;

// The fixture month plus a February EU-card visit. The dialog is shown as of 15 March 2024 and is
// then set to March 2024, with one drive whose item data is a temporary folder.
class HavijelentDialog : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    month_ = reportstest::AddFixtureMonth(Db());
    // An EU-card visit of the ambulant patient in February.
    reportstest::Insert(Db(), "betegidegen", {{"BetegID", month_.ambulant}, {"NyomtAzon", "EUCARD"}});
    // The betegidegen row together with eu_adatlap "1" in February is what the international box
    // reacts to when February is chosen.
    reportstest::Insert(Db(), "rendel",
                        {{"betegid", month_.ambulant}, {"rdatum", QDate(2024, 2, 7)}, {"naploszam", "02071001"},
                         {"eu_adatlap", "1"}});
    form_ = std::make_unique<THavijelentDlg>();
    // The dialog proposes the month before this date, February, so the year and month are set to
    // March explicitly below.
    form_->FormShow(QDate(2024, 3, 15));
    // The removable drive is a folder standing for its mount point.
    Drive()->clear();
    // The drive's item data holds the path that the drive delivery copies to.
    Drive()->addItem(S("pendrive"), drive_.path());
    Drive()->setCurrentIndex(0);
    Year()->setValue(2024);
    // The months are indexed from 0, so index 2 is March, just as index 1 below is February.
    Month()->setCurrentIndex(2);
  }
  QSpinBox* Year() { return Child<QSpinBox>(form_, "EvEdit"); }
  QComboBox* Month() { return Child<QComboBox>(form_, "HonapCombo"); }
  QComboBox* Drive() { return Child<QComboBox>(form_, "DriveComboBox1"); }
  QCheckBox* Box(const char* name) { return Child<QCheckBox>(form_, name); }
  // The four boxes choose the itemised, register-change, ambulant and international files.
  void Tick(bool tet, bool valtjel, bool amb, bool nemzetkozi) {
    Box("TetCheck")->setChecked(tet);
    Box("ValtjelCheck")->setChecked(valtjel);
    Box("AmbjelCheck")->setChecked(amb);
    Box("chkNemzetkozi")->setChecked(nemzetkozi);
  }
  // Files only, sorted by name, so the comparisons do not depend on the order of the directory.
  static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
  QString Jelentes() const { return platform::ProgramDir() + S("jelentes"); }

  reportstest::FixtureMonth month_;
  QTemporaryDir drive_;
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  // Declared last, so the dialog is destroyed before the message script and the print capture.
  std::unique_ptr<THavijelentDlg> form_;
};

// In January the month before is December of the previous year. December 2024 holds no EU-card
// visit, so the box stays unticked.
TEST_F(HavijelentDialog, ProposesTheMonthBeforeAndTicksInternationalForEuCardMonths) {
  THavijelentDlg january;
  january.FormShow(QDate(2025, 1, 10));
  EXPECT_EQ(Child<QSpinBox>(january, "EvEdit")->value(), 2024);
  EXPECT_EQ(Child<QComboBox>(january, "HonapCombo")->currentText(), S("December"));
  EXPECT_EQ(Child<QRadioButton>(january, "RadioJelhelye0")->isChecked(), true);
  EXPECT_FALSE(Child<QCheckBox>(january, "chkNemzetkozi")->isChecked());

  // Choosing the month re-evaluates the box at once.
  EXPECT_FALSE(Box("chkNemzetkozi")->isChecked());
  // Index 1 is February 2024, which holds the EU-card visit; February 2023 does not.
  Month()->setCurrentIndex(1);
  EXPECT_TRUE(Box("chkNemzetkozi")->isChecked());
  Year()->setValue(2023);
  EXPECT_FALSE(Box("chkNemzetkozi")->isChecked());
  EXPECT_TRUE(messages_.Messages().empty());
}

// Returning true with nothing ticked means the dialog may close without writing, asking or
// printing anything.
TEST_F(HavijelentDialog, NoBoxTickedWritesNothingAndAsksNothing) {
  Tick(false, false, false, false);
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_TRUE(Files(Jelentes()).isEmpty());
  EXPECT_TRUE(capture_.Jobs().empty());
}

TEST_F(HavijelentDialog, DriveDeliveryCopiesTheFilesThenCoverSheetsAndSummary) {
  Tick(true, true, true, false);
  // Two answers: Yes to inserting the medium and Yes to printing the cover sheets.
  messages_.Yes().Yes();
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
  const QStringList written = {S("A0051234.403"), S("B0051234.403"), S("N3051234.403")};
  EXPECT_EQ(Files(Jelentes()), written);
  // DriveTarget gives the path of a file on the drive, and its folder is where the delivered files
  // land.
  EXPECT_EQ(Files(QFileInfo(records::DriveTarget(S("x"), drive_.path())).path()), written);
  ASSERT_EQ(messages_.Messages().size(), 4u);
  EXPECT_EQ(messages_.Messages()[0].text, S(monthlyrun::kInsertMedium));
  EXPECT_EQ(messages_.Messages()[0].caption, S("Jelentés"));
  EXPECT_EQ(messages_.Messages()[1].text, S(monthlyrun::kDone));
  EXPECT_EQ(messages_.Messages()[2].caption, S("Kísérőjegyzék nyomtatása"));
  // Register change, ambulant, itemised.
  ASSERT_EQ(capture_.Jobs().size(), 3u);
  EXPECT_NE(capture_.Jobs()[0].report.FindText(S("VÁLTOZÁSJELENTÉSHEZ")), nullptr);
  // Because the ambulant file was made in the same run, the register-change sheet names both
  // files.
  EXPECT_NE(capture_.Jobs()[0].report.FindText(S("Állománynevek:   B0051234.403    A0051234.403")), nullptr);
  EXPECT_NE(capture_.Jobs()[1].report.FindText(S("Állomány:  A0051234.403")), nullptr);
  EXPECT_NE(capture_.Jobs()[2].report.FindText(S("TÉTELES BETEGFORGALMI")), nullptr);
  EXPECT_EQ(messages_.Last().caption, S("Jelentés információ"));
  // The expected figures follow from the fixture month: screening 4 is its 2 status examinations
  // plus its 2 adult screenings. There are 2 referrals to an institution, and one dose each of the
  // first and third counted vaccines.
  EXPECT_EQ(messages_.Last().text,
            S("A jelentésben szereplő adatok:\r\rSzűrés:   4\rBeutalás:   2\rFluval AB oltás:   1\r"
              "Fluval P oltás:   0\rPrevenar oltás:   1\rMeningococcus oltás:   0"));

  // April's register change alone: its sheet names only the files on April's medium.
  Month()->setCurrentIndex(3);
  Tick(false, true, false, false);
  messages_.Yes().Yes();
  // April's files end in .404. Only the register-change file is made, so March's ambulant file,
  // which is still in the report folder, is not named, and four blanks follow the name.
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 5, 2)));
  ASSERT_EQ(capture_.Jobs().size(), 4u);
  const auto* names = capture_.Jobs()[3].report.FindText(S("Állománynevek:"));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->text, S("Állománynevek:   B0051234.404    ")) << names->text.toStdString();
}

TEST_F(HavijelentDialog, AFailedCopyIsReportedAndNoSuccessSaid) {
  Tick(true, false, false, false);
  // A folder that does not exist under the drive makes the copy fail.
  Drive()->setItemData(0, drive_.path() + S("/nincs-ilyen"));
  // Yes to the medium and No to the cover sheets.
  messages_.Yes().No();
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
  EXPECT_TRUE(messages_.Messages()[1].text.startsWith(S(monthlyrun::kCopyFailed))) << messages_.Messages()[1].text.toStdString();
  EXPECT_EQ(messages_.Messages()[1].icon, platform::ui::Icon::Error);
  EXPECT_FALSE(messages_.Shown(S(monthlyrun::kDone)));
  // The medium question answered No still leads to the cover-sheet question.
  messages_.Clear();
  // Answering No to the medium skips the copy, so the second message is already the cover-sheet
  // question.
  messages_.No().No();
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
  EXPECT_EQ(messages_.Messages()[1].text, S(monthlyrun::kCoverQuestion));
}

TEST_F(HavijelentDialog, CdDeliveryStagesExactlyTheTickedFiles) {
  reportstest::FakeBurnerScope burner;
  burner.state->available = false;
  const QString staging = monthlyrun::StagingFolder();
  // A file from the month before sits in the staging folder and must not be there afterwards:
  // staging holds only this run's ticked files.
  ASSERT_TRUE(platform::files::WriteWhole(QDir(staging).filePath(S("N3051234.402")), "a month before"));
  Child<QRadioButton>(form_, "RadioJelhelye1")->setChecked(true);
  Tick(true, true, false, true);
  // Yes to inserting the CD and No to the cover sheets. The missing burner's message comes between
  // the two.
  messages_.Yes().No();
  EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
  EXPECT_EQ(Files(staging), (QStringList{S("B0051234.403"), S("N3051234.403"), S("TET4321.INT")}));
  EXPECT_EQ(messages_.Messages()[0].text, S(monthlyrun::kInsertCd));
  EXPECT_EQ(messages_.Messages()[1].text, S("Nincs telepítve a CD író funkció!"));
  QFile staged(QDir(staging).filePath(S("N3051234.403"))), original(platform::ProgramDir() + S("jelentes/N3051234.403"));
  ASSERT_TRUE(staged.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // The staged file is byte for byte the one in the report folder.
  EXPECT_EQ(staged.readAll(), original.readAll());
  // The file names name the month's patients' practice: nobody else lists either folder.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther;
  // Neither group nor others may read or enter the staging folder or the report folder.
  EXPECT_EQ(QFileInfo(staging).permissions() & others, 0);
  EXPECT_EQ(QFileInfo(Jelentes()).permissions() & others, 0);
}

// A staging folder that is a symbolic link, or an open folder another user owns (who could
// replace the files before the disc is written), is refused as it is found: nothing in it or
// behind it is emptied or written, and no disc is started. The second case needs the superuser,
// who alone can give a folder away.
TEST_F(HavijelentDialog, AStagingFolderThatCannotBeMadePrivateIsRefusedAndLeftAsItIs) {
  QTemporaryDir elsewhere;
  const QString staging = monthlyrun::StagingFolder();
  // Puts one file in a subfolder and one at the top, and opens the folder to everyone, so the test
  // can see that none of this is touched.
  const auto withFiles = [](const QString& folder) {
    return platform::files::WriteWhole(QDir(folder).filePath(S("beteg/lelet.pdf")), "lelet") &&
           platform::files::WriteWhole(QDir(folder).filePath(S("level.txt")), "level") &&
           ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
  };
  // Each case returns the real folder to inspect, or an empty string when it could not be set up.
  const std::pair<const char*, std::function<QString()>> cases[] = {
      {"a link", [&] { return withFiles(elsewhere.path()) && QFile::link(elsewhere.path(), staging) ? elsewhere.path() : QString(); }},
      {"another user's", [&] { return withFiles(staging) && testsupport::GiveToAnotherUser(staging) ? staging : QString(); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    const QString real = make();
    // GTEST_SKIP ends the whole test, so the link case, listed first, has already been checked
    // when the second case skips.
    if (real.isEmpty()) GTEST_SKIP() << what << ": only the superuser can give a folder to another user";
    reportstest::FakeBurnerScope burner;
    burner.state->available = false;
    Child<QRadioButton>(form_, "RadioJelhelye1")->setChecked(true);
    Tick(true, false, false, false);
    messages_.Clear();
    messages_.Yes().No();
    EXPECT_TRUE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
    ASSERT_GE(messages_.Messages().size(), 2u);
    // The refusal names the staging path itself, not the folder behind the link.
    EXPECT_EQ(messages_.Messages()[1].text, platform::files::NotPrivateText(staging));
    EXPECT_EQ(messages_.Messages()[1].icon, platform::ui::Icon::Error);
    EXPECT_FALSE(messages_.Shown(S("Nincs telepítve a CD író funkció!")));
    // The files, the subfolder and the world-writable mode are as withFiles left them: nothing was
    // emptied and no permissions were narrowed.
    EXPECT_EQ(Files(real), QStringList{S("level.txt")});
    EXPECT_EQ(Files(QDir(real).filePath(S("beteg"))), QStringList{S("lelet.pdf")});
    EXPECT_EQ(QFileInfo(real).permissions() & QFileDevice::WriteOther, QFileDevice::WriteOther);
    // Both scripted answers were used, so the cover-sheet question still came after the refusal.
    EXPECT_EQ(messages_.PendingAnswers(), 0u);
    // Removes the link so that the next case or test does not start from it.
    QFile::remove(staging);
  }
}

// A report folder that is no folder, or a link, keeps the dialog open; the file is named as no
// folder, the link as a folder the program does not write into, and nothing is written behind it.
TEST_F(HavijelentDialog, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
  QTemporaryDir elsewhere;
  const QString itemised = Jelentes() + S("/N3051234.403");
  const struct {
    const char* what;
    std::function<bool()> make;
    QString text;
  } cases[] = {
      {"a file",
       [&] {
         // A plain file where the report folder should be.
         QFile blocker(Jelentes());
         return blocker.open(QIODevice::WriteOnly);
       },
       S(monthlyrun::kWriteFailed) + QDir::toNativeSeparators(itemised) + S("\r\r") +
           platform::files::NotAFolderText(Jelentes())},
      {"a link", [&] { return QFile::link(elsewhere.path(), Jelentes()); },
       S(monthlyrun::kWriteFailed) + QDir::toNativeSeparators(itemised) + S("\r\r") +
           platform::files::NotPrivateText(Jelentes())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's file or link, so each case creates its own at the same path.
    QFile::remove(Jelentes());
    ASSERT_TRUE(c.make());
    messages_.Clear();
    Tick(true, false, false, false);
    // False keeps the dialog open. The only message is the write failure, and no question is
    // asked.
    EXPECT_FALSE(form_->JelentesBtnClick(QDate(2024, 4, 2)));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().text, c.text);
    // The folder behind the link stays empty, hidden entries included, so nothing was written
    // through it.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }
}

}  // namespace havijelenttest
