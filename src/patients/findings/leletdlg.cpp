/*
 * Runs the findings dialog of one patient: a grid of stored findings with the chosen one's text
 * and six document thumbnails, and an entry area that gathers a new finding and up to six pending
 * documents. rows_ holds the findings as shown and edited, read_ the same rows as last read or
 * stored, and edited_ the indices changed in the grid or memo. Every path that reads the list
 * again first writes those edits with StoreListEdits. listReady_ is false while code fills the
 * grid or memo, so their change signals are not taken for user edits.
 */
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
#include <map>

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
#include "platform/sql/rowguard.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"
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
// Offered in the department combo; SetUpPlaceCombo sorts the model, so the order here does not
// matter.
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
  // NoInsert keeps a typed name out of the drop-down list, while currentText still returns it.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->lineEdit()->setMaxLength(kPlaceMaxLength);
  combo->setMinimumContentsLength(kPlaceMaxLength);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->addItems(items);
  combo->model()->sort(0);
}

// What the list shows of a finding: its date and place.
QString RowName(const FindingRow& row) {
  // An invalid date gives an empty string; the trim then drops the leading space, leaving only the
  // place.
  return QStringList{row.datum1.toString(kDateFormat), row.helye}.join(u' ').trimmed();
}

void OpenFindingFile(const QString& path) {
  if (!platform::desktop::OpenFile(path))
    platform::ui::ShowWarning(QString::fromUtf8(kOpenFailed) + QDir::toNativeSeparators(path), kError);
}
}  // namespace
}  // namespace leletdlg

using namespace leletdlg;

// ---- TLeletDlg

