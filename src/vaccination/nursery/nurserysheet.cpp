/*
 * The tables that the dialog, the store and the report all walk in the same order: the text fields
 * and the choices. Alongside them are the helpers built on those tables: the teeth column names,
 * the check for an unanswered choice, and the filled frxBolcsode report. A Sheet keys its texts
 * and choices by the tables' column names, so an entry added here is read, stored, shown and
 * printed without further changes elsewhere.
 */
#include "vaccination/nursery/nurserysheet.h"

#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace nurserysheet {

const std::vector<TextField>& TextFields() {
  // Built once, on the first call. Entries with a null variable (VedooltasText, BeszedfejlText,
  // GyeGondText) are printed through a choice's textVariable instead. This order also fixes the
  // order of the stored columns.
  static const std::vector<TextField> fields = {
      {"SzulSuly", "edSzulSuly", "szsuly", 4, numberfield::Kind::Digits},
      {"JelSuly", "edJelSuly", "jelsuly", 6, numberfield::Kind::Decimal},
      {"Hossz", "edHossz", "hossz", 5, numberfield::Kind::Decimal},
      {"Mellkor", "edMellkor", "mellkor", 3, numberfield::Kind::Digits},
      {"Percentil1", "edPercentil1", "per1", 10},
      {"Percentil2", "edPercentil2", "per2", 10},
      {"VedooltasText", "edVedooltasText", nullptr, 100},
      {"feellat", "edFeEllat", "feellat", 60},
      {"fogak", "edFogak", "fogak", 10, numberfield::Kind::Digits},
      {"bor", "edBor", "bor", 60},
      {"nyalkah", "edNyalkah", "nyalkah", 60},
      {"torok", "edTorok", "torok", 60},
      {"sziv", "edSziv", "sziv", 60},
      {"tudo", "edTudo", "tudo", 60},
      {"has", "edHas", "has", 60},
      {"maj", "edMaj", "maj", 60},
      {"lep", "edLep", "lep", 60},
      {"nyirok", "edNyirok", "nyirok", 60},
      {"csont", "edCsont", "csont", 60},
      {"izom", "edIzom", "izom", 60},
      {"hugy", "edHugy", "hugy", 60},
      {"ideg", "edIdeg", "ideg", 60},
      {"erzek", "edErzeksz", "erzeksz", 60},
      {"Vernyomas", "edVernyom", "vernyom", 60},
      {"vizelet", "edVizelet", "vizelet", 60},
      {"mozgasfejl", "edMozgasFejl", "mozgasfejl", 60},
      {"BeszedfejlText", "edBeszedhibas", nullptr, 60},
      {"spats", "edSpats", "spats", 3, numberfield::Kind::Digits},
      {"otitis", "edOtitis", "otitis", 3, numberfield::Kind::Digits},
      {"enteritis", "edEnteritis", "enteritis", 3, numberfield::Kind::Digits},
      {"pneumonia", "edPneumonia", "pneumonia", 3, numberfield::Kind::Digits},
      {"lazas", "edLazas", "lazas", 3, numberfield::Kind::Digits},
      {"kiallfertozo", "edKiallFertozo", "fertozobet", 3, numberfield::Kind::Digits},
      {"chronikus", "edChronikus", "chronik", 3, numberfield::Kind::Digits},
      {"leguti", "edLeguti", "leguti", 3, numberfield::Kind::Digits},
      {"emesztosz", "edEmesztosz", "emesztosz", 3, numberfield::Kind::Digits},
      {"korhfertozo", "edKorhFertozo", "korhfertozo", 3, numberfield::Kind::Digits},
      {"egyeb", "edEgyeb", "egyeb", 3, numberfield::Kind::Digits},
      {"Epikrizis", "memEpikrizis", "epikrizis", 0},
      {"GyeGondText", "edGyegond", nullptr, 20},
  };
  // A reference to the static table, valid for the life of the program.
  return fields;
}

