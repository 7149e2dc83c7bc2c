#pragma once
// Values that belong to the dialogs which send the user to a chooser (drug selection in its
// public-healthcare mode, the drug-list picker) and get the choice back. The caller empties its
// result before the call, sets its mode flag just before it and clears the flag just after;
// an empty result afterwards means nothing was chosen. The choosers only write here.
#include <QString>

// The public-healthcare application: the drug or formula picked in drug selection, and the
// medical aid picked in the drug-list picker.
namespace kgy {
inline QString KgyPickedAtc;
inline QString KgyPickedTtt;
inline QString KgyPickedName;
inline QString KgyPickedRendelhet;
inline QString KgyAidName;
inline QString KgyAidIso;
}  // namespace kgy

// The magistral recipe editor: an ingredient picked by name, with its product code.
namespace magi {
inline bool MagiIngredientPick = false;
inline QString anyagnev;
inline QString anyagttt;
}  // namespace magi

// The narcotics notice: the controlled drug, its name as the master writes it.
namespace kabszer_ert {
inline bool NarcoticPick = false;
inline QString NarcoticDrugName;
}  // namespace kabszer_ert

// The practice-wide prescription query: the text of its drug-name field.
namespace irtgyszlista {
inline QString GyszEditText;
}  // namespace irtgyszlista
