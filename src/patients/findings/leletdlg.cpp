#include "patients/findings/leletdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>

#include "core/adatok.h"
#include "core/controls/radiogroup.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/findings/documentconvert.h"
#include "patients/findings/findingprints.h"
#include "patients/findings/imagebox.h"
#include "patients/findings/nagyleletdlg.h"
#include "patients/findings/scanner.h"
#include "patients/findings/tiffviewer.h"
#include "patients/visit/openvisit.h"
#include "platform/busy.h"
#include "platform/privatefolder.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"
#include "platform/ui/uiform.h"
#include "ui_leletdlg.h"

using namespace findingrules;
using findingstore::FindingRow;
using findingstore::SlotDocument;

namespace leletdlg {
namespace {
const QString kCaption = QStringLiteral("Kórházi, szakrendelési leletek");
const QString kWarning = QStringLiteral("Figyelem!");
const QString kError = QStringLiteral("Hiba!");
const char* const kOpenFailed = "A dokumentumot nem sikerült megnyitni:\r";
const QString kDateFormat = QStringLiteral("yyyy.MM.dd");
const QStringList kDepartments = {
    "Belgyógyászati Oszt.", "Bőrgyógyászati Oszt.", "Fül-orr-gége Oszt.", "Gyermekosztály",
    "Infektológiai Oszt.",  "Neurológiai Oszt.",    "Nőgyógyászati Oszt.", "Orthopediai Oszt.",
    "PIC",                  "Pszichiátriai Oszt.",  "Rheumatológiai Oszt.", "Sebészeti Oszt.",
    "Szemészeti Oszt.",     "Traumatológiai Oszt.", "Urológiai Oszt."};
const QStringList kSpecialties = {
    "Allergológia", "Belgyógyászat", "Bőrgyógyászat", "Endokrinológia", "Fül-orr-gégészet", "Gastroenterológia",
    "Haematológia", "Kardiológia",   "Labor",         "Neonatológia",   "Nephrológia",      "Neurológia",
    "Nőgyógyászat", "Onkológia",     "Orthopedia",    "Pszichiátria",   "Pszichológia",     "Pulmonológia",
    "Rtg, UH, CT",  "Sebészet",      "Szemészet",     "Traumatológia",  "Urológia"};


// An editable place list: a name typed that is not on it is kept, a whole one stays readable.
void SetUpPlaceCombo(QComboBox* combo, const QStringList& items) {
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->lineEdit()->setMaxLength(kPlaceMaxLength);
  combo->setMinimumContentsLength(kPlaceMaxLength);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->addItems(items);
  combo->model()->sort(0);
}

void OpenFindingFile(const QString& path) {
  if (!platform::desktop::OpenFile(path))
    platform::ui::ShowWarning(QString::fromUtf8(kOpenFailed) + QDir::toNativeSeparators(path), kError);
}
}  // namespace
}  // namespace leletdlg

using namespace leletdlg;

// ---- TLeletDlg

// The widgets the form keeps from its .ui (uiform.h).
#define LELETDLG_WIDGETS(X) X(NevLabel) X(SzulLabel) X(LeletekGrid) X(DBMemo1) X(OsztLabelBal) X(OsztEdit) X(bitTorles) \
  X(LeletnagyitBtn) X(FelvetelLbl) X(FelvetelDatum) X(TavozasLbl) X(TavozasDatum) X(KorhazCombo) X(OsztalyLbl)         \
  X(OsztalyCombo) X(SzakrendLbl) X(SzakrendCombo) X(LeletMemo) X(WimportBtn) X(PdfImportBtn) X(JpgImportBtn)          \
  X(AdataBtn) X(LaborbevitelBtn) X(RogzitBtn) X(SugoBtn) X(btnKilep)

