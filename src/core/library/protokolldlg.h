#pragma once
// The protocol library: the vendor's guidelines and methodological letters, listed from the
// central database, downloaded over HTTP into a local copy in the program folder and shown in
// the document view with page, layout, fit and zoom controls, printed on request. The local
// copy is deleted when the window closes.
#include <QDialog>
#include <memory>

class QPdfDocument;
namespace Ui {
class TProtokollDlg;
}

class TProtokollDlg : public QDialog {
 public:
  explicit TProtokollDlg(QWidget* parent = nullptr);
  ~TProtokollDlg() override;

  void FormShow();
  void lbFileClick();
  // Downloads the address into the local copy; true when it was stored.
  bool FileLetoltes(const QString& url);
  // Downloads the document address and, on success, shows it.
  void PdfBetoltes();
  void cbLayoutModeChange();
  void cbFitModeChange();
  void cbZoomChange();
  void GoToPage(int page);  // clamped to the document
  void btnNyomtatClick();
  // Deletes the local copy.
  void FormClose();

  const QString& LibraryAddress() const { return libraryAddress_; }
  const QString& DocumentAddress() const { return documentAddress_; }
  const QString& LocalCopy() const { return localCopy_; }
  // The view's current layout and fit as the boxes name them ("SinglePage", "FitH").
  const QString& LayoutMode() const { return layoutMode_; }
  const QString& FitMode() const { return fitMode_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPdfDocument* PdfDocument;  // what the view shows

  void ApplyFit();
  void FocusView();
  QString libraryAddress_;
  QString documentAddress_;
  QString localCopy_;
  QString layoutMode_;
  QString fitMode_;

  // The layout's widgets (protokolldlg.ui); lbFile's items carry their file name (Qt::UserRole).
  std::unique_ptr<Ui::TProtokollDlg> ui_;
};

inline TProtokollDlg* ProtokollDlg = nullptr;

void ShowProtokollDlg();

