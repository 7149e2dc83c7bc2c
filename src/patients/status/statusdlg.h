#pragma once
// "Gyermek status-vizsgálatok": a child's periodic status examinations. The first page lists
// the earlier ones with their growth percentiles (edits there are written back at close), the
// second records a new one for the visit open on the visit sheet.
#include <QDialog>
#include <QMap>
#include <QVariantMap>
#include <vector>

#include "patients/status/statuscurrent.h"
#include "patients/status/statusstore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
namespace Ui {
class TStatusDlg;
}

namespace statusdlg {
inline constexpr int kHelpContext = 630;
}

class TStatusDlg : public QDialog {
 public:
  explicit TStatusDlg(QWidget* parent = nullptr);
  ~TStatusDlg() override;

  void FormShow();
  void SetMezoDefault();
  void StatusComboUpdate();
  void StatusComboChange();
  // False when nothing was stored (no kind chosen, or the insert failed).
  bool RogzitBtnClick();
  void TorlesBtnClick();
  bool PrintBtClick();
  void qStatusAfterScroll();
  void PageControl1Change();
  void BNOBtnClick();
  bool BNOEditExit();
  void GBNOEditExit();
  // Leaving a measure: false (with the warning) when the text is no number.
  bool SulyEditExit();
  bool HosszEditExit();
  bool FejEditExit();
  bool MellEditExit();
  void TablazatBtnClick();
  void OtevesStatusBtnClick();
  // Writes the list page's edits; false (the error shown, the edits kept) when that failed.
  bool FormClose();
  int CurrentRow() const;
  void SelectRow(int row);

 protected:
  void reject() override;
  void accept() override;

 private:
  void Reload(int selectRow);
  void ApplyEntryLayout(const QString& code);
  void ApplyListLayout(const QString& code);
  void ListEditChanged(const QString& column);
  QMap<int, QVariantMap> pending_;  // list-page edits by row key
  bool showing_ = false;            // filling the list page's edits from a row
  std::vector<statusstore::StatusRow> Rows;  // the list, in the grid's order
  statuscurrent::Publication shown_;         // the row on show, for the five-year sheet

  // The layout's widgets (statusdlg.ui).
  void TakeWidgets(const Ui::TStatusDlg& ui);
  QLabel* NevLabel;
  QLabel* SzulLabel;
  QLabel* KorLabel;
  QPushButton* TablazatBtn;
  QTabWidget* PageControl1;
  QWidget* RegiSheet;
  QWidget* UjSheet;
  QTableWidget* StatusGrid;
  QMap<QString, QLineEdit*> RegiEdits;  // by column: SULY, HOSSZ, FK, MK, GBNO and the findings
  QMap<QString, QLabel*> RegiLabels;    // the captions of the optional finding rows, by column
  QPlainTextEdit* RegiStatusEdit;       // the epicrisis
  QLabel* GBnotext;
  QLabel* SPlabel;
  QLabel* HPlabel;
  QLabel* BMILbl;
  QLabel* BMIertek;
  QLabel* BMIPlabel;
  QLabel* BMIdimLbl;
  QLabel* Sulyegys;
  QPushButton* TorlesBtn;
  QPushButton* PrintBt;
  QPushButton* OtevesStatusBtn;
  QLabel* DatumText;
  QComboBox* StatusCombo;
  QLineEdit* SulyEdit;
  QLineEdit* HosszEdit;
  QLineEdit* FejEdit;
  QLineEdit* MellEdit;
  QLabel* Sulyegyseg;
  QLineEdit* BnoEdit;
  QLabel* Bnotext1;
  QPushButton* BNOBtn;
  QPlainTextEdit* StatusEdit;
  QMap<QString, QLineEdit*> UjEdits;  // by column: the findings
  QMap<QString, QLabel*> UjLabels;
  QPushButton* RogzitBtn;
  QPushButton* HelpBtn;
  QPushButton* KilepBtn;
};

inline TStatusDlg* StatusDlg = nullptr;

void ShowStatusDlg();
