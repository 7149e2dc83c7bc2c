#include "core/controls/numberfield.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace numberfield {

namespace {

// QIntValidator reads the text by its locale, which takes the locale's group separator (and,
// placed anywhere, holds "1 5" as not yet finished), while the stores read digits alone.
class WholeValidator final : public QIntValidator {
 public:
  WholeValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {
    setLocale(QLocale::c());
  }
  State validate(QString& input, int& pos) const override {
    for (const QChar c : input)
      if (c < u'0' || c > u'9') return Invalid;
    return QIntValidator::validate(input, pos);
  }
};

}  // namespace

void Take(QLineEdit* edit, Kind kind, int maxLength) {
  if (kind == Kind::Text) return;
  if (maxLength > 0) edit->setMaxLength(maxLength);
  const QString pattern = kind == Kind::Digits ? QStringLiteral("\\d*") : QStringLiteral("\\d*([.,]\\d*)?");
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

void TakeWhole(QLineEdit* edit, int bottom, int top) { edit->setValidator(new WholeValidator(bottom, top, edit)); }

}  // namespace numberfield