TLeletDlg::TLeletDlg(int patientId, bool readOnly, QWidget* parent)
    : QDialog(parent), patientId_(patientId), readOnly_(readOnly), ui_(std::make_unique<Ui::TLeletDlg>()) {
  ui_->setupUi(this);
  // Arrays indexed by slot let the loops and handlers reach the form's numbered widgets by index.
  Image = {ui_->Image1, ui_->Image2, ui_->Image3, ui_->Image4, ui_->Image5, ui_->Image6};
  ImageHolder = {ui_->ImageHolder1, ui_->ImageHolder2, ui_->ImageHolder3,
                 ui_->ImageHolder4, ui_->ImageHolder5, ui_->ImageHolder6};
  ScanBtn = {ui_->ScanBtn1, ui_->ScanBtn2, ui_->ScanBtn3, ui_->ScanBtn4, ui_->ScanBtn5, ui_->ScanBtn6};
  Lelettipus = radiogroup::Make(this, QStringLiteral("Lelettipus"), 2);

  QFont bold = ui_->NevLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  ui_->NevLabel->setFont(bold);
  ui_->LeletekGrid->setColumnWidth(0, 85);
  ui_->LeletekGrid->setColumnWidth(1, 84);
  ui_->LeletekGrid->setColumnWidth(2, 196);
  // The place column's editor takes no more than the list keeps of a place.
  ui_->LeletekGrid->setItemDelegateForColumn(
      2, new platform::ui::LimitedTextDelegate([](int) { return kPlaceMaxLength; }, ui_->LeletekGrid));
  SetUpPlaceCombo(ui_->KorhazCombo, {});
  SetUpPlaceCombo(ui_->OsztalyCombo, kDepartments);
  SetUpPlaceCombo(ui_->SzakrendCombo, kSpecialties);
  // Each lambda captures the slot by value, so a click on box i reaches its handler with i.
  for (int i = 0; i < kSlots; ++i) {
    Image[std::size_t(i)]->onClick = [this, i] { ImageClick(i); };
    ImageHolder[std::size_t(i)]->onClick = [this, i] { ImageHolderClick(i); };
    connect(ScanBtn[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { platform::ui::Guarded([this, i] { Scannel(i); }); });
  }

  const auto wire = [this](QPushButton* button, std::function<void()> click) {
    connect(button, &QPushButton::clicked, this, [click] { platform::ui::Guarded(click); });
  };
  wire(ui_->RogzitBtn, [this] { RogzitBtnClick(); });
  wire(ui_->bitTorles, [this] { bitTorlesClick(); });
  wire(ui_->WimportBtn, [this] { WimportBtnClick(); });
  wire(ui_->PdfImportBtn, [this] { PdfImportBtnClick(); });
  wire(ui_->JpgImportBtn, [this] { JpgImportBtnClick(); });
  wire(ui_->LeletnagyitBtn, [this] { LeletnagyitBtnClick(); });
  wire(ui_->AdataBtn, [] { services::Run(servicekeys::dialog::kLabImport); });
  wire(ui_->LaborbevitelBtn, [] { services::Run(servicekeys::dialog::kLabEntry); });
  // The lab buttons are enabled only when their service is registered.
  ui_->AdataBtn->setEnabled(services::Has(servicekeys::dialog::kLabImport));
  ui_->LaborbevitelBtn->setEnabled(services::Has(servicekeys::dialog::kLabEntry));
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  connect(Lelettipus, &QButtonGroup::idToggled, this, [this] { LelettipusClick(); });
  connect(ui_->LeletekGrid, &QTableWidget::currentCellChanged, this,
          [this] { platform::ui::Guarded([this] { qLeletAfterScroll(); }); });
  connect(ui_->LeletekGrid, &QTableWidget::cellDoubleClicked, this, [this] { LeletekGridDblClick(); });
  connect(ui_->LeletekGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { ListEdited(item); });
  // Memo edits go straight into rows_ and mark the row as edited. They are skipped while
  // listReady_ is false, which is when qLeletAfterScroll fills the memo, and in a dialog that
  // cannot be edited.
  connect(ui_->DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
    const int row = CurrentRow();
    if (!listReady_ || row < 0 || !Editable()) return;
    rows_[std::size_t(row)].szoveg = ui_->DBMemo1->toPlainText();
    edited_.insert(row);
  });
  modal::WireHelp(this, kHelpContext);
  merkunit::GiveAccelerators({ui_->RogzitBtn, ui_->bitTorles, ui_->WimportBtn, ui_->PdfImportBtn, ui_->JpgImportBtn,
                              ui_->btnKilep, ui_->SugoBtn, ui_->AdataBtn, ui_->LaborbevitelBtn});
  // The hooks let the lab dialogs append lines to the new finding's text and have the list read
  // again through RefreshList, which stores the grid's pending edits first.
  open_ = std::make_unique<openfinding::Publication>(
      openfinding::Hooks{.appendLine = [this](const QString& line) { ui_->LeletMemo->appendPlainText(line); },
                         .reloadList = [this] { RefreshList(); },
                         .window = this});
}

TLeletDlg::~TLeletDlg() = default;

// Neither a departed patient's findings nor a finding opened read-only can be changed.
bool TLeletDlg::Editable() const { return !readOnly_ && !merkunit::BrowsingDepartedPatients; }

int TLeletDlg::CurrentRow() const {
  const int row = ui_->LeletekGrid->currentRow();
  // A row outside rows_, including -1 when nothing is current, becomes -1, so callers only have to
  // test r < 0.
  return row >= 0 && row < int(rows_.size()) ? row : -1;
}

// Prepares the dialog before it is shown: sets folder_, shows or hides the entry controls, fills
// the list standing on its last row, and empties the entry.
void TLeletDlg::FormShow() {
  const bool entryOff = !Editable();
  // Departed patients' findings are only looked at: no new finding, import, scan or delete.
  for (QPushButton* b : {ui_->RogzitBtn, ui_->AdataBtn, ui_->WimportBtn, ui_->PdfImportBtn, ui_->JpgImportBtn,
                         ui_->LaborbevitelBtn, ui_->bitTorles})
    b->setVisible(!entryOff);
  for (QPushButton* b : ScanBtn) b->setVisible(!entryOff);
  ui_->LeletMemo->setEnabled(!entryOff);
  ui_->DBMemo1->setReadOnly(entryOff);
  folder_ = FindingsFolder(merkunit::ScanDir);
  listReady_ = false;
  pending_ = {};
  FillHospitals();
  LelettipusClick();
  ReloadList(true);
  ui_->NevLabel->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzulLabel->setText(currentpatient::Get().BirthDateText());
  ClearEntry();
  merkunit::ScaleFormToScreen(this);
  ui_->LeletekGrid->setFocus();
}

