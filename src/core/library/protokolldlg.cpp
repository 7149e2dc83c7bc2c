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
#include "platform/ui/uiform.h"
#include "ui_protokolldlg.h"

namespace {

QStringList ProtocolCaptions(const std::vector<protocolview::TChoice>& choices) {
  QStringList captions;
  for (const auto& c : choices) captions << QString::fromUtf8(c.caption);
  return captions;
}

}  // namespace

// The widgets the form keeps from its .ui (uiform.h).
#define PROTOKOLLDLG_WIDGETS(X) X(lbFile) X(pnToolbar) X(btnFirst) X(btnPrev) X(btnNext) X(btnLast) X(cbLayoutMode) \
  X(cbFitMode) X(cbZoom) X(LetoltLbl) X(ProgressBar2) X(PdfView) X(btnNyomtat) X(btnKilep)

TProtokollDlg::TProtokollDlg(QWidget* parent) : QDialog(parent) {
  Ui::TProtokollDlg ui;
  ui.setupUi(this);
  PROTOKOLLDLG_WIDGETS(TAKE_UI_WIDGET)

  cbLayoutMode->addItems(ProtocolCaptions(protocolview::LayoutChoices()));
  cbFitMode->addItems(ProtocolCaptions(protocolview::FitChoices()));
  cbZoom->addItems(protocolview::ZoomChoices());
  PdfDocument = new QPdfDocument(this);
  PdfDocument->setObjectName(QStringLiteral("PdfDocument"));
  PdfView->setDocument(PdfDocument);

  connect(lbFile, &QListWidget::itemClicked, this, [this] { lbFileClick(); });
  connect(btnFirst, &QToolButton::clicked, this, [this] { GoToPage(0); });
  connect(btnPrev, &QToolButton::clicked, this,
          [this] { GoToPage(PdfView->pageNavigator()->currentPage() - 1); });
  connect(btnNext, &QToolButton::clicked, this,
          [this] { GoToPage(PdfView->pageNavigator()->currentPage() + 1); });
  connect(btnLast, &QToolButton::clicked, this, [this] { GoToPage(PdfDocument->pageCount() - 1); });
  connect(cbLayoutMode, &QComboBox::activated, this, [this] { cbLayoutModeChange(); });
  connect(cbFitMode, &QComboBox::activated, this, [this] { cbFitModeChange(); });
  connect(cbZoom, &QComboBox::activated, this, [this] { cbZoomChange(); });
  connect(cbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { cbZoomChange(); });
  connect(btnNyomtat, &QPushButton::clicked, this, [this] { btnNyomtatClick(); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::accept);
}

TProtokollDlg::~TProtokollDlg() {
  // Also when the window goes without closing (an error escaped): the copy never outlives it.
  FormClose();
  if (ProtokollDlg == this) ProtokollDlg = nullptr;
}

void TProtokollDlg::FormShow() {
  libraryAddress_ = libraryreaders::ProtocolLibraryAddress();
  localCopy_ = protocolview::LocalCopyPath();
  LetoltLbl->hide();
  ProgressBar2->hide();
  pnToolbar->hide();
  PdfView->hide();
  for (const libraryreaders::TProtocol& p : libraryreaders::ReadProtocols(adatok->IP())) {
    auto* item = new QListWidgetItem(p.dokunev, lbFile);
    item->setData(Qt::UserRole, p.dokufile);
  }
  cbLayoutMode->setCurrentText(QStringLiteral("Egy lap"));
  cbLayoutModeChange();
  cbFitMode->setCurrentText(QStringLiteral("Vízszintesen igazít"));
  cbFitModeChange();
  merkunit::ScaleFormToScreen(this);
}

void TProtokollDlg::lbFileClick() {
  QListWidgetItem* item = lbFile->currentItem();
  if (!item || !item->isSelected()) return;
  documentAddress_ = libraryreaders::ProtocolDocumentAddress(libraryAddress_, item->data(Qt::UserRole).toString());
  PdfBetoltes();
}

bool TProtokollDlg::FileLetoltes(const QString& url) {
  LetoltLbl->show();
  ProgressBar2->setMinimum(0);
  ProgressBar2->setValue(0);
  ProgressBar2->show();
  platform::KeepAlive();
  bool stored = false;
  {
    platform::BusyCursor busy;
    stored = protocolview::DownloadToFile(
        url, localCopy_,
        {[this](qint64 length) { ProgressBar2->setMaximum(static_cast<int>(std::min<qint64>(length, INT_MAX))); },
         [this](qint64 received) {
           ProgressBar2->setValue(static_cast<int>(std::min<qint64>(received, ProgressBar2->maximum())));
         }});
  }
  if (!stored)
    platform::ui::MessageBox(QStringLiteral("Nem sikerült letölteni a dokumentumot!"), QStringLiteral("Hiba"),
                             platform::ui::Icon::Information, platform::ui::Buttons::Ok);
  LetoltLbl->hide();
  ProgressBar2->hide();
  platform::KeepAlive();
  return stored;
}

void TProtokollDlg::PdfBetoltes() {
  if (!FileLetoltes(documentAddress_)) return;
  platform::KeepAlive();
  PdfDocument->close();
  if (PdfDocument->load(localCopy_) != QPdfDocument::Error::None) {
    // The view reads any PDF; a file it cannot read is a broken download, not a missing viewer.
    PdfView->hide();
    pnToolbar->hide();
    platform::ui::ShowError(QStringLiteral("A letöltött dokumentum nem nyitható meg!"), QStringLiteral("Hiba"));
    return;
  }
  pnToolbar->show();
  PdfView->show();
  ApplyFit();
  GoToPage(0);
}

void TProtokollDlg::cbLayoutModeChange() {
  layoutMode_ = protocolview::LayoutModeFor(cbLayoutMode->currentText());
  // The view shows one page at a time or one scrolling column; the other layouts show as the
  // column.
  PdfView->setPageMode(layoutMode_ == QLatin1String("SinglePage") ? QPdfView::PageMode::SinglePage
                                                                    : QPdfView::PageMode::MultiPage);
  if (PdfView->zoomMode() != QPdfView::ZoomMode::Custom || fitMode_ == QLatin1String("FitV")) ApplyFit();
  FocusView();
}

void TProtokollDlg::cbFitModeChange() {
  fitMode_ = protocolview::FitModeFor(cbFitMode->currentText());
  cbZoom->setCurrentIndex(-1);
  cbZoom->setEditText(QString());
  ApplyFit();
  FocusView();
}

void TProtokollDlg::ApplyFit() {
  if (fitMode_ == QLatin1String("FitH")) {
    PdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  } else if (fitMode_ == QLatin1String("FitV")) {
    // The page's whole height in the window.
    const int page = std::max(0, PdfView->pageNavigator()->currentPage());
    const QSizeF points = PdfDocument->pagePointSize(page);
    PdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    if (points.height() > 0) {
      const double pixels = points.height() * PdfView->logicalDpiY() / 72.0;
      const QMargins m = PdfView->documentMargins();
      PdfView->setZoomFactor(std::max(0.05, (PdfView->viewport()->height() - m.top() - m.bottom()) / pixels));
    }
  } else if (!fitMode_.isEmpty()) {
    PdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
  }
}

void TProtokollDlg::cbZoomChange() {
  bool ok = false;
  const double percent = cbZoom->currentText().trimmed().toDouble(&ok);
  if (!ok || percent <= 0) return;
  fitMode_.clear();
  PdfView->setZoomMode(QPdfView::ZoomMode::Custom);
  PdfView->setZoomFactor(percent / 100.0);
  FocusView();
}

void TProtokollDlg::GoToPage(int page) {
  if (PdfDocument->pageCount() <= 0) return;
  page = std::clamp(page, 0, PdfDocument->pageCount() - 1);
  PdfView->pageNavigator()->jump(page, QPointF(), PdfView->zoomFactor());
  FocusView();
}

void TProtokollDlg::FocusView() {
  if (PdfView->isVisible()) PdfView->setFocus();
}

void TProtokollDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fitMode_ == QLatin1String("FitV")) ApplyFit();
}

void TProtokollDlg::btnNyomtatClick() {
  if (!QFile::exists(localCopy_)) return;
  protocolprint::PrintDocument(localCopy_, printplace::PrinterFor(printplace::Printout::List));
}

void TProtokollDlg::FormClose() {
  PdfDocument->close();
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
