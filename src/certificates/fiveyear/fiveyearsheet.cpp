/*
 * Describes every field of the five-year sheet once, in tables that the store, the dialog and the
 * print all walk. One entry ties a column to its control and to its place on the printed pages.
 * Each table is a function-local static, built on the first call and returned by reference.
 * Defaults seeds a blank sheet from the choices, and BirthModeOf and UnderlinedObject turn stored
 * values into what prints. PrepareOtevesLap loads the layout, fills its variables from the child
 * and the sheet, and marks the underlined words.
 */
#include "certificates/fiveyear/fiveyearsheet.h"

#include "platform/report/report.h"

namespace fiveyearsheet {

// The entry order here is the order the store writes its columns in. A maxLength of 0 marks the
// memo "megj": the dialog skips it when mapping line edits and reads and writes memMegj directly.
const std::vector<TextField>& TextFields() {
  // Built once, on the first call, and shared by every later caller; the const char* members point
  // at string literals, so they stay valid for the whole run.
  static const std::vector<TextField> fields = {
      {"Pszitext", "edPszmot", "pszimottext", 100},
      {"ghetek", "edGeszt", "ghetek", 2, false, numberfield::Kind::Digits},
      {"szsuly", "edSzulSuly", "szsuly", 4, false, numberfield::Kind::Digits},
      {"apgar1", "edApgar1", "apgar1", 2, false, numberfield::Kind::Digits},
      {"apgar5", "edApgar5", "apgar5", 2, false, numberfield::Kind::Digits},
      {"szhossz", "edSzulHossz", "szhossz", 2, false, numberfield::Kind::Digits},
      {"szfejkorf", "edFejkorf", "fejkorf", 2, false, numberfield::Kind::Digits},
      {"Egyebtext", "edUjszEgyeb", "ujszegyeb", 100},
      {"eszmbno", "edEszmBno", "eszmbno", 5, true},
      {"idegbno", "edIdegBno", "idegbno", 5, true},
      {"pszibno", "edPsziBno", "pszibno", 5, true},
      {"latasbno", "edLatasBno", "latasbno", 5, true},
      {"kronikusbno", "edKronikusBno", "kronikusbno", 5, true},
      {"egyebbno", "edEgyebBno", "egyebbno", 5, true},
      // A prefilled weight such as "18.25" must not be cut.
      {"suly", "edSuly", "suly", 6, false, numberfield::Kind::Decimal},
      {"magassag", "edMagassag", "magassag", 5, false, numberfield::Kind::Decimal},
      {"sperc", "edSulyPerc", "sperc", 20},
      {"fejkor", "edFejkor", "fejkor", 3, false, numberfield::Kind::Digits},
      {"mellkor", "edMellkor", "mellkor", 3, false, numberfield::Kind::Digits},
      {"mperc", "edMagassagPer", "mperc", 20},
      {"minortext", "edMinorText", "minortext", 100},
      {"fejltext", "edFejlRendText", "fejltext", 100},
      {"bor", "edBor", "bor", 100},
      {"nyirok", "edNyirok", "nyirok", 100},
      {"fogazat", "edFogazat", "fogazat", 100},
      {"testtartas", "edTesttartas", "testtartas", 100},
      {"sziv", "edSziv", "sziv", 100},
      {"vernyomas", "edVernyomas", "vernyomas", 100},
      {"has", "edHas", "has", 100},
      {"lep", "edLep", "lep", 100},
      {"lataselesseg", "edLatas", "lataselesseg", 100},
      {"nyalkah", "edNyalkah", "nyalkah", 100},
      {"orr", "edOrr", "orr", 100},
      {"csont", "edCsont", "csont", 100},
      {"izom", "edIzom", "izom", 100},
      {"keringes", "edKeringes", "keringes", 100},
      // The lungs are kept but have no place on the printed sheet.
      {"tudo", "edTudo", nullptr, 100},
      {"maj", "edMaj", "maj", 100},
      {"hugy", "edHugy", "hugy", 100},
      {"hallas", "edHallas", "hallas", 100},
      {"ideg", "edIdeg", "ideg", 100},
      {"megj", "memMegj", "megj", 0},
      {"oka", "edOka", "oka", 100},
      {"modja", "edModja", "modja", 100},
  };
  return fields;
}

// In this table each entry has exactly one of variable and underlined. The six newborn-disease
// ticks (GepiLegz to Egyeb) mark their words by underline; every other tick prints "+" or "-".
const std::vector<TickField>& TickFields() {
  static const std::vector<TickField> fields = {
      {"idegelmeb", "chkIdeg", "idegelmeb", nullptr},
      {"mentalis", "chkMentRet", "mentalis", nullptr},
      {"tanakad", "chkTanAk", "tanakad", nullptr},
      {"alkoholizm", "chkAlkohol", "alkoholizm", nullptr},
      {"eszkar", "chkErzeksz", "eszkar", nullptr},
      {"egyebmentalis", "chkEgyebMentalis", "egyebmentalis", nullptr},
      {"GepiLegz", "chkGepiLegz", nullptr, "meGepLel"},
      {"Sargasag", "chkSargasag", nullptr, "meSarga"},
      {"Hipo", "chkHipo", nullptr, "meHypo"},
      {"Neuro", "chkNeuro", nullptr, "meNeuro"},
      {"Egyeb", "chkEgyeb", nullptr, "meUjszEgyeb"},
      {"eszmspec", "chkEszmSpec", "eszmspec", nullptr},
      {"idegspec", "chkKozpSpec", "idegspec", nullptr},
      {"pszispec", "chkPsziSpec", "pszispec", nullptr},
      {"latasspec", "chkLatHallSpec", "latasspec", nullptr},
      {"kronikusspec", "chkKronikusSpec", "kronikusspec", nullptr},
      {"egyebspec", "chkEgyebSpec", "egyebspec", nullptr},
      {"nagymotorelt", "chkNagymotorosElt", "nagymotorelt", nullptr},
      {"nagymotorutal", "chkNagymotorosUtal", "nagymotorutal", nullptr},
      {"nagymotorkez", "chkNagymotorosKez", "nagymotorkez", nullptr},
      {"finomelt", "chkFinomElt", "finomelt", nullptr},
      {"finomutal", "chkFinomUtal", "finomutal", nullptr},
      {"finomkez", "chkFinomKez", "finomkez", nullptr},
      {"ertelmielt", "chkErtelmiElt", "ertelmielt", nullptr},
      {"ertelmiutal", "chkErtelmiUtal", "ertelmiutal", nullptr},
      {"ertelmikez", "chkErtelmiKez", "ertelmikez", nullptr},
      {"beszedelt", "chkBeszedElt", "beszedelt", nullptr},
      {"beszedutal", "chkBeszedUtal", "beszedutal", nullptr},
      {"beszedkez", "chkBeszedKez", "beszedkez", nullptr},
      {"szocelt", "chkSzocElt", "szocelt", nullptr},
      {"szocutal", "chkSzocUtal", "szocutal", nullptr},
      {"szockez", "chkSzocKez", "szockez", nullptr},
      {"onellataselt", "chkOnellatasElt", "onellataselt", nullptr},
      {"onellatasutal", "chkOnellatasUtal", "onellatasutal", nullptr},
      {"onellataskez", "chkOnellatasKez", "onellataskez", nullptr},
  };
  return fields;
}

// The three shared item lists below are built on every call but only read while the static is
// first initialized; later calls build and discard them.
const std::vector<Choice>& Choices() {
  const QStringList happened = {QStringLiteral("nem történt"), QStringLiteral("történt")};
  const QStringList screened = {QStringLiteral("nem történt"), QStringLiteral("normál"), QStringLiteral("kóros")};
  const QStringList present = {QStringLiteral("nincs"), QStringLiteral("van")};
  // Defaults differ by group: 0 for most, 1 ("normál") for the three screenings, and -1 (nothing
  // chosen) for Kezesseg and Ovoda. For Csipov, index 2 underlines meCsipoKoros; with
  // lastForOthers, an index of 3 or more would underline that same last object.
  static const std::vector<Choice> choices = {
      {"PsziMen", "raPsziMent", {QStringLiteral("nincs"), QStringLiteral("van, éspedig:")}, 0,
       {QStringLiteral("mePszimotn"), QStringLiteral("mePszimoti")}, true},
      {"TerhesLef", "raTerhesLef",
       {QStringLiteral("normális"), QStringLiteral("veszélyeztetett"), QStringLiteral("szövődményes")}, 0,
       {QStringLiteral("meNormalis"), QStringLiteral("meVeszely"), QStringLiteral("meSzovod")}, true},
      {"SzulSerules", "raSzulSerules", happened, 0, {QStringLiteral("meSznemt"), QStringLiteral("meSztor")}},
      {"Ujraelesztes", "raUjraelesztes", happened, 0, {QStringLiteral("meUjraNemt"), QStringLiteral("meUjraTor")}},
      {"Anyagcserev", "raAnyagcsere", screened, 1,
       {QStringLiteral("meAcsereNemt"), QStringLiteral("meAcsereNorm"), QStringLiteral("meAcsereKoros")}, true},
      {"Csipov", "raCsipo", screened, 1,
       {QStringLiteral("meCsipoNemt"), QStringLiteral("meCsipoNorm"), QStringLiteral("meCsipoKoros")}, true},
      {"Hallasv", "raHallas", screened, 1,
       {QStringLiteral("meHallasNemt"), QStringLiteral("meHallasNorm"), QStringLiteral("meHallasKoros")}, true},
      {"Minor", "raMinor", present, 0, {QStringLiteral("meMinorN"), QStringLiteral("meMinorV")}},
      {"FejlRend", "raFejlRend", present, 0, {QStringLiteral("meFejlN"), QStringLiteral("meFejlV")}},
      {"Kezesseg", "raKezesseg",
       {QStringLiteral("jobb kezes"), QStringLiteral("bal kezes"), QStringLiteral("két kezes")}, -1,
       {QStringLiteral("meKezjobb"), QStringLiteral("meKezbal"), QStringLiteral("meKetkezes")}},
      {"Ovoda", "raOvoda",
       {QStringLiteral("2 éve"), QStringLiteral("1 éve"), QStringLiteral("kevesebb, mint 1 éve"),
        QStringLiteral("nem jár")},
       -1,
       {QStringLiteral("meOvi2"), QStringLiteral("meOvi1"), QStringLiteral("meOviKev"), QStringLiteral("meOviNem")}},
      {"Beiskolazas", "raBeiskolazas",
       {QStringLiteral("Kóros elváltozás nem észlelhető"), QStringLiteral("További vizsgálat/fejlesztés szükséges =>")},
       0, {QStringLiteral("meKorosElv"), QStringLiteral("meTovVizsg")}},
  };
  return choices;
}

// The position in this table is the stored SzulMod value, so 0 (the default) is raNFejveg /
// meNormFejveg and there are six modes, 0 to 5.
const std::vector<BirthMode>& BirthModes() {
  static const std::vector<BirthMode> modes = {
      {"raNFejveg", "meNormFejveg"}, {"raNIker", "meNormIker"}, {"raFogo", "meFogo"},
      {"raNfar", "meNormFarfekves"}, {"raCsaszar", "meCsaszar"}, {"raVakum", "meVakum"},
  };
  return modes;
}

int BirthModeOf(const QString& stored) {
  bool ok = false;
  // Surrounding spaces are dropped before parsing, so " 3 " reads as 3.
  const int mode = stored.trimmed().toInt(&ok);
  // A text that does not parse, such as "" or "x", or a number out of range, such as "7" or "-1",
  // falls back to mode 0.
  return ok && mode >= 0 && mode < int(BirthModes().size()) ? mode : 0;
}

// Only the choices are filled; texts and ticks stay empty, so Text returns an empty string, Tick
// returns false, and szulMod keeps 0.
Sheet Defaults() {
  Sheet s;
  for (const Choice& c : Choices()) s.choices.insert(QString::fromLatin1(c.column), c.byDefault);
  return s;
}

QString UnderlinedObject(const Choice& c, int index) {
  // Any negative index, as stored for "none", underlines nothing.
  if (index < 0) return {};
  if (index < c.objects.size()) return c.objects[index];
  // Past the end, only a lastForOthers choice keeps underlining. For example, Minor with index 2
  // gives empty, while PsziMen with index 5 gives mePszimoti.
  return c.lastForOthers ? c.objects.last() : QString();
}

platform::report::PreparedReport PrepareOtevesLap(const Sheet& sheet, const Child& child, const QDate& printed) {
  auto report = platform::report::Report::Load(QStringLiteral(":/certificates/fiveyear/layouts/frxOtevesLap.xml"));
  // The report's current time is pinned to noon of `printed`, so the pages carry that day rather
  // than the clock's.
  report->SetNow(QDateTime(printed, QTime(12, 0)));
  // The birth date is cut by position, which needs the "yyyy.mm.dd" form: "2019.04.07" gives szev
  // "2019", szho "04" and sznap "07".
  const std::pair<const char*, QString> personal[] = {
      {"gyermek", child.name},          {"szev", child.birthDate.mid(0, 4)}, {"szho", child.birthDate.mid(5, 2)},
      {"sznap", child.birthDate.mid(8, 2)}, {"szhely", child.birthPlace},   {"anyja", child.mother},
      {"irszam", child.postcode},       {"telepules", child.settlement},   {"taj", child.taj},
  };
  for (const auto& [name, value] : personal) report->SetVariable(QString::fromUtf8(name), value);

  const bool otherNewborn = sheet.Tick(kOtherNewbornTick);
  for (const TextField& f : TextFields()) {
    // A text with no report variable, such as "tudo", is kept in the sheet but never printed.
    if (!f.variable) continue;
    QString value = sheet.Text(f.column);
    // A BNO code that is blank or only spaces prints as "-".
    if (f.bno && value.trimmed().isEmpty()) value = QStringLiteral("-");
    // The other-newborn text is blanked unless its tick is set, the same rule the store follows
    // when writing.
    if (QLatin1String(f.column) == QLatin1String(kOtherNewbornText) && !otherNewborn) value.clear();
    report->SetVariable(QString::fromLatin1(f.variable), value);
  }
  for (const TickField& t : TickFields()) {
    const bool ticked = sheet.Tick(t.column);
    // A tick with a variable prints "+" when set and "-" when not.
    if (t.variable) report->SetVariable(QString::fromLatin1(t.variable), ticked ? QStringLiteral("+") : QStringLiteral("-"));
    // A tick with an object instead shows by underlining that object's words only while it is set.
    if (t.underlined) report->GetObject(QString::fromLatin1(t.underlined)).SetUnderline(ticked);
  }
  for (const Choice& c : Choices()) {
    // Every object of the choice is cleared first, so only the chosen one stays underlined
    // whatever the layout held.
    for (const QString& object : c.objects) report->GetObject(object).SetUnderline(false);
    const QString chosen = UnderlinedObject(c, sheet.ChoiceOf(c.column));
    // An empty result, for no choice or an index past the objects, leaves the whole group plain.
    if (!chosen.isEmpty()) report->GetObject(chosen).SetUnderline(true);
  }
  // Exactly the object at sheet.szulMod is underlined; a value outside 0 to 5 would leave all six
  // plain.
  for (int mode = 0; mode < int(BirthModes().size()); ++mode)
    report->GetObject(QString::fromLatin1(BirthModes()[mode].object)).SetUnderline(mode == sheet.szulMod);
  return report->Prepare();
}

}  // namespace fiveyearsheet