TLeletDlg::TLeletDlg(int patientId, bool readOnly, QWidget* parent)
    : QDialog(parent), patientId_(patientId), readOnly_(readOnly) {
  Ui::TLeletDlg ui;
  ui.setupUi(this);
  LELETDLG_WIDGETS(TAKE_UI_WIDGET)
  Image = {ui.Image1, ui.Image2, ui.Image3, ui.Image4, ui.Image5, ui.Image6};
  ImageHolder = {ui.ImageHolder1, ui.ImageHolder2, ui.ImageHolder3, ui.ImageHolder4, ui.ImageHolder5, ui.ImageHolder6};
  ScanBtn = {ui.ScanBtn1, ui.ScanBtn2, ui.ScanBtn3, ui.ScanBtn4, ui.ScanBtn5, ui.ScanBtn6};
  Lelettipus = radiogroup::Make(this, QStringLiteral("Lelettipus"), 2);

  QFont bold = NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  NevLabel->setFont(bold);
  LeletekGrid->setColumnWidth(0, 85);
  LeletekGrid->setColumnWidth(1, 84);
  LeletekGrid->setColumnWidth(2, 196);
  SetUpPlaceCombo(KorhazCombo, {});
  SetUpPlaceCombo(OsztalyCombo, kDepartments);
  SetUpPlaceCombo(SzakrendCombo, kSpecialties);
  for (int i = 0; i < kSlots; ++i) {
    Image[std::size_t(i)]->onClick = [this, i] { ImageClick(i); };
    ImageHolder[std::size_t(i)]->onClick = [this, i] { ImageHolderClick(i); };
    connect(ScanBtn[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { platform::ui::Guarded([this, i] { Scannel(i); }); });
  }

  const auto wire = [this](QPushButton* button, std::function<void()> click) {
    connect(button, &QPushButton::clicked, this, [click] { platform::ui::Guarded(click); });
  };
  wire(RogzitBtn, [this] { RogzitBtnClick(); });
  wire(bitTorles, [this] { bitTorlesClick(); });
  wire(WimportBtn, [this] { WimportBtnClick(); });
  wire(PdfImportBtn, [this] { PdfImportBtnClick(); });
  wire(JpgImportBtn, [this] { JpgImportBtnClick(); });
  wire(LeletnagyitBtn, [this] { LeletnagyitBtnClick(); });
  wire(AdataBtn, [] { services::Run(servicekeys::dialog::kLabImport); });
  wire(LaborbevitelBtn, [] { services::Run(servicekeys::dialog::kLabEntry); });
  AdataBtn->setEnabled(services::Has(servicekeys::dialog::kLabImport));
  LaborbevitelBtn->setEnabled(services::Has(servicekeys::dialog::kLabEntry));
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  connect(Lelettipus, &QButtonGroup::idToggled, this, [this] { LelettipusClick(); });
  connect(LeletekGrid, &QTableWidget::currentCellChanged, this, [this] { platform::ui::Guarded([this] { qLeletAfterScroll(); }); });
  connect(LeletekGrid, &QTableWidget::cellDoubleClicked, this, [this] { LeletekGridDblClick(); });
  connect(LeletekGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { ListEdited(item); });
  connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
    const int row = CurrentRow();
    if (!listReady_ || row < 0 || !Editable()) return;
    rows_[std::size_t(row)].szoveg = DBMemo1->toPlainText();
    edited_.insert(row);
  });
  modal::WireHelp(this, kHelpContext);
  merkunit::GiveAccelerators({RogzitBtn, bitTorles, WimportBtn, PdfImportBtn, JpgImportBtn, btnKilep, SugoBtn, AdataBtn, LaborbevitelBtn});
  open_ = std::make_unique<openfinding::Publication>(
      openfinding::Hooks{.appendLine = [this](const QString& line) { LeletMemo->appendPlainText(line); },
                         .reloadList = [this] { RefreshList(); },
                         .window = this});
}

TLeletDlg::~TLeletDlg() = default;

// Neither a departed patient's findings nor a finding opened read-only can be changed.
bool TLeletDlg::Editable() const { return !readOnly_ && !merkunit::BrowsingDepartedPatients; }

int TLeletDlg::CurrentRow() const {
  const int row = LeletekGrid->currentRow();
  return row >= 0 && row < int(rows_.size()) ? row : -1;
}

void TLeletDlg::FormShow() {
  const bool entryOff = !Editable();
  // Departed patients' findings are only looked at: no new finding, import, scan or delete.
  for (QPushButton* b : {RogzitBtn, AdataBtn, WimportBtn, PdfImportBtn, JpgImportBtn, LaborbevitelBtn, bitTorles})
    b->setVisible(!entryOff);
  for (QPushButton* b : ScanBtn) b->setVisible(!entryOff);
  LeletMemo->setEnabled(!entryOff);
  DBMemo1->setReadOnly(entryOff);
  folder_ = FindingsFolder(merkunit::ScanDir);
  listReady_ = false;
  pending_ = {};
  FillHospitals();
  LelettipusClick();
  ReloadList(true);
  NevLabel->setText(currentpatient::Get().CurrentPatientName);
  SzulLabel->setText(currentpatient::Get().BirthDateText());
  ClearEntry();
  merkunit::ScaleFormToScreen(this);
  LeletekGrid->setFocus();
}

