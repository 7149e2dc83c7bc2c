/*
 * Holds the prescription form's rules without widgets or database. It covers how a click in the
 * entitlement group unticks other boxes and which code a set of ticks prints. It also restores the
 * ticks of a repeated prescription and derives an item's name, unit, signa and enabled boxes from
 * its master row. The rest builds the diagnosis defaults and suggestion list and evaluates
 * prescribing rights from fetched rows. A Boxes value carries the ticked and enabled flags that
 * BoxClicked, EntitlementFor, TickForRepeat and ItemSetupFor read and change.
 */
#include "medication/prescription/rxformrules.h"
#include "core/bno/nodiagnosis.h"

#include <QLocale>
#include <QSqlRecord>
#include <algorithm>
#include <initializer_list>

namespace rxform {

namespace {

void Untick(Boxes& b, std::initializer_list<Box> boxes) {
  for (Box x : boxes) b.ticked[x] = false;
}

bool OthersTicked(const Boxes& b, Box except) {
  for (int i = 0; i < kBoxCount; ++i)
    if (i != except && b.ticked[i]) return true;
  return false;
}

// After unticking a box: Alt comes back unless another box still stands for the entitlement
// (ticking it beside Kgy or Üzemi would print two entitlements and map to "ALT").
void AltUnlessOther(Boxes& b, Box unticked) {
  if (!OthersTicked(b, unticked)) b.ticked[bAlt] = true;
}

// A column the row lacks gives a null string, so MasterYes reads it as no and a numeric column as
// 0.
QString MasterText(const QSqlRecord& row, const char* name) {
  const int i = row.indexOf(QString::fromLatin1(name));
  return i < 0 ? QString() : row.value(i).toString();
}

bool MasterYes(const QSqlRecord& row, const char* name) { return MasterText(row, name) == u"I"; }

void AddEntry(QStringList& list, const QString& entry) {
  if (!entry.isEmpty() && !list.contains(entry)) list << entry;
}

}  // namespace

bool Boxes::Any() const { return std::any_of(ticked.begin(), ticked.end(), [](bool t) { return t; }); }

void Boxes::TickOnly(Box box) {
  ticked.fill(false);
  ticked[box] = true;
}

// The clicked box already carries its new tick, so `on` means it was just ticked. HM, Üzemi and
// Egyedi exclude every other box, and Teljes keeps only Kgy. Kgy may stand beside Eurend, Euter or
// Teljes, while Eurend and Euter exclude each other.
void BoxClicked(Boxes& b, Box box) {
  const bool on = b.ticked[box];
  switch (box) {
    case bAlt:
      if (on) Untick(b, {bHM, bKgy, bUz, bEurend, bEuter, bTeljes, bEgyedi});
      else if (!b.Any()) b.ticked[bAlt] = true;
      break;
    case bHM:
      if (on) Untick(b, {bAlt, bKgy, bUz, bEurend, bEuter, bTeljes, bEgyedi});
      else AltUnlessOther(b, bHM);
      break;
    case bUz:
      if (on) Untick(b, {bAlt, bHM, bKgy, bEurend, bEuter, bTeljes, bEgyedi});
      else AltUnlessOther(b, bUz);
      break;
    case bEgyedi:
      if (on) Untick(b, {bAlt, bHM, bKgy, bEurend, bEuter, bTeljes});
      else AltUnlessOther(b, bEgyedi);
      break;
    case bTeljes:
      if (on) Untick(b, {bAlt, bHM, bUz, bEurend, bEuter, bEgyedi});
      else AltUnlessOther(b, bTeljes);
      break;
    case bKgy:
      if (on || b.ticked[bEuter] || b.ticked[bEurend] || b.ticked[bTeljes])
        Untick(b, {bAlt, bHM, bUz, bEgyedi});
      else
        b.ticked[bAlt] = true;
      break;
    case bEurend:
    case bEuter: {
      const Box other = box == bEurend ? bEuter : bEurend;
      // With Kgy ticked, unticking Eurend or Euter does not bring Alt back, because Kgy still
      // gives the entitlement.
      if (on || b.ticked[bKgy])
        Untick(b, {bAlt, bHM, bUz, other, bTeljes, bEgyedi});
      else
        b.ticked[bAlt] = true;
      break;
    }
  }
}

Entitlement EntitlementFor(const Boxes& b) {
  struct Code {
    Box box;
    const char* code;
    int number;
  };
  // The first ticked box in this order gives the code and number, so Kgy with Teljes prints "001"
  // and 3.
  static constexpr Code kOrder[] = {{bAlt, "ALT", 1},    {bHM, "004", 2},    {bKgy, "001", 3},
                                    {bUz, "005", 4},     {bEurend, "002", 5}, {bEuter, "003", 6},
                                    {bEgyedi, "991", 10}, {bTeljes, "0NT", 7}};
  Entitlement e;
  for (const Code& c : kOrder) {
    if (b.ticked[c.box]) {
      e = {QString::fromLatin1(c.code), c.number, true};
      break;
    }
  }
  // These combined codes override that first match: Kgy with Eurend gives "012" and 8, Kgy with
  // Euter "011" and 9.
  if (b.ticked[bKgy] && b.ticked[bEurend]) e = {QStringLiteral("012"), 8, true};
  if (b.ticked[bKgy] && b.ticked[bEuter]) e = {QStringLiteral("011"), 9, true};
  return e;
}

void TickForRepeat(Boxes& b, const QString& code) {
  b.ticked.fill(false);
  b.enabled[bEgyedi] = true;
  // A code whose box is disabled for this item falls back to Alt. HM, Üzemi and Teljes are ticked
  // without that check. Egyedi was just enabled, so "991" always ticks it.
  auto tickOrAlt = [&b](Box box) { b.ticked[b.enabled[box] ? box : bAlt] = true; };
  // Ticks both parts when both are enabled, otherwise the enabled one, otherwise Alt.
  auto combined = [&b](Box eu) {
    if (b.enabled[bKgy] && b.enabled[eu]) {
      b.ticked[bKgy] = b.ticked[eu] = true;
    } else if (b.enabled[bKgy]) {
      b.ticked[bKgy] = true;
    } else if (b.enabled[eu]) {
      b.ticked[eu] = true;
    } else {
      b.ticked[bAlt] = true;
    }
  };
  if (code == u"ALT") b.ticked[bAlt] = true;
  else if (code == u"004") b.ticked[bHM] = true;
  else if (code == u"001") tickOrAlt(bKgy);
  else if (code == u"005") b.ticked[bUz] = true;
  else if (code == u"002") tickOrAlt(bEurend);
  else if (code == u"003") tickOrAlt(bEuter);
  else if (code == u"991") tickOrAlt(bEgyedi);
  else if (code == u"006" || code == u"0NT") b.ticked[bTeljes] = true;
  else if (code == u"012") combined(bEurend);
  else if (code == u"011") combined(bEuter);
  else b.ticked[bAlt] = true;
}

QString PackageUnit(itemkind::ItemKind kind, const QString& oepTtt, const QString& itemName, const QString& oepAtc) {
  // Later tests override earlier ones. A code starting "2" gives kUnitScat, and a "12" or "13"
  // code or "FoNo" in the name gives kUnitDos. A drug with an A10A ATC gives kUnitAmp whatever
  // matched before.
  QString unit = kUnitNo;
  if (oepTtt.startsWith(u'2')) unit = kUnitScat;
  if (oepTtt.startsWith(u"12") || oepTtt.startsWith(u"13")) unit = kUnitDos;
  if (itemName.contains(u"FoNo")) unit = kUnitDos;
  if (kind == itemkind::ItemKind::Drug && oepAtc.startsWith(u"A10A")) unit = kUnitAmp;
  return unit;
}

QString DrugItemName(const QString& fullName, const QString& nicheDescription) {
  if (nicheDescription.isNull()) return fullName;
  return nicheDescription + QStringLiteral(" (") + fullName + u')';
}

ItemSetup ItemSetupFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow,
                       const QSqlRecord& magiRow, bool patientKgyValid,
                       const std::function<QString(int nicheId)>& nicheDescription, const QString& bathPlace) {
  using itemkind::ItemKind;
  ItemSetup s;
  s.quantity = QStringLiteral("1");
  if (kind == ItemKind::Formula) s.signa = kFormulaSigna;
  if (kind == ItemKind::Drug) s.signa = MasterText(drugRow, "Adagolas");
  auto& enabled = s.boxes.enabled;
  if (itemkind::IsDrugKind(kind)) {
    s.name = MasterText(drugRow, "Gyfullnev");
    const int nicheId = MasterText(drugRow, "NICHE_ID").toInt();
    if (kind == ItemKind::Drug && nicheId > 0 && nicheDescription)
      s.name = DrugItemName(s.name, nicheDescription(nicheId));
    s.unit = PackageUnit(kind, MasterText(drugRow, "OEP_TTT"), s.name, MasterText(drugRow, "OEP_ATC"));
    if (kind == ItemKind::Drug && MasterText(drugRow, "adagmod") == u"Oralis") {
      s.doseShown = true;
      s.doseUnit = MasterText(drugRow, "adag_egys");
    }
    enabled[bEurend] = MasterYes(drugRow, "Eu100");
    enabled[bEuter] = MasterYes(drugRow, "Emelt");
    // Each support flag must read exactly "I", and Kgy also needs the patient's valid card.
    enabled[bKgy] = MasterYes(drugRow, "KGY") && patientKgyValid;
  } else if (kind == ItemKind::Magistral) {
    s.name = MasterText(magiRow, "MAGINEVE");
    s.quantityShown = false;
    s.signa = MasterText(magiRow, "SIGNATURA");
    enabled[bEgyedi] = false;
    enabled[bKgy] = patientKgyValid;
  } else if (kind == ItemKind::MedicalAid) {
    // Egyedi support is open to medical aids as to drugs.
    s.signaShown = false;
    s.name = MasterText(gyseRow, "OEP_NEV");
    s.unit = kUnitNo;
    enabled[bEurend] = MasterYes(gyseRow, "Eu100");
    enabled[bEuter] = MasterYes(gyseRow, "Emelt");
    enabled[bKgy] = MasterYes(gyseRow, "Kgy") && patientKgyValid;
  } else if (kind == ItemKind::Bath) {
    s.signaShown = false;
    s.name = QStringLiteral("Gyógyfürdő ellátások");
    s.supplied = bathPlace;
    s.quantity.clear();
    s.quantityShown = false;
    enabled[bEurend] = enabled[bEuter] = enabled[bEgyedi] = false;
    enabled[bKgy] = patientKgyValid;
  }
  // Every setup ends with only Alt ticked, whichever boxes are enabled.
  s.boxes.TickOnly(bAlt);
  return s;
}

