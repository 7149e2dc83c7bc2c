#pragma once
// The code of the practice's operator (praxadat.Mukodkod) that the carriage orders print as the
// provider's code; empty without a practice record.
#include <QString>

namespace providercode {
QString Read();
}  // namespace providercode
