#pragma once
// "ORSZI beutaló": the referral of the current patient to the insurer's medical-expert
// committee, sections I to V on one scrolling page, prefilled with what the practice knows,
// saved to be continued later, or saved and printed.
#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

#include "certificates/expert/expertreferral.h"

class QButtonGroup;
class TDateExitCheck;
class TMaskedDatum;
class TWheelScroll;
namespace Ui {
class TfrmOOSZI;
}

namespace frmooszi {
inline constexpr int kHelpContext = 0;
inline constexpr int kWheelStep = 40;  // pixels the scroll box moves for one wheel message
}  // namespace frmooszi

class TfrmOOSZI : public QDialog {
 public:
  explicit TfrmOOSZI(QWidget* parent = nullptr);
  ~TfrmOOSZI() override;

  // Starts a new referral: the patient's data, the doctor and the practice, the sick-pay cases
  // of the last two years.
  void FormShow();
  // Saves the referral (a new row, or the one being continued); false when a date is refused
  // or the database failed, with everything typed kept.
  bool ORSZIMent();
  // Prints the form's content on the list printer; false when nothing was printed.
  bool ORSZINyomtat();
  // "  Rögzít és nyomtat": true when saved and printed (the dialog then closes).
  bool PrintBtClick();
  // "Mentés (később folytatom)": true when saved.
  bool MentesBtnClick();
  // " Korábbi ORSZI beutalók": a referral chosen there is copied into the form.
  void btnKorabbiClick();
  // One of the fifteen "BNO kód:" buttons, by its object name.
  void BnoBtnClick(const QString& button);
  // The check on leaving a date field; false when it warned.
  bool DateFieldExit(TMaskedDatum* field);
  // One wheel message: forward turns move towards the top.
  void ApplicationEvents1Message(int angleDelta);

  // Every stored field from a referral (the earlier-referrals window's copy); the labels of
  // the patient, the doctor and the practice stay, the stamp shows the referral's.
  void Kitolt(const expertreferral::Referral& referral);
  // The referral as typed; a date typed in part reads as empty.
  expertreferral::Referral Shown() const;
  // IDorszi of the stored referral the next save writes again; 0: the save adds a new row. Reset
  // at every opening; set by a save and by a referral taken to be continued.
  int ContinuedOrsziId() const { return continuedId_; }

 private:
  void ShowSickPay(const std::vector<expertreferral::SickPayRow>& rows);

  QHash<QString, QWidget*> fields_;          // the stored fields' controls by control name
  QHash<QString, QButtonGroup*> groups_;     // radio groups by control name; ids are the items
  TDateExitCheck* dates_ = nullptr;          // the date fields in the order of the form
  int continuedId_ = 0;
  std::optional<expertreferral::Referral> before_;  // the continued row as read or last saved here
  TWheelScroll* wheel_ = nullptr;

  // The layout's widgets (frmooszi.ui).
  std::unique_ptr<Ui::TfrmOOSZI> ui_;
};

inline TfrmOOSZI* frmOOSZI = nullptr;

void ShowfrmOOSZI();
