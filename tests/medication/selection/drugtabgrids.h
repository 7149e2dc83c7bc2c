#pragma once
// The lists of drug selection and of the drug-list picker, for tests: both forms keep their
// grids private, and the drug tabs name each grid for its sheet.
#include <QString>

#include "medication/druglist/druglistpick.h"
#include "medication/selection/drugselectrules.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"

namespace drugtabgrids {

// The grid of a drug selection page (drugselect::Page). `form` as testsupport::Child takes it.
template <class Form>
platform::ui::DataGrid* SelectionGrid(const Form& form, int page) {
  static const char* const kNames[drugselect::kPageCount] = {"GyDBGrid", "TapszerGrid", "MagiGrid", "AlapanyagGrid",
                                                             "GyseGrid", "AllgyGrid",   "FurdoGrid"};
  return testsupport::Child<platform::ui::DataGrid>(form, QString::fromLatin1(kNames[page]));
}

template <class Form>
platform::ui::GridModel* SelectionRows(const Form& form, int page) {
  return SelectionGrid(form, page)->Model();
}

// The grid of a drug-list picker page (gylista::Page): the drug selection sheet it shows.
template <class Form>
platform::ui::DataGrid* PickerGrid(const Form& form, int page) {
  return SelectionGrid(form, gylista::Sheets().at(page));
}

}  // namespace drugtabgrids
