/*
 * Produces the texts of the drug information windows from the master database: product records,
 * ATC names, prescribability and support lines, and the EÜ indications with the prescribing rights
 * under each. The texts are Runs, pieces of text carrying bold, italic, underline and an optional
 * colour. Medical aids take two steps: rules read for each even-length prefix of the ISO code fill
 * a table of support type by rule type, and MedicalAidRuns turns that table and the aid's
 * quantities into coloured blocks. PlainText drops the formatting.
 */
#include "medication/info/druginfotext.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <map>

#include "platform/sql/sql.h"

namespace druginfo {
namespace {

// A missing or NULL column gives an empty string.
QString Field(const QSqlRecord& r, const char* name) { return r.value(QLatin1String(name)).toString(); }

void Add(Runs& runs, const QString& text, bool bold = false, bool italic = false, bool underline = false) {
  // The fifth member, which MedicalAidRuns fills with a colour, stays default here.
  runs.push_back({text, bold, italic, underline, {}});
}

// The specialty of a right: none needed, or the exam's name when the master knows it.
QString SpecialtyText(const QSqlDatabase& torzs, int szakvId) {
  // Id 1 gets a fixed text without a query; any other id is looked up, with one query per call.
  if (szakvId == 1) return QStringLiteral(": szakképesítés nélkül is");
  const QVariant name = platform::sql::Scalar(
      torzs, QStringLiteral("SELECT SZAKVIZSGA FROM Szakvizsgak WHERE ID=?"), {szakvId});
  // An unknown id or a NULL name adds nothing to the line.
  if (!name.isValid() || name.isNull()) return {};
  return QStringLiteral(": ") + name.toString() + QStringLiteral(" szakorvos");
}

void SortHungarian(QStringList& lines) {
  QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
  // Sorting uses the Hungarian collation, so accented letters fall in their alphabetical place.
  std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

// The EÜ indications of the product and the prescribing rights under each.
void AddIndications(Runs& runs, const QSqlDatabase& torzs, const QSqlRecord& product) {
  // The whole institution table is read once into a map keyed by ID, holding INTEZET and EGYSEG.
  std::map<int, std::pair<QString, QString>> institutions;
  {
    QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("SELECT ID, INTEZET, EGYSEG FROM Gykiint"));
    while (q.next()) institutions[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toString()};
  }
  QSqlQuery points = platform::sql::Exec(
      torzs,
      QStringLiteral("SELECT Gyeutext.Kjogc, Gyeupont.Rendelet, Gyeutext.Rend_szoveg FROM Gyeutext INNER JOIN "
                     "Gyeupont ON(Gyeutext.Kjogc=Gyeupont.Kjogc AND Gyeutext.Rendelet_kod=Gyeupont.Rendelet) "
                     "where MDD_ID=? ORDER BY Gyeupont.ID"),
      {Field(product, "MDD_ID")});
  // Each indication point adds one block: its support heading, the indication text, then its
  // rights, closed by a line of stars.
  while (points.next()) {
    const QString kjogc = points.value(0).toString();
    const QString rendelet = points.value(1).toString();
    // EU100 gets the 100 % heading and every other code gets the raised-support one. EU90, EU70
    // and EU50 each add an italic line under it.
    Add(runs, kjogc == QLatin1String("EU100") ? QStringLiteral("Kiemelt (100 %-os) támogatással rendelheti:\n")
                                              : QStringLiteral("Emelt támogatással (eü.tér.köt.) rendelheti:\n"),
        true);
    if (kjogc == QLatin1String("EU90")) Add(runs, QStringLiteral("  90 % támogatással:\n"), false, true);
    if (kjogc == QLatin1String("EU70")) Add(runs, QStringLiteral("  70 % támogatással:\n"), false, true);
    if (kjogc == QLatin1String("EU50")) Add(runs, QStringLiteral("  50 % támogatással:\n"), false, true);
    Add(runs, QStringLiteral("Indikációk:"), false, false, true);
    Add(runs, QStringLiteral(" ") + points.value(2).toString() + u'\n');
    Add(runs, QStringLiteral("Felírási jogosultságok:\n"), false, false, true);

    QStringList specialists, outpatient, institutional;
    QSqlQuery rights = platform::sql::Exec(
        torzs, QStringLiteral("Select * from Gyeujogos where Kjogc=? and Rend=? ORDER BY ID"), {kjogc, rendelet});
    while (rights.next()) {
      const QSqlRecord r = rights.record();
      const int category = r.value(QStringLiteral("KATEGORIA_ID")).toInt();
      const QString who = Field(r, "KATEGORIA");
      const QString right = Field(r, "JOGOSULT").trimmed() + QStringLiteral("ja ");
      const QString limit =
          TimeLimitText(r.value(QStringLiteral("JOGOSULT_ID")).toInt(), r.value(QStringLiteral("JIDOKORLAT")).toInt());
      const int szakvId = r.value(QStringLiteral("SZAKV_ID")).toInt();
      // Category 5 lines are added at once, in query order. Categories 0, then 1 and 4, then 3 and
      // 6 are gathered into three lists, which are sorted and appended after all rights are read.
      // Any other category is dropped.
      switch (category) {
        case 5: Add(runs, QStringLiteral(" - Háziorvos ") + right + limit + u'\n'); break;
        case 0:
          specialists << QStringLiteral(" - ") + who + u' ' + right + limit + SpecialtyText(torzs, szakvId);
          break;
        case 1:
        case 4:
          outpatient << QStringLiteral(" - ") + who + QStringLiteral("ben ") + right + limit +
                            SpecialtyText(torzs, szakvId);
          break;
        case 3:
        case 6: {
          QString line = QStringLiteral(" - ") + who + u' ' + right + limit + SpecialtyText(torzs, szakvId);
          const int kiint = r.value(QStringLiteral("KIINT_ID")).toInt();
          const auto it = institutions.find(kiint);
          // The institution is named only for a KIINT_ID other than 1 that the map knows;
          // otherwise the line ends after the specialty.
          if (kiint != 1 && it != institutions.end())
            line += QStringLiteral(": ") + it->second.first + u' ' + it->second.second;
          institutional << line;
          break;
        }
        default: break;
      }
    }
    // The group order is fixed (specialists, outpatient, institutional), and each group is sorted
    // on its own.
    for (QStringList* list : {&specialists, &outpatient, &institutional}) {
      SortHungarian(*list);
      for (const QString& line : *list) Add(runs, line + u'\n');
    }
    Add(runs, QStringLiteral(" * * * * * * * * * * * * * * * *\n"));
  }
}

const char* const kSupportTypeNames[kSupportTypes] = {"Normatív", "EÜ emelt", "EÜ kiemelt"};
const char* const kRuleTypeNames[kRuleTypes] = {"J", "I", "M"};

}  // namespace

QString PlainText(const Runs& runs) {
  QString s;
  for (const Run& r : runs) s += r.text;
  return s;
}

QSqlRecord ReadProduct(const QSqlDatabase& torzs, ProductKind kind, const QString& productCode) {
  const QString sql = kind == ProductKind::RawMaterial ? QStringLiteral("SELECT * FROM Gy_alapanyag WHERE OEP_TTT=?")
                                                       : QStringLiteral("SELECT * FROM Gyinfo WHERE OEP_TTT=?");
  QSqlQuery q = platform::sql::Exec(torzs, sql, {productCode});
  // Only the first matching row is used; no match gives an empty record.
  return q.next() ? q.record() : QSqlRecord();
}

QString AtcText(const QSqlDatabase& torzs, const QString& atc) {
  QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("SELECT MEGNEVEZES FROM Gyatc WHERE ATC like ? ORDER BY ATC"),
                                    {platform::sql::EscapeLike(atc.left(4)) + u'%'});
  if (!q.next()) return {};
  return atc + QStringLiteral("  ") + q.value(0).toString();
}

