/*
 * Does the window-free work behind choosing an item in drug selection. A drug's substance and name
 * are split into lower-case parts and searched for in the allergy text, and only a match asks the
 * user. A pick for the permanent list becomes a PermanentRow by item kind, which is then written
 * into allgyogy. A magistral recipe's ten ingredient columns become plain and underlined lines,
 * with amounts parsed and reformatted in the workstation's number format. The functions keep no
 * state; they read only the records, text and connections passed in.
 */
#include "medication/selection/drugchoice.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "medication/selection/drugselectrules.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace drugchoice {

namespace {

// A column missing from the record yields an invalid QVariant and so an empty string.
QString Field(const QSqlRecord& row, const char* name) { return row.value(QLatin1String(name)).toString(); }

// Up to the first blank, or all of it.
QString FirstWord(const QString& s) {
  const int blank = s.indexOf(u' ');
  return blank < 0 ? s : s.left(blank);
}

}  // namespace

// Example: hatoanyag "Amoxicillin és klavulánsav" with gynev "Amoxicillin 500 mg" gives name
// "amoxicillin", first "amoxicillin" and second "klavulánsav". A single substance with a bracket,
// such as "metformin (hidroklorid)", keeps only "metformin".
AllergyParts AllergyTestParts(const QString& hatoanyag, const QString& gynev) {
  AllergyParts p;
  const QString substance = hatoanyag.toLower();
  p.name = FirstWord(gynev.toLower());
  const QString es = QStringLiteral(" és ");
  const QString and_ = QStringLiteral(" and ");
  if (!substance.contains(es) && !substance.contains(and_)) {
    p.first = substance.contains(u'(') ? FirstWord(substance) : substance;
    return p;
  }
  // " és " wins when both separators occur, and only the first occurrence splits, so with three
  // substances second holds the last two.
  const QString& separator = substance.contains(es) ? es : and_;
  const int at = substance.indexOf(separator);
  p.first = substance.left(at);
  p.second = substance.mid(at + separator.size());
  return p;
}

bool AllergyMatches(const QString& allergy, const QString& hatoanyag, const QString& gynev) {
  const QString text = allergy.toLower();
  const AllergyParts p = AllergyTestParts(hatoanyag, gynev);
  // Empty parts are skipped because an empty string is contained in every text and would match any
  // allergy.
  for (const QString& part : {p.name, p.first, p.second})
    if (!part.isEmpty() && text.contains(part)) return true;
  return false;
}

// Non-drugs and drugs with no match pass without a question. The dialog defaults to Yes, and only
// an explicit No stops the prescription.
bool AllergiaVizsgalat(itemkind::ItemKind itemKind, const QString& allergy, const QSqlRecord& drug) {
  if (itemKind != itemkind::ItemKind::Drug) return true;
  if (!AllergyMatches(allergy, Field(drug, "HATOANYAG"), Field(drug, "GYNEV"))) return true;
  return platform::ui::MessageBox(kAllergyQuestion, kAllergyCaption, platform::ui::Icon::Question,
                                  platform::ui::Buttons::YesNo, platform::ui::Answer::Yes) != platform::ui::Answer::No;
}

PermanentRow PermanentRowFor(itemkind::ItemKind itemKind, const QSqlRecord& row) {
  using itemkind::ItemKind;
  PermanentRow r;
  // Raw materials share fajta 1 with drugs but never carry a dose unit.
  if (itemKind == ItemKind::Drug || itemKind == ItemKind::RawMaterial) {
    r.fajta = 1;
    r.gynev = Field(row, "GYfullNEV");
    r.ttt = Field(row, "OEP_TTT");
    if (itemKind == ItemKind::Drug && Field(row, "ADAGMOD") == QLatin1String("Oralis"))
      r.adagegyseg = Field(row, "ADAG_EGYS");
  } else if (itemKind == ItemKind::Formula) {
    r.fajta = 2;
    r.gynev = Field(row, "GYfullNEV");
    r.ttt = Field(row, "OEP_TTT");
    r.signat = QStringLiteral("Tápszer");
  } else if (itemKind == ItemKind::MedicalAid) {
    r.fajta = 3;
    r.gynev = Field(row, "OEP_NEV");
    r.ttt = Field(row, "OEP_TTT");
  } else if (itemKind == ItemKind::Magistral) {
    r.fajta = 4;
    r.gynev = Field(row, "MAGINEVE");
    // A magistral recipe has no product code, so ttt holds the fixed marker "maginev".
    r.ttt = QStringLiteral("maginev");
    r.bno = Field(row, "BNO");
    r.signat = Field(row, "SIGNATURA");
  }
  // The cut to 100 characters applies to every kind; for an unknown kind gynev stays empty and
  // fajta 0.
  r.gynev = r.gynev.left(100);
  return r;
}