bool RecommendationShown(bool gpPrescriber, const Boxes& boxes, itemkind::ItemKind kind) {
  return gpPrescriber && (boxes.ticked[bEurend] || boxes.ticked[bEuter] || kind == itemkind::ItemKind::MedicalAid);
}

// Only digits, a comma and backspace pass, so a decimal point cannot be typed here.
bool AmountKeyAccepted(QChar key) { return key.isDigit() || key == u',' || key == u'\b'; }

bool IsAmountNumber(const QString& text) {
  if (text.isEmpty()) return false;
  bool ok = false;
  QLocale::system().toDouble(text, &ok);
  return ok;
}

SuggestionKeys SuggestionKeysFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow) {
  using itemkind::ItemKind;
  SuggestionKeys k;
  // A medical aid and a raw material have no ATC code of their own to go by.
  if (kind != ItemKind::MedicalAid && kind != ItemKind::RawMaterial && kind != ItemKind::Bath)
    k.atc = MasterText(drugRow, "OEP_ATC");
  if (kind == ItemKind::MedicalAid) k.ttt = MasterText(gyseRow, "OEP_TTT");
  else if (kind != ItemKind::Bath) k.ttt = MasterText(drugRow, "OEP_TTT");
  if (itemkind::IsDrugKind(kind)) k.mddId = MasterText(drugRow, "MDD_ID");
  return k;
}

