#include "patients/findings/leletdlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/findings/documentconvert.h"
#include "patients/findings/findingprints.h"
#include "patients/findings/nagyleletdlg.h"
#include "patients/findings/scanner.h"
#include "patients/findings/tiffviewer.h"
#include "patients/visit/openvisit.h"
#include "platform/busy.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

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


QComboBox* FindingCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->lineEdit()->setMaxLength(kPlaceMaxLength);
  combo->setMinimumContentsLength(kPlaceMaxLength);  // a whole name stays readable
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->addItems(items);
  combo->model()->sort(0);
  return combo;
}

QPushButton* FindingButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QDateEdit* FindingDateEdit(QWidget* parent, const char* name) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setDisplayFormat(kDateFormat);
  edit->setCalendarPopup(true);
  return edit;
}

void OpenFindingFile(const QString& path) {
  if (!platform::desktop::OpenFile(path))
    platform::ui::ShowWarning(QString::fromUtf8(kOpenFailed) + QDir::toNativeSeparators(path), kError);
}
}  // namespace
}  // namespace leletdlg

using namespace leletdlg;

// ---- TImageBox

TImageBox::TImageBox(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setFrameShape(QFrame::Box);
  setAlignment(Qt::AlignCenter);
  setMinimumSize(90, 90);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
}

void TImageBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  ShowScaled();
}

