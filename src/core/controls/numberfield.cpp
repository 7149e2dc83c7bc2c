#include "core/controls/numberfield.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace numberfield {

void Take(QLineEdit* edit, Kind kind, int maxLength) {
  if (kind == Kind::Text) return;
  if (maxLength > 0) edit->setMaxLength(maxLength);
  const QString pattern = kind == Kind::Digits ? QStringLiteral("\\d*") : QStringLiteral("\\d*([.,]\\d*)?");
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

}  // namespace numberfield
