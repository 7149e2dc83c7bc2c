#pragma once
// Stands in for an open visit sheet: while it lives the open visit (openvisit.h) is open with
// the values given, as the sheet would publish them. Header-only, as the harness library does
// not link the patients library; the test programs that use it do.
#include <QDate>
#include <QString>
#include <vector>

#include "patients/visit/openvisit.h"

namespace testsupport {

struct VisitValues {
  QDate date = QDate::currentDate();
  int serial = 1;
  QString naploszam = {};  // without the leading "0"
  int rendelId = 0;
  std::vector<visitdiagnoses::Diagnosis> diagnoses = {};
  QString therapy = {};
};

class OpenVisitContext {
 public:
  explicit OpenVisitContext(const VisitValues& values = {}) {
    openvisit::Visit& v = publication_.Edit();
    v.date = values.date;
    v.serialText = QString::number(values.serial);
    v.naploszam = values.naploszam;
    v.rendelId = values.rendelId;
    v.diagnoses = values.diagnoses;
    v.therapy = values.therapy;
  }
  // The value as the sheet edits it (a serial typed wrongly, a flag the sheet sets).
  openvisit::Visit& Edit() { return publication_.Edit(); }

 private:
  openvisit::Publication publication_;
};

}  // namespace testsupport