void TImageBox::ShowScaled() {
  if (picture_.isNull()) {
    clear();
    return;
  }
  setPixmap(QPixmap::fromImage(picture_.scaled(contentsRect().size().boundedTo(QSize(400, 400)),
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TImageBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) platform::ui::Guarded(onClick);
  QLabel::mousePressEvent(event);
}

void TImageBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowScaled();
}

// ---- TLeletDlg

TLeletDlg::TLeletDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LeletDlg"));
  setWindowTitle(kCaption);

  NevLabel = new QLabel(this);
  NevLabel->setObjectName(QStringLiteral("NevLabel"));
  QFont bold = NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  NevLabel->setFont(bold);
  SzulLabel = new QLabel(this);
  SzulLabel->setObjectName(QStringLiteral("SzulLabel"));
  auto* header = new QHBoxLayout;
  header->addWidget(NevLabel);
  header->addSpacing(20);
  header->addWidget(SzulLabel);
  header->addStretch(1);

  // ---- Earlier findings
  auto* earlier = new QGroupBox(QStringLiteral("Előző leletek:"), this);
  auto* earlierLayout = new QGridLayout(earlier);
  LeletekGrid = new QTableWidget(0, 3, earlier);
  LeletekGrid->setObjectName(QStringLiteral("LeletekGrid"));
  LeletekGrid->setHorizontalHeaderLabels({QStringLiteral("Felvétel"), QStringLiteral("Távozás"), QStringLiteral("Helye")});
  LeletekGrid->setColumnWidth(0, 85);
  LeletekGrid->setColumnWidth(1, 84);
  LeletekGrid->setColumnWidth(2, 196);
  LeletekGrid->horizontalHeader()->setStretchLastSection(true);
  LeletekGrid->verticalHeader()->hide();
  LeletekGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  LeletekGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  LeletekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LeletekGrid->setStyleSheet(QStringLiteral(
      "QTableWidget::item:selected { background: rgb(0, 0, 255); color: rgb(255, 251, 240); }"));
  LeletekGrid->setMinimumWidth(390);
  DBMemo1 = new QPlainTextEdit(earlier);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  OsztLabelBal = new QLabel(QStringLiteral("Intézmény:"), earlier);
  OsztLabelBal->setObjectName(QStringLiteral("OsztLabelBal"));
  OsztEdit = new QLineEdit(earlier);
  OsztEdit->setObjectName(QStringLiteral("OsztEdit"));
  OsztEdit->setReadOnly(true);
  LeletnagyitBtn = FindingButton(earlier, "LeletnagyitBtn", QStringLiteral("Nagyítás"));
  LeletnagyitBtn->setToolTip(QStringLiteral("Lelet nagyítása"));
  bitTorles = FindingButton(earlier, "bitTorles", QStringLiteral("Törlés"));
  auto* place = new QHBoxLayout;
  place->addWidget(OsztLabelBal);
  place->addWidget(OsztEdit, 1);
  place->addWidget(LeletnagyitBtn);
  place->addWidget(bitTorles);
  auto* thumbs = new QHBoxLayout;
  for (int i = 0; i < kSlots; ++i) {
    Image[i] = new TImageBox(QStringLiteral("Image%1").arg(i + 1), earlier);
    Image[i]->setToolTip(QStringLiteral("Nagyításhoz kattintson ide"));
    Image[i]->onClick = [this, i] { ImageClick(i); };
    thumbs->addWidget(Image[i]);
  }
  earlierLayout->addWidget(LeletekGrid, 0, 0, 3, 1);
  earlierLayout->addWidget(DBMemo1, 0, 1);
  earlierLayout->addLayout(place, 1, 1);
  earlierLayout->addLayout(thumbs, 2, 1);
  earlierLayout->setColumnStretch(1, 1);
  earlierLayout->setRowStretch(0, 1);

  // ---- New finding
  auto* entry = new QGroupBox(QStringLiteral("Új lelet:"), this);
  auto* entryLayout = new QGridLayout(entry);
  auto* kind = new QGroupBox(entry);
  kind->setObjectName(QStringLiteral("Lelettipus"));
  auto* kindLayout = new QVBoxLayout(kind);
  Lelettipus[0] = new QRadioButton(QStringLiteral("szakrendelési lelet"), kind);
  Lelettipus[1] = new QRadioButton(QStringLiteral("kórházi zárójelentés"), kind);
  Lelettipus[0]->setChecked(true);
  kindLayout->addWidget(Lelettipus[0]);
  kindLayout->addWidget(Lelettipus[1]);
  FelvetelLbl = new QLabel(QStringLiteral("Dátum:"), entry);
  FelvetelLbl->setObjectName(QStringLiteral("FelvetelLbl"));
  FelvetelDatum = FindingDateEdit(entry, "FelvetelDatum");
  TavozasLbl = new QLabel(QStringLiteral("Távozás:"), entry);
  TavozasLbl->setObjectName(QStringLiteral("TavozasLbl"));
  TavozasDatum = FindingDateEdit(entry, "TavozasDatum");
  KorhazCombo = FindingCombo(entry, "KorhazCombo", {});
  OsztalyLbl = new QLabel(QStringLiteral("Osztály:"), entry);
  OsztalyCombo = FindingCombo(entry, "OsztalyCombo", kDepartments);
  SzakrendLbl = new QLabel(QStringLiteral("Szakrendelés:"), entry);
  SzakrendCombo = FindingCombo(entry, "SzakrendCombo", kSpecialties);
  LeletMemo = new QPlainTextEdit(entry);
  LeletMemo->setObjectName(QStringLiteral("LeletMemo"));
  auto* fields = new QGridLayout;
  fields->addWidget(kind, 0, 0, 1, 2);
  fields->addWidget(FelvetelLbl, 1, 0);
  fields->addWidget(FelvetelDatum, 1, 1);
  fields->addWidget(TavozasLbl, 2, 0);
  fields->addWidget(TavozasDatum, 2, 1);
  fields->addWidget(new QLabel(QStringLiteral("Intézmény:"), entry), 3, 0);
  fields->addWidget(KorhazCombo, 3, 1);
  fields->addWidget(OsztalyLbl, 4, 0);
  fields->addWidget(OsztalyCombo, 4, 1);
  fields->addWidget(SzakrendLbl, 5, 0);
  fields->addWidget(SzakrendCombo, 5, 1);
  fields->setRowStretch(6, 1);
  auto* holders = new QGridLayout;
  for (int i = 0; i < kSlots; ++i) {
    ImageHolder[i] = new TImageBox(QStringLiteral("ImageHolder%1").arg(i + 1), entry);
    ImageHolder[i]->onClick = [this, i] { ImageHolderClick(i); };
    ScanBtn[i] = FindingButton(entry, "", QStringLiteral("Scannel %1.").arg(i + 1));
    ScanBtn[i]->setObjectName(QStringLiteral("ScanBtn%1").arg(i + 1));
    connect(ScanBtn[i], &QPushButton::clicked, this, [this, i] { platform::ui::Guarded([this, i] { Scannel(i); }); });
    holders->addWidget(ImageHolder[i], 0, i);
    holders->addWidget(ScanBtn[i], 1, i);
  }
  WimportBtn = FindingButton(entry, "WimportBtn", QStringLiteral("Word import"));
  PdfImportBtn = FindingButton(entry, "PdfImportBtn", QStringLiteral("Pdf import"));
  JpgImportBtn = FindingButton(entry, "JpgImportBtn", QStringLiteral("Jpg import"));
  AdataBtn = FindingButton(entry, "AdataBtn", QStringLiteral("Adata import"));
  LaborbevitelBtn = FindingButton(entry, "LaborbevitelBtn", QStringLiteral("Labor beviteli sablon"));
  RogzitBtn = FindingButton(entry, "RogzitBtn", QStringLiteral("Rögzít"));
  // The lab imports and the lab entry template come with their own dialogs.
  auto* imports = new QHBoxLayout;
  for (QPushButton* b : {WimportBtn, PdfImportBtn, JpgImportBtn, AdataBtn, LaborbevitelBtn}) imports->addWidget(b);
  imports->addStretch(1);
  imports->addWidget(RogzitBtn);
  entryLayout->addLayout(fields, 0, 0, 2, 1);
  entryLayout->addWidget(LeletMemo, 0, 1);
  entryLayout->addLayout(holders, 1, 1);
  entryLayout->addLayout(imports, 2, 0, 1, 2);
  entryLayout->setColumnStretch(1, 1);

  HelpBtn = FindingButton(this, "SugoBtn", QStringLiteral("Súgó"));
  btnKilep = FindingButton(this, "btnKilep", QStringLiteral("Kilép"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(HelpBtn);
  bottom->addWidget(btnKilep);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(earlier, 1);
  layout->addWidget(entry, 1);
  layout->addLayout(bottom);
  resize(990, 735);  // with its frame inside the work area once scaled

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
  for (QRadioButton* r : Lelettipus) connect(r, &QRadioButton::toggled, this, [this] { LelettipusClick(); });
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
  merkunit::GiveAccelerators({RogzitBtn, bitTorles, WimportBtn, PdfImportBtn, JpgImportBtn, btnKilep, HelpBtn, AdataBtn, LaborbevitelBtn});
  open_ = std::make_unique<openfinding::Publication>(
      openfinding::Hooks{.appendLine = [this](const QString& line) { LeletMemo->appendPlainText(line); },
                         .reloadList = [this] { RefreshList(); },
                         .window = this});
}

TLeletDlg::~TLeletDlg() = default;

// Neither a departed patient's findings nor a finding opened read-only can be changed.
bool TLeletDlg::Editable() const { return !ReadOnly && !merkunit::BrowsingDepartedPatients; }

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
  const bool hospital = Lelettipus[1]->isChecked();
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
  rows_ = findingstore::ReadFindings(adatok->Adat(), PatientId);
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
  f.kind = Lelettipus[1]->isChecked() ? FindingKind::Hospital : FindingKind::Specialist;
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
  const QString refusal = Refusal(finding, ReadOnly || merkunit::BrowsingDepartedPatients);
  if (!refusal.isEmpty()) {
    platform::ui::ShowWarning(refusal, kWarning);
    return false;
  }
  bool saved = false;
  platform::ui::Guarded([&] {
    const QSqlDatabase db = adatok->Adat();
    findingstore::AddHospitalIfNew(db, finding.institution);
    try {
      findingstore::SaveFinding(db, folder_, merkunit::JournalVolume, PatientId, finding, pending_);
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
  const QString pdf = QDir().mkpath(outDir) ? documentconvert::ConvertToPdf(file, outDir, &error) : QString();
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
  platform::report::PreviewRequest request;
  request.printerIndex = merkunit::ListPrinterIndex;
  request.printDialog = platform::report::PrinterDialog::WhenCtrlHeld;
  platform::report::Preview(findingprints::PrepareKepReport(picture), request);
}

void TLeletDlg::LeletnagyitBtnClick() { ShowNagyleletDlg(DBMemo1->toPlainText()); }

void ShowLeletDlg(bool readOnly) {
  leletdlg::PatientId = currentpatient::Get().CurrentPatientId;
  leletdlg::ReadOnly = readOnly;
  modal::Run<TLeletDlg>(LeletDlg, [] { return new TLeletDlg; },
                        {.show = [](TLeletDlg& f) {
                           f.FormShow();
                           return true;
                         },
                         .done = [](TLeletDlg& f, int) { f.FormClose(); }});
}