QString PrescribabilityText(const QString& rendelhet) {
  static const std::map<QString, QString> texts = {
      {QStringLiteral("VN"), QStringLiteral("Vény nélkül is kapható")},
      {QStringLiteral("V"), QStringLiteral("Vényre szabadon felírható")},
      {QStringLiteral("J"), QStringLiteral("Szakorvosi/kórházi diagnózist követően járóbeteg ellátásban alkalmazható")},
      {QStringLiteral("I"), QStringLiteral("Eü-i szolgáltatást nyújtó szolgáltatók számára kiadható")},
      {QStringLiteral("SZ"), QStringLiteral("Szakorvosi/kórházi diagnózist követően folyamatos szakorvosi ellenőrzés "
                                            "mellett alkalmazható")},
      {QStringLiteral("OR"), QStringLiteral("Vényen nem rendelhető, orvosi rendelő részére beszerezhető")},
      {QStringLiteral("SZA"), QStringLiteral("Kizárólag fekvőbeteggyógyintézeti háttérrel szakambulancián alkalmazható")},
  };
  const auto it = texts.find(rendelhet);
  // An unknown or empty code gives a single space, not an empty string.
  return it != texts.end() ? it->second : QStringLiteral(" ");
}

QString SupportKindText(const QString& supportType) {
  if (supportType == QLatin1String("HFIX")) return QStringLiteral("hatóanyag alapú fix");
  if (supportType == QLatin1String("TFX")) return QStringLiteral("terápiás fix");
  if (supportType == QLatin1String("NOMIN")) return QStringLiteral("nominális");
  // Any other code, including an empty one, reads as "nincs".
  return QStringLiteral("nincs");
}

