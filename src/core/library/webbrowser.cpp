/*
 * Implements the legal-text browser on top of a text browser widget. Navigate downloads a page
 * over HTTP in one blocking call and shows it as rich or plain text. Link clicks are resolved
 * against the current address. Printing renders the shown document onto A4 page images for the
 * report output's print routine.
 */
#include "core/library/webbrowser.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <QPainter>
#include <QStringDecoder>
#include <QTextDocument>
#include <memory>

#include "core/library/libraryreaders.h"
#include "platform/net/http.h"
#include "platform/report/output.h"

namespace {
constexpr double kBrowserPrintDpi = 150;
constexpr double kBrowserPrintMarginMm = 15;
}  // namespace

TWebBrowser::TWebBrowser(QWidget* parent) : QTextBrowser(parent) {
  // The widget's own link handling is switched off, so every click goes through the handler below.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    const QUrl target = QUrl(location_).resolved(link);
    // Relative links resolve against location_; http and https targets load here, and any other
    // scheme goes to the system's handler.
    if (target.scheme().startsWith(QLatin1String("http"))) Navigate(target.toString());
    else libraryreaders::OpenInBrowser(target);  // mail addresses and the like
  });
}

void TWebBrowser::Navigate(const QString& url) {
  // Every call is recorded, blank and failed loads included.
  navigations_ << url;
  location_ = url;
  if (url == QLatin1String("about:blank")) {
    clear();
    return;
  }
  const platform::http::Response r = platform::http::Get(url);
  if (!r.ok) {
    setHtml(QStringLiteral("<p>Az oldal nem tölthető be: %1</p>").arg(url.toHtmlEscaped()));
    return;
  }
  // The page's own charset (header meta or BOM), UTF-8 when it names none.
  QStringDecoder decoder = QStringDecoder::decoderForHtml(r.body);
  const QString text = decoder.isValid() ? decoder.decode(r.body) : QString::fromUtf8(r.body);
  // The base URL lets relative references in the page resolve against the page's own address.
  document()->setBaseUrl(QUrl(url));
  if (Qt::mightBeRichText(text)) setHtml(text);
  else setPlainText(text);
}

platform::report::PreparedReport TWebBrowser::PreparePrint() const {
  platform::report::PreparedReport report;
  report.name = QStringLiteral("Jogszabály");
  report.title = report.name;
  std::unique_ptr<QTextDocument> doc(document()->clone());
  const QSizeF paper(210, 297);
  const double pxPerMm = kBrowserPrintDpi / 25.4;
  // Example: 210 mm less two 15 mm margins is 180 mm, which at 150/25.4 ≈ 5.91 px per mm is about
  // 1063 pixels wide; the 267 mm height gives about 1577 pixels per page.
  const QSizeF body((paper.width() - 2 * kBrowserPrintMarginMm) * pxPerMm, (paper.height() - 2 * kBrowserPrintMarginMm) * pxPerMm);
  doc->setPageSize(body);
  doc->documentLayout();  // lays the document out at the page size
  // An empty document still prints one blank page.
  const int pages = std::max(1, doc->pageCount());
  for (int p = 0; p < pages; ++p) {
    QImage image(body.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      // Each image holds one page-height slice of the layout, shifted up past the pages before it.
      painter.translate(0, -p * body.height());
      doc->drawContents(&painter, QRectF(QPointF(0, p * body.height()), body));
    }
    platform::report::PreparedPage page;
    page.paper = paper;
    platform::report::Item item;
    item.kind = platform::report::ItemKind::Picture;
    item.name = QStringLiteral("Oldal%1").arg(p + 1);
    item.rect = QRectF(kBrowserPrintMarginMm, kBrowserPrintMarginMm, paper.width() - 2 * kBrowserPrintMarginMm, paper.height() - 2 * kBrowserPrintMarginMm);
    item.image = image;
    page.items.push_back(std::move(item));
    report.pages.push_back(std::move(page));
  }
  return report;
}

bool TWebBrowser::PrintNow() const {
  return platform::report::Print(PreparePrint(), {-1, platform::report::PrinterDialog::Never, 1});
}
