/*
 * Returns the Mukodkod field of the practice record read through the Adat connection.
 */
#include "certificates/transport/providercode.h"

#include "core/adatok.h"
#include "core/practice/praxadatrecord.h"

namespace providercode {

QString Read() { return praxadatrecord::Read(adatok->Adat()).fields[QStringLiteral("Mukodkod")]; }

}  // namespace providercode