void TLeletDlg::FillHospitals() {
  // The typed hospital is kept across the refill, because clear() also empties the edit text.
  const QString typed = ui_->KorhazCombo->currentText();
  ui_->KorhazCombo->clear();
  ui_->KorhazCombo->addItems(findingstore::ReadHospitals(adatok->Adat()));
  ui_->KorhazCombo->setEditText(typed);
}

void TLeletDlg::LelettipusClick() {
  // Id 1 shows the hospital fields; any other id, including -1 when none is checked, shows the
  // specialist field.
  const bool hospital = Lelettipus->checkedId() == 1;
  ui_->OsztalyLbl->setVisible(hospital);
  ui_->OsztalyCombo->setVisible(hospital);
  ui_->TavozasLbl->setVisible(hospital);
  ui_->TavozasDatum->setVisible(hospital);
  ui_->SzakrendLbl->setVisible(!hospital);
  ui_->SzakrendCombo->setVisible(!hospital);
  ui_->FelvetelLbl->setText(hospital ? QStringLiteral("Felvétel:") : QStringLiteral("Dátum:"));
}

void TLeletDlg::ReloadList(bool toLast) {
  // Edits still waiting (a value the database refused) stay on their findings, to be stored over
  // the finding as it was read when the edit began.
  std::map<int, std::pair<FindingRow, FindingRow>> waiting;  // by key: as read, as edited
  // Waiting edits are keyed by rekid, because row indices can change once the findings are read
  // again.
  for (int r : edited_)
    if (r < int(rows_.size())) waiting[rows_[std::size_t(r)].rekid] = {read_[std::size_t(r)], rows_[std::size_t(r)]};
  listReady_ = false;
  // listReady_ stays false from here until the grid is filled, so no handler acts on a half-built
  // list.
  rows_ = findingstore::ReadFindings(adatok->Adat(), patientId_);
  read_ = rows_;
  edited_.clear();
  for (int r = 0; r < int(rows_.size()); ++r) {
    const auto w = waiting.find(rows_[std::size_t(r)].rekid);
    if (w == waiting.end()) continue;
    const auto& [read, edited] = w->second;
    FindingRow& row = rows_[std::size_t(r)];
    // Only the four fields the grid and memo can change are carried over; the other fields are as
    // just read.
    row.datum1 = edited.datum1;
    row.datum2 = edited.datum2;
    row.helye = edited.helye;
    row.szoveg = edited.szoveg;
    read_[std::size_t(r)] = read;
    edited_.insert(r);
  }
  {
    // Blocked so that setting items does not fire itemChanged into ListEdited.
    const QSignalBlocker block(ui_->LeletekGrid);
    ui_->LeletekGrid->setRowCount(0);
    ui_->LeletekGrid->setRowCount(int(rows_.size()));
    const QColor hospital(255, 255, 217);
    for (int r = 0; r < int(rows_.size()); ++r) {
      const FindingRow& row = rows_[std::size_t(r)];
      const QStringList cells = {row.datum1.toString(kDateFormat), row.datum2.toString(kDateFormat), row.helye};
      for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Each cell of a row whose celkod is "2" gets the pale tint and black text.
        if (row.celkod == QStringLiteral("2")) {
          item->setBackground(hospital);
          item->setForeground(Qt::black);
        }
        ui_->LeletekGrid->setItem(r, c, item);
      }
    }
  }
  listReady_ = true;
  if (rows_.empty()) {
    ui_->LeletekGrid->setCurrentCell(-1, -1);
    // Called directly so the memo and thumbnails follow the new rows even when setCurrentCell
    // emits no currentCellChanged; when it does emit, the refill simply runs twice.
    qLeletAfterScroll();
  } else {
    ui_->LeletekGrid->setCurrentCell(toLast ? int(rows_.size()) - 1 : 0, 0);
    qLeletAfterScroll();
  }
}

