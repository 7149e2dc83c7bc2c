#pragma once
// The kind of item a prescription is written for: the tab of drug selection it was chosen on, or
// what a stored product code stands for.

namespace itemkind {

enum class ItemKind {
  None,
  Drug,          // drug master (qGyogy)
  Formula,       // formula (qTapszer)
  RawMaterial,   // raw material (qAlapanyag)
  MedicalAid,    // medical aid (GYSE)
  Magistral,     // magistral recipe of the practice
  Bath,          // spa treatment
  PermanentList  // the permanent-drug tab: its items carry their own kinds
};

// A drug, formula or raw material: an item the drug master describes.
constexpr bool IsDrugKind(ItemKind kind) {
  return kind == ItemKind::Drug || kind == ItemKind::Formula || kind == ItemKind::RawMaterial;
}

// The kind's short name in the program's log ("gy", "tap", "alapanyag", "gyse", "magi", "fürdő",
// "allgyógy"; empty for none).
constexpr const char* LogName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Drug: return "gy";
    case ItemKind::Formula: return "tap";
    case ItemKind::RawMaterial: return "alapanyag";
    case ItemKind::MedicalAid: return "gyse";
    case ItemKind::Magistral: return "magi";
    case ItemKind::Bath: return "fürdő";
    case ItemKind::PermanentList: return "allgyógy";
    case ItemKind::None: break;
  }
  return "";
}

}  // namespace itemkind
