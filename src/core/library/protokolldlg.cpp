/*
 * Runs the protocol library window. FormShow reads the library address, the local copy path and
 * the protocol list, hides the viewer, and puts the view into the default layout and fit. A click
 * on a title builds the document address; PdfBetoltes then downloads the document into the local
 * copy through FileLetoltes and loads it into the view. The fit and zoom boxes share fitMode_: a
 * typed zoom clears it, and a fit choice clears the zoom box. FormClose deletes the local copy,
 * both when the modal run ends and in the destructor.
 */
#include "core/library/protokolldlg.h"

#include <QComboBox>
#include <algorithm>
#include <climits>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/library/libraryreaders.h"
#include "core/merkunit.h"
#include "core/library/protocolprint.h"
#include "core/library/protocolview.h"
#include "core/merkunit.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/busy.h"
#include "platform/ui/messages.h"
#include "ui_protokolldlg.h"

namespace {

QStringList ProtocolCaptions(const std::vector<protocolview::TChoice>& choices) {
  QStringList captions;
  for (const auto& c : choices) captions << QString::fromUtf8(c.caption);
  return captions;
}

}  // namespace

TProtokollDlg::TProtokollDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TProtokollDlg>()) {
  ui_->setupUi(this);
  ui_->cbLayoutMode->addItems(ProtocolCaptions(protocolview::LayoutChoices()));
  ui_->cbFitMode->addItems(ProtocolCaptions(protocolview::FitChoices()));
  ui_->cbZoom->addItems(protocolview::ZoomChoices());
  PdfDocument = new QPdfDocument(this);
  PdfDocument->setObjectName(QStringLiteral("PdfDocument"));
  ui_->PdfView->setDocument(PdfDocument);

  connect(ui_->lbFile, &QListWidget::itemClicked, this, [this] { lbFileClick(); });
  connect(ui_->btnFirst, &QToolButton::clicked, this, [this] { GoToPage(0); });
  connect(ui_->btnPrev, &QToolButton::clicked, this,
          [this] { GoToPage(ui_->PdfView->pageNavigator()->currentPage() - 1); });
  connect(ui_->btnNext, &QToolButton::clicked, this,
          [this] { GoToPage(ui_->PdfView->pageNavigator()->currentPage() + 1); });
  connect(ui_->btnLast, &QToolButton::clicked, this, [this] { GoToPage(PdfDocument->pageCount() - 1); });
  connect(ui_->cbLayoutMode, &QComboBox::activated, this, [this] { cbLayoutModeChange(); });
  connect(ui_->cbFitMode, &QComboBox::activated, this, [this] { cbFitModeChange(); });
  connect(ui_->cbZoom, &QComboBox::activated, this, [this] { cbZoomChange(); });
  connect(ui_->cbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { cbZoomChange(); });
  connect(ui_->btnNyomtat, &QPushButton::clicked, this, [this] { btnNyomtatClick(); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::accept);
}

TProtokollDlg::~TProtokollDlg() {
  // Also when the window goes without closing (an error escaped): the copy never outlives it.
  FormClose();
  if (ProtokollDlg == this) ProtokollDlg = nullptr;
}

void TProtokollDlg::FormShow() {
  libraryAddress_ = libraryreaders::ProtocolLibraryAddress();
  localCopy_ = protocolview::LocalCopyPath();
  ui_->LetoltLbl->hide();
  ui_->ProgressBar2->hide();
  ui_->pnToolbar->hide();
  ui_->PdfView->hide();
  for (const libraryreaders::TProtocol& p : libraryreaders::ReadProtocols(adatok->IP())) {
    auto* item = new QListWidgetItem(p.dokunev, ui_->lbFile);
    item->setData(Qt::UserRole, p.dokufile);
  }
  // Setting the text in code emits no activated signal, so each change handler is called by hand
  // to apply the defaults to the view.
  ui_->cbLayoutMode->setCurrentText(QStringLiteral("Egy lap"));
  cbLayoutModeChange();
  ui_->cbFitMode->setCurrentText(QStringLiteral("Vízszintesen igazít"));
  cbFitModeChange();
  merkunit::ScaleFormToScreen(this);
}

void TProtokollDlg::lbFileClick() {
  QListWidgetItem* item = ui_->lbFile->currentItem();
  if (!item || !item->isSelected()) return;
  // The stored file name is percent-encoded and appended to the library address read in FormShow.
  documentAddress_ = libraryreaders::ProtocolDocumentAddress(libraryAddress_, item->data(Qt::UserRole).toString());
  PdfBetoltes();
}

bool TProtokollDlg::FileLetoltes(const QString& url) {
  ui_->LetoltLbl->show();
  // The bar starts at zero, and its maximum changes only if the server announces a length.
  ui_->ProgressBar2->setMinimum(0);
  ui_->ProgressBar2->setValue(0);
  ui_->ProgressBar2->show();
  platform::KeepAlive();
  bool stored = false;
  {
    platform::BusyCursor busy;
    // The bar takes an int, so an announced length is capped at INT_MAX; a 3 GB length, for
    // example, sets INT_MAX as the maximum.
    stored = protocolview::DownloadToFile(
        url, localCopy_,
        {[this](qint64 length) { ui_->ProgressBar2->setMaximum(static_cast<int>(std::min<qint64>(length, INT_MAX))); },
         [this](qint64 received) {
           // Received bytes are capped at the bar's maximum, so neither a wrong announced length
           // nor a missing one can push the value past its range.
           ui_->ProgressBar2->setValue(static_cast<int>(std::min<qint64>(received, ui_->ProgressBar2->maximum())));
         }});
  }
  // On failure the label and bar are hidden again and false is returned, so PdfBetoltes stops
  // before closing the document already shown.
  if (!stored)
    platform::ui::MessageBox(QStringLiteral("Nem sikerült letölteni a dokumentumot!"), QStringLiteral("Hiba"),
                             platform::ui::Icon::Information, platform::ui::Buttons::Ok);
  ui_->LetoltLbl->hide();
  ui_->ProgressBar2->hide();
  platform::KeepAlive();
  return stored;
}

void TProtokollDlg::PdfBetoltes() {
  if (!FileLetoltes(documentAddress_)) return;
  platform::KeepAlive();
  PdfDocument->close();
  if (PdfDocument->load(localCopy_) != QPdfDocument::Error::None) {
    // The view reads any PDF; a file it cannot read is a broken download, not a missing viewer.
    ui_->PdfView->hide();
    ui_->pnToolbar->hide();
    platform::ui::ShowError(QStringLiteral("A letöltött dokumentum nem nyitható meg!"), QStringLiteral("Hiba"));
    return;
  }
  ui_->pnToolbar->show();
  ui_->PdfView->show();
  ApplyFit();
  GoToPage(0);
}

void TProtokollDlg::cbLayoutModeChange() {
  layoutMode_ = protocolview::LayoutModeFor(ui_->cbLayoutMode->currentText());
  // The view shows one page at a time or one scrolling column; the other layouts show as the
  // column.
  ui_->PdfView->setPageMode(layoutMode_ == QLatin1String("SinglePage") ? QPdfView::PageMode::SinglePage
                                                                       : QPdfView::PageMode::MultiPage);
  // After a page-mode change, a fit-to-width or fit-to-window zoom is reapplied. A custom zoom is
  // kept unless it is FitV's, whose factor is then recomputed.
  if (ui_->PdfView->zoomMode() != QPdfView::ZoomMode::Custom || fitMode_ == QLatin1String("FitV")) ApplyFit();
  FocusView();
}

void TProtokollDlg::cbFitModeChange() {
  fitMode_ = protocolview::FitModeFor(ui_->cbFitMode->currentText());
  // Choosing a fit empties the zoom box, since the percentage there no longer describes the view.
  ui_->cbZoom->setCurrentIndex(-1);
  ui_->cbZoom->setEditText(QString());
  ApplyFit();
  FocusView();
}

void TProtokollDlg::ApplyFit() {
  // FitH and FitV are handled here, and any other non-empty mode (Fit or FitB) fits the whole
  // page. An empty mode, left by a typed zoom or an unknown caption, leaves the zoom as it is.
  if (fitMode_ == QLatin1String("FitH")) {
    ui_->PdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  } else if (fitMode_ == QLatin1String("FitV")) {
    // The page's whole height in the window.
    const int page = std::max(0, ui_->PdfView->pageNavigator()->currentPage());
    const QSizeF points = PdfDocument->pagePointSize(page);
    ui_->PdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    if (points.height() > 0) {
      // Example: an 842-point page at 96 dpi is about 1123 pixels tall; a 900-pixel viewport with
      // 10-pixel top and bottom margins gives 880/1123 ≈ 0.78. The factor never drops below 0.05.
      const double pixels = points.height() * ui_->PdfView->logicalDpiY() / 72.0;
      const QMargins m = ui_->PdfView->documentMargins();
      ui_->PdfView->setZoomFactor(std::max(0.05, (ui_->PdfView->viewport()->height() - m.top() - m.bottom()) / pixels));
    }
  } else if (!fitMode_.isEmpty()) {
    ui_->PdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
  }
}

void TProtokollDlg::cbZoomChange() {
  bool ok = false;
  const double percent = ui_->cbZoom->currentText().trimmed().toDouble(&ok);
  // Text that is not a positive number is ignored, and the current zoom stays.
  if (!ok || percent <= 0) return;
  // Clearing fitMode_ stops later resizes and layout changes from overriding the typed zoom.
  fitMode_.clear();
  ui_->PdfView->setZoomMode(QPdfView::ZoomMode::Custom);
  ui_->PdfView->setZoomFactor(percent / 100.0);
  FocusView();
}

void TProtokollDlg::GoToPage(int page) {
  if (PdfDocument->pageCount() <= 0) return;
  // Example: on a five-page document, -1 becomes 0 and 7 becomes 4. With no pages loaded, nothing
  // happens.
  page = std::clamp(page, 0, PdfDocument->pageCount() - 1);
  ui_->PdfView->pageNavigator()->jump(page, QPointF(), ui_->PdfView->zoomFactor());
  FocusView();
}

void TProtokollDlg::FocusView() {
  if (ui_->PdfView->isVisible()) ui_->PdfView->setFocus();
}

void TProtokollDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Only FitV needs recomputing on a resize; the view keeps its other zoom modes in step by
  // itself.
  if (fitMode_ == QLatin1String("FitV")) ApplyFit();
}

void TProtokollDlg::btnNyomtatClick() {
  // Printing needs the downloaded copy; without one, the button does nothing.
  if (!QFile::exists(localCopy_)) return;
  protocolprint::PrintDocument(localCopy_, printplace::PrinterFor(printplace::Printout::List));
}

void TProtokollDlg::FormClose() {
  PdfDocument->close();
  // Both the modal runner's done step and the destructor call this, so an empty path or an already
  // removed copy is skipped.
  if (!localCopy_.isEmpty() && QFile::exists(localCopy_)) QFile::remove(localCopy_);
}

void ShowProtokollDlg() {
  modal::Run<TProtokollDlg>(ProtokollDlg, [] { return new TProtokollDlg; },
                            {.show = [](TProtokollDlg& f) {
                               f.FormShow();
                               return true;
                             },
                             .done = [](TProtokollDlg& f, int) { f.FormClose(); }});
}
