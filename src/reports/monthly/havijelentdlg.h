#pragma once
// "Havi jelentések": the month's files for the health-insurance fund (itemised traffic,
// register change, ambulant, international), delivered to a drive or staged for a CD, with
// their cover sheets and the itemised file's summary.
#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

#include "reports/itemised/itemisedfile.h"
#include "reports/monthly/monthlyrun.h"
#include "reports/reportmonth.h"

class QButtonGroup;
namespace Ui {
class THavijelentDlg;
}

class THavijelentDlg : public QDialog {
 public:
  static constexpr int kHelpContext = 590;

  explicit THavijelentDlg(QWidget* parent = nullptr);
  ~THavijelentDlg() override;

  // The month before `today`, the drives, the practice's codes, the international box.
  void FormShow(const QDate& today = QDate::currentDate());
  // Ticks the international box when the chosen month has visits under a European card.
  void SetNemzetkozi();
  // "Jelentés": writes the ticked files, delivers them, prints the cover sheets and shows the
  // summary. True when the dialog is to close (OK); false when a file could not be written.
  bool JelentesBtnClick(const QDate& today = QDate::currentDate());

 private:
  // The ticked writers in their fixed order; false (said) when one failed.
  bool WriteFiles();
  void Deliver();
  void PrintCoverSheets(const QDate& today);
  bool Guard(const std::function<void()>& step);

  QButtonGroup* RadioJelhelye;

  reportmonth::Practice practice_;
  reportmonth::Period period_;
  monthlyrun::Files files_;
  itemised::Counts counts_;
  int enrolled_ = 0;
  int departed_ = 0;

  // The layout's widgets (havijelentdlg.ui).
  std::unique_ptr<Ui::THavijelentDlg> ui_;
};

inline THavijelentDlg* HavijelentDlg = nullptr;

void ShowHavijelentDlg();