void InsertPermanentRow(const QSqlDatabase& adat, int betegId, const PermanentRow& row) {
  platform::sql::RowWriter w(adat, QStringLiteral("allgyogy"));
  w.Set(QStringLiteral("betegID"), betegId);
  w.Set(QStringLiteral("fajta"), row.fajta);
  w.Set(QStringLiteral("gynev"), row.gynev);
  w.Set(QStringLiteral("ttt"), row.ttt);
  w.Set(QStringLiteral("bno"), row.bno);
  w.Set(QStringLiteral("signat"), row.signat);
  w.Set(QStringLiteral("adagegyseg"), row.adagegyseg);
  w.Set(QStringLiteral("jogcim"), QStringLiteral("Ált"));
  w.Set(QStringLiteral("hanyhavi"), 1);
  w.Set(QStringLiteral("menny"), 1);
  w.Insert();
}

// Only the first row with that product code is taken.
QSqlRecord FullDrugRow(const QSqlDatabase& torzs, const QVariant& oepTtt) {
  QSqlQuery q = platform::sql::Exec(
      torzs, QStringLiteral("SELECT *, concat(gynev,' ',kisz) as gyfullnev FROM Gyinfo WHERE OEP_TTT=?"), {oepTtt});
  return q.next() ? q.record() : QSqlRecord();
}

// Raw materials leave atc empty, and formulas always get "V06" instead of their own ATC column.
std::optional<PickedDrug> KgyPick(int page, const QSqlRecord& row) {
  PickedDrug pick;
  switch (page) {
    case drugselect::pgDrugs:
      pick.atc = Field(row, "OEP_ATC");
      pick.name = Field(row, "GYfullNEV");
      break;
    case drugselect::pgFormulas:
      pick.atc = QStringLiteral("V06");
      pick.name = Field(row, "GYfullNEV");
      break;
    case drugselect::pgRawMaterials: pick.name = Field(row, "GYNEV"); break;
    default: return std::nullopt;
  }
  pick.ttt = Field(row, "OEP_TTT");
  pick.rendelhet = Field(row, "RENDELHET");
  return pick;
}

double MagiAmount(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  // The system locale is tried first; text it rejects is tried again in the C locale, and failing
  // both gives 0.
  double v = QLocale::system().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok ? v : 0.0;
}

QString MagiAmountText(double amount) {
  // Example: 2.5 becomes "2.50", and under a comma-decimal locale "2,50".
  QString s = QString::number(amount, 'f', 2);
  s.replace(u'.', QLocale::system().decimalPoint());
  return s;
}

QVector<RecipeLine> MagistralLines(const QSqlRecord& recipe) {
  QVector<RecipeLine> lines;
  // Example: ANYAG3 "Vaselinum" with amount "0" gives only the name line, while amount "12,5" with
  // unit "g" adds the underlined "g 12,50" under a comma locale.
  for (int n = 1; n <= 10; ++n) {
    const QString name = recipe.value(QStringLiteral("ANYAG%1").arg(n)).toString();
    if (name.trimmed().isEmpty()) continue;
    lines.push_back({name, false});
    // The amount columns of ingredients 9 and 10 are spelled with a double N.
    const QString amountColumn = n <= 8 ? QStringLiteral("ANYAG%1MENY").arg(n) : QStringLiteral("ANYAG%1MENNY").arg(n);
    const double amount = MagiAmount(recipe.value(amountColumn).toString());
    if (amount > 0) {
      const QString unit = recipe.value(QStringLiteral("ANYAG%1DIM").arg(n)).toString();
      lines.push_back({unit + u' ' + MagiAmountText(amount), true});
    }
  }
  return lines;
}

void AppendPlainLine(QTextEdit* edit, const QString& text) {
  QTextCursor cursor = edit->textCursor();
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format = cursor.charFormat();
  format.setFontUnderline(false);
  // A new block is opened only when the last block has text, so the empty block left after an
  // underlined line is reused. Underline is switched off in the format so the new text is plain.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock(cursor.blockFormat(), format);
  cursor.insertText(text, format);
  edit->setTextCursor(cursor);
}

}  // namespace drugchoice
