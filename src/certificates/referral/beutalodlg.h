#pragma once
// "Beutaló / igazolás": a referral, a lab request or a medical certificate for the current
// patient of the open visit, one page each. Storing a referral or lab request marks the visit as
// one whose sheet must be saved; the coded fields are what the insurer's monthly report reads.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "certificates/referral/referralprintout.h"
#include "certificates/referral/referralrules.h"
#include "certificates/referral/referralstore.h"
#include "certificates/templates/beutsablstore.h"
#include "core/templates/labtests.h"
#include "core/templates/sablonstore.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
namespace Ui {
class TBeutaloDlg;
}

namespace beutalodlg {
inline constexpr int kHelpContext = 280;
}  // namespace beutalodlg

class TBeutaloDlg : public QDialog {
 public:
  explicit TBeutaloDlg(QWidget* parent = nullptr);
  ~TBeutaloDlg() override;

  void FormShow();
  void PageControl1Change();
  void MeretvalasztoClick();
  void BnoBtnClick();
  void BNOBtn2Click();
  void BnoEditBeutChange();
  void BnoEditLaborChange();
  void BNOEditBeutExit();
  void BNOEditLaborExit();
  void EszkozComboBeutChange();
  void EszkozComboLaborChange();
  void SurgosComboChange();
  void SurgosCombo2Change();
  void PanaszideBtnClick();
  void StatustideBtnClick();
  void ThtIdeBtnClick();
  void DgideBtnClick();
  void AnamnMasolBtnClick();
  void GondMasolBtnClick();
  void AllgymasolBtnClick();
  void KorabbibolBtnClick();
  void KorabbiLabBtnClick();
  void BeutvalasztBtnClick();
  void NoBeutbolBtnClick();
  void BtorolBtnClick();
  // "Kitöltés sablonból" of the referral and of the certificate page.
  void SablonbolBtnClick(beutsablstore::TemplateKind kind);
  void KitoltesBtnClick();
  void NokitoltesBtnClick();
  // "Mentés sablonként" of the referral and of the certificate page.
  void MentesSblBtnClick(beutsablstore::TemplateKind kind);
  // "Korábbi igazolások": an earlier certificate's text fills this one.
  void KorabbiBtnClick();
  void LabSablonbolBtnClick();
  void LabSablonOKBtnClick();
  void LabSablonCancelBtnClick();
  // One typed character of the test list's search (u'\b' for Backspace).
  void LaborGridKeyPress(QChar key);
  void IntkodBtnClick();
  void IntkodLaborBtnClick();
  // "Csak mentés", and with `andPrint` "Mentés és nyomtatás": true when the page's document was
  // stored (the dialog then closes).
  bool MentPrintBtnClick(bool andPrint = false);
  // Prints the page's document; `printOnly` ("Csak nyomtatás") asks first, as nothing is
  // stored. True when it was printed (the dialog then closes).
  bool PrintBtClick(bool printOnly);
  void PrintbeallClick();
  // Whether any test is ticked.
  bool JelolesVizsg() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WireHandlers();
  void SetUpGrids();
  void BnoEditFeltoltes();
  void FitToPage();
  void LookUpCode(QComboBox* code, QLabel* name, bool refocus);
  void UpdateVoucher(QComboBox* means, QLineEdit* voucher, QLabel* caption);
  void CheckUrgency(QComboBox* urgency);
  void AppendToLetter(const QString& text);
  void AddLinesToLetter(const QStringList& lines);
  void ShowEarlier(referralrules::DocumentKind kind);
  void FillEarlierGrid();
  void CloseEarlier();
  void FillLabGrid();
  void ShowOverlay(QFrame* panel, QWidget* focus);
  referralrules::DocumentKind CurrentKind() const;
  QWidget* FieldWidget(referralrules::Field field, bool lab) const;
  // The visit's journal number a referral or lab request prints; none (after saying so) when
  // the sheet's serial is no whole number.
  std::optional<QString> JournalNumberToPrint(referralrules::DocumentKind kind);
  referralprintout::Patient PatientBlock() const;

  QAction* Printbeall;

  // The test list with its ticks, in list order; the grid shows it.
  std::vector<labtests::TLaborRow> labRows_;
  QString searchText_;
  // What the overlays list: earlier documents of one kind, templates of one kind, lab templates.
  referralrules::DocumentKind earlierKind_ = referralrules::DocumentKind::Referral;
  std::vector<referralstore::StoredDocument> earlier_;
  beutsablstore::TemplateKind templateKind_ = beutsablstore::TemplateKind::Referral;
  std::vector<beutsablstore::Template> templates_;
  std::vector<sablonstore::Row> labTemplates_;
  // The letter's width in the small size.
  int smallTextWidth_ = 0;

  // The layout's widgets (beutalodlg.ui).
  std::unique_ptr<Ui::TBeutaloDlg> ui_;
};

inline TBeutaloDlg* BeutaloDlg = nullptr;

void ShowBeutaloDlg();