DiagnosisDefaults DiagnosisDefaultsFor(const DiagnosisInput& in) {
  using itemkind::ItemKind;
  DiagnosisDefaults d;
  d.signa = in.signa;
  QString bno = in.typedBno;
  const bool fromVisit = in.sheetOpen && !in.repeat;
  if (fromVisit) {
    QStringList items;
    // The list is reversed, so the visit's last diagnosis comes first and becomes the starting
    // BNO, and the shown name is that last one's.
    for (auto it = in.visitDiagnoses.rbegin(); it != in.visitDiagnoses.rend(); ++it) items << it->bno;
    if (!in.visitDiagnoses.isEmpty()) d.bnoName = in.visitDiagnoses.back().name;
    bno = items.value(0);
    d.bnoItems = items;
  }
  if (in.kind == ItemKind::Magistral) {
    d.suggestionsShown = false;
    d.bno = bno = in.magiBno;
    d.lookUp = true;
  } else {
    d.suggestions << kChooseEntry;
    AddEntry(d.suggestions, in.atcSuggestion);
    d.atcSuggested = !in.atcSuggestion.isEmpty();
    for (const QString& entry : in.learned) AddEntry(d.suggestions, entry);
    // With EÜ support only the product's indications may be chosen.
    if (itemkind::IsDrugKind(in.kind) && in.euTicked) {
      // With EÜ support ticked on a drug-kind item, the list is rebuilt from kNoChoiceEntry and
      // the indications, dropping the ATC and learned entries. atcSuggested still reflects the ATC
      // lookup.
      d.suggestions = QStringList{kNoChoiceEntry};
      for (const QString& entry : in.euIndications) AddEntry(d.suggestions, entry);
    }
    const bool visitGaveOne = fromVisit && !in.visitDiagnoses.isEmpty();
    // Position 0 is the choose or no-choice entry, so at(1) is the first real one, and its first
    // five characters become the BNO. This is skipped on a repeat, or when the visit gave a
    // diagnosis and ATC suggested nothing. Example: a visit diagnosis plus learned entries only
    // keeps the visit's BNO.
    if (!in.repeat && d.suggestions.size() > 1 && (d.atcSuggested || !visitGaveOne)) {
      d.bno = bno = d.suggestions.at(1).left(5);
      d.lookUp = true;
    }
  }
  if (in.kind == ItemKind::Formula) {
    d.signa = kFormulaSigna;
    if (bno.trimmed().isEmpty()) {
      d.bno = bnocodes::kNoDiagnosis;
      d.lookUp = false;
    }
  }
  return d;
}

