#pragma once
// "Előző megjelenések": the current patient's earlier visits, one at a time, with the reprint
// of a visit and the certificates issued at it.
#include <QDate>
#include <QDialog>
#include <QSqlRecord>
#include <QStringList>
#include <memory>
#include <vector>

namespace Ui {
class TElozmenyDlg;
}

namespace elozmenydlg {
inline constexpr int kHelpContext = 250;
}  // namespace elozmenydlg

class TElozmenyDlg : public QDialog {
 public:
  // excludeDate: the day left out of the list; onlyDate: the one day listed (invalid: not given).
  explicit TElozmenyDlg(const QDate& excludeDate = {}, const QDate& onlyDate = {}, QWidget* parent = nullptr);
  ~TElozmenyDlg() override;

  // Reads the visits, fills the list and goes to the latest one.
  bool FormShow();
  void ShowVisit(int row);
  void NyomtatBtnClick();
  void IgazolasBtnClick();

  int VisitCount() const { return static_cast<int>(visits_.size()); }
  const QSqlRecord& Visit(int row) const { return visits_.at(static_cast<size_t>(row)); }
  // The diagnosis lines of the shown visit, as printed.
  const QStringList& DiagnosisLines() const { return diagnoses_; }

 private:
  const QDate excludeDate_;
  const QDate onlyDate_;
  std::vector<QSqlRecord> visits_;
  QStringList diagnoses_;
  int shown_ = -1;

  // The layout (elozmenydlg.ui).
  std::unique_ptr<Ui::TElozmenyDlg> ui_;
};

inline TElozmenyDlg* ElozmenyDlg = nullptr;

// exclude: the day left out of the list; only: the one day listed (invalid dates: not given).
void ShowElozmenyDlg(const QDate& excludeDate, const QDate& onlyDate);
