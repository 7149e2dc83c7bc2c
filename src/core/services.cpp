#include "core/services.h"

namespace services {
std::map<QString, Handler>& Handlers() {
  static std::map<QString, Handler> handlers;
  return handlers;
}
}  // namespace services
