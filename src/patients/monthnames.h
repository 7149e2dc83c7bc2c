#pragma once
// The month names the month lists offer, "Január" first.
#include <QStringList>

namespace monthnames {
const QStringList& Names();
}  // namespace monthnames
