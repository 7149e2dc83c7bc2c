#pragma once
// "Táppénzen lévők": everyone on sick pay today, narrowed to those over 30 days when asked,
// printed, and a listed patient's previous visits a click away.
#include <QDialog>
#include <QSqlRecord>
#include <QVector>
#include <memory>

namespace Ui {
class TTappenzesekDlg;
}

namespace tappenzesekdlg {
inline constexpr int kHelpContext = 730;
}

class TTappenzesekDlg : public QDialog {
 public:
  explicit TTappenzesekDlg(QWidget* parent = nullptr);
  ~TTappenzesekDlg() override;

  void FormShow();
  // The 30-day filter follows the tick.
  void RegiekChkClick();
  // A title click orders by the column of the current cell: "Napló" or "Tp. kezdete".
  void TitleClick();
  // The ">" column: the row's patient's previous visits, the current patient put back after.
  void PreviousVisits(int row);
  bool MentPrintBtnClick();

 private:
  void ShowRows();

  QVector<QSqlRecord> all_;
  std::unique_ptr<Ui::TTappenzesekDlg> ui_;
};

inline TTappenzesekDlg* TappenzesekDlg = nullptr;

void ShowTappenzesekDlg();
