#pragma once
// "Ápolási jelentés": one nurse's visits of a month or a whole year counted per nursed patient,
// shown in the preview or printed; the dialog closes after either.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "sickpay/nursing/nursingreport.h"
#include "sickpay/nursing/nursingstore.h"

namespace Ui {
class TApjelDlg;
}

namespace apjeldlg {
inline const char* const kBadYear = "Az év nem szám: adjon meg egy négyjegyű évet!";
inline const char* const kBadYearCaption = "Hiba!";
}  // namespace apjeldlg

class TApjelDlg : public QDialog {
 public:
  explicit TApjelDlg(QWidget* parent = nullptr);
  ~TApjelDlg() override;

  // The period proposed for the day, the nurses listed, the first one chosen.
  void FormShow(const QDate& today);
  // "Megnéz" and "Nyomtat": false when nothing was built (a year that is not a number, said).
  bool MegnezBtnClick();
  bool PrintBtClick();

 private:
  // Builds the report of the period and nurse chosen; none when the year is not a number.
  std::optional<platform::report::PreparedReport> BuildReport();

  std::vector<nursingstore::Nurse> nurses_;
  std::unique_ptr<Ui::TApjelDlg> ui_;
};

inline TApjelDlg* ApjelDlg = nullptr;

void ShowApjelDlg();
