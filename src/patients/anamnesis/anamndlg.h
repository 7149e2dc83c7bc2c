#pragma once
// "Anamnézis": the current patient's child anamnesis (with the risk category) up to 16 years,
// the adult anamnesis (with three risk flags and the SCORE chart) above.
#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace Ui {
class TAnamnDlg;
}

namespace anamndlg {
inline constexpr int kHelpContext = 470;
}  // namespace anamndlg

class TAnamnDlg : public QDialog {
 public:
  explicit TAnamnDlg(QWidget* parent = nullptr);
  ~TAnamnDlg() override;

  QString FieldText(const QString& column) const;
  void SetFieldText(const QString& column, const QString& text);
  bool Adult() const { return adult_; }

  // false when the patient is not on record (after its message).
  bool FormShow();
  // Stores the anamnesis; false when refused or failed (the dialog stays open).
  bool RogzitBtnClick();
  void ScoreBtnClick();

 private:
  // The edit of a text column of either table (QLineEdit or QPlainTextEdit).
  QWidget* Field(const QString& column) const { return fields_.value(column); }
  QMap<QString, QWidget*> fields_;
  bool adult_ = false;

  // The layout's widgets (anamndlg.ui).
  void TakeWidgets(const Ui::TAnamnDlg& ui);
  QLabel* NevLabel;
  QLabel* SzuldatumLbl;
  QLabel* KorLabel;
  QLabel* AmbLabel;  // "AMBULÁNS"
  QTabWidget* Lapok;
  QWidget* GyermekLap;  // "  Gyermek anamnézis  "
  QWidget* FelnottLap;  // "  Felnőtt anamnézis  "
  QComboBox* SzulmodCombo;
  QComboBox* VeszelyCombo;
  QCheckBox* CVrizikoBox;
  QCheckBox* DiabrizikoBox;
  QCheckBox* VeserizikoBox;
  QPushButton* ScoreBtn;
  QPushButton* RogzitBtn;
  QPushButton* MegsemBtn;
  QPushButton* SugoBtn;
};

inline TAnamnDlg* AnamnDlg = nullptr;

void ShowAnamnDlg();
