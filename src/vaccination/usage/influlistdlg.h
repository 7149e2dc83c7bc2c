#pragma once
// "Ingyenes oltások": the free vaccinations of the chosen period for one product, as a list
// printed or written to its CSV file, and for the influenza products and Vaxigrip Junior the
// usage statement by indication and age group or by indication and dose.
#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

#include "core/pickers/period.h"
#include "vaccination/usage/freevaccinations.h"

class QAction;
class QButtonGroup;
namespace Ui {
class TInflulistDlg;
}

class TInflulistDlg : public QDialog {
 public:
  TInflulistDlg(const QDate& from, const QDate& to, QWidget* parent = nullptr);
  ~TInflulistDlg() override;

  // The first product's list on the list page.
  void FormShow();
  // Reads the chosen product's list and its summary, showing only the summary page it has.
  void FluRadioClick();
  // True when printed.
  bool PrintBtnClick();
  // True when the CSV file was written (and said so).
  bool XlsBtnClick();
  bool OsszPrintBtnClick();
  bool VaxiOsszPrintBtnClick();

 private:
  void FluvalABOsszesit();
  void VaxigripOsszesit();

  QButtonGroup* FluRadio;
  QAction* Printbeall;

  const QDate from_, to_;
  int item_ = 0;
  std::vector<freevaccinations::ListRow> rows_;
  std::vector<freevaccinations::SummaryRow> ageGroups_;
  std::vector<freevaccinations::SummaryRow> doses_;

  // The layout's widgets (influlistdlg.ui).
  std::unique_ptr<Ui::TInflulistDlg> ui_;
};

inline TInflulistDlg* InflulistDlg = nullptr;

// For the period the period dialog gave.
void ShowInflulistDlg(const pickers::Period& period);
