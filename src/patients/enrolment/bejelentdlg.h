#pragma once
// "Új beteg felvétele a praxisba" / "Beteg törzsadatok": enrols a new patient (also one found
// by TAJ as ambulant, departed or deleted) or edits the current patient's master data.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "patients/enrolment/enrolmentdata.h"

class QLineEdit;
class TMaskedDatum;
namespace Ui {
class TBejelentDlg;
}

namespace bejelentdlg {
inline constexpr int kNewHelpContext = 400;
inline constexpr int kEditHelpContext = 460;
}  // namespace bejelentdlg

class TBejelentDlg : public QDialog {
 public:
  explicit TBejelentDlg(QWidget* parent = nullptr);
  ~TBejelentDlg() override;

  // Handlers.
  bool FormShow();  // false: the patient to edit is not on record
  void TAJEditExitNew();
  void TAJEditExitEdit();
  void NevEditExit();
  void NameFieldExit(QLineEdit* edit);  // birth name, mother's names, father's name
  void ParentTajExit(QLineEdit* taj);
  void SzulDatumEditExit();
  void ValidityDateExit(TMaskedDatum* edit);
  void BedatumEditExit();
  void BejelGroupRightClick();
  void AddressChange();
  void EmailEditExit();
  void EmailBtnClick();
  void RogzitBtnClick();

  // Whether the TAJ typed for a new patient was found in the register.
  bool ExistingRowFound() const { return existingFound_; }
  const enrolmentdata::Row& Row() const { return row_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  struct Binding {
    QLineEdit* edit;
    QString column;
    QString numberCaption;  // a number field: the caption a refusal names it by; empty for text
  };
  void FillFields();
  void FillUnboundFromRow();
  void WriteFieldsToRow();
  void Refocus(QWidget* w);
  bool filling_ = true;
  bool existingFound_ = false;
  bool tajReplaced_ = false;
  bool shown_ = false;
  QString formerTaj_;
  enrolmentdata::Row row_;
  enrolmentdata::Row read_;  // the row as read from the database (empty for a new one)
  std::vector<Binding> bindings_;

  // The layout (bejelentdlg.ui); the patient's own data are on its panel.
  std::unique_ptr<Ui::TBejelentDlg> ui_;
};

inline TBejelentDlg* BejelentDlg = nullptr;

// kind "új": a new patient; "régi": the current patient's master data.
void ShowBejelentDlg(const QString& kind);