void TLeletDlg::FillHospitals() {
  const QString typed = KorhazCombo->currentText();
  KorhazCombo->clear();
  KorhazCombo->addItems(findingstore::ReadHospitals(adatok->Adat()));
  KorhazCombo->setEditText(typed);
}

void TLeletDlg::LelettipusClick() {
  const bool hospital = Lelettipus->checkedId() == 1;
  OsztalyLbl->setVisible(hospital);
  OsztalyCombo->setVisible(hospital);
  TavozasLbl->setVisible(hospital);
  TavozasDatum->setVisible(hospital);
  SzakrendLbl->setVisible(!hospital);
  SzakrendCombo->setVisible(!hospital);
  FelvetelLbl->setText(hospital ? QStringLiteral("Felvétel:") : QStringLiteral("Dátum:"));
}

void TLeletDlg::ReloadList(bool toLast) {
  listReady_ = false;
  rows_ = findingstore::ReadFindings(adatok->Adat(), patientId_);
  edited_.clear();
  {
    const QSignalBlocker block(LeletekGrid);
    LeletekGrid->setRowCount(0);
    LeletekGrid->setRowCount(int(rows_.size()));
    const QColor hospital(255, 255, 217);
    for (int r = 0; r < int(rows_.size()); ++r) {
      const FindingRow& row = rows_[std::size_t(r)];
      const QStringList cells = {row.datum1.toString(kDateFormat), row.datum2.toString(kDateFormat), row.helye};
      for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (row.celkod == QStringLiteral("2")) {
          item->setBackground(hospital);
          item->setForeground(Qt::black);
        }
        LeletekGrid->setItem(r, c, item);
      }
    }
  }
  listReady_ = true;
  if (rows_.empty()) {
    LeletekGrid->setCurrentCell(-1, -1);
    qLeletAfterScroll();
  } else {
    LeletekGrid->setCurrentCell(toLast ? int(rows_.size()) - 1 : 0, 0);
    qLeletAfterScroll();
  }
}

void TLeletDlg::qLeletAfterScroll() {
  if (!listReady_) return;
  listReady_ = false;  // filling the memo is not an edit
  const int r = CurrentRow();
  if (r < 0) {
    DBMemo1->clear();
    OsztEdit->clear();
    for (TImageBox* box : Image) box->SetPicture({});
  } else {
    const FindingRow& row = rows_[std::size_t(r)];
    DBMemo1->setPlainText(row.szoveg);
    OsztEdit->setText(row.osztaly);
    OsztLabelBal->setText(OsztalyLabel(row.celkod));
    for (int i = 0; i < kSlots; ++i) {
      QImage thumb;
      try {
        thumb = findingprints::Thumbnail(folder_, row.scans[std::size_t(i)]);
      } catch (const tiffviewer::TiffError& e) {
        platform::ui::ShowError(e.Message(), kError);
      }
      Image[i]->SetPicture(thumb);
    }
  }
  // Back to row selection after an edit in the list.
  LeletekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LeletekGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  listReady_ = true;
}

void TLeletDlg::LeletekGridDblClick() {
  if (rows_.empty() || !Editable()) return;
  LeletekGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  LeletekGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
  if (QTableWidgetItem* item = LeletekGrid->currentItem()) LeletekGrid->editItem(item);
}

void TLeletDlg::ListEdited(QTableWidgetItem* item) {
  if (!listReady_ || !item || !Editable()) return;
  const int r = item->row();
  if (r < 0 || r >= int(rows_.size())) return;
  FindingRow& row = rows_[std::size_t(r)];
  const int column = item->column();
  const QString text = item->text().trimmed();
  const QDate date = QDate::fromString(text, kDateFormat);
  const QSignalBlocker block(LeletekGrid);
  if (column == 0 && date.isValid()) {
    row.datum1 = date;
  } else if (column == 1 && (date.isValid() || text.isEmpty())) {
    row.datum2 = date;
  } else if (column == 2) {
    row.helye = text.left(kPlaceMaxLength);
    item->setText(row.helye);
  } else {  // not a date: the cell keeps its value
    item->setText((column == 0 ? row.datum1 : row.datum2).toString(kDateFormat));
    return;
  }
  edited_.insert(r);
}

