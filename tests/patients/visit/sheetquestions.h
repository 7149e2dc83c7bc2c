#pragma once
// Answers with "Nem" every ambulant-sheet question that a saved visit sheet asks while this lives,
// counting them.
#include <QTimer>

#include "patients/visit/amblapdlg.h"

namespace patienttest {

class AmbulantSheetQuestions {
 public:
  AmbulantSheetQuestions() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (!AmblapDlg || !AmblapDlg->isVisible()) return;
      ++count_;
      AmblapDlg->reject();
    });
    timer_.start(0);
  }
  int Count() const { return count_; }

 private:
  QTimer timer_;
  int count_ = 0;
};

}  // namespace patienttest
