#pragma once
// What goes into a public-healthcare application's two lists: the row made from an item chosen
// in drug selection or the drug-list picker, and the rows made from a permanent medication.
// No widgets, no SQL: the master-data values come in as plain structs.
#include <QString>
#include <QStringList>

#include "medication/selection/drugchoice.h"

namespace kgyrules {

// The dosage forms the drug grid's form column offers.
extern const QStringList kFormaPickList;

// The formula texts every formula row carries.
inline constexpr char kFormulaAtc[] = "V06";
inline constexpr char kFormulaSubstance[] = "tápszer";
inline constexpr char kFormulaQuantity[] = "600 ml";
inline constexpr char kFormulaDosage[] = "6x100 ml";
inline constexpr char kFormulaBno[] = "P9290";

// A drug row of the list (table kgy), without its id and patient.
struct DrugRow {
  QString atc, hatoanyag, forma, ttt, gynev, jel, bno, mennyiseg, napiadag, szakorvos, megjegyzes;
  bool operator==(const DrugRow&) const = default;
};

// A medical-aid row (table kgy_gyse), without its id and patient.
struct AidRow {
  QString isokod, megnevezes, bno, mennyiseg, szakorvos, megjegyzes;
  bool operator==(const AidRow&) const = default;
};

// What the drug master data says about a product code; found is false when it holds no row.
struct DrugMaster {
  bool found = false;
  QString atc;        // OEP_ATC
  QString hatoanyag;  // HATOANYAG
  QString forma;      // Gyforma.FORMA of ID_GYFORMA, empty when 0 or unknown
  QString rendelhet;  // RENDELHET
  double hatomenny = 0;
  QString hatoegys;
};

// The item drug selection hands over in its public-healthcare mode.
using DrugPick = drugchoice::PickedDrug;

// A permanent medication (allgyogy) as the list takes it over.
struct PermanentItem {
  int fajta = 0;  // 1 drug, 2 formula, 3 medical aid; others are not taken over
  QString ttt, gynev, bno, adagegyseg, signat, jogcim, javpecset;
  double hanyszor = 0, mennyi = 0;
  QString menny;  // packages per prescription, as text
};

// A formula is told by its ATC code.
bool IsFormulaAtc(const QString& atc);

// The row an item chosen in drug selection adds: a formula gets the formula texts, anything
// else the master data's substance and form.
DrugRow RowFromPick(const DrugPick& pick, const DrugMaster& master);

// A number as the workstation writes it (decimal comma under Hungarian settings, no grouping).
QString NumberText(double value);
// "2x1,5 tabletta Étkezés után" from doses a day, amount per dose, unit and signa; just the signa
// when the doses a day are 0.
QString DailyDosage(const PermanentItem& item);
// Substance a day ("30 mg"); empty when the doses a day are 0 or the master data has no row.
QString DailyQuantity(const PermanentItem& item, const DrugMaster& master);
// "Emelt" or "Kiemelt" for the permanent medication's support type, else empty.
QString NoteForJogcim(const QString& jogcim);

DrugRow RowFromPermanentDrug(const PermanentItem& item, const DrugMaster& master);
DrugRow RowFromPermanentFormula(const PermanentItem& item, const DrugMaster& master);
AidRow RowFromPermanentAid(const PermanentItem& item, const QString& isoCode);

// Rows already in a list are not taken over again: a drug is the same when its code and name
// are, an aid when its ISO code and name are.
QString DrugKey(const QString& ttt, const QString& gynev);
QString AidKey(const QString& isokod, const QString& megnevezes);

// The birthplace to store after the input box: nothing for a cancelled box or a blank answer.
bool BirthplaceToStore(bool answered, const QString& answer, QString& store);

}  // namespace kgyrules