QString TimeLimitText(int jogosultId, int jidokorlat) {
  // Only JOGOSULT_ID 3 carries a limit text; every other id gives an empty one. Example with id 3:
  // 999 gives "korlátlan ideig.", 0 gives the not-given note, and 6 gives "6 hónapig.".
  if (jogosultId != 3) return {};
  if (jidokorlat == 999) return QStringLiteral("korlátlan ideig.");
  if (jidokorlat == 0) return QStringLiteral("(időkorlát nincs megadva)");
  return QString::number(jidokorlat) + QStringLiteral(" hónapig.");
}

Runs PrescribabilityRuns(const QSqlDatabase& torzs, ProductKind kind, const QSqlRecord& product) {
  Runs runs;
  const auto bold = [&runs](const QString& line) { Add(runs, line + u'\n', true); };
  bold(PrescribabilityText(Field(product, "RENDELHET")));
  // Raw materials skip the register-deletion and in-market lines. For other products, a missing or
  // non-numeric FORGALOMBA reads as 0 and so shows "Nincs forgalomban".
  if (kind != ProductKind::RawMaterial) {
    if (Field(product, "TKTORLES") == QLatin1String("TT")) bold(QStringLiteral("Törzskönyvből törölt készítmény"));
    if (product.value(QStringLiteral("FORGALOMBA")).toInt() == 0) bold(QStringLiteral("Nincs forgalomban"));
  }
  bold(Field(product, "KGY") == QLatin1String("I") ? QStringLiteral("Közgyógyellátásra térítésmentesen rendelhető")
                                                   : QStringLiteral("Közgyógyellátásra NEM rendelhető"));
  bold(QStringLiteral("Normatív támogatás: ") + SupportKindText(Field(product, "NORM_TIP")));
  bold(QStringLiteral("EÜ emelt támogatás: ") + SupportKindText(Field(product, "EUEM_TIP")));
  bold(QStringLiteral("EÜ kiemelt támogatás: ") + SupportKindText(Field(product, "EUKIEM_TIP")) + u'\n');
  // The indication blocks are read only when EU100 or EMELT is "I".
  if (Field(product, "EU100") == QLatin1String("I") || Field(product, "EMELT") == QLatin1String("I"))
    AddIndications(runs, torzs, product);
  return runs;
}

QString NavigateErrorPage(int status) {
  if (status == 404) return QStringLiteral("<html>Nem található.</html>");
  // Status 404, any 5xx status and all other statuses get three different pages; only the last
  // page shows the number.
  if (status >= 500 && status <= 599) return QStringLiteral("<html>Szerver hiba. Az előirat nem elérhető.</html>");
  return QStringLiteral("<html>Hiba: ") + QString::number(status) +
         QStringLiteral(" Valószínűleg nincs internet kapcsolat</html>");
}

// ---- Medical aids ------------------------------------------------------------------------------

