/*
 * Holds the single registry of named handlers, created on first use.
 */
#include "core/services.h"

namespace services {
std::map<QString, Entry>& Handlers() {
  static std::map<QString, Entry> handlers;
  return handlers;
}
}  // namespace services
