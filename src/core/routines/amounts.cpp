/*
 * Reads a trimmed amount with a comma or point; for example " 2,5 " gives 2.5, while NaN, infinity
 * and negatives give nothing.
 */
#include "core/routines/amounts.h"

#include <cmath>

namespace merkunit {

std::optional<double> AmountValue(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace merkunit
