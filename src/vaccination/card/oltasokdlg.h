#pragma once
// "Oltási lap": the current patient's doses in two panels, mandatory and optional (adults see
// only the optional one), with adding, editing and deleting, and the vaccination notice of the
// chosen dose printed or e-mailed. Read-only while the departed-patients browser is open.
#include <QDialog>
#include <memory>

#include "core/merkunit.h"
#include "vaccination/card/vaccinereaders.h"

namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TOltasokDlg;
}

namespace oltasokdlg {
inline constexpr int kHelpContext = 510;
// Adults see only the optional panel: above this many years of 365.25 days.
inline constexpr double kAdultYears = 19.0;
inline const char* const kDeleteQuestion = "Töröljük a kijelölt oltást?";
inline const char* const kNoDoseChosen = "Nincs kijelölt oltás.";
}  // namespace oltasokdlg

class TOltasokDlg : public QDialog {
 public:
  explicit TOltasokDlg(merkunit::Thonnan honnan, QWidget* parent = nullptr);
  ~TOltasokDlg() override;

  void FormShow();
  void UjkotelezoBtnClick();
  void Kot_modositBtnClick();
  void Kot_torolBtnClick();
  void Print_kotBtnClick();
  void MailbeKotBtnClick();
  void Egyeb_UjBtnClick();
  void Egyeb_ModositBtnClick();
  void Egyeb_TorolBtnClick();
  void Print_egyebBtnClick();
  void MailbeEgyebBtnClick();
  void EgyebGridTitleClick(int column);

  merkunit::Thonnan Honnan() const { return honnan_; }

 private:
  enum class Panel { Mandatory, Optional };
  void Refresh(Panel panel);
  void Edit(Panel panel, bool isNew);
  void Delete(Panel panel);
  void Notice(Panel panel, bool emailed);
  platform::ui::DataGrid* GridOf(Panel panel) const;

  merkunit::Thonnan honnan_;
  bool readOnly_ = false;
  vaccinereaders::OptionalOrder order_ = vaccinereaders::OptionalOrder::ByDate;

  // The layout's widgets (oltasokdlg.ui).
  std::unique_ptr<Ui::TOltasokDlg> ui_;
};

inline TOltasokDlg* OltasokDlg = nullptr;

void ShowOltasokDlg(merkunit::Thonnan honnan);
