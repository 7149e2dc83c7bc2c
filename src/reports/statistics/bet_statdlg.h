#pragma once
// "Éves betegség-statisztika": the yearly statement of the patients in care programmes by
// disease group, age band and sex, counted into the master tables and printed.
#include <QDate>
#include <QDialog>
#include <memory>

class QButtonGroup;
namespace Ui {
class Tbet_statDlg;
}

class Tbet_statDlg : public QDialog {
 public:
  explicit Tbet_statDlg(QWidget* parent = nullptr);
  ~Tbet_statDlg() override;

  // The year before `today`, any year up to today's; the adults' group is offered (and chosen)
  // only in the general practice's edition.
  void FormShow(const QDate& today = QDate::currentDate());
  // "Nyomtat": counts the chosen group's year into its table and prints it; the button and the
  // cursor come back after an error too.
  void PrintBtClick();

 private:
  QButtonGroup* KorcsopGroup;

  // The layout's widgets (bet_statdlg.ui).
  std::unique_ptr<Ui::Tbet_statDlg> ui_;
};

inline Tbet_statDlg* bet_statDlg = nullptr;

void Showbet_statDlg();
