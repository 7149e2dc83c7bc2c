#pragma once
// "Anamnézis": the current patient's child anamnesis (with the risk category) up to 16 years,
// the adult anamnesis (with three risk flags and the SCORE chart) above.
#include <QDialog>
#include <QMap>
#include <QVariant>
#include <memory>
#include <optional>

#include "patients/anamnesis/anamnesisdata.h"

class QLineEdit;
class QPlainTextEdit;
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
  // Fills the page of the stored row (read again) and the risk category.
  void ShowStored(int risk);
  // Shows the stored anamnesis again (after another workstation stored it).
  void Reload();
  QMap<QString, QWidget*> fields_;
  bool adult_ = false;
  std::optional<anamnesis::Row> read_;  // the row as read; none when there was none
  QVariant riskRead_;                    // the patient's risk category as read

  // The layout (anamndlg.ui).
  std::unique_ptr<Ui::TAnamnDlg> ui_;
};

inline TAnamnDlg* AnamnDlg = nullptr;

void ShowAnamnDlg();
