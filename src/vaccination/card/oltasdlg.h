#pragma once
// "Védőoltás": records a new dose of the current patient or edits one, mandatory (in a slot of
// the childhood schedule) or optional (free of charge with an indication). Presets the product,
// route and batch from the slot or product and remembers each product's last batch.
#include <QDialog>
#include <QHash>
#include <memory>
#include <vector>

#include "core/merkunit.h"
#include "platform/sql/rowguard.h"
#include "vaccination/card/vaccinereaders.h"

namespace Ui {
class TOltasDlg;
}

namespace oltasdlg {
inline constexpr int kHelpContext = 650;
}  // namespace oltasdlg

class TOltasDlg : public QDialog {
 public:
  // mandatory: a dose of the schedule; rowId: the oltasok row to edit, 0 for a new dose;
  // honnan: where the card was opened (the report warning depends on it).
  TOltasDlg(bool mandatory, int rowId, merkunit::Thonnan honnan, QWidget* parent = nullptr);
  ~TOltasDlg() override;

  void FormShow();
  void EletkorComboCloseUp();
  void OltoanyagComboChange();
  void IngyenesChkClick();
  // False when the date was refused (the focus is back in the field).
  bool OltdatumEditExit();
  // True when the dose was stored (the dialog then closes).
  bool RogzitBtnClick();
  // Reads the dose again as stored now and fills the fields (after another workstation's change
  // was found on storing).
  void Reload();
  // Moves the route box to the code; a code it does not hold leaves it as it was.
  void SetBeadasmod(const QString& code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetProduct(const QString& text);
  void OfferLastBatch(const vaccinereaders::Product* product);
  void ShowIndications(const std::vector<vaccinereaders::Indication>& list, const QString& preselect);
  void ShowProductIndications(const QString& preselect = {});
  QDate ParsedDate() const;

  bool mandatory_;
  int rowId_;
  platform::sql::ReadCopy read_;  // the dose's shown columns as read; empty for a new dose
  merkunit::Thonnan honnan_;
  std::vector<vaccinereaders::Product> products_;
  QHash<int, QString> lastBatches_;
  QString storedIndication_;

  // The layout's widgets (oltasdlg.ui). Item data: the slot's code in EletkorCombo, indikacioAzon in
  // IndokaCombo, kod in ModjaCombo.
  std::unique_ptr<Ui::TOltasDlg> ui_;
};

inline TOltasDlg* OltasDlg = nullptr;

// Shows the entry; true when a dose was stored.
bool ShowOltasDlg(bool mandatory, bool isNew, merkunit::Thonnan honnan, int rowId);
