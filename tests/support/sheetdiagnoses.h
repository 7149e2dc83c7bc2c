#pragma once
// The diagnosis list of a visit sheet, for tests: the model behind the sheet's diagnosis grid.
// Header-only, as the harness library does not link the patients library; the test programs
// that use it do.
#include <QTableView>
#include <stdexcept>

#include "patients/visit/visitdiagnoses.h"
#include "support/child.h"

namespace testsupport {

// sheet: the sheet as Child takes it (a reference, a pointer or a unique_ptr).
template <class Sheet>
visitdiagnoses::TBnoVirtualTable* SheetDiagnoses(const Sheet& sheet) {
  auto* list = dynamic_cast<visitdiagnoses::TBnoVirtualTable*>(Child<QTableView>(sheet, "BNOGrid")->model());
  if (!list) throw std::logic_error("the sheet's diagnosis grid shows no diagnosis list");
  return list;
}

}  // namespace testsupport
