/*
 * Converts master-card columns between stored values and the texts the form edits, and holds the
 * card's fixed rules. TextsOfRow formats stored values for display and ValuesOfTexts parses them
 * back. Both walk EditedColumns and use IsDecimalColumn and IsWholeNumberColumn to choose how each
 * column is handled. A new card is built in steps: NewCardTexts copies the newest card,
 * ApplyNormalFindings fills the blanks and ApplyStatusExamination may overlay a child examination.
 * The remaining functions check years, card age and patient age.
 */
#include "patients/mastercard/mastercardrules.h"

#include <QHash>
#include <QVariant>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"

namespace mastercard {

namespace {

QLocale WithoutGroups(QLocale locale) {
  // Keeps the group separator out of formatted numbers, so a text from TextsOfRow holds only
  // digits and the decimal sign.
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale;
}

// A decimal number in the workstation's format; a point is taken as well, as typed on a keypad.
std::optional<double> ReadDecimal(const QString& text, const QLocale& locale) {
  const QString t = text.trimmed();
  bool ok = false;
  // The workstation format is tried first and the C locale only when that fails. For example, with
  // a decimal comma "72,5" reads through the locale, while "72.5" is taken by the C fallback if
  // the locale refuses it.
  double v = locale.toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<int> ReadWhole(const QString& text) {
  bool ok = false;
  // Blanks around the number are dropped: " 1984 " reads as 1984, while "19 84" fails.
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

const QStringList& EditedColumns() {
  // The order matters: ReadCard selects these columns in this order and names the values by
  // position.
  static const QStringList columns = {
      QStringLiteral("SULY"),       QStringLiteral("MAGASSAG"),   QStringLiteral("RRSYST"),
      QStringLiteral("RRDIAST"),    QStringLiteral("BOR"),        QStringLiteral("NYALKAH"),
      QStringLiteral("TOROK"),      QStringLiteral("SZIV"),       QStringLiteral("TUDO"),
      QStringLiteral("HAS"),        QStringLiteral("MAJ"),        QStringLiteral("LEP"),
      QStringLiteral("NYCS"),       QStringLiteral("MOZGASSZER"), QStringLiteral("HUGYIVAR"),
      QStringLiteral("IDEGRSZ"),    QStringLiteral("ERZEKSZERV"), QStringLiteral("EGYEB"),
      QStringLiteral("CHR_BNO1"),   QStringLiteral("CHR_BNO2"),   QStringLiteral("CHR_BNO3"),
      QStringLiteral("CHR_BNO4"),   QStringLiteral("CHR_BNO5"),   QStringLiteral("MUTET"),
      QStringLiteral("MUTET2"),     QStringLiteral("MUTET3"),     QStringLiteral("MUTET4"),
      QStringLiteral("MUTET5"),     QStringLiteral("MUTETEVE"),   QStringLiteral("MUTET2EVE"),
      QStringLiteral("MUTET3EVE"),  QStringLiteral("MUTET4EVE"),  QStringLiteral("MUTET5EVE"),
      QStringLiteral("ANTICONCIP"), QStringLiteral("NIKOTINEVE"), QStringLiteral("NIKOTINDB")};
  return columns;
}

bool IsDecimalColumn(const QString& column) {
  return column == QStringLiteral("SULY") || column == QStringLiteral("MAGASSAG");
}

bool IsWholeNumberColumn(const QString& column) {
  static const QStringList whole = {QStringLiteral("RRSYST"), QStringLiteral("RRDIAST"), QStringLiteral("ANTICONCIP"),
                                    QStringLiteral("NIKOTINEVE"), QStringLiteral("NIKOTINDB")};
  return whole.contains(column);
}

QString ChronicColumn(int n) { return QStringLiteral("CHR_BNO%1").arg(n); }

QString OperationYearColumn(int n) {
  return n == 1 ? QStringLiteral("MUTETEVE") : QStringLiteral("MUTET%1EVE").arg(n);
}

Texts TextsOfRow(const QVariantMap& row, const QLocale& locale) {
  // For example, a stored weight of 72.5 shows as "72,5" in a decimal-comma locale, and 72.0 shows
  // as "72". This is the shortest form, with no fixed count of decimals.
  const QLocale format = WithoutGroups(locale);
  Texts texts;
  for (const QString& column : EditedColumns()) {
    const QVariant v = row.value(column);
    // A NULL column shows as an empty field.
    if (v.isNull() || !v.isValid()) texts[column] = QString();
    else if (IsDecimalColumn(column)) texts[column] = format.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    else if (IsWholeNumberColumn(column)) texts[column] = QString::number(v.toInt());
    else texts[column] = v.toString();
  }
  return texts;
}

QString NumberCaption(const QString& column) {
  static const QHash<QString, const char*> captions = {
      {"SULY", "Súly"},
      {"MAGASSAG", "Magasság"},
      {"RRSYST", "Vérnyomás (szisztolés)"},
      {"RRDIAST", "Vérnyomás (diasztolés)"},
      {"ANTICONCIP", "Anticoncipiens (éve)"},
      {"NIKOTINEVE", "Nikotin (éve)"},
      {"NIKOTINDB", "Nikotin (db)"}};
  return platform::sql::CaptionOf(captions, column);
}

QVariantMap ValuesOfTexts(const Texts& texts) {
  QVariantMap values;
  for (const QString& column : EditedColumns()) {
    const QString text = texts.value(column);
    if (IsDecimalColumn(column)) {
      values[column] = platform::sql::DecimalOrNull(NumberCaption(column), text);
    } else if (IsWholeNumberColumn(column)) {
      values[column] = platform::sql::WholeOrNull(NumberCaption(column), text);
    } else {
      // Chronic codes are trimmed and upper-cased, so " j45 " becomes "J45"; other texts keep
      // their blanks.
      const bool code = column.startsWith(QStringLiteral("CHR_BNO"));
      values[column] = platform::sql::NullIfEmpty(code ? text.trimmed().toUpper() : text);
    }
  }
  return values;
}

Texts NewCardTexts(const std::optional<QVariantMap>& newestCard, const QLocale& locale) {
  // With no newest card, the empty map gives an empty text for every column.
  Texts texts = TextsOfRow(newestCard.value_or(QVariantMap()), locale);
  if (newestCard) {
    // Only a copied card gets its blood pressure reset; a first card leaves both fields empty.
    texts[QStringLiteral("RRSYST")] = QStringLiteral("0");
    texts[QStringLiteral("RRDIAST")] = QStringLiteral("0");
  }
  return texts;
}

const QList<std::pair<QString, QString>>& NormalFindings() {
  static const QList<std::pair<QString, QString>> findings = {
      {QStringLiteral("BOR"), QStringLiteral("Kp. vértelt")},
      {QStringLiteral("NYALKAH"), QStringLiteral("Kp. vérbő")},
      {QStringLiteral("TOROK"), QStringLiteral("Kp. vérbő")},
      {QStringLiteral("SZIV"), QStringLiteral("Ritm. tiszta szívhangok")},
      {QStringLiteral("TUDO"), QStringLiteral("Puha-sejtes alaplégzés")},
      {QStringLiteral("HAS"), QStringLiteral("Puha betapintható")},
      {QStringLiteral("MAJ"), QStringLiteral("Nem tapintható")},
      {QStringLiteral("LEP"), QStringLiteral("Nem tapintható")},
      {QStringLiteral("NYCS"), QStringLiteral("Kóros nycs. nem tap.")},
      {QStringLiteral("MOZGASSZER"), QStringLiteral("L. ép")},
      {QStringLiteral("HUGYIVAR"), QStringLiteral("L. ép")},
      {QStringLiteral("IDEGRSZ"), QStringLiteral("Org. neurol. elt. nincs")},
      {QStringLiteral("ERZEKSZERV"), QStringLiteral("Épek")}};
  return findings;
}

void ApplyNormalFindings(Texts& texts) {
  // Findings copied from the newest card are kept; only empty ones get the normal text.
  for (const auto& [column, normal] : NormalFindings())
    if (texts.value(column).isEmpty()) texts[column] = normal;
}

void ApplyStatusExamination(Texts& texts, const merkunit::Tstatusrekord& status, const QLocale& locale) {
  // A blank or unreadable weight keeps the copied one, while the height is always replaced, even
  // by an empty text.
  if (!status.suly.trimmed().isEmpty() && ReadDecimal(status.suly, locale)) texts[QStringLiteral("SULY")] = status.suly;
  texts[QStringLiteral("MAGASSAG")] = status.hossz;
  const std::pair<const char*, const QString*> findings[] = {
      {"BOR", &status.bor}, {"NYALKAH", &status.nyh}, {"TOROK", &status.torok}, {"TUDO", &status.tudo},
      {"SZIV", &status.sziv}, {"HAS", &status.has}, {"MAJ", &status.maj}, {"LEP", &status.lep},
      {"NYCS", &status.nycs}, {"HUGYIVAR", &status.hugyivar}, {"IDEGRSZ", &status.ideg}};
  // MOZGASSZER and ERZEKSZERV are not part of the examination, so they keep their copied or normal
  // findings.
  for (const auto& [column, text] : findings) texts[QString::fromLatin1(column)] = *text;
}

bool OperationYearAccepted(const QString& text) {
  // For example, "  " and "2050" pass, while "1899" and "abc" fail.
  if (text.trimmed().isEmpty()) return true;
  const auto year = ReadWhole(text);
  return year && *year >= 1900 && *year <= 2050;
}

bool AskBeforeNewCard(const QDate& newestCard, const QDate& today) {
  // With no card (an invalid date) it never asks. A card 179 days old asks and one 180 days old
  // does not. A card dated after today also asks, because daysTo is negative.
  return newestCard.isValid() && newestCard.daysTo(today) < 180;
}

bool AsksAdultHabits(const QDate& birth, const QDate& today) {
  // daysTo counts whole days, so the test holds from 4928 days on; an invalid birth date never
  // asks.
  return birth.isValid() && birth.daysTo(today) > 4927.5;
}

}  // namespace mastercard
