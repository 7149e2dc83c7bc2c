/*
 * Drives the findings dialog TLeletDlg through whole user tasks against the test database, a
 * temporary scan folder and SANE's test backend. The tasks are scanning and importing into slots,
 * saving and deleting findings, viewing stored pictures, PDFs and TIFFs, copying a finding into an
 * open visit sheet, and writing edits made in the list. Widgets are reached by object name with
 * Child, message boxes are answered and recorded by messages_, and previews are caught by
 * reports_. Opening files with the desktop only collects their paths. Tests that change shared
 * state (the visit sheet pointer, lab services, PATH) put it back before they end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <memory>

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/findings/documentconvert.h"
#include "patients/findings/findingsfixture.h"
#include "patients/findings/findingsservices.h"
#include "patients/findings/imagebox.h"
#include "patients/findings/leletdlg.h"
#include "patients/findings/scanner.h"
#include "patients/lab/labservices.h"
#include "patients/visit/rendelesdlg.h"
#include "platform/privatefile.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/realboxes.h"
#include "support/reportcapture.h"
#include "support/workstation.h"

using namespace findingrules;
using testsupport::Child;

namespace leletdlgtest {

// The SANE test backend as the scanner, with the first of its devices chosen.
class FindingsDialog : public findingstest::FindingsFixture {
 protected:
  // The source chooser always takes the first device, so a scan never waits for a choice. Opening
  // a file with the desktop only records its path in opened_.
  void SetUp() override {
    FindingsFixture::SetUp();
    findingstest::UseSaneTestBackend();
    scanner::SetSourceChooser([](const std::vector<scanner::Source>&) { return 0; });
    platform::desktop::OpenUrl = [this](const QUrl& url) { opened_ << url.toLocalFile(); return true; };
  }
  // Every hook set in SetUp, and the departed-patient flag a test may set, is reset so the next
  // test starts without them.
  void TearDown() override {
    scanner::SetSourceChooser({});
    scanner::SetFactory({});
    platform::desktop::OpenUrl = {};
    merkunit::BrowsingDepartedPatients = false;
    FindingsFixture::TearDown();
  }
  // Tests that scan skip themselves when the test backend offers no device, instead of failing.
  static bool SaneTestScannerUsable() {
    auto device = scanner::MakeSaneScanner();
    return device->Available() && !device->Sources().empty();
  }
  // Fills a specialist finding: Lelettipus0 is the specialist choice, and "Uzsoki Rendelő" is the
  // institution that later shows in the department field.
  void Specialist(TLeletDlg& dlg, const QString& specialty, const QString& text) {
    Child<QRadioButton>(dlg, "Lelettipus0")->setChecked(true);
    Child<QComboBox>(dlg, "SzakrendCombo")->setEditText(specialty);
    Child<QComboBox>(dlg, "KorhazCombo")->setEditText("Uzsoki Rendelő");
    Child<QPlainTextEdit>(dlg, "LeletMemo")->setPlainText(text);
  }
  // Source documents live in their own folder, apart from the scan folder whose contents the tests
  // compare.
  QString Source(const QString& name, const QByteArray& bytes) {
    const QString path = sources_.filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  // A small real JPEG, used both as an import and as a stored file.
  static QByteArray Jpeg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    findingstest::TwoColourPage(32, 24).save(&buffer, "JPG", 90);
    return bytes;
  }

  QStringList opened_;
  testsupport::MessageScript messages_;
  testsupport::ReportCapture reports_;
};

TEST_F(FindingsDialog, SavesScannedPagesAndImportsThenDeletesWithTheirFiles) {
  if (!SaneTestScannerUsable()) GTEST_SKIP() << "SANE's test backend is not usable here";
  // Keys 42 and 43 for the two findings make the expected names start with 2000042 and 2000043.
  NextKey(42);
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  EXPECT_EQ(Child<QLabel>(dlg, "NevLabel")->text(), "Lelet Őrző Ágnes");

  // An imported PDF in slot 1 and a scanned page in slot 2.
  messages_.Pick(Source("zarojelentes.pdf", findingstest::SmallPdf()));
  // The path given to Pick is the file this import takes.
  dlg.PdfImportBtnClick();
  // Scannel counts slots from zero, so 1 is the second slot.
  dlg.Scannel(1);
  ASSERT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_TRUE(dlg.PdfPending());
  EXPECT_TRUE(Child<TImageBox>(dlg, "ImageHolder2")->HasPicture());
  dlg.ImageHolderClick(0);  // the pending PDF opens with the desktop
  EXPECT_EQ(opened_, QStringList{sources_.filePath("zarojelentes.pdf")});
  Specialist(dlg, "Kardiológia", "Szívultrahang: ép.");
  // RogzitBtnClick returns whether the finding was stored.
  ASSERT_TRUE(dlg.RogzitBtnClick());

  // An imported JPEG in slot 1 and a scanned page in slot 3.
  const QByteArray jpeg = Jpeg();
  messages_.Pick(Source("kep.jpg", jpeg));
  dlg.JpgImportBtnClick();
  // Slot index 2 is the third slot, stored as 20000433.jpg.
  dlg.Scannel(2);
  Specialist(dlg, "Sebészet", "Varratszedés.");
  ASSERT_TRUE(dlg.RogzitBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());

  // The second finding left its second slot empty, so no name ending in 432 appears.
  EXPECT_EQ(FolderFiles(), (QStringList{"20000421.pdf", "20000422.jpg", "20000431.jpg", "20000433.jpg"}));
  EXPECT_EQ(Bytes("20000421.pdf"), findingstest::SmallPdf());
  EXPECT_EQ(Bytes("20000431.jpg"), jpeg);
  // Every stored file, imported or scanned, is created private.
  for (const QString& name : FolderFiles()) EXPECT_TRUE(platform::files::IsPrivate(folder_ + name)) << name.toStdString();
  EXPECT_FALSE(QImage(folder_ + "20000422.jpg").isNull());
  // The typed institution joined the hospital list once, although both findings used it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM korhaz WHERE korhaznev = ?", {"Uzsoki Rendelő"}), 1);

  // The list stands on the newest finding with its thumbnails; the entry is empty again.
  ASSERT_EQ(dlg.Rows().size(), 2u);
  // After a save the list moves to the finding just stored, the second row.
  EXPECT_EQ(dlg.CurrentRow(), 1);
  // Celkod "1" labels the department field as institution, and the field shows the institution
  // typed for the specialist.
  EXPECT_EQ(Child<QLabel>(dlg, "OsztLabelBal")->text(), "Intézmény:");
  EXPECT_EQ(Child<QLineEdit>(dlg, "OsztEdit")->text(), "Uzsoki Rendelő");
  EXPECT_TRUE(Child<TImageBox>(dlg, "Image1")->HasPicture());
  // The thumbnails follow the current finding, whose second slot is empty.
  EXPECT_FALSE(Child<TImageBox>(dlg, "Image2")->HasPicture());
  EXPECT_TRUE(Child<TImageBox>(dlg, "Image3")->HasPicture());
  // The entry side is cleared after the save: both its text and its held pictures.
  EXPECT_TRUE(Child<QPlainTextEdit>(dlg, "LeletMemo")->toPlainText().isEmpty());
  EXPECT_FALSE(Child<TImageBox>(dlg, "ImageHolder1")->HasPicture());

  // A stored picture enlarges into the one-page printout; slot 1's PDF opens with the desktop.
  dlg.ImageClick(2);
  // Slot index 2 holds a stored JPEG, which is enlarged into a one-page printout preview.
  ASSERT_EQ(reports_.Previews().size(), 1u);
  EXPECT_EQ(reports_.Previews()[0].report.pages.size(), 1u);
  // With the grid on the first finding, ImageClick(0) refers to that finding's PDF, which is
  // opened rather than previewed.
  Child<QTableWidget>(dlg, "LeletekGrid")->setCurrentCell(0, 0);
  dlg.ImageClick(0);
  EXPECT_EQ(opened_.last(), folder_ + "20000421.pdf");

  // Deleting the first finding takes its files and leaves the other one.
  messages_.Yes();
  // Yes answers the delete confirmation, and the current row is the first finding.
  dlg.bitTorlesClick();
  EXPECT_EQ(messages_.Last().text, leletdlg::kAskDelete);
  // Only the second finding's files stay in the folder.
  EXPECT_EQ(FolderFiles(), (QStringList{"20000431.jpg", "20000433.jpg"}));
  ASSERT_EQ(dlg.Rows().size(), 1u);
  EXPECT_EQ(dlg.Rows()[0].scans[0], "20000431.jpg");
}

TEST_F(FindingsDialog, WordDocumentIsStoredAsConvertedPdf) {
  if (documentconvert::ConverterProgram().isEmpty())
    GTEST_SKIP() << "LibreOffice is not installed: the word-processor conversion cannot be shown";
  // Key 5 makes the converted document 20000051.pdf.
  NextKey(5);
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  messages_.Pick(Source("lelet.rtf", "{\\rtf1\\ansi Lelet sz\\'f6vege.\\par}"));
  dlg.WimportBtnClick();
  ASSERT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  ASSERT_TRUE(dlg.PdfPending());
  Specialist(dlg, "Belgyógyászat", "");
  ASSERT_TRUE(dlg.RogzitBtnClick());
  EXPECT_EQ(FolderFiles(), QStringList{"20000051.pdf"});
  // The stored file is the converted PDF, not the RTF source under a PDF name.
  EXPECT_TRUE(Bytes("20000051.pdf").startsWith("%PDF"));
}

TEST_F(FindingsDialog, FailedConversionIsReportedAndChangesNothing) {
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  messages_.Pick(Source("nem_dokumentum.doc", QByteArray(64, '\0')));
  // PATH is saved and restored right after the import, so later tests still find their programs.
  const QString path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");  // no converter to be found
  dlg.WimportBtnClick();
  qputenv("PATH", path.toLocal8Bit());
  // Only the opening of the message is fixed; whatever follows kWordFailed is not checked.
  EXPECT_TRUE(messages_.Last().text.startsWith(leletdlg::kWordFailed));
  EXPECT_FALSE(dlg.PdfPending());
  // A failed conversion leaves the first slot empty and no PDF pending.
  EXPECT_FALSE(Child<TImageBox>(dlg, "ImageHolder1")->HasPicture());
}

TEST_F(FindingsDialog, RefusedSaveStoresNothing) {
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  // Lelettipus1 is the hospital choice, which shows the discharge date and labels the first date
  // as admission.
  Child<QRadioButton>(dlg, "Lelettipus1")->setChecked(true);
  EXPECT_TRUE(Child<QDateEdit>(dlg, "TavozasDatum")->isVisibleTo(&dlg));
  EXPECT_EQ(Child<QLabel>(dlg, "FelvetelLbl")->text(), "Felvétel:");
  Child<QComboBox>(dlg, "KorhazCombo")->setEditText("Szent László Kórház");
  Child<QDateEdit>(dlg, "FelvetelDatum")->setDate({2024, 5, 2});
  // The discharge lies a day before the admission.
  Child<QDateEdit>(dlg, "TavozasDatum")->setDate({2024, 5, 1});
  // RogzitBtnClick returns false when a check refuses the finding.
  EXPECT_FALSE(dlg.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, kDatesReversed);
  EXPECT_EQ(messages_.Last().caption, "Figyelem!");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 0);
  // The typed hospital was not added to the list either.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM korhaz"), 0);
}

TEST_F(FindingsDialog, LabImportAndLabEntryOpenFromHereOnceTheLabRegistersThem) {
  // Another suite of this program may have registered the lab's services already.
  const auto unregisterLab = [] {
    for (const QString& key : {servicekeys::dialog::kLabImport, servicekeys::dialog::kLabEntry, servicekeys::menu::GPCMenu})
      services::Unregister(key);
  };
  // The services registry is shared by the whole program, so the lab's keys are removed before and
  // after, keeping this test independent of suite order.
  unregisterLab();
  {
    // This first dialog is destroyed at the end of its scope, before the services are registered.
    TLeletDlg dlg(patientId_);
    EXPECT_FALSE(Child<QPushButton>(dlg, "AdataBtn")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dlg, "LaborbevitelBtn")->isEnabled());
  }
  // Only a dialog built after registration enables the two buttons.
  RegisterLabServices();
  TLeletDlg dlg(patientId_);
  EXPECT_TRUE(Child<QPushButton>(dlg, "AdataBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(dlg, "LaborbevitelBtn")->isEnabled());
  unregisterLab();
}

TEST_F(FindingsDialog, TextGoesIntoTheOpenVisitSheetWhenAsked) {
  TRendelesDlg sheet;
  // RendelesDlg is the global pointer through which the findings dialog reaches an open visit
  // sheet.
  RendelesDlg = &sheet;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText("Hasi fájdalom.");
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  Child<QRadioButton>(dlg, "Lelettipus1")->setChecked(true);
  Child<QComboBox>(dlg, "KorhazCombo")->setEditText("Szent László Kórház");
  Child<QComboBox>(dlg, "OsztalyCombo")->setEditText("Sebészeti Oszt.");
  Child<QPlainTextEdit>(dlg, "LeletMemo")->setPlainText("Appendectomia.");
  // Yes answers the question whether to copy the finding's text into the complaint.
  messages_.Yes();
  const bool saved = dlg.RogzitBtnClick();
  // The pointer is cleared before any assertion can return, so it never outlives the sheet on the
  // stack.
  RendelesDlg = nullptr;
  ASSERT_TRUE(saved);
  EXPECT_EQ(messages_.Last().caption, "Lelet szöveg másolása");
  // The complaint gains a space, the department, a colon and the finding's text.
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(),
            "Hasi fájdalom. Sebészeti Oszt.: Appendectomia.");
  // After the save the list stands on the hospital finding, so the label reads department.
  EXPECT_EQ(Child<QLabel>(dlg, "OsztLabelBal")->text(), "Osztály:");
  EXPECT_EQ(Child<QComboBox>(dlg, "KorhazCombo")->findText("Szent László Kórház"), 0);  // the list grew
}

TEST_F(FindingsDialog, ThreePageTiffInSlotOneOpensInTheViewer) {
  const QString name = "scan0001.tif";
  // The TIFF and its row are written straight into the folder and the table, without the dialog.
  ASSERT_TRUE(findingstest::WriteTiff(folder_ + name, {findingstest::TwoColourPage(30, 20), findingstest::TwoColourPage(30, 20),
                                                       findingstest::TwoColourPage(30, 20)}));
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SCAN1) VALUES (?, ?, '1', 'Rtg, UH, CT', ?)",
                      {patientId_, QDate(2020, 1, 2), name});
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  ASSERT_TRUE(Child<TImageBox>(dlg, "Image1")->HasPicture());
  // The thumbnail is the first page at its own size.
  EXPECT_EQ(Child<TImageBox>(dlg, "Image1")->Picture().size(), QSize(30, 20));
  dlg.ImageClick(0);
  ASSERT_EQ(reports_.Previews().size(), 1u);
  // The preview gets one page for each TIFF page.
  EXPECT_EQ(reports_.Previews()[0].report.pages.size(), 3u);
}

TEST_F(FindingsDialog, GifPictureEnlargesFromItsFile) {
  // One red pixel.
  WriteFile(folder_ + "kep.gif", QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b"));
  // The GIF sits in the second slot, reached with ImageClick(1).
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SCAN2) VALUES (?, ?, '1', 'Bőrgyógyászat', 'kep.gif')",
                      {patientId_, QDate(2021, 6, 1)});
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  ASSERT_TRUE(Child<TImageBox>(dlg, "Image2")->HasPicture());
  dlg.ImageClick(1);
  ASSERT_EQ(reports_.Previews().size(), 1u);
  // The preview's picture item, found by its name on page 0.
  const auto* picture = reports_.Previews()[0].report.FindName(0, "Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image.size(), QSize(1, 1));
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(picture->image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(FindingsDialog, DepartedPatientsFindingsCanOnlyBeLookedAt) {
  WriteFile(folder_ + "x.jpg", Jpeg());
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SZOVEG, SCAN1) VALUES (?, ?, '1', 'Labor', 'Régi', 'x.jpg')",
                      {patientId_, QDate(2020, 1, 2)});
  // Browsing departed patients makes the dialog view-only; TearDown clears the flag.
  merkunit::BrowsingDepartedPatients = true;
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  // Every button that stores, imports, scans, deletes or opens lab work is hidden.
  for (QPushButton* b : {Child<QPushButton>(dlg, "RogzitBtn"), Child<QPushButton>(dlg, "WimportBtn"), Child<QPushButton>(dlg, "PdfImportBtn"), Child<QPushButton>(dlg, "JpgImportBtn"), Child<QPushButton>(dlg, "bitTorles"), Child<QPushButton>(dlg, "ScanBtn1"),
                         Child<QPushButton>(dlg, "AdataBtn"), Child<QPushButton>(dlg, "LaborbevitelBtn")})
    EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
  EXPECT_FALSE(Child<QPlainTextEdit>(dlg, "LeletMemo")->isEnabled());
  EXPECT_TRUE(Child<QPlainTextEdit>(dlg, "DBMemo1")->isReadOnly());
  // The delete handler checks the flag itself and answers with kReadOnly.
  dlg.bitTorlesClick();  // even when reached
  EXPECT_EQ(messages_.Last().text, kReadOnly);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek"), 1);
  // Neither the row nor its file is touched.
  EXPECT_TRUE(QFile::exists(folder_ + "x.jpg"));
}

TEST_F(FindingsDialog, ListEditsAreStoredWhenTheFormCloses) {
  // One hospital finding whose discharge date is left NULL.
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SZOVEG) VALUES (?, ?, '2', 'Péterfy', 'Első')",
                      {patientId_, QDate(2020, 1, 2)});
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  Child<QPlainTextEdit>(dlg, "DBMemo1")->setPlainText("Első, kiegészítve");
  // Cells are typed into only after the double-click, as a user would.
  dlg.LeletekGridDblClick();
  Child<QTableWidget>(dlg, "LeletekGrid")->setCurrentCell(0, 0);
  // Column 0 is the first date, and a valid date in the list's format is taken.
  Child<QTableWidget>(dlg, "LeletekGrid")->item(0, 0)->setText("2020.01.03");
  Child<QTableWidget>(dlg, "LeletekGrid")->setCurrentCell(0, 1);
  Child<QTableWidget>(dlg, "LeletekGrid")->item(0, 1)->setText("nem dátum");  // refused: the cell keeps its value
  // Edits are held until the dialog closes, so the stored text is still the old one.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE SZOVEG = 'Első'"), 1);
  dlg.FormClose();
  // The new text and the new date are stored together, and the discharge stays NULL.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE SZOVEG = ? AND DATUM1 = ? AND DATUM2 IS NULL",
                  {"Első, kiegészítve", QDate(2020, 1, 3)}),
            1);
  // The refused cell still shows the empty discharge.
  EXPECT_EQ(Child<QTableWidget>(dlg, "LeletekGrid")->item(0, 1)->text(), "");
}

// Another workstation changed one of the findings edited in the list: as the dialog closes (or
// reads the list again) that edit is dropped, the user is told so and not that it is still on
// the screen, the other workstation's text stays, and the other edited finding is still written.
TEST_F(FindingsDialog, AListEditOverAnotherWorkstationsChangeIsDroppedAndTheOthersAreStored) {
  // Two findings: one to be changed elsewhere, one edited only here.
  platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SZOVEG) VALUES "
                            "(?, '2020-01-02', '1', 'Péterfy', 'Első'), (?, '2020-02-03', '1', 'Uzsoki', 'Második')",
                      {patientId_, patientId_});
  TLeletDlg dlg(patientId_);
  dlg.FormShow();
  auto* grid = Child<QTableWidget>(dlg, "LeletekGrid");
  grid->setCurrentCell(0, 0);
  // The memo edit belongs to the current finding, row 0.
  Child<QPlainTextEdit>(dlg, "DBMemo1")->setPlainText("Első, itt kiegészítve");
  grid->setCurrentCell(1, 2);
  // Column 2 is the place.
  grid->item(1, 2)->setText("Szent János");
  // The other connection changes the first finding's text after this dialog has read it.
  platform::sql::Exec(testsupport::OpenConnection("leletdlg_other", testsupport::kPracticeDb),
                      "UPDATE leletek SET SZOVEG='a másik gépé' WHERE SZOVEG='Első'");
  testsupport::CloseConnection("leletdlg_other");

  dlg.FormClose();
  // Exactly one message appears, for the dropped edit; nothing is said about the stored one.
  ASSERT_EQ(messages_.Messages().size(), 1u) << messages_.Texts().join("|").toStdString();
  // The text is the shared conflict wording for a changed row whose typed edit was dropped.
  EXPECT_EQ(messages_.Last().text.toStdString(),
            platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {"lelet"},
                                        platform::sql::Typed::Dropped)
                .toStdString());
  EXPECT_TRUE(messages_.Last().text.endsWith(QString::fromUtf8("A módosítás nem lett rögzítve, a tárolt adatok maradtak érvényben.")));
  // The first finding keeps the other workstation's text and its old place.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE SZOVEG='a másik gépé' AND HELYE='Péterfy'"), 1);
  // The second finding's place edit is stored despite the conflict on the first.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE SZOVEG='Második' AND HELYE='Szent János'"), 1);
}

// One finding's place takes a character the database cannot hold, the other's a valid one. Closing
// the dialog, or reading the list again, still stores the valid edit, names the refused finding
// and its field while the dialog is open, and keeps that edit on the screen with nothing of it
// stored; the close waits until it is mended.
TEST_F(FindingsDialog, ARefusedListEditStopsNoOtherRowAndKeepsTheDialogOpen) {
  // Resets the two findings before each way of writing is tried.
  const auto fill = [this] {
    platform::sql::Exec(Db(), "DELETE FROM leletek");
    platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SZOVEG) VALUES "
                              "(?, '2020-01-02', '1', 'Péterfy', 'Első'), (?, '2020-02-03', '1', 'Uzsoki', 'Második')",
                        {patientId_, patientId_});
  };
  // The first place gets a euro sign, and the second gets a plain name.
  const auto editPlaces = [](TLeletDlg& dlg) {
    auto* grid = Child<QTableWidget>(dlg, "LeletekGrid");
    dlg.LeletekGridDblClick();
    grid->setCurrentCell(0, 2);
    grid->item(0, 2)->setText(QString::fromUtf8("Szent € János"));
    grid->setCurrentCell(1, 2);
    grid->item(1, 2)->setText(QString::fromUtf8("Szent János"));
  };
  // The message names the row by its date and its new place, then the field and the refused
  // character with its code point.
  const QString told = QString::fromUtf8(
      "A(z) „2020.01.02 Szent € János” sor módosítása nem lett rögzítve.\r"
      "A(z) „Helye” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy törölje, "
      "majd rögzítsen újra!");
  // Each way the list is written: the dialog closing, the list read again (after a lab import).
  const auto refusedThenMended = [&](TLeletDlg& dlg, const std::function<void()>& write, bool shown) {
    // shown is the visibility expected after the refused write: true for the modal dialog that
    // would not close, false for the dialog never shown.
    messages_.Clear();
    editPlaces(dlg);
    write();
    EXPECT_EQ(dlg.isVisible(), shown);  // a closing dialog stays open
    EXPECT_EQ(messages_.Texts().join("|").toStdString(), told.toStdString());
    // The valid edit on the second row is stored although the first edit was refused.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE HELYE = ?", {QString::fromUtf8("Szent János")}), 1);
    // The refused row keeps its stored place and text.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE HELYE = 'Péterfy' AND SZOVEG = 'Első'"), 1);
    auto* grid = Child<QTableWidget>(dlg, "LeletekGrid");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 2)->text(), QString::fromUtf8("Szent € János"));
    // The grid returns to the refused cell, so the user lands on it.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 2);
    // Mended, it is stored the next time.
    messages_.Clear();
    grid->item(0, 2)->setText(QString::fromUtf8("Szent Ferenc"));
    write();
    // Once mended, the close goes through, and the reread dialog stays unseen.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join("|").toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM leletek WHERE HELYE = ?", {QString::fromUtf8("Szent Ferenc")}), 1);
  };
  {
    SCOPED_TRACE("closing");
    fill();
    // The timer runs inside ShowLeletDlg's modal loop, where LeletDlg points at the dialog being
    // shown.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(LeletDlg, nullptr);
      TLeletDlg& dlg = *LeletDlg;
      refusedThenMended(dlg, [&dlg] { dlg.reject(); }, true);
      // Ends the modal loop even when an assertion above failed, so ShowLeletDlg returns.
      if (dlg.isVisible()) dlg.QDialog::done(QDialog::Rejected);  // never left waiting
    });
    ShowLeletDlg(false);
  }
  {
    SCOPED_TRACE("reading the list again");
    fill();
    TLeletDlg dlg(patientId_);
    dlg.FormShow();
    refusedThenMended(dlg, [&dlg] { dlg.RefreshList(); }, false);
    // The place's editor takes no more than the list keeps of a place.
    auto* grid = Child<QTableWidget>(dlg, "LeletekGrid");
    QWidget parent;
    std::unique_ptr<QWidget> editor(
        grid->itemDelegateForIndex(grid->model()->index(0, 2))->createEditor(&parent, {}, grid->model()->index(0, 2)));
    ASSERT_NE(qobject_cast<QLineEdit*>(editor.get()), nullptr);
    // The place editor's length limit is kPlaceMaxLength.
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor.get())->maxLength(), kPlaceMaxLength);
  }
}

// The user's road after a refusal, with real keys, clicks and boxes: a place the database refuses
// is typed into its cell (a double-click opens it); "Kilép" stays open on it with the warning.
// Another row may be edited first; the refused cell is opened again, mended with Enter, and
// "Kilép" closes with every edit stored.
TEST_F(FindingsDialog, ARefusedPlaceIsMendedInPlaceAndStoredAtTheNextClose) {
  const QString told = QString::fromUtf8(
      "A(z) „2020.01.02 Szent € János” sor módosítása nem lett rögzítve.\r"
      "A(z) „Helye” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy törölje, "
      "majd rögzítsen újra!");
  // Reads the stored places in date order, joined with bars, so a whole outcome compares at once.
  const auto stored = [this] {
    QStringList places;
    QSqlQuery q = platform::sql::Exec(Db(), "SELECT HELYE FROM leletek ORDER BY DATUM1");
    while (q.next()) places << q.value(0).toString();
    return places.join(u'|').toStdString();
  };
  // Runs the road twice: with only the refused row, and with another row edited before the
  // mending.
  for (const bool otherRowFirst : {false, true}) {
    SCOPED_TRACE(otherRowFirst ? "another row first" : "the refused row alone");
    platform::sql::Exec(Db(), "DELETE FROM leletek");
    platform::sql::Exec(Db(), "INSERT INTO leletek (betegID, DATUM1, CELKOD, HELYE, SZOVEG) VALUES "
                              "(?, '2020-01-02', '1', 'Péterfy', 'Első'), (?, '2020-02-03', '1', 'Uzsoki', 'Második')",
                        {patientId_, patientId_});
    // Real message boxes are shown here, and their texts are collected in boxes.
    testsupport::RealBoxes boxes;
    TLeletDlg dlg(patientId_);
    dlg.FormShow();
    // The dialog must be shown and active for real clicks and keys to reach it.
    ASSERT_TRUE(testsupport::ShowActive(&dlg));
    auto* grid = Child<QTableWidget>(dlg, "LeletekGrid");
    auto* kilep = Child<QPushButton>(dlg, "btnKilep");
    const auto place = [grid](int row) { return grid->model()->index(row, 2); };
    using testsupport::OpenBy;
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, place(0), OpenBy::DoubleClick, QString::fromUtf8("Szent € János")));
    // The close is refused, and the warning appears while the dialog stays open.
    testsupport::UserClick(kilep);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(boxes.Texts().join(" | ").toStdString(), told.toStdString());
    // The current cell is back on the refused place.
    EXPECT_EQ(grid->currentIndex(), place(0));
    EXPECT_EQ(grid->item(0, 2)->text(), QString::fromUtf8("Szent € János"));
    boxes.Clear();
    if (otherRowFirst) {
      ASSERT_TRUE(testsupport::TypeIntoCell(grid, place(1), OpenBy::DoubleClick, "Szent Imre"));
      // Editing another row raises no warning, although the refused edit is still unstored.
      EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    }
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, place(0), OpenBy::DoubleClick, "Szent Ferenc"));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    // This second click closes the dialog and stores every edit.
    testsupport::UserClick(kilep);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    // The second row keeps Uzsoki unless it was edited to Szent Imre.
    EXPECT_EQ(stored(), otherRowFirst ? "Szent Ferenc|Szent Imre" : "Szent Ferenc|Uzsoki");
    // Closes the dialog if an expectation above failed, so the next pass starts afresh.
    if (dlg.isVisible()) dlg.QDialog::done(QDialog::Rejected);
  }
}

TEST_F(FindingsDialog, FindingsActionIsRegistered) {
  // The handler table is cleared before and after, so only this registration is seen and nothing
  // is left for other tests.
  services::Handlers().clear();
  RegisterFindingsServices();
  EXPECT_TRUE(services::Has(servicekeys::action::kFindings));
  services::Handlers().clear();
}

}  // namespace leletdlgtest
