#pragma once
// The BNO code a row, a prescription or a statutory line carries when no diagnosis was given.
#include <QString>

namespace bnocodes {

inline const QString kNoDiagnosis = QStringLiteral("U9990");

}  // namespace bnocodes