const std::vector<Choice>& Choices() {
  // A word's index is its button id and its stored value. textIndex names the word the typed text
  // follows; for example, Beszedfejl with index 2 ("beszédhibás:") prints BeszedfejlText into the
  // variable beszedhibas.
  static const std::vector<Choice> choices = {
      {"Vedooltas", "raVedooltas", {QStringLiteral("megkapta"), QStringLiteral("elmaradt:")},
       "Nincs megjelölve a védőoltás!", {QStringLiteral("memMegkapta"), QStringLiteral("memElmaradt")},
       "VedooltasText", 1, "vedooltastext"},
      {"Anaemia", "raAnaemia", {QStringLiteral("van"), QStringLiteral("nincs")}, "Nincs megjelölve az Anaemia!",
       {QStringLiteral("memAnavan"), QStringLiteral("memAnanincs")}},
      {"Dvitamin", "raDvitamin", {QStringLiteral("rendszeresen"), QStringLiteral("rendszertelenül")},
       "Nincs megjelölve az D vitamin!", {QStringLiteral("memRendsz"), QStringLiteral("memRendsztelen")}},
      {"kezesseg", "raKezesseg", {QStringLiteral("jobb"), QStringLiteral("bal"), QStringLiteral("kétkezes")},
       "Nincs megjelölve a kezesség!",
       {QStringLiteral("memJobb"), QStringLiteral("memBal"), QStringLiteral("memKetkezes")}},
      {"szobatiszta", "raSzobatiszta", {QStringLiteral("igen"), QStringLiteral("nem")},
       "Nincs megjelölve a szobatiszta mező!", {QStringLiteral("memSzobaIgen"), QStringLiteral("memSzobaNem")}},
      {"Beszedfejl", "raBeszedfejl",
       {QStringLiteral("folyékonyan beszél"), QStringLiteral("beszéde nem összefüggő"), QStringLiteral("beszédhibás:")},
       "Nincs megjelölve a beszédfejlődés!",
       {QStringLiteral("memFolyBesz"), QStringLiteral("memBeszNemOssze"), QStringLiteral("memBeszHibas")},
       "BeszedfejlText", 2, "beszedhibas"},
      {"GyeGond", "raGyeGond", {QStringLiteral("nem"), QStringLiteral("igen:")},
       "Nincs megjelölve a gyermekgondozási segély!", {QStringLiteral("memGyeNem"), QStringLiteral("memGyeIgen")},
       "GyeGondText", 1, "Gyegondig"},
  };
  return choices;
}

QString ToothColumn(Jaw jaw, int position) {
  // Upper gives "F" and Lower gives "A", followed by position + 1. For example, Lower at position
  // 9 gives "A10".
  return (jaw == Jaw::Upper ? QStringLiteral("F") : QStringLiteral("A")) + QString::number(position + 1);
}

std::optional<std::size_t> FirstUnanswered(const Sheet& sheet) {
  const auto& choices = Choices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // A choice missing from the sheet counts as -1.
    const int chosen = sheet.ChoiceOf(choices[i].column);
    // Values outside the word range also count as unanswered. For example, 3 for kezesseg, whose
    // three words take 0 to 2.
    if (chosen < 0 || chosen >= choices[i].words.size()) return i;
  }
  return std::nullopt;
}

platform::report::PreparedReport PrepareBolcsode(const Sheet& sheet, const Child& child) {
  // The layout is loaded from the program's Qt resources.
  auto report = platform::report::Report::Load(QStringLiteral(":/vaccination/nursery/layouts/frxBolcsode.xml"));
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(sheet.datum));
  report->SetVariable(QStringLiteral("gyerekneve"), child.name);
  report->SetVariable(QStringLiteral("anyja"), child.mother);
  report->SetVariable(QStringLiteral("lakasa"), child.address);
  for (const TextField& f : TextFields())
    if (f.variable) report->SetVariable(QString::fromLatin1(f.variable), sheet.Text(f.column));
  for (const Choice& c : Choices()) {
    const int chosen = sheet.ChoiceOf(c.column);
    // Only the chosen word's layout object is underlined. An unanswered -1 matches no index, so
    // nothing is underlined.
    for (int i = 0; i < c.objects.size(); ++i) report->GetObject(c.objects[i]).SetUnderline(i == chosen);
    // The typed text prints only after its own word: "megkapta" leaves the missed list out.
    if (c.textVariable)
      report->SetVariable(QString::fromLatin1(c.textVariable), chosen == c.textIndex ? sheet.Text(c.textColumn) : QString());
  }
  // Sets the 20 variables F1 to F10 and A1 to A10, each "I" or empty.
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < kTeeth; ++i) report->SetVariable(ToothColumn(jaw, i), ToothMark(sheet.Tooth(jaw, i)));
  return report->Prepare();
}

}  // namespace nurserysheet
