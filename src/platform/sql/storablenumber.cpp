/*
 * Turns a field's typed text into an int or a double to bind, or throws NotANumber, whose message
 * names the field. A blank or all-space text gives nothing, or a NULL of the column's type through
 * the OrNull wrappers, so each caller decides what an empty field stores. A regular expression
 * admits only Latin digits, a sign and one decimal mark before Qt converts the text, and the
 * conversion's ok flag decides the throw.
 */
#include "platform/sql/storablenumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace platform::sql {

NotANumber::NotANumber(const QString& field, const QString& text, Kind kind)
    : RefusedValue(NotANumberText(field, kind), 0, QString()), field_(field), text_(text) {}

QString NotANumberText(const QString& field, NotANumber::Kind kind) {
  return QStringLiteral("A(z) „%1” mezőbe csak %2 lehet írni.")
      .arg(field, kind == NotANumber::Kind::Whole ? QStringLiteral("egész számot") : QStringLiteral("számot"));
}

std::optional<int> WholeNumberIn(const QString& field, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Latin digits only: QString::toInt would take other scripts' digits as well.
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  bool ok = false;
  // A text the pattern rejects leaves ok false, so it throws. A text the pattern admits but that
  // is beyond int, such as "99999999999", makes toInt clear ok, so it throws as well.
  const int value = whole.match(t).hasMatch() ? t.toInt(&ok) : 0;
  if (!ok) throw NotANumber(field, text, NotANumber::Kind::Whole);
  return value;
}

std::optional<double> DecimalNumberIn(const QString& field, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
  bool ok = false;
  // The C locale together with the comma-to-point swap makes "18,5" and "18.5" both 18.5 on any
  // workstation. "5." and ",5" also match the pattern.
  const double value = decimal.match(t).hasMatch() ? QLocale::c().toDouble(QString(t).replace(u',', u'.'), &ok) : 0;
  // A digit string too long for a double comes back as infinity, and isfinite refuses it.
  if (!ok || !std::isfinite(value)) throw NotANumber(field, text, NotANumber::Kind::Decimal);
  return value;
}

QVariant WholeOrNull(const QString& field, const QString& text) {
  const std::optional<int> value = WholeNumberIn(field, text);
  return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

QVariant DecimalOrNull(const QString& field, const QString& text) {
  const std::optional<double> value = DecimalNumberIn(field, text);
  return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

}  // namespace platform::sql
