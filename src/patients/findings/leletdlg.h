#pragma once
// "Kórházi, szakrendelési leletek": the current patient's hospital discharge reports and
// specialist findings with up to six documents each (scanned pages, pictures, PDF files and
// converted word-processor documents in the practice's scan folder), and the entry of a new one.
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "patients/findings/findingrules.h"
#include "patients/findings/findingstore.h"
#include "patients/findings/openfinding.h"
#include "platform/ui/refusedrows.h"

class QButtonGroup;
class QPushButton;
class QTableWidgetItem;
class TImageBox;
namespace Ui {
class TLeletDlg;
}

namespace leletdlg {
inline constexpr int kHelpContext = 500;
inline const char* const kNothingToDelete = "Nincs törölhető lelet!";
inline const char* const kAskDelete = "Töröljük ezt a leletet?";
inline const char* const kAskCopy = "Bemásoljuk a lelet szövegét a rendelési lapba?";
inline const char* const kNoScanner = "Nincs scanner telepítve.";
inline const char* const kScanFailed = "A lapot nem sikerült beolvasni a scannerről!";
inline const char* const kWordFailed = "A word fájlt nem sikerült beemelni!";
inline const char* const kPictureFailed = "A képet nem sikerült beolvasni!";

}  // namespace leletdlg

class TLeletDlg : public QDialog {
 public:
  // patientId: whose findings; readOnly: looked at only, nothing entered, changed or deleted.
  explicit TLeletDlg(int patientId, bool readOnly = false, QWidget* parent = nullptr);
  ~TLeletDlg() override;

  // Handlers (slots counted from 0).
  void FormShow();
  void LelettipusClick();
  void qLeletAfterScroll();
  // False when refused (after its message) or when storing failed.
  bool RogzitBtnClick();
  void bitTorlesClick();
  void Scannel(int slot);
  void WimportBtnClick();
  void PdfImportBtnClick();
  void JpgImportBtnClick();
  void ImageClick(int slot);
  void ImageHolderClick(int slot);
  void LeletekGridDblClick();
  void LeletnagyitBtnClick();
  // Reads the list again after the lab imports stored findings, standing on the newest.
  void RefreshList();
  // Stores the edits made in the list, each row on its own; runs when the form closes. False when
  // the database refused a value of a row: that row keeps its edit, nothing of it is stored, the
  // user is told which row and field, and the cursor stands on it (the other rows are stored).
  bool FormClose();

  // The enlargement of a picture (name: the stored document, empty for a new one).
  void Nagyit(const QString& fileName, const QImage& source);

  const std::vector<findingstore::FindingRow>& Rows() const { return rows_; }
  int CurrentRow() const;
  const QString& Folder() const { return folder_; }
  // The documents waiting for the new finding.
  const findingstore::SlotDocuments& Pending() const { return pending_; }
  bool PdfPending() const { return !pending_[0].pdfPath.isEmpty(); }

 protected:
  // Closing stores the list's edits and stays open on a refused one.
  void done(int result) override;

 private:
  // The slots' boxes and buttons of the form: Image1..6 (the earlier findings), ImageHolder1..6
  // and ScanBtn1..6 (the new finding).
  std::array<TImageBox*, findingrules::kSlots> Image{};
  std::array<TImageBox*, findingrules::kSlots> ImageHolder{};
  std::array<QPushButton*, findingrules::kSlots> ScanBtn{};
  QButtonGroup* Lelettipus;  // 0 "szakrendelési lelet", 1 "kórházi zárójelentés"

  void FillHospitals();
  void ReloadList(bool toLast);
  void ClearEntry();
  void SetSlot(int slot, findingstore::SlotDocument document, const QImage& shown);
  void ListEdited(QTableWidgetItem* item);
  // Stores the edited rows; the refused ones, by key, stay edited.
  std::vector<platform::ui::RefusedRow> StoreListEdits();
  // Names the refused rows and puts the cursor on the first one's field.
  void TellRefused(const std::vector<platform::ui::RefusedRow>& refused);
  int RowOf(int rekid) const;
  findingrules::NewFinding Entry() const;
  bool Editable() const;

  const int patientId_;
  const bool readOnly_;
  std::vector<findingstore::FindingRow> rows_;
  std::vector<findingstore::FindingRow> read_;  // rows_ as read, for storing the list's edits over
  std::set<int> edited_;  // rows changed in the list (kept over a reading again)
  bool listReady_ = false;
  findingstore::SlotDocuments pending_;
  QString folder_;
  std::unique_ptr<QTemporaryDir> converted_;  // PDFs made from word-processor documents
  // What the lab dialogs opened from this one reach.
  std::unique_ptr<openfinding::Publication> open_;

  // The layout (leletdlg.ui).
  std::unique_ptr<Ui::TLeletDlg> ui_;
};

inline TLeletDlg* LeletDlg = nullptr;

void ShowLeletDlg(bool readOnly);
