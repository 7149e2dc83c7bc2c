#pragma once
// The prescription form "Recept nyomtatása": one item chosen in drug selection or repeated from
// the prescription history is completed here (quantity and unit, signa, entitlement, BNO, the
// specialist's recommendation, copies, the print and store switches) before it is printed.
// One instance, made at start-up and kept until the program ends; every showing starts with
// FormShow, which fills it from the prescription in hand and the item it is given.
#include <QDialog>
#include <QSqlRecord>
#include <functional>
#include <memory>

#include "medication/gyogyunit.h"
#include "medication/prescription/rxformrules.h"
#include "medication/prescription/rxitem.h"
#include "medication/prescription/rxstore.h"

class QCheckBox;
class QMenu;
class QTextEdit;
class QWidget;
namespace Ui {
class TRpnyomtatDlg;
}

namespace rpnyomtatdlg {
inline const QString kMissingRecommendation =
    QStringLiteral("Hiányzik a javaslat kelte vagy a javaslattevő pecsétszáma.\rNyomtassuk ezek nélkül?");
inline const QString kBackDeclarationQuestion = QStringLiteral(
    "Nyomtassuk a vény hátuljára a szükséges nyilatkozatot?\rHa igen, tegye be megfordítva a nyomtatóba a megírt vényt.");
inline const QString kNoEntitlement =
    QStringLiteral("Nincs kijelölve a támogatás jogcíme. Jelöljön be egyet a nyomtatás előtt!");
inline const QString kBadQuantity = QStringLiteral("A mennyiség (darabszám) hiányzik vagy nem egész szám!");
inline const QString kBadSerial = QStringLiteral("A vizit sorszáma nem szám, a receptet nem lehet rögzíteni!");
}  // namespace rpnyomtatdlg

class TRpnyomtatDlg : public QDialog {
 public:
  // `rx` is the prescription the form starts from and fills; it outlives the form.
  explicit TRpnyomtatDlg(gyogyunit::Prescription& rx = gyogyunit::InHand(), QWidget* parent = nullptr);
  ~TRpnyomtatDlg() override;

  // The entitlement group as the rules see it, and back.
  rxform::Boxes BoxState() const;
  void SetBoxState(const rxform::Boxes& boxes);

  // Fills the form for `item`, which it keeps until the next showing.
  bool FormShow(const rxitem::StartItem& item);
  const rxitem::StartItem& Item() const { return item_; }
  void Jav_Show_Hide();
  void SetBNOdefaults();
  bool Eu_BNO_Kontroll();
  bool SzakvizsgaKontroll();

  // Handlers.
  void NoEditClick();
  void HanyszorEditClick();
  void MennyiEditClick();
  bool JavkelteEditExit();  // false: the focus went back
  bool MennyiEditExit();
  bool MennyiEditKeyPress(QChar key);  // false: the key is dropped
  void MennyiEditKeyUp();
  void BnoBtnClick();
  void BnoEditChange();
  void BnoEditCloseUp();
  bool BnoEditExit();
  void JavaslatComboChange(int index);
  void BoxMouseUp(rxform::Box box);  // the eight check boxes' mouse-up
  void FejelCheckBoxClick();
  void TarolCheckClick();
  void PrintbeallClick();
  void PrintBtClick();

  // One prescription blank from the prescription state to the prescription printer, without a
  // preview or a dialog: the caller has put the item into Rpmemo, to which the heading and the
  // dosage line are added. False when the printer failed (shown); a recommendation date that is
  // no date throws EConvertError before anything is printed.
  bool Kinyomtat();
  // The medical-aid declaration on the back of a written blank; false when the printer failed
  // (shown).
  bool GyseNyilatkozatPrint();
  // Stores the item for the open visit (one copy) and sets the visit's prescription marker.
  void ReceptMentes();
  // Adds the item to the patient's permanent medications, with its message.
  void Venyiraskor_Allgyogyba();
  // The bath treatments with a quantity into Rpmemo, one line each.
  void Furdoprint();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* BoxCheck(rxform::Box box) const;
  itemkind::ItemKind Kind() const;
  QString DrugField(const char* name) const;
  bool IsDrugKind() const;  // a drug, formula or raw material
  // The print button's checks: false when the form stays open.
  bool PrintBtChecks();
  bool AskMissingRecommendation();
  // The print button's work after its checks.
  void PrintAndStore();
  void Magiprint();
  void AppendToTherapy();
  QVector<rxstore::BathRow> BathRows() const;
  rxstore::ItemIdentity Identity() const;

  QMenu* PopupMenu;  // made in code; holds the layout's Printbeall action

  gyogyunit::Prescription& rx_;
  rxitem::StartItem item_;

  // The layout's widgets (rpnyomtatdlg.ui): the blank (patient head, entitlement boxes, the item
  // block, diagnosis and recommendation), Rpmemo (the item block a copy prints; never shown) and the
  // switches and buttons under the blank.
  std::unique_ptr<Ui::TRpnyomtatDlg> ui_;
};

// The one instance, made at start-up (after the drug data module).
inline TRpnyomtatDlg* RpnyomtatDlg = nullptr;
// Makes RpnyomtatDlg and scales it to the screen once; it lives until the program ends.
void CreateRpnyomtatDlg();

// The font of a prescription's item block (the form's Rpmemo, the permanent batch's own).
void SetUpItemBlock(QTextEdit* memo);
// One copy of the prescription blank, as the form's print button and the permanent batch print
// it: the item block `memo` gets the underlined heading and the item text of `rx`, then the
// blank goes to the prescription printer. False when it was not printed.
bool PrintPrescriptionCopy(gyogyunit::Prescription& rx, QTextEdit* memo, bool fullPrice, bool headOnly);
void DestroyRpnyomtatDlg();

// Shows the form for `item` (the prescription in hand's RxItemKind says the kind); returns the
// dialog's result, or modal::kNotShown when showing it failed.
int ShowRpnyomtatDlg(const rxitem::StartItem& item);
// The "prescribe" path of drug selection: takes the row chosen on the active tab (RxItemKind
// says which list it came from), reads that item's full master row and shows the form for it.
int PrescribeChosenItem(const QSqlRecord& chosenRow);