void TLeletDlg::RefreshList() {
  FormClose();  // edits made in the list before it is read again
  ReloadList(true);
}

void TLeletDlg::FormClose() {
  for (int r : edited_)
    if (r < int(rows_.size())) findingstore::UpdateFinding(adatok->Adat(), rows_[std::size_t(r)]);
  edited_.clear();
}

findingrules::NewFinding TLeletDlg::Entry() const {
  NewFinding f;
  f.kind = Lelettipus->checkedId() == 1 ? FindingKind::Hospital : FindingKind::Specialist;
  f.admission = FelvetelDatum->date();
  f.discharge = TavozasDatum->date();
  f.institution = KorhazCombo->currentText();
  f.department = OsztalyCombo->currentText();
  f.specialty = SzakrendCombo->currentText();
  f.text = LeletMemo->toPlainText();
  return f;
}

void TLeletDlg::ClearEntry() {
  FelvetelDatum->setDate(QDate::currentDate());
  TavozasDatum->setDate(QDate::currentDate());
  KorhazCombo->setEditText({});
  OsztalyCombo->setEditText({});
  SzakrendCombo->setEditText({});
  LeletMemo->clear();
  pending_ = {};
  for (TImageBox* box : ImageHolder) box->SetPicture({});
}

bool TLeletDlg::RogzitBtnClick() {
  const NewFinding finding = Entry();
  const QString refusal = Refusal(finding, !Editable());
  if (!refusal.isEmpty()) {
    platform::ui::ShowWarning(refusal, kWarning);
    return false;
  }
  bool saved = false;
  platform::ui::Guarded([&] {
    const QSqlDatabase db = adatok->Adat();
    findingstore::AddHospitalIfNew(db, finding.institution);
    try {
      findingstore::SaveFinding(db, folder_, merkunit::JournalVolume, patientId_, finding, pending_);
      saved = true;
    } catch (const findingstore::FileError& e) {
      platform::ui::ShowWarning(e.Message(), kError);
    }
  });
  if (!saved) return false;
  FillHospitals();
  if (!finding.text.isEmpty() && openvisit::SheetOpen() &&
      platform::ui::AskYesNo(QString::fromUtf8(kAskCopy), QStringLiteral("Lelet szöveg másolása"))) {
    using openvisit::Text;
    openvisit::SetText(Text::Complaint, ComplaintWithFinding(openvisit::TextOf(Text::Complaint), finding));
  }
  FormClose();  // edits made in the list before the list is read again
  ClearEntry();
  ReloadList(true);
  LeletekGrid->setFocus();
  return true;
}

void TLeletDlg::bitTorlesClick() {
  if (!Editable()) {
    platform::ui::ShowWarning(QString::fromUtf8(kReadOnly), kWarning);
    return;
  }
  const int r = CurrentRow();
  if (r < 0) {
    platform::ui::ShowWarning(QString::fromUtf8(kNothingToDelete), kWarning);
    return;
  }
  if (!platform::ui::AskYesNo(QString::fromUtf8(kAskDelete), QStringLiteral("Törlés"), platform::ui::Icon::Warning))
    return;
  const FindingRow row = rows_[std::size_t(r)];
  edited_.erase(r);
  FormClose();
  const QStringList failed = findingstore::DeleteFinding(adatok->Adat(), folder_, row);
  QStringList shown;
  for (const QString& path : failed) shown << QDir::toNativeSeparators(path);
  if (!failed.isEmpty()) platform::ui::ShowWarning(QString::fromUtf8(findingstore::kFileNotDeleted) + shown.join(u'\r'), kError);
  ReloadList(false);
}

void TLeletDlg::SetSlot(int slot, SlotDocument document, const QImage& shown) {
  pending_[std::size_t(slot)] = std::move(document);
  ImageHolder[slot]->SetPicture(shown);
}

void TLeletDlg::Scannel(int slot) {
  std::unique_ptr<scanner::Scanner> device = scanner::Make();
  const std::vector<scanner::Source> sources = device->Available() ? device->Sources() : std::vector<scanner::Source>{};
  if (sources.empty()) {
    platform::ui::ShowMessage(QString::fromUtf8(kNoScanner));
    return;
  }
  const int chosen = scanner::ChooseSource(sources);
  if (chosen < 0) return;
  QString error;
  QImage page;
  {
    platform::BusyCursor busy;
    page = device->Acquire(sources[std::size_t(chosen)].name, &error);
  }
  if (page.isNull()) {
    platform::ui::ShowWarning(QString::fromUtf8(kScanFailed) + (error.isEmpty() ? QString() : u'\r' + error), kError);
    return;
  }
  SetSlot(slot, {.image = page}, page);
}

