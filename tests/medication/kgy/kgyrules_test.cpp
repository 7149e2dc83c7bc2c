// The rules of the public-healthcare lists without a database: the rows made from a chosen item
// and from a permanent medication.
#include <gtest/gtest.h>

#include "medication/kgy/kgyrules.h"

namespace kgyrules_test {

using namespace kgyrules;

// Checks, without a database, how kgyrules builds DrugRow values: from a permanent drug item, from
// a picked item and from a permanent formula item, each combined with a hand-filled DrugMaster,
// and how it filters the birthplace answer. Each test compares fields of the returned row with
// expected texts. S turns UTF-8 literals into QString so that accented texts compare equal.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(KgyRules, PermanentDrugDosageQuantityAndNote) {
  DrugMaster master;
  master.found = true;
  master.atc = "C09AA05";
  master.hatoanyag = "ramiprilum";
  master.forma = "tabletta";
  master.rendelhet = "V";
  master.hatomenny = 10;
  master.hatoegys = "mg";
  struct Case {
    const char* name;
    double hanyszor, mennyi;
    const char* jogcim;
    bool masterFound;
    const char* napiadag;
    const char* mennyiseg;
    const char* megjegyzes;
  };
  // Worked numbers: 2 doses of 1.5 at 10 mg give 30 mg, and 4x500 gives 20000 mg with no digit
  // grouping. The daily dose is written with a decimal comma. With 0 doses a day only the signa is
  // left, and quantity and note are empty. With an empty master, quantity and note are empty.
  const Case cases[] = {
      {"fractional dose", 2, 1.5, "Eü100", true, "2x1,5 tabletta étkezés után", "30 mg", "Kiemelt"},
      {"large daily amount is not grouped", 4, 500, "Emelt", true, "4x500 tabletta étkezés után", "20000 mg", "Emelt"},
      {"no doses a day: the signa only", 0, 2, "Kgy", true, "étkezés után", "", ""},
      {"drug gone from the master data", 1, 1, "Ált", false, "1x1 tabletta étkezés után", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PermanentItem item;
    item.fajta = 1;
    item.ttt = "210000007";
    item.gynev = "Ramix 5 mg";
    item.bno = "I10";
    item.hanyszor = c.hanyszor;
    item.mennyi = c.mennyi;
    item.adagegyseg = "tabletta";
    item.signat = S("étkezés után");
    item.jogcim = S(c.jogcim);
    item.javpecset = "54321";
    // The master is copied for each case. An empty DrugMaster{} is the drug that is missing from
    // the master data.
    DrugMaster m = master;
    if (!c.masterFound) m = DrugMaster{};
    const DrugRow row = RowFromPermanentDrug(item, m);
    EXPECT_EQ(row.napiadag, S(c.napiadag));
    EXPECT_EQ(row.mennyiseg, S(c.mennyiseg));
    EXPECT_EQ(row.megjegyzes, S(c.megjegyzes));
    EXPECT_EQ(row.bno, "I10");
    EXPECT_EQ(row.szakorvos, "54321");
    EXPECT_EQ(row.gynev, "Ramix 5 mg");
    // These fields are compared against m, so in the missing-master case they must equal the empty
    // master's values.
    EXPECT_EQ(row.atc, m.atc);
    EXPECT_EQ(row.hatoanyag, m.hatoanyag);
    EXPECT_EQ(row.forma, m.forma);
    EXPECT_EQ(row.jel, m.rendelhet);
  }
}

TEST(KgyRules, FormulasGetTheFormulaTextsWhereverTheyComeFrom) {
  DrugMaster master;
  master.found = true;
  master.hatoanyag = "should not be used";
  master.forma = "oldat";
  master.rendelhet = "SZ";
  // From drug selection the formula diagnosis comes with it ...
  const DrugRow picked = RowFromPick({"V06", "220000305", "Tápix 400 g", "SZ"}, master);
  EXPECT_EQ(picked.atc, "V06");
  EXPECT_EQ(picked.hatoanyag, S("tápszer"));
  EXPECT_EQ(picked.mennyiseg, "600 ml");
  EXPECT_EQ(picked.napiadag, "6x100 ml");
  EXPECT_EQ(picked.bno, "P9290");
  EXPECT_TRUE(picked.forma.isEmpty());
  EXPECT_EQ(picked.jel, "SZ");
  // ... from the permanent list the permanent medication's diagnosis stays.
  PermanentItem item;
  item.fajta = 2;
  item.ttt = "220000305";
  item.gynev = S("Tápix 400 g");
  item.bno = "E440";
  // The same fixed formula texts are used, but the item's own diagnosis E440 replaces P9290.
  const DrugRow permanent = RowFromPermanentFormula(item, master);
  EXPECT_EQ(permanent.atc, "V06");
  EXPECT_EQ(permanent.hatoanyag, S("tápszer"));
  EXPECT_EQ(permanent.mennyiseg, "600 ml");
  EXPECT_EQ(permanent.napiadag, "6x100 ml");
  EXPECT_EQ(permanent.bno, "E440");
  EXPECT_EQ(permanent.jel, "SZ");
  // A drug picked takes substance and form from the master; a raw material has neither.
  const DrugRow drug = RowFromPick({"C09AA05", "210000007", "Ramix", "V"}, master);
  EXPECT_EQ(drug.hatoanyag, "should not be used");
  EXPECT_EQ(drug.forma, "oldat");
  EXPECT_TRUE(drug.bno.isEmpty());
  EXPECT_TRUE(drug.mennyiseg.isEmpty());
  // An empty ATC with an empty master leaves atc and substance empty. The name is still kept.
  const DrugRow raw = RowFromPick({"", "110000004", "Aqua minta 4", "V"}, DrugMaster{});
  EXPECT_TRUE(raw.atc.isEmpty());
  EXPECT_TRUE(raw.hatoanyag.isEmpty());
  EXPECT_EQ(raw.gynev, "Aqua minta 4");
}

TEST(KgyRules, OnlyAFilledBirthplaceAnswerIsStored) {
  // Nothing is stored when the answer was not given or is blank after trimming. Otherwise the
  // trimmed text is stored and true is returned.
  QString store = "unchanged";
  EXPECT_FALSE(BirthplaceToStore(false, "Pécs", store));
  EXPECT_FALSE(BirthplaceToStore(true, "   ", store));
  EXPECT_EQ(store, "unchanged");
  EXPECT_TRUE(BirthplaceToStore(true, S("  Pécs "), store));
  EXPECT_EQ(store, S("Pécs"));
}

}  // namespace kgyrules_test
