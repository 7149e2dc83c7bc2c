#pragma once
// "Lőfegyver alkalmassági vizsgálat": a new firearms fitness examination of the current patient
// (preliminary with the full status sheet, or periodic with the changes in status), its
// validity proposed from the age, stored and printed on request; or a stored one shown read only.
#include <QDialog>
#include <memory>
#include <optional>

#include "certificates/firearms/firearmsrules.h"
#include "certificates/firearms/firearmsstore.h"

class QButtonGroup;
class QLineEdit;
class TWheelScroll;
namespace Ui {
class TfrmLofegyver;
}

// A new examination is entered; a stored one is only shown.
enum class LofegyverMode { New, View };

class TfrmLofegyver : public QDialog {
 public:
  // `birthPlace` is what the opinion prints; `shown` is the stored examination of View.
  TfrmLofegyver(LofegyverMode mode, QString birthPlace, std::optional<firearmsstore::Examination> shown = {},
                QWidget* parent = nullptr);
  ~TfrmLofegyver() override;

  void FormShow();
  // The panels and the qualification's heading for the chosen type.
  void cmbVizsgTipChange();
  // The second-degree findings only for a second-degree examination.
  void spFokChange();
  // A changed date: no occupation, and the validity for the shorter periods.
  void dtpVizsgDatumChange();
  // "Rögzít": the checks, the examination added, the opinion printed on request. True when stored.
  bool RogzitBtnClick();
  // One wheel message: the scroll box moves by 40 pixels.
  void FormMouseWheel(int angleDelta);

  // The key of the examination stored by "Rögzít"; 0 before.
  int StoredId() const { return storedId_; }

 private:
  void Load(const firearmsstore::Examination& e);
  void MakeReadOnly();
  firearmsstore::Examination Entered() const;
  QList<QLineEdit*> FindingEdits() const;

  LofegyverMode mode_;
  QString birthPlace_;
  std::optional<firearmsstore::Examination> shown_;
  QDate birthDate_;
  int storedId_ = 0;
  TWheelScroll* wheel_ = nullptr;

  QButtonGroup* raAlkalmassag;  // ids are firearmsrules::Qualification

  // The layout's widgets (frmlofegyver.ui).
  std::unique_ptr<Ui::TfrmLofegyver> ui_;
};

inline TfrmLofegyver* frmLofegyver = nullptr;

// A new examination of the current patient; true when one was stored.
bool ShowfrmLofegyver(const QString& birthPlace);
// The stored examination, read only.
void ShowfrmLofegyverView(const firearmsstore::Examination& e, const QString& birthPlace);
