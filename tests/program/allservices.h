#pragma once
// Every library's services as the program registers them at start, for the checks of the whole
// program's menu and keys; ForgetEveryLibrary takes them away again for the next test.
#include "core/services.h"
#include "halvenor/registerall.h"

namespace testsupport {

inline void RegisterEveryLibrary() {
  services::Handlers().clear();
  RegisterAllServices();
}

inline void ForgetEveryLibrary() {
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
}

}  // namespace testsupport