void TLeletDlg::qLeletAfterScroll() {
  if (!listReady_) return;
  listReady_ = false;  // filling the memo is not an edit
  const int r = CurrentRow();
  if (r < 0) {
    ui_->DBMemo1->clear();
    ui_->OsztEdit->clear();
    // With no current row, the memo, the department and every thumbnail are blanked.
    for (TImageBox* box : Image) box->SetPicture({});
  } else {
    const FindingRow& row = rows_[std::size_t(r)];
    ui_->DBMemo1->setPlainText(row.szoveg);
    ui_->OsztEdit->setText(row.osztaly);
    ui_->OsztLabelBal->setText(OsztalyLabel(row.celkod));
    for (int i = 0; i < kSlots; ++i) {
      QImage thumb;
      // A thumbnail that fails to load shows its error and leaves that slot empty; the other slots
      // still load.
      try {
        thumb = findingprints::Thumbnail(folder_, row.scans[std::size_t(i)]);
      } catch (const tiffviewer::TiffError& e) {
        platform::ui::ShowError(e.Message(), kError);
      }
      Image[i]->SetPicture(thumb);
    }
  }
  // Back to row selection after an edit in the list.
  ui_->LeletekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->LeletekGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  listReady_ = true;
}

void TLeletDlg::LeletekGridDblClick() {
  if (rows_.empty() || !Editable()) return;
  // Switching to single cells and edit triggers lets the chosen cell be edited; qLeletAfterScroll
  // turns both back on the next row change.
  ui_->LeletekGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  ui_->LeletekGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
  if (QTableWidgetItem* item = ui_->LeletekGrid->currentItem()) ui_->LeletekGrid->editItem(item);
}

void TLeletDlg::ListEdited(QTableWidgetItem* item) {
  // Ignored while code fills the grid (listReady_ false) and in a dialog that cannot be edited.
  if (!listReady_ || !item || !Editable()) return;
  const int r = item->row();
  if (r < 0 || r >= int(rows_.size())) return;
  FindingRow& row = rows_[std::size_t(r)];
  const int column = item->column();
  const QString text = item->text().trimmed();
  const QDate date = QDate::fromString(text, kDateFormat);
  // Blocked because the setText calls below would otherwise re-enter this handler through
  // itemChanged.
  const QSignalBlocker block(ui_->LeletekGrid);
  if (column == 0 && date.isValid()) {
    row.datum1 = date;
  } else if (column == 1 && (date.isValid() || text.isEmpty())) {
    row.datum2 = date;
  } else if (column == 2) {
    // A place longer than kPlaceMaxLength is cut, and the cell is rewritten to show the cut text.
    row.helye = text.left(kPlaceMaxLength);
    item->setText(row.helye);
  } else {  // not a date: the cell keeps its value
    // The stored date is written back into the cell, and the row is not marked as edited.
    item->setText((column == 0 ? row.datum1 : row.datum2).toString(kDateFormat));
    return;
  }
  edited_.insert(r);
}

void TLeletDlg::RefreshList() {
  const auto refused = StoreListEdits();  // edits made in the list before it is read again
  ReloadList(true);
  TellRefused(refused);
}

bool TLeletDlg::FormClose() {
  const auto refused = StoreListEdits();
  if (refused.empty()) return true;
  // The findings another workstation changed show what it stored; the refused ones their edits.
  ReloadList(true);
  TellRefused(refused);
  return false;
}

