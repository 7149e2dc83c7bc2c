/*
 * Holds the history's pure rules: the code-to-text table, the prefix rules for product codes, the
 * card check and the two stable sort orders. None of them touches a database or a window.
 */
#include "medication/history/historyrules.h"

#include <algorithm>

namespace irtgysz {

QString JogcimText(const QString& code) {
  struct Entry {
    const char* code;
    const char* text;
  };
  static const Entry kTexts[] = {
      {"ALT", " "},     {"001", "Kgy"},      {"002", "Eü100"},       {"003", "Emelt"},     {"004", "HM"},
      {"005", "Üzemi"}, {"0NT", "Nem tám."}, {"991", "Egyedi tám."}, {"011", "Emelt+Kgy"}, {"012", "Eü100+Kgy"},
  };
  // The column is latin2_hungarian_ci: "Alt" is the same code as "ALT".
  for (const Entry& e : kTexts)
    if (code.compare(QLatin1String(e.code), Qt::CaseInsensitive) == 0) return QString::fromUtf8(e.text);
  return {};
}

itemkind::ItemKind ItemKindForTtt(const QString& ttt) {
  using itemkind::ItemKind;
  ItemKind kind = ItemKind::Drug;
  const QString two = ttt.left(2);
  // This is a plain string comparison, so "09", "1", "14" and an empty code all count as raw
  // material, while "15" does not; letters sort after digits, so "ma" never lands here.
  if (QString::compare(two, QLatin1String("14")) <= 0) kind = ItemKind::RawMaterial;
  if (two == u"31" || two == u"41") kind = ItemKind::MedicalAid;
  if (two == u"23") kind = ItemKind::Formula;
  // Checked last so that "magi" wins over every earlier rule.
  if (ttt.left(4) == u"magi") kind = ItemKind::Magistral;
  return kind;
}

bool KgyCardValid(const QString& kgyNumber, const QDate& validUntil, const QDate& today) {
  // A blank or all-space number never counts, whatever the end date.
  if (kgyNumber.trimmed().isEmpty()) return false;
  // A card with no end date counts; otherwise it is valid through the end date itself.
  return !validUntil.isValid() || today <= validUntil;
}

void SortHistory(QVector<QSqlRecord>& rows, Order order) {
  auto date = [](const QSqlRecord& r) { return r.value(QStringLiteral("rpdatum")).toDate(); };
  if (order == Order::ByDate) {
    std::stable_sort(rows.begin(), rows.end(), [&](const QSqlRecord& a, const QSqlRecord& b) { return date(a) < date(b); });
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const QSqlRecord& a, const QSqlRecord& b) {
    // The names are compared with the system locale's collation, and equal names fall back to date
    // order.
    const int c = QString::localeAwareCompare(a.value(QStringLiteral("gysznev")).toString(),
                                              b.value(QStringLiteral("gysznev")).toString());
    if (c != 0) return c < 0;
    return date(a) < date(b);
  });
}

}  // namespace irtgysz