QStringList AtcPrefixes(const QString& atc) {
  QStringList codes;
  // Example: a four-character code "A10A" gives "A10A" four times, then "A10".
  for (int n : {7, 6, 5, 4, 3}) codes << atc.left(n);
  return codes;
}

bool PointCounts(const QString& kjogc, bool eurendTicked, bool euterTicked) {
  const bool eu100 = kjogc == u"EU100";
  // An EU100 point counts only for Eurend; any other Kjogc counts only for Euter.
  return (eurendTicked && eu100) || (euterTicked && !eu100);
}

Rights EvaluateRights(const QVector<RightRow>& rows, const QVector<int>& doctorExamIds, bool gpPrescriber) {
  Rights r;
  for (const RightRow& row : rows) {
    if (row.kategoriaId < 0 || row.kategoriaId > 7) continue;
    // Only a GP prescriber's rows of category 0 or 5 go on, so for anyone else the result keeps
    // its defaults.
    if (!gpPrescriber || (row.kategoriaId != 0 && row.kategoriaId != 5)) continue;
    const bool everyDoctor =
        std::find(kExamsForEveryDoctor.begin(), kExamsForEveryDoctor.end(), row.szakvId) != kExamsForEveryDoctor.end();
    if (!everyDoctor && !doctorExamIds.contains(row.szakvId)) continue;
    r.allowed = true;
    // Rights accumulate over the rows. Any matching row allows, jogosult 1 or 4 makes the right
    // direct, and 3 adds prescribing by recommendation with the longest time limit seen.
    if (row.jogosultId == 1 || row.jogosultId == 4) r.direct = true;
    if (row.jogosultId == 3) {
      r.byRecommendation = true;
      r.validityMonths = std::max(r.validityMonths, row.jidokorlat);
    }
  }
  return r;
}

}  // namespace rxform