void TLeletDlg::done(int result) {
  // A refused value keeps the dialog open on it; any other database error has been shown and
  // does not trap the user in the dialog.
  bool close = true;
  try {
    close = FormClose();
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
  }
  if (close) QDialog::done(result);
}

std::vector<platform::ui::RefusedRow> TLeletDlg::StoreListEdits() {
  // The field captions used in messages are the grid's header texts, so they match what the user
  // sees; SZOVEG is named after the memo.
  const auto title = [this](int column) { return ui_->LeletekGrid->horizontalHeaderItem(column)->text(); };
  const platform::sql::FieldCaptions captions({{QStringLiteral("DATUM1"), title(0)},
                                               {QStringLiteral("DATUM2"), title(1)},
                                               {QStringLiteral("HELYE"), title(2)},
                                               {QStringLiteral("SZOVEG"), QStringLiteral("Lelet")}});
  // A copy of edited_ is passed because the callback erases from the set while the rows are being
  // stored.
  auto refused = platform::ui::StoreEachRow(std::vector<int>(edited_.begin(), edited_.end()), [this](int r) {
    if (r < int(rows_.size())) {
      // A row another workstation changed keeps its stored values, and the edit is gone with the
      // closing (or the list read again after); the other edits are still written.
      try {
        findingstore::UpdateFinding(adatok->Adat(), read_[std::size_t(r)], rows_[std::size_t(r)]);
        // After a store, read_ matches rows_, so a later edit of the same row is stored over what
        // was just written.
        read_[std::size_t(r)] = rows_[std::size_t(r)];
      } catch (const platform::sql::WriteConflict& conflict) {
        platform::ui::ShowWarning(platform::sql::ConflictText(conflict.ConflictKind(), conflict.Fields(),
                                                              platform::sql::Typed::Dropped),
                                  platform::ui::ConflictCaption());
      }
    }
    edited_.erase(r);  // a refused row never gets here and stays edited
  });
  // Refused entries come back with row indices; they are turned into rekids because the list may
  // be read again and reordered before TellRefused looks them up.
  for (platform::ui::RefusedRow& r : refused) r.row = rows_[std::size_t(r.row)].rekid;
  return refused;
}

// A linear search by key; returns -1 when the finding is no longer in rows_.
int TLeletDlg::RowOf(int rekid) const {
  for (int r = 0; r < int(rows_.size()); ++r)
    if (rows_[std::size_t(r)].rekid == rekid) return r;
  return -1;
}

void TLeletDlg::TellRefused(const std::vector<platform::ui::RefusedRow>& refused) {
  if (refused.empty()) return;
  platform::ui::ShowRefusedRows(refused, [this](int rekid) {
    const int r = RowOf(rekid);
    // A refused row that is no longer in the list is named with an empty string.
    return r < 0 ? QString() : RowName(rows_[std::size_t(r)]);
  });
  const int r = RowOf(refused.front().row);
  if (r < 0) return;
  const QString column = refused.front().column.toUpper();
  // The refused field chooses the grid column: DATUM2 is 1, HELYE is 2, and anything else, SZOVEG
  // included, is 0. SZOVEG then puts the focus on the memo instead.
  ui_->LeletekGrid->setCurrentCell(r, column == u"DATUM2" ? 1 : column == u"HELYE" ? 2 : 0);
  if (column == u"SZOVEG")
    ui_->DBMemo1->setFocus();
  else
    ui_->LeletekGrid->setFocus();
}

findingrules::NewFinding TLeletDlg::Entry() const {
  NewFinding f;
  // Every entry widget is read as it stands, including the fields hidden for the other kind.
  f.kind = Lelettipus->checkedId() == 1 ? FindingKind::Hospital : FindingKind::Specialist;
  f.admission = ui_->FelvetelDatum->date();
  f.discharge = ui_->TavozasDatum->date();
  f.institution = ui_->KorhazCombo->currentText();
  f.department = ui_->OsztalyCombo->currentText();
  f.specialty = ui_->SzakrendCombo->currentText();
  f.text = ui_->LeletMemo->toPlainText();
  return f;
}

