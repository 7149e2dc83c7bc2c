/*
 * Drives the library windows against freshly made databases and a local HTTP server. The
 * legal-text window lists flagged rows from the Common database and loads each page through a
 * blank one. The about box fills its labels from the edition globals. The protocol window
 * downloads a chosen PDF to a local copy, shows, pages, zooms and prints it, and deletes the copy
 * when the window goes. SetUp wires the data module to Common, sets the download-server variable
 * to the local server and records system-browser opens.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/adatok.h"
#include "core/library/aboutbox1.h"
#include "core/library/frmjog.h"
#include "core/library/libraryreaders.h"
#include "core/library/protocolview.h"
#include "core/library/protokolldlg.h"
#include "core/library/webbrowser.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/child.h"
#include "support/httpserver.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"

namespace librarytest {

using platform::sql::Exec;

// Name of the test database recreated before every test of this suite.
const char* const kLibraryDb = "library_test";

// A PDF of `pages` pages, each with its number written large.
QByteArray MakePdf(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer and painter live in this inner block. Their destruction finishes the PDF, so
    // bytes holds a complete file only after the closing brace.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(60);
    painter.setFont(font);
    for (int p = 1; p <= pages; ++p) {
      // A new page is started before every page but the first, so the document has exactly `pages`
      // pages.
      if (p > 1) writer.newPage();
      // The number is drawn centred in the top half of each page.
      painter.drawText(QRect(0, 0, writer.width(), writer.height() / 2), Qt::AlignCenter, QString::number(p));
    }
  }
  return bytes;
}

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test, not once per suite, so each test starts with fresh databases.
    testsupport::FreshAllDatabases(kLibraryDb);
    Tadatok& a = testsupport::PointDataModuleAtTestServer(kLibraryDb);
    const testsupport::ServerInfo& s = testsupport::Server();
    // The IP target with database "Common" is what the windows read their lists from.
    a.SetTarget(Tadatok::IPConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Common")});
    // A second connection to Common lets tests insert and change rows the windows will read.
    common_ = testsupport::Connect("library_common", "Common");
    // The protocol downloads are addressed under this root, so they reach the local server.
    qputenv("HALVENOR_DOWNLOADSERVER", server_.Url("/").toUtf8());
    // Records each URL handed to the system browser, as text, and reports success instead of
    // opening it.
    platform::desktop::OpenUrl = [this](const QUrl& url) {
      opened_ << url.toString();
      return true;
    };
  }
  void TearDown() override {
    qunsetenv("HALVENOR_DOWNLOADSERVER");
    platform::desktop::OpenUrl = nullptr;
  }
  // Returns the list's item texts in display order.
  static QStringList Items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // Selects the single exactly matching title. If there is not exactly one, the assertion fails
  // and returns from this helper only.
  static void Choose(QListWidget* list, const QString& title) {
    const auto found = list->findItems(title, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << title.toStdString();
    list->setCurrentItem(found.first());
  }

  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  testsupport::HttpServer server_;
  QSqlDatabase common_;
  QStringList opened_;
};

TEST_F(LibraryTest, LegalTextsListOnlyFlaggedRowsAndReloadThroughABlankPage) {
  // Only the row whose flag contains H is expected in the list. The row flagged "X" has no H and
  // must stay hidden.
  Exec(common_, "INSERT INTO Jogszabalyok (SFlag, Megnev, Url) VALUES (?, ?, ?), (?, ?, ?)",
       {"xHy", "Ágazati rendelet", server_.Url("/rendelet.html"), "X", "Nem látszik", server_.Url("/x.html")});
  server_.Serve("/rendelet.html", "<html><head><meta charset=\"utf-8\"></head><body><h1>Első §</h1>"
                                  "<p>Árvíztűrő tükörfúrógép</p></body></html>");
  TfrmJog f;
  f.FormShow();
  EXPECT_EQ(f.windowTitle(), "Jogszabályok");
  // Rows with H anywhere in the flag, by title in Hungarian order.
  EXPECT_EQ(Items(testsupport::Child<QListWidget>(f, "lbJog")), QStringList({"Ágazati rendelet", "Minta: a háziorvosi ellátásról szóló rendelet",
                                         "Minta: a kötelező védőoltásokról szóló rendelet",
                                         "Minta: az egészségügyi adatok kezeléséről szóló törvény"}));
  // Printing stays disabled until a title has been loaded.
  EXPECT_FALSE(testsupport::Child<QPushButton>(f, "btnPrint")->isEnabled());

  Choose(testsupport::Child<QListWidget>(f, "lbJog"), "Ágazati rendelet");
  f.lbJogClick();
  EXPECT_TRUE(testsupport::Child<QPushButton>(f, "btnPrint")->isEnabled());
  EXPECT_TRUE(testsupport::Child<TWebBrowser>(f, "wbJog")->toPlainText().contains("Árvíztűrő tükörfúrógép"));
  // Choosing the same title again navigates to about:blank and then to the address once more. The
  // server therefore sees a second GET.
  f.lbJogClick();  // the same title again: reloaded
  EXPECT_EQ(testsupport::Child<TWebBrowser>(f, "wbJog")->Navigations(), QStringList({"about:blank", server_.Url("/rendelet.html"), "about:blank",
                                                 server_.Url("/rendelet.html")}));
  EXPECT_EQ(server_.Requests().count("GET /rendelet.html"), 2);

  // Printed at once on the default printer, without the dialog.
  testsupport::Child<QPushButton>(f, "btnPrint")->click();
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  EXPECT_FALSE(capture_.LastJob().job.dialogShown);
  // Index -1 with no dialog means the job went straight to the default printer.
  EXPECT_EQ(capture_.LastJob().job.printerIndex, -1);
  ASSERT_GE(capture_.LastJob().report.pages.size(), 1u);
  EXPECT_EQ(capture_.DialogsShown(), 0);

  // A page that cannot be loaded says so in the browser.
  Exec(common_, "UPDATE Jogszabalyok SET Url=? WHERE Megnev=?", {server_.Url("/nincs.html"), "Ágazati rendelet"});
  // The unknown address fails to load, and the browser shows its own error text instead of a page.
  testsupport::Child<TWebBrowser>(f, "wbJog")->Navigate(server_.Url("/nincs.html"));
  EXPECT_TRUE(testsupport::Child<TWebBrowser>(f, "wbJog")->toPlainText().startsWith("Az oldal nem tölthető be"));

  // The portal link opens the vendor's page in the system browser.
  testsupport::Child<QLabel>(f, "PortalLink")->linkActivated("http://portal.example.invalid/jogszabalyok");
  EXPECT_EQ(opened_, QStringList({"http://portal.example.invalid/jogszabalyok"}));
  EXPECT_TRUE(messages_.Messages().empty());
}

// For each edition code the description and icon resource differ. The vendor labels come from the
// site settings.
TEST_F(LibraryTest, AboutBoxShowsEditionVersionAndTheVendorOfTheSiteSettings) {
  struct Case {
    const char* code;
    const char* name;
    const char* description;
    const char* icon;
  } cases[] = {{"GY", "Palvik Plus", "házi gyermekorvosi szoftver", "i2"},
               {"PR", "Corvel Plus", "háziorvosi szoftver", "i5"}};
  merkunit::VersionText = "2.7.1";
  for (const Case& c : cases) {
    merkunit::EditionCode = c.code;
    merkunit::EditionName = c.name;
    TAboutBox1 f;
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), "Névjegy");
    auto label = [&f](const char* name) { return testsupport::Child<QLabel>(f, name); };
    EXPECT_EQ(label("Edition")->text(), c.name);
    EXPECT_EQ(label("ProductName")->text(), QString::fromUtf8(c.description));
    EXPECT_EQ(label("Version")->text(), "Verzió: 2.7.1");
    EXPECT_EQ(label("ProgramIcon")->property("resource").toString(), c.icon);
    EXPECT_EQ(label("VendorName")->text(), "Minta Szoftver Kft.");
    EXPECT_TRUE(label("VendorWeb")->text().contains("http://www.example.invalid/"));
  }
  // The edition globals are cleared so later tests do not see this edition.
  merkunit::EditionCode.clear();
  merkunit::EditionName.clear();
  merkunit::VersionText.clear();
}

TEST_F(LibraryTest, ProtocolIsDownloadedShownZoomedPrintedAndDeletedWhenTheWindowCloses) {
  const QByteArray pdf = MakePdf(3);
  server_.Serve("/protokollok/minta_dvitamin.pdf", pdf);
  const QString localCopy = dir_.File("pro.doku");

  // ShowProtokollDlg runs the window modally, so the checks run from a zero-delay timer inside its
  // event loop. Clicking btnKilep at the end closes the window and lets ShowProtokollDlg return.
  QTimer::singleShot(0, [&] {
    TProtokollDlg& f = *ProtokollDlg;
    EXPECT_EQ(f.windowTitle(), "Módszertani levelek, protokollok");
    // Only rows whose flag holds G, sorted.
    EXPECT_EQ(Items(testsupport::Child<QListWidget>(f, "lbFile")),
              QStringList({"Minta: a csecsemőkori D-vitamin pótlás", "Minta: lázcsillapítás gyermekkorban"}));
    // The window opens in single-page layout fitted to width.
    EXPECT_EQ(f.LayoutMode(), "SinglePage");
    EXPECT_EQ(f.FitMode(), "FitH");
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->pageMode(), QPdfView::PageMode::SinglePage);
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    EXPECT_FALSE(testsupport::Child<QWidget>(f, "pnToolbar")->isVisible());
    EXPECT_FALSE(testsupport::Child<QLabel>(f, "LetoltLbl")->isVisible());

    Choose(testsupport::Child<QListWidget>(f, "lbFile"), "Minta: a csecsemőkori D-vitamin pótlás");
    f.lbFileClick();
    EXPECT_EQ(f.DocumentAddress(), server_.Url("/protokollok/minta_dvitamin.pdf"));
    // A HEAD request comes first, to learn the length, and then the GET. The announced length
    // becomes the progress bar's maximum.
    EXPECT_EQ(server_.Requests(), QStringList({"HEAD /protokollok/minta_dvitamin.pdf",
                                               "GET /protokollok/minta_dvitamin.pdf"}));
    EXPECT_EQ(testsupport::Child<QProgressBar>(f, "ProgressBar2")->maximum(), pdf.size());  // the announced length
    QFile copy(localCopy);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), pdf);
    EXPECT_TRUE(testsupport::Child<QWidget>(f, "pnToolbar")->isVisible());
    EXPECT_TRUE(testsupport::Child<QPdfView>(f, "PdfView")->isVisible());
    EXPECT_FALSE(testsupport::Child<QLabel>(f, "LetoltLbl")->isVisible());
    EXPECT_EQ(testsupport::Child<QPdfDocument>(f, "PdfDocument")->pageCount(), 3);

    testsupport::Child<QToolButton>(f, "btnLast")->click();
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->pageNavigator()->currentPage(), 2);
    testsupport::Child<QToolButton>(f, "btnPrev")->click();
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->pageNavigator()->currentPage(), 1);
    testsupport::Child<QToolButton>(f, "btnFirst")->click();
    // Going back from the first page leaves the navigator on page 0.
    testsupport::Child<QToolButton>(f, "btnPrev")->click();  // stays on the first page
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->pageNavigator()->currentPage(), 0);

    // The zoom box text is a percentage: 150 gives a custom zoom factor of 1.5.
    testsupport::Child<QComboBox>(f, "cbZoom")->setCurrentText("150");
    f.cbZoomChange();
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(testsupport::Child<QPdfView>(f, "PdfView")->zoomFactor(), 1.5);
    testsupport::Child<QComboBox>(f, "cbFitMode")->setCurrentText("Ablakhoz igazít");
    f.cbFitModeChange();
    EXPECT_EQ(f.FitMode(), "Fit");
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->zoomMode(), QPdfView::ZoomMode::FitInView);
    // Choosing a fit mode empties the zoom box, since the factor is no longer the user's.
    EXPECT_TRUE(testsupport::Child<QComboBox>(f, "cbZoom")->currentText().isEmpty());
    testsupport::Child<QComboBox>(f, "cbFitMode")->setCurrentText("Függőlegesen igazít");
    f.cbFitModeChange();
    // Vertical fitting has no view mode of its own. It shows as a positive custom factor.
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_GT(testsupport::Child<QPdfView>(f, "PdfView")->zoomFactor(), 0);
    testsupport::Child<QComboBox>(f, "cbLayoutMode")->setCurrentText("Egy oszlop");
    f.cbLayoutModeChange();
    EXPECT_EQ(f.LayoutMode(), "OneColumn");
    // The one-column layout maps to the view's multi-page mode.
    EXPECT_EQ(testsupport::Child<QPdfView>(f, "PdfView")->pageMode(), QPdfView::PageMode::MultiPage);

    // Printing asks for the printer and prints every page.
    testsupport::Child<QPushButton>(f, "btnNyomtat")->click();
    EXPECT_EQ(capture_.DialogsShown(), 1);
    ASSERT_EQ(capture_.Jobs().size(), 1u);
    EXPECT_EQ(capture_.LastJob().report.pages.size(), 3u);
    EXPECT_NEAR(capture_.LastJob().report.pages[0].paper.width(), 210, 1);
    // Cancelling the printer dialog for the next click adds no job, so the count stays 1.
    capture_.CancelDialog();
    testsupport::Child<QPushButton>(f, "btnNyomtat")->click();
    EXPECT_EQ(capture_.Jobs().size(), 1u);

    testsupport::Child<QPushButton>(f, "btnKilep")->click();
  });
  ShowProtokollDlg();
  // The window clears its global pointer and deletes the local copy when it closes.
  EXPECT_EQ(ProtokollDlg, nullptr);
  EXPECT_FALSE(QFile::exists(localCopy));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(LibraryTest, FailedDownloadKeepsThePreviousDocumentAndSaysSo) {
  const QByteArray pdf = MakePdf(2);
  server_.Serve("/protokollok/minta_dvitamin.pdf", pdf);
  server_.Serve("/protokollok/minta_lazcsillapitas.pdf", "ez nem PDF");
  TProtokollDlg f;
  f.FormShow();
  f.show();
  Choose(testsupport::Child<QListWidget>(f, "lbFile"), "Minta: a csecsemőkori D-vitamin pótlás");
  f.lbFileClick();
  ASSERT_EQ(testsupport::Child<QPdfDocument>(f, "PdfDocument")->pageCount(), 2);

  // The server refuses: the message, the shown document and its local copy stay as they were.
  server_.OverrideStatus(404);
  Choose(testsupport::Child<QListWidget>(f, "lbFile"), "Minta: lázcsillapítás gyermekkorban");
  f.lbFileClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, "Nem sikerült letölteni a dokumentumot!");
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
  EXPECT_EQ(testsupport::Child<QPdfDocument>(f, "PdfDocument")->pageCount(), 2);
  EXPECT_TRUE(testsupport::Child<QPdfView>(f, "PdfView")->isVisible());
  QFile copy(f.LocalCopy());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), pdf);
  copy.close();
  EXPECT_FALSE(testsupport::Child<QLabel>(f, "LetoltLbl")->isVisible());

  // A body that is no PDF is reported, not shown.
  server_.OverrideStatus(0);
  messages_.Clear();
  f.lbFileClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, "A letöltött dokumentum nem nyitható meg!");
  // The unreadable body hides the toolbar instead of showing a document.
  EXPECT_FALSE(testsupport::Child<QWidget>(f, "pnToolbar")->isVisible());

  // The window going deletes the copy.
  const QString path = f.LocalCopy();
  // FormClose alone removes the local copy.
  f.FormClose();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LibraryTest, DownloadWithoutAnnouncedLengthLeavesTheBarMaximum) {
  // The server sends no Content-Length, so no length can be announced.
  server_.OmitContentLength(true);
  const QByteArray pdf = MakePdf(1);
  server_.Serve("/protokollok/minta_dvitamin.pdf", pdf);
  TProtokollDlg f;
  f.FormShow();
  testsupport::Child<QProgressBar>(f, "ProgressBar2")->setMaximum(77);
  Choose(testsupport::Child<QListWidget>(f, "lbFile"), "Minta: a csecsemőkori D-vitamin pótlás");
  f.lbFileClick();
  // The preset maximum of 77 is left as it was, and the whole body is still read until the
  // connection closes.
  EXPECT_EQ(testsupport::Child<QProgressBar>(f, "ProgressBar2")->maximum(), 77);
  EXPECT_EQ(testsupport::Child<QPdfDocument>(f, "PdfDocument")->pageCount(), 1);  // the body ends with the connection
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST(ProtocolViewTest, BoxCaptionsSelectTheViewModesAndAddressesAreEncoded) {
  // Box captions map to view-mode names. An unknown caption gives an empty name.
  EXPECT_EQ(protocolview::LayoutModeFor("Nem számít"), "DontCare");
  EXPECT_EQ(protocolview::LayoutModeFor("Kettő oszlop"), "TwoColumnLeft");
  EXPECT_EQ(protocolview::FitModeFor("Mindkettőhöz igazít"), "FitB");
  EXPECT_EQ(protocolview::FitModeFor("semmi"), "");
  EXPECT_EQ(protocolview::ZoomChoices(), QStringList({"10", "20", "50", "80", "100", "150", "300"}));
  // The file name is appended to the base address without another slash. Its accented letter and
  // space are percent-encoded as UTF-8.
  EXPECT_EQ(libraryreaders::ProtocolDocumentAddress("http://h/protokollok/", "láz 2.pdf"),
            "http://h/protokollok/l%C3%A1z%202.pdf");
}

}  // namespace librarytest
