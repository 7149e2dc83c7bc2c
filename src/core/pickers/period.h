#pragma once
// A period the user chose in the period dialog: its first and last day as confirmed (a
// reversed period is passed on as it is).
#include <QDate>

namespace pickers {

struct Period {
  QDate from;
  QDate to;
};

}  // namespace pickers
