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
#include "platform/busy.h"
#include "platform/ui/messages.h"

namespace {

QComboBox* ProtocolCombo(QWidget* parent, const char* name, const QStringList& items, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  c->setEditable(editable);
  return c;
}

QStringList ProtocolCaptions(const std::vector<protocolview::TChoice>& choices) {
  QStringList captions;
  for (const auto& c : choices) captions << QString::fromUtf8(c.caption);
  return captions;
}

}  // namespace

TProtokollDlg::TProtokollDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Módszertani levelek, protokollok"));
  resize(990, 740);
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Válasszon az alábbi listából :"), this));
  lbFile = new QListWidget(this);
  lbFile->setObjectName(QStringLiteral("lbFile"));
  lbFile->setSortingEnabled(true);
  lbFile->setWordWrap(true);
  lbFile->setFixedWidth(260);
  left->addWidget(lbFile, 1);
  LetoltLbl = new QLabel(QStringLiteral("Dokumentum letöltése folyamatban..."), this);
  LetoltLbl->setObjectName(QStringLiteral("LetoltLbl"));
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  ProgressBar2->setFixedWidth(260);
  left->addWidget(LetoltLbl);
  left->addWidget(ProgressBar2);
  auto* buttons = new QHBoxLayout;
  btnNyomtat = new QPushButton(QStringLiteral("Nyomtat"), this);
  btnNyomtat->setObjectName(QStringLiteral("btnNyomtat"));
  btnNyomtat->setToolTip(QStringLiteral("A dokumentum nyomtatása"));
  btnKilep = new QPushButton(QStringLiteral("Kilép"), this);
  btnKilep->setObjectName(QStringLiteral("btnKilep"));
  buttons->addWidget(btnNyomtat);
  buttons->addWidget(btnKilep);
  left->addLayout(buttons);
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  pnToolbar = new QWidget(this);
  pnToolbar->setObjectName(QStringLiteral("pnToolbar"));
  auto* bar = new QHBoxLayout(pnToolbar);
  bar->setContentsMargins(0, 0, 0, 0);
  auto pageButton = [this, bar](const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(pnToolbar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(b);
    return b;
  };
  btnFirst = pageButton("btnFirst", "|◀", "Vissza a legelső lapra");
  btnPrev = pageButton("btnPrev", "◀", "Vissza az előző lapra");
  btnNext = pageButton("btnNext", "▶", "Előre a következő lapra");
  btnLast = pageButton("btnLast", "▶|", "Előre a legutólsó lapra");
  bar->addSpacing(12);
  bar->addWidget(new QLabel(QStringLiteral("Megjelenítés :"), pnToolbar));
  cbLayoutMode = ProtocolCombo(pnToolbar, "cbLayoutMode", ProtocolCaptions(protocolview::LayoutChoices()), false);
  bar->addWidget(cbLayoutMode);
  bar->addWidget(new QLabel(QStringLiteral("Igazítás :"), pnToolbar));
  cbFitMode = ProtocolCombo(pnToolbar, "cbFitMode", ProtocolCaptions(protocolview::FitChoices()), false);
  bar->addWidget(cbFitMode);
  bar->addWidget(new QLabel(QStringLiteral("Nagyítás :"), pnToolbar));
  cbZoom = ProtocolCombo(pnToolbar, "cbZoom", protocolview::ZoomChoices(), true);
  cbZoom->setMinimumContentsLength(4);
  bar->addWidget(cbZoom);
  bar->addWidget(new QLabel(QStringLiteral("%"), pnToolbar));
  bar->addStretch();
  right->addWidget(pnToolbar);
  PdfDocument = new QPdfDocument(this);
  PdfView = new QPdfView(this);
  PdfView->setObjectName(QStringLiteral("PdfView"));
  PdfView->setDocument(PdfDocument);
  right->addWidget(PdfView, 1);
  layout->addLayout(right, 1);

  merkunit::GiveAccelerators({btnNyomtat, btnKilep});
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
  protocolprint::PrintDocument(localCopy_, merkunit::ListPrinterIndex);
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