void TLeletDlg::WimportBtnClick() {
  const QString file = platform::ui::GetOpenFileName(QStringLiteral("Válassza ki a beemelendő word dokumentumot"), {},
                                                     QStringLiteral("Word dokumentum (*.doc *.rtf *.docx)"));
  if (file.isEmpty()) return;
  if (!converted_) converted_ = std::make_unique<QTemporaryDir>();
  // Each conversion in a folder of its own: a failed one leaves the earlier PDF as it was.
  static int conversion = 0;
  const QString outDir = converted_->filePath(QString::number(++conversion));
  QString error;
  const QString pdf =
      platform::files::MakePrivateFolder(outDir) ? documentconvert::ConvertToPdf(file, outDir, &error) : QString();
  if (pdf.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(kWordFailed) + (error.isEmpty() ? QString() : u'\r' + error), kError);
    return;
  }
  SetSlot(0, {.pdfPath = pdf}, findingprints::PdfPlaceholder());
}

void TLeletDlg::PdfImportBtnClick() {
  const QString file = platform::ui::GetOpenFileName(QStringLiteral("Válassza ki a beemelendő pdf dokumentumot"), {},
                                                     QStringLiteral("Pdf dokumentum (*.pdf)"));
  if (file.isEmpty()) return;
  if (!QFileInfo(file).isReadable()) {
    platform::ui::ShowWarning(QString::fromUtf8(findingstore::kSourceNotRead) + QDir::toNativeSeparators(file), kError);
    return;
  }
  SetSlot(0, {.pdfPath = file}, findingprints::PdfPlaceholder());
}

void TLeletDlg::JpgImportBtnClick() {
  const QString file = platform::ui::GetOpenFileName(QStringLiteral("Válassza ki a beemelendő képet"), {},
                                                     QStringLiteral("Kép (*.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  QFile source(file);
  const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
  const QImage picture = QImage::fromData(bytes, "JPG");
  if (picture.isNull()) {
    platform::ui::ShowWarning(QString::fromUtf8(kPictureFailed), kError);
    return;
  }
  // Stored as it came, without a second lossy compression.
  SetSlot(0, {.jpegBytes = bytes}, picture);
}

void TLeletDlg::ImageClick(int slot) {
  const int r = CurrentRow();
  if (r < 0 || !Image[slot]->HasPicture()) return;
  const QString name = rows_[std::size_t(r)].scans[std::size_t(slot)];
  if (slot == 0 && KindOf(name) == DocumentKind::Pdf) {
    OpenFindingFile(folder_ + name);
  } else if (slot == 0 && OpensInTiffViewer(name)) {
    try {
      TTiffViewer::ShowTiff(folder_ + name);
    } catch (const tiffviewer::TiffError& e) {
      platform::ui::ShowError(e.Message(), kError);
    }
  } else {
    Nagyit(name, Image[slot]->Picture());
  }
}

void TLeletDlg::ImageHolderClick(int slot) {
  if (!ImageHolder[slot]->HasPicture()) return;
  if (slot == 0 && PdfPending())
    OpenFindingFile(pending_[0].pdfPath);
  else
    Nagyit({}, ImageHolder[slot]->Picture());
}

void TLeletDlg::Nagyit(const QString& fileName, const QImage& source) {
  QImage picture = source;
  if (!fileName.isEmpty() && KindOf(fileName) == DocumentKind::Gif) {
    platform::BusyCursor busy;
    const QImage gif(folder_ + fileName);
    if (!gif.isNull()) picture = gif;
  }
  platform::report::Preview(findingprints::PrepareKepReport(picture),
                            printplace::PreviewFor(printplace::Printout::List));
}

void TLeletDlg::LeletnagyitBtnClick() { ShowNagyleletDlg(DBMemo1->toPlainText()); }

void ShowLeletDlg(bool readOnly) {
  const int patientId = currentpatient::Get().CurrentPatientId;
  modal::Run<TLeletDlg>(LeletDlg, [&] { return new TLeletDlg(patientId, readOnly); },
                        {.show = [](TLeletDlg& f) {
                           f.FormShow();
                           return true;
                         },
                         .done = [](TLeletDlg& f, int) { f.FormClose(); }});
}