void TLeletDlg::ClearEntry() {
  // Both dates go back to today. The combos keep their lists, and only their typed text is
  // emptied.
  ui_->FelvetelDatum->setDate(QDate::currentDate());
  ui_->TavozasDatum->setDate(QDate::currentDate());
  ui_->KorhazCombo->setEditText({});
  ui_->OsztalyCombo->setEditText({});
  ui_->SzakrendCombo->setEditText({});
  ui_->LeletMemo->clear();
  pending_ = {};
  for (TImageBox* box : ImageHolder) box->SetPicture({});
}

bool TLeletDlg::RogzitBtnClick() {
  const NewFinding finding = Entry();
  // An empty string from Refusal lets the finding be stored; any other string is the message
  // shown.
  const QString refusal = Refusal(finding, !Editable());
  if (!refusal.isEmpty()) {
    platform::ui::ShowWarning(refusal, kWarning);
    return false;
  }
  bool saved = false;
  // saved is set only after SaveFinding returns, so any failure in the block leaves the entry and
  // its pending documents as they were typed.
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
  // Refilled so that a hospital added above appears in the combo.
  FillHospitals();
  if (!finding.text.isEmpty() && openvisit::SheetOpen() &&
      platform::ui::AskYesNo(QString::fromUtf8(kAskCopy), QStringLiteral("Lelet szöveg másolása"))) {
    using openvisit::Text;
    openvisit::SetText(Text::Complaint, ComplaintWithFinding(openvisit::TextOf(Text::Complaint), finding));
  }
  const auto refused = StoreListEdits();  // edits made in the list before the list is read again
  // pending_ is emptied only after SaveFinding has taken it, and the list is read again only after
  // its edits are stored.
  ClearEntry();
  ReloadList(true);
  ui_->LeletekGrid->setFocus();
  TellRefused(refused);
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
  // The deleted row's own edit is dropped first, so StoreListEdits does not write to a finding
  // that is about to go.
  edited_.erase(r);
  const auto refused = StoreListEdits();
  // Returns the paths of the finding's document files that could not be removed; they are listed
  // one per line.
  const QStringList failed = findingstore::DeleteFinding(adatok->Adat(), folder_, row);
  QStringList shown;
  for (const QString& path : failed) shown << QDir::toNativeSeparators(path);
  if (!failed.isEmpty()) platform::ui::ShowWarning(QString::fromUtf8(findingstore::kFileNotDeleted) + shown.join(u'\r'), kError);
  // false puts the cursor on the first row, since the deleted one is gone.
  ReloadList(false);
  TellRefused(refused);
}

void TLeletDlg::SetSlot(int slot, SlotDocument document, const QImage& shown) {
  // The document replaces whatever was pending in that slot; shown is only the preview, which for
  // a PDF is a placeholder.
  pending_[std::size_t(slot)] = std::move(document);
  ImageHolder[slot]->SetPicture(shown);
}

void TLeletDlg::Scannel(int slot) {
  std::unique_ptr<scanner::Scanner> device = scanner::Make();
  // A device that is not available is treated the same as one with no sources.
  const std::vector<scanner::Source> sources = device->Available() ? device->Sources() : std::vector<scanner::Source>{};
  if (sources.empty()) {
    platform::ui::ShowMessage(QString::fromUtf8(kNoScanner));
    return;
  }
  const int chosen = scanner::ChooseSource(sources);
  // A negative choice means nothing was chosen, and nothing is scanned.
  if (chosen < 0) return;
  QString error;
  QImage page;
  {
    // The busy cursor lasts only for the acquisition, and is gone before any message appears.
    platform::BusyCursor busy;
    page = device->Acquire(sources[std::size_t(chosen)].name, &error);
  }
  if (page.isNull()) {
    platform::ui::ShowWarning(QString::fromUtf8(kScanFailed) + (error.isEmpty() ? QString() : u'\r' + error), kError);
    return;
  }
  // The scanned page is both the pending document and its preview.
  SetSlot(slot, {.image = page}, page);
}

