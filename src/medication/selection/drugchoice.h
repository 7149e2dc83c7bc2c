#pragma once
// What choosing an item in drug selection does, without the window: the allergy test, the row
// a pick for the permanent list adds, the values a pick for the public-healthcare application
// hands back, and the lines a magistral recipe writes into the prescription text.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "medication/itemkind.h"

class QTextEdit;
namespace platform::ui {
class GridModel;
}

namespace drugchoice {

// ---- Allergy -------------------------------------------------------------------------------------

// The parts of a drug the patient's allergy text is searched for, in lower case: the first word
// of the name, the (first) active substance and, for two substances joined by " és " or " and ",
// the second one (the whole rest after the separator).
struct AllergyParts {
  QString name;
  QString first;
  QString second;
};
AllergyParts AllergyTestParts(const QString& hatoanyag, const QString& gynev);
// True when the allergy text contains one of the parts; an empty part never matches.
bool AllergyMatches(const QString& allergy, const QString& hatoanyag, const QString& gynev);

inline const QString kAllergyQuestion =
    QStringLiteral("Erre a gyógyszerre a beteg allergiás. Ennek ellenére fel kívánja írni a gyógyszert?");
inline const QString kAllergyCaption = QStringLiteral("Mehet?");

// Asks the question when the drug matches; true to go on with the prescription. Only drugs
// (ItemKind::Drug) are tested.
bool AllergiaVizsgalat(itemkind::ItemKind itemKind, const QString& allergy, const QSqlRecord& drug);

// ---- Permanent list ----------------------------------------------------------------------------

struct PermanentRow {
  int fajta = 0;  // 1 drug or raw material, 2 formula, 3 medical aid, 4 magistral
  QString gynev;
  QString ttt;
  QString bno;
  QString signat;
  QString adagegyseg;
};
// The row for the item of that kind (a drug, raw material, formula, medical aid or magistral
// recipe); fajta 0 for another kind. A drug's dose unit is kept only for drugs taken by mouth (ADAGMOD "Oralis"), so
// a drug row must carry ADAGMOD and ADAG_EGYS.
PermanentRow PermanentRowFor(itemkind::ItemKind itemKind, const QSqlRecord& row);
// Inserts it for the patient, with entitlement "Ált", one month and one package.
void InsertPermanentRow(const QSqlDatabase& adat, int betegId, const PermanentRow& row);
inline const QString kAddedToListText = QStringLiteral("A választott gyógyszert hozzáadtam a listához.");

// The whole Gyinfo row of a product (the drug grid reads only what it shows); empty when none.
QSqlRecord FullDrugRow(const QSqlDatabase& torzs, const QVariant& oepTtt);

// ---- Public-healthcare pick --------------------------------------------------------------------

// The item a public-healthcare pick hands back.
struct PickedDrug {
  QString atc, ttt, name, rendelhet;
};
// The item of the row of the drug (page 0), formula (1) or raw-material (3) tab; none for
// other tabs.
std::optional<PickedDrug> KgyPick(int page, const QSqlRecord& row);

// ---- Magistral recipe --------------------------------------------------------------------------

// A recipe's amount: text in the workstation's number format (or with a decimal point); text
// that is no number counts as 0.
double MagiAmount(const QString& text);
// The amount as written: fixed, two decimals, the workstation's decimal separator.
QString MagiAmountText(double amount);

struct RecipeLine {
  QString text;
  bool underlined = false;
};
// Per ingredient 1 to 10: its name, then "unit amount" underlined when the amount is above 0;
// an ingredient without a name is skipped with its amount.
QVector<RecipeLine> MagistralLines(const QSqlRecord& recipe);

// The ingredient line of a recipe: a plain line at the end of the text (in the empty line an
// underlined amount leaves, so no blank line comes between).
void AppendPlainLine(QTextEdit* edit, const QString& text);

// ---- The prescription form ---------------------------------------------------------------------

// Opens the prescription form for the chosen item (modal); set by the prescription form's own
// unit when it registers. Unset, choosing an item prescribes nothing further.
inline std::function<void()> ShowRpnyomtatDlg;
// What the permanent-drug batch needs of the open drug selection, so that the batch's unit
// reaches neither the window's widgets nor its form variable.
class PermanentBatchHost {
 public:
  // The permanent tab's rows, with their ticks, packages and months.
  virtual platform::ui::GridModel& PermanentRows() = 0;
  // "Csak rögzítés": the batch stores the prescriptions without printing them.
  virtual bool RecordOnly() const = 0;
  // The magistral recipe of that name made current; an empty record when the list has none.
  virtual QSqlRecord SelectMagistral(const QString& name) = 0;
  // The current magistral recipe's lines into the prescription text.
  virtual void WriteMagistral(QTextEdit* memo) = 0;
  // The list's repainting held back during the run (true) and let go (false).
  virtual void HoldPermanentList(bool hold) = 0;
  // After the run: the list read again, the record-only tick kept, every row unticked.
  virtual void PermanentBatchDone(bool recordOnly) = 0;

 protected:
  ~PermanentBatchHost() = default;
};

// Prints the ticked permanent drugs in one run; set by the batch print's unit.
inline std::function<void(PermanentBatchHost&)> AllgyogyPrint;

}  // namespace drugchoice
