#pragma once
// "GPC labor leletek átemelése": the GPC result files in the lab folder that belong to patients
// of the practice and are not yet among their findings; "Bemásol" stores them all. Files that
// cannot be imported (an unknown TAJ number, a missing header or date) are listed with the reason.
#include <QDialog>
#include <memory>

#include "patients/lab/labstore.h"

namespace Ui {
class TGPCImportDlg;
}

namespace gpcimportdlg {
inline const char* const kNoFolder = "A labor leletek mappája nem létezik.";
inline const char* const kNothingNew = "Nincs átemelendő új lelet.";
}  // namespace gpcimportdlg

class TGPCImportDlg : public QDialog {
 public:
  explicit TGPCImportDlg(QWidget* parent = nullptr);
  ~TGPCImportDlg() override;

  void FormShow();
  void BemasolBtnClick();
  const labstore::GpcScan& Scan() const { return scan_; }

 private:
  labstore::GpcScan scan_;

  // The layout (gpcimportdlg.ui).
  std::unique_ptr<Ui::TGPCImportDlg> ui_;
};

inline TGPCImportDlg* GPCImportDlg = nullptr;

void ShowGPCImportDlg();
