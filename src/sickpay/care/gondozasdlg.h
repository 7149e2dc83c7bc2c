#pragma once
// "Gondozásba vétel - megszüntetés": starts a care programme of the current patient on the open
// visit, or ends the programme chosen in the patient's list; in end mode a changed
// disease-onset text is written however the dialog closes.
#include <QDialog>
#include <QSqlRecord>
#include <memory>

#include "sickpay/care/caregroups.h"

namespace Ui {
class TGondozasDlg;
}

namespace gondozasdlg {
enum class Mode { Start, End };
inline const char* const kWarningCaption = "Figyelem!";
inline const char* const kNoBno = "Nincs megadva BNO kód!";
inline const char* const kEndedMeanwhile =
    "Ezt a gondozást közben egy másik munkahelyen már megszüntették, a megszüntetés adatai nem változtak.";
}  // namespace gondozasdlg

class TGondozasDlg : public QDialog {
 public:
  // `programme`: the row to end (a row of carestore::OpenProgrammes); unused in start mode.
  TGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme, QWidget* parent = nullptr);
  ~TGondozasDlg() override;

  void FormShow();
  // "Gondozásba vétel": false when nothing was stored (no BNO code); the dialog then stays open.
  bool GondvetelBtnClick();
  // "Gondozás megszüntetése": false when the programme had been ended meanwhile.
  bool GondvegeBtnClick();
  void DgBtnClick();
  // The BNO field's name follows the typed code; leaving it with an unknown code returns there.
  void BNOEditChange();
  bool BNOEditExit();
  // End mode: writes a changed disease-onset text; false (the error shown) when that failed.
  bool FormClose();

  caregroups::AgeClass AgeClass() const { return ageClass_; }

 protected:
  void done(int result) override;

 private:
  void SetBno(const QString& code, const QString& name);
  // The disease-onset text as stored now, after another workstation's change was found.
  void ReloadMiota();

  gondozasdlg::Mode mode_;
  QSqlRecord programme_;
  caregroups::AgeClass ageClass_ = caregroups::AgeClass::B;
  QString shownMiota_;  // the text as shown in end mode, before the user changed it
  std::unique_ptr<Ui::TGondozasDlg> ui_;
};

inline TGondozasDlg* GondozasDlg = nullptr;

// Returns QDialog::Accepted when a programme was started or ended.
int ShowGondozasDlg(gondozasdlg::Mode mode, const QSqlRecord& programme = {});
