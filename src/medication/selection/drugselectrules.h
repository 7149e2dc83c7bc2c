#pragma once
// The rules of drug selection without its window: which tabs a mode shows and what the OK
// button and the caption say, whether the patient's public-healthcare card is valid, which
// typed keys a search takes, the sort-title column of an order, and the colours of the drug
// grid's cells.
#include <QColor>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "platform/ui/datagrid.h"

namespace drugselect {

// Pages of the dialog, in order.
enum Page { pgDrugs = 0, pgFormulas = 1, pgMagistral = 2, pgRawMaterials = 3, pgMedicalAids = 4,
            pgPermanent = 5, pgBaths = 6 };
inline constexpr int kPageCount = 7;
QString PageCaption(int page);

// The columns of the drug grid; the formula and raw-material grids show the first nine.
enum DrugColumn { dcName = 0, dcRendelhet, dcTorles, dcKgy, dcEu100, dcEmelt, dcFullPrice, dcSupport,
                  dcCopayment, dcNtk, dcAtc, dcMihastat, dcMihacel };
QVector<platform::ui::GridColumn> DrugGridColumns();
QVector<platform::ui::GridColumn> FormulaGridColumns(const QString& firstTitle);
QVector<platform::ui::GridColumn> MedicalAidGridColumns();
QVector<platform::ui::GridColumn> MagistralGridColumns();
QVector<platform::ui::GridColumn> BathGridColumns();
QVector<platform::ui::GridColumn> PermanentGridColumns();
// Kgy column of the medical-aid grid (column 3 in the others).
inline constexpr int kMedicalAidKgyColumn = 1;

// What the caller opens drug selection for: prescribing, or only picking an item for the
// patient's permanent list or a drug for the public-healthcare application.
enum class DrugPick { NoPick, PermanentList, Kgy };

struct Mode {
  bool blank = false;  // BlankPrescription
  DrugPick pick = DrugPick::NoPick;
  bool magistralEnabled = false;
  bool medicalAidsEnabled = false;
  bool permanentEnabled = false;
  bool bathEnabled = false;
  bool patientHasPermanentDrugs = false;
  bool PickMode() const { return pick != DrugPick::NoPick; }
};
// Whether each page's tab is shown.
QVector<bool> TabVisibility(const Mode& mode);
// Whether the permanent-drug list is to be read at all.
bool LoadsPermanentDrugs(const Mode& mode);
// The page indexes of the shown tabs, in page order.
QVector<int> VisibleTabPages(const QVector<bool>& visible);
QString OkCaption(const Mode& mode);

// The caption: blank and pick modes have their fixed texts; normal mode names the patient and
// then `ageText` (the adult practice's age, or the paediatric header with the last weight).
QString Caption(const Mode& mode, const QString& patientName, const QString& ageText);
// The paediatric header after the name: the visit sheet's age, then the last weight.
QString PaediatricAgeText(const QString& korLabel, const QString& lastWeightDate, const QString& lastWeightText);

// The card counts when it has a number and either no end date or an end date not before today.
bool KgyValid(const QString& kgyNumber, const QDate& validUntil, const QDate& today);

// The dialog's width before scaling, by the screen's width.
int DialogWidth(int screenWidth);

// A typed key on the drug, formula or raw-material tab: whether it is collected in the label.
bool SearchTakesKey(int page, bool byName, bool fullList);
// The pages whose rows the information button explains: drugs, formulas, raw materials and
// medical aids.
inline bool HasProductInformation(int page) {
  return page == pgDrugs || page == pgFormulas || page == pgRawMaterials || page == pgMedicalAids;
}

// Title colours.
inline const QColor kSortTitleColor{0, 255, 255};  // aqua
inline const QColor kKgyTitleColor{255, 255, 0};
// The drug grid column whose title marks the order "GYNEV", "NTK", "TERDI"; -1 for others.
int SortTitleColumn(const QString& orderKey);

// Cell colours of the drug grid.
inline const QColor kLime{0, 255, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kGreyText{128, 128, 128};
inline const QColor kGreyBackground{192, 192, 192};
inline const QColor kFocusBackground{0, 0, 255};
inline const QColor kFocusText{255, 251, 240};  // cream
inline const QColor kMaroon{128, 0, 0};
inline const QColor kWhite{255, 255, 255};
// Prices above this are marked in the full-price column.
inline constexpr double kExpensivePrice = 50000;
platform::ui::CellStyle DrugCellStyle(const QSqlRecord& row, int column, bool focused, int entitlement);

}  // namespace drugselect
