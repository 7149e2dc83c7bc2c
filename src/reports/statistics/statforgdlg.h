#pragma once
// "Forgalmi adatok": a year's patient traffic of the practice for the yearly statistics,
// children's and adults' visits and referrals on two sheets.
#include <QDate>
#include <QDialog>
#include <QMap>
#include <memory>

#include "reports/statistics/trafficcounts.h"

class QLabel;
namespace Ui {
class TStatforgDlg;
}

class TStatforgDlg : public QDialog {
 public:
  static constexpr int kHelpContext = 700;

  explicit TStatforgDlg(QWidget* parent = nullptr);
  ~TStatforgDlg() override;

  // The year before `today`, any year up to today's; the practice's own sheet in front.
  void FormShow(const QDate& today = QDate::currentDate());
  // "Számlál": the chosen year's counts; the button and the cursor come back after an error too.
  void SzamlalBtnClick();

 private:
  void Show(const trafficcounts::Counts& c);

  QMap<QString, QLabel*> fields_;

  // The layout's widgets (statforgdlg.ui).
  std::unique_ptr<Ui::TStatforgDlg> ui_;
};

inline TStatforgDlg* StatforgDlg = nullptr;

void ShowStatforgDlg();