void MedicalAidRules::Add(const QString& jogcim, const QString& tiptxt, const QString& isotxt) {
  // A row lands only where jogcim equals a support type name and tiptxt equals a rule type name;
  // otherwise it is dropped. Matching texts are joined by a space, and the trim removes the
  // leading space of the first one.
  for (int s = 0; s < kSupportTypes; ++s) {
    if (jogcim != QString::fromUtf8(kSupportTypeNames[s])) continue;
    for (int t = 0; t < kRuleTypes; ++t) {
      if (tiptxt != QLatin1String(kRuleTypeNames[t])) continue;
      text[s][t] = (text[s][t] + u' ' + isotxt).trimmed();
    }
  }
}

QStringList IsoPrefixes(const QString& oepIso) {
  QStringList prefixes;
  // Prefixes have even lengths from 2 up to at most 12 characters. Example: "1234567" gives "12",
  // "1234" and "123456". A one-character code gives no prefix, so no rules are read.
  for (int length = 2; length <= 12 && length <= oepIso.size(); length += 2) prefixes << oepIso.left(length);
  return prefixes;
}

MedicalAidRules ReadMedicalAidRules(const QSqlDatabase& torzs, const QString& oepIso) {
  MedicalAidRules rules;
  // Prefixes run from short to long, so text from broader ISO groups comes before text from
  // narrower ones.
  for (const QString& prefix : IsoPrefixes(oepIso)) {
    QSqlQuery q = platform::sql::Exec(
        torzs, QStringLiteral("SELECT Jogcim, tiptxt, Isotxt FROM GYSE_Eloiratok WHERE tiptxt<>? and ISOkod=? "
                              "ORDER BY isokod, ID"),
        {QStringLiteral("A"), prefix});
    while (q.next()) rules.Add(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
  }
  return rules;
}

Runs MedicalAidRuns(const QSqlRecord& aid, const MedicalAidRules& rules) {
  struct Block {
    const char* heading;
    QColor color;
    const char* quantity;
    const char* wearTime;
  };
  // The blocks are indexed like kSupportTypeNames and rules.text, so block s heads the rules of
  // support type s.
  static const Block blocks[kSupportTypes] = {
      {"NORMATÍV TÁMOGATÁSSAL", QColor(0, 128, 0), "NORM_FELME", "NORM_KIHI"},
      {"EMELT (Eü.tér.) TÁMOGATÁSSAL", QColor(0, 0, 255), "EUEM_FELME", "EUEM_KIHI"},
      {"KIEMELT (Eü.100) TÁMOGATÁSSAL", QColor(255, 0, 0), "EUKIEM_FEL", "EUKIEM_KIH"},
  };
  const QString margin(50, u' ');
  Runs runs;
  ::druginfo::Add(runs, QStringLiteral("\n"));
  for (int s = 0; s < kSupportTypes; ++s) {
    const QString* texts = rules.text[s];
    const bool any = std::any_of(texts, texts + kRuleTypes, [](const QString& t) { return !t.isEmpty(); });
    // The first block, the normative one, is always shown, even without rules; the other two
    // appear only when at least one rule text is present.
    if (s > 0 && !any) continue;
    if (s > 0) ::druginfo::Add(runs, QStringLiteral("\n"));
    // The heading is padded with 50 blanks on both sides and drawn bold, underlined and in the
    // block's colour.
    runs.push_back({margin + QString::fromUtf8(blocks[s].heading) + margin + u'\n', true, false, true, blocks[s].color});
    const QString quantity = Field(aid, blocks[s].quantity);
    if (!quantity.isEmpty()) ::druginfo::Add(runs, QStringLiteral("Írható mennyiség:  ") + quantity + u'\n');
    const QString wearTime = Field(aid, blocks[s].wearTime);
    if (!wearTime.isEmpty()) ::druginfo::Add(runs, QStringLiteral("Kihordási idő:  ") + wearTime + QStringLiteral(" hónap\n"));
    for (int t = 0; t < kRuleTypes; ++t)
      if (!texts[t].isEmpty()) ::druginfo::Add(runs, u' ' + texts[t] + u'\n');
  }
  return runs;
}

}  // namespace druginfo