void TLeletDlg::WimportBtnClick() {
  const QString file = platform::ui::GetOpenFileName(QStringLiteral("Válassza ki a beemelendő word dokumentumot"), {},
                                                     QStringLiteral("Word dokumentum (*.doc *.rtf *.docx)"));
  if (file.isEmpty()) return;
  // The temporary folder is made on first use and lives as long as the dialog, so a pending
  // converted PDF's path stays valid until the finding is saved.
  if (!converted_) converted_ = std::make_unique<QTemporaryDir>();
  // Each conversion in a folder of its own: a failed one leaves the earlier PDF as it was.
  static int conversion = 0;
  // The counter is static, so numbers keep rising for the whole run: the third conversion goes
  // into folder "3".
  const QString outDir = converted_->filePath(QString::number(++conversion));
  QString error;
  const QString pdf =
      platform::files::MakePrivateFolder(outDir) ? documentconvert::ConvertToPdf(file, outDir, &error) : QString();
  if (pdf.isEmpty()) {
    platform::ui::ShowWarning(QString::fromUtf8(kWordFailed) + (error.isEmpty() ? QString() : u'\r' + error), kError);
    return;
  }
  // Word and PDF documents always go into slot 0, the only slot where ImageClick and
  // ImageHolderClick open a PDF.
  SetSlot(0, {.pdfPath = pdf}, findingprints::PdfPlaceholder());
}

void TLeletDlg::PdfImportBtnClick() {
  const QString file = platform::ui::GetOpenFileName(QStringLiteral("Válassza ki a beemelendő pdf dokumentumot"), {},
                                                     QStringLiteral("Pdf dokumentum (*.pdf)"));
  if (file.isEmpty()) return;
  // Only readability is checked here; the pending document keeps the file's path.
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
  // The bytes are decoded only to check that they form a JPEG and to get a preview.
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
  // Nothing happens with no current row or with an empty thumbnail.
  if (r < 0 || !Image[slot]->HasPicture()) return;
  const QString name = rows_[std::size_t(r)].scans[std::size_t(slot)];
  // In slot 0 a PDF opens on the desktop and a TIFF-viewer file opens in that viewer; every other
  // case, and every other slot, shows the enlargement of the thumbnail.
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
  // A pending PDF in slot 0 opens from its path instead of enlarging its placeholder.
  if (slot == 0 && PdfPending())
    OpenFindingFile(pending_[0].pdfPath);
  else
    Nagyit({}, ImageHolder[slot]->Picture());
}

void TLeletDlg::Nagyit(const QString& fileName, const QImage& source) {
  QImage picture = source;
  // For a stored GIF the file itself is read in place of the thumbnail; if loading fails, the
  // thumbnail is used.
  if (!fileName.isEmpty() && KindOf(fileName) == DocumentKind::Gif) {
    platform::BusyCursor busy;
    const QImage gif(folder_ + fileName);
    if (!gif.isNull()) picture = gif;
  }
  platform::report::Preview(findingprints::PrepareKepReport(picture),
                            printplace::PreviewFor(printplace::Printout::List));
}

// The enlarged view gets the memo's text as it stands, unsaved edits included.
void TLeletDlg::LeletnagyitBtnClick() { ShowNagyleletDlg(ui_->DBMemo1->toPlainText()); }

void ShowLeletDlg(bool readOnly) {
  // The patient id is read once, before the dialog is built. The show hook runs FormShow and
  // returns true.
  const int patientId = currentpatient::Get().CurrentPatientId;
  modal::Run<TLeletDlg>(LeletDlg, [&] { return new TLeletDlg(patientId, readOnly); },
                        {.show = [](TLeletDlg& f) {
                           f.FormShow();
                           return true;
                         }});
}
